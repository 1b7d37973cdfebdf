#include "BackupSqlite.h"

#include "BackupError.h"
#include "Connection.h"
#include "DbError.h"
#include "NativeHandles.h"
#include "WriteCounter.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSqlDriver>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

ConnectionSettings readOnlySettings(const QString &path)
{
    ConnectionSettings s;
    s.engine = DbEngine::SQLite;
    s.database = path;
    s.mustExist = true;
    s.readOnly = true;
    return s;
}

sqlite3 *handleOf(const Connection &connection)
{
    if (!connection.isOpen() || connection.engine() != DbEngine::SQLite)
        return nullptr;
    return NativeHandles::sqlite(connection.database());
}

int run(sqlite3 *db, const char *sql)
{
    WriteCounter::countWrite();
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

QString firstValue(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    QString value;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value =
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return value;
}

QString engineText(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

QString canonical(const QString &path)
{
    const QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? info.absoluteFilePath() : c;
}

// The connections of this process that hold their file exclusively, by file.
struct Holder
{
    QString file;
    Connection *connection;
};
QList<Holder> &holders()
{
    static QList<Holder> list;
    return list;
}

Connection *holderOf(const QString &path)
{
    const QString file = canonical(path);
    for (const Holder &h : std::as_const(holders()))
        if (h.file == file)
            return h.connection;
    return nullptr;
}

void vacuum(Connection &connection, const QString &target)
{
    if (QFileInfo::exists(target))
        throw BackupError(BackupError::Kind::TargetExists, target);
    try {
        // The file name is a bound value, never spliced into the statement.
        connection.execute(QStringLiteral("VACUUM INTO ?"), {target});
    } catch (const DbError &e) {
        // A copy that did not fit is a fault of the target's disk, not of the database.
        if (e.kind() == DbError::Kind::DiskFull)
            throw BackupError(BackupError::Kind::NoSpace, target, e.message());
        throw BackupError(BackupError::Kind::Engine, connection.settings().database, e.message());
    }
}

// What the engine may keep beside a database file.
constexpr const char *companionSuffixes[] = {"-wal", "-shm", "-journal"};

// fsync of a file or a folder; the system's words in *error on failure.
bool syncPath(const QString &path, bool folder, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0) {
        *error = qt_error_string(errno);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok)
        *error = qt_error_string(errno);
    ::close(fd);
    return ok;
}

} // namespace

namespace SqliteBackup {

void vacuumInto(const QString &source, const QString &target)
{
    // Nothing else can read a file this process holds exclusively.
    if (Connection *holder = holderOf(source)) {
        vacuum(*holder, target);
        return;
    }
    if (QFileInfo::exists(target))
        throw BackupError(BackupError::Kind::TargetExists, target);
    Connection connection;
    try {
        connection.open(readOnlySettings(source));
    } catch (const DbError &e) {
        throw BackupError(BackupError::Kind::Engine, source, e.message());
    }
    vacuum(connection, target);
    connection.close();
}

FileCheck checkFile(const QString &path, const QStringList &requiredTables)
{
    FileCheck check;
    try {
        Connection connection;
        connection.open(readOnlySettings(path));
        // The first row is "ok" for a sound file; otherwise the rows list the faults.
        const QString integrity =
            connection.scalar(QStringLiteral("PRAGMA integrity_check(20)")).toString();
        if (integrity != QLatin1String("ok")) {
            check.error = integrity;
            return check;
        }
        for (const QString &table : requiredTables) {
            const QVariant found = connection.scalar(
                QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                               "name = ? COLLATE NOCASE"),
                {table});
            if (found.isNull()) {
                check.missingTable = table;
                return check;
            }
        }
        check.ok = true;
    } catch (const DbError &e) {
        check.error = e.message();
    }
    return check;
}

void removeSpentJournal(const QString &database)
{
    QFile journal(database + QStringLiteral("-journal"));
    if (!journal.open(QIODevice::ReadOnly))
        return;
    // The magic number with which a journal that can be rolled back begins.
    static const QByteArray magic = QByteArray::fromHex("d9d505f920a163d7");
    const bool hot = journal.read(magic.size()) == magic;
    journal.close();
    if (!hot)
        journal.remove();
}

ExclusiveUse::ExclusiveUse(Connection &connection)
    : m_connection(&connection), m_file(connection.settings().database)
{
    sqlite3 *db = handleOf(connection);
    if (!db)
        throw BackupError(BackupError::Kind::Engine, m_file,
                          QStringLiteral("not an open SQLite connection"));
    if (!sqlite3_get_autocommit(db))
        throw BackupError(BackupError::Kind::Engine, m_file,
                          QStringLiteral("a transaction is open on the connection"));
    m_db = db;
    m_busyTimeout = firstValue(db, "PRAGMA busy_timeout").toInt();
    m_wal =
        firstValue(db, "PRAGMA journal_mode").compare(QLatin1String("wal"), Qt::CaseInsensitive) ==
        0;
    // A copy of the program keeps its lock for as long as it runs: waiting long is no use.
    sqlite3_busy_timeout(db, 1000);
    run(db, "PRAGMA locking_mode=EXCLUSIVE");
    // In exclusive locking mode the first write takes the file's exclusive lock and keeps it.
    int rc = run(db, "BEGIN EXCLUSIVE");
    if (rc == SQLITE_OK)
        rc = run(db, "COMMIT");
    if (rc != SQLITE_OK) {
        const QString text = engineText(db);
        m_db = nullptr;
        // A refused upgrade leaves a pending lock that a WAL connection never gives up, and
        // that keeps any new connection out: only closing the connection drops it.
        const ConnectionSettings settings = connection.settings();
        connection.close();
        try {
            connection.open(settings);
        } catch (const DbError &) {
            // The caller finds the connection closed.
        }
        const int primary = rc & 0xff;
        throw BackupError(primary == SQLITE_BUSY || primary == SQLITE_LOCKED
                              ? BackupError::Kind::InUse
                              : BackupError::Kind::Engine,
                          m_file, text);
    }
    holders().append(Holder{canonical(m_file), m_connection});
}

ExclusiveUse::~ExclusiveUse()
{
    if (!m_db)
        return;
    holders().removeIf([this](const Holder &h) { return h.connection == m_connection; });
    release();
}

void ExclusiveUse::release() noexcept
{
    auto *db = static_cast<sqlite3 *>(m_db);
    run(db, "PRAGMA locking_mode=NORMAL");
    // The lock goes with the next access in normal mode.
    run(db, "SELECT count(*) FROM sqlite_master");
    if (m_wal &&
        firstValue(db, "PRAGMA journal_mode").compare(QLatin1String("wal"), Qt::CaseInsensitive) !=
            0)
        run(db, "PRAGMA journal_mode=WAL");
    sqlite3_busy_timeout(db, m_busyTimeout);
}

void ExclusiveUse::swapFile(const QString &source)
{
    auto *db = static_cast<sqlite3 *>(m_db);
    if (!db)
        throw BackupError(BackupError::Kind::Engine, m_file, QStringLiteral("not held"));
    QString error;
    if (!syncPath(source, false, &error))
        throw BackupError(BackupError::Kind::Engine, source, error);
    // Out of WAL mode the old file never again opens the "-wal" and "-shm" names, which belong
    // to the new file once it is in place; the WAL content goes into the old file first.
    if (firstValue(db, "PRAGMA journal_mode=DELETE")
            .compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        throw BackupError(BackupError::Kind::Engine, m_file, engineText(db));
    WriteCounter::countWrite();
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(m_file).constData()) != 0)
        throw BackupError(BackupError::Kind::Engine, m_file, qt_error_string(errno));
    // The connection now holds the moved old file: it is closed as it is, without the normal
    // modes put back (that would write through the shared names).
    holders().removeIf([this](const Holder &h) { return h.connection == m_connection; });
    m_db = nullptr;
    m_connection->close();
    // The rename is done; a folder that cannot be synced only delays it on the disk.
    syncPath(QFileInfo(m_file).absolutePath(), true, &error);
}

QStringList databaseFiles(const QString &database)
{
    QStringList files{database};
    for (const char *suffix : companionSuffixes)
        files << database + QLatin1String(suffix);
    return files;
}

void placeFile(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target))
        throw BackupError(BackupError::Kind::TargetExists, target);
    QString error;
    if (!syncPath(source, false, &error))
        throw BackupError(BackupError::Kind::Engine, source, error);
    // Left beside a name no database has, these belong to no database of ours: the engine
    // must not read them as the new file's journal.
    for (const char *suffix : companionSuffixes)
        QFile::remove(target + QLatin1String(suffix));
    WriteCounter::countWrite();
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        throw BackupError(BackupError::Kind::Engine, target, qt_error_string(errno));
    syncPath(QFileInfo(target).absolutePath(), true, &error);
}

} // namespace SqliteBackup
