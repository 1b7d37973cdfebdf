/*
 * Runs and times the engine's own tools. runTool starts an external program and waits without
 * limit. It returns elapsed milliseconds, or -1 with the program's name, its stderr and Qt's error
 * text in *why. SqliteHandle opens a read-only Qt SQLite connection under a unique name and
 * registers the program's functions on it. It takes the native handle and sizes the page cache and
 * mapping from the file's size. Its run() then drives statements through the C API. The two SQLite
 * timings include opening and closing this handle.
 */
#include "EngineTools.h"

#include "BackupPostgres.h"
#include "NativeHandles.h"
#include "SqliteFunctions.h"
#include "SqliteMemory.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>
#include <QVariant>
#include <sqlite3.h>

namespace {

double elapsedMs(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// One read-only SQLite connection with the program's collation, functions, page cache and
// mapping, used through the C API alone.
class SqliteHandle
{
public:
    explicit SqliteHandle(const QString &file)
        : m_name(QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // On failure m_db stays null, and callers read error() instead.
        if (!db.open() || !registerSqliteFunctions(db)) {
            m_error = db.lastError().text();
            return;
        }
        m_db = NativeHandles::sqlite(db);
        if (!m_db) {
            m_error = QStringLiteral("no sqlite3 handle");
            return;
        }
        // The page cache and mapping the program's connection sizes for the file.
        const SqliteMemoryPlan plan =
            sqliteMemoryPlan(QFileInfo(file).size(), sqliteMemoryLimits());
        QString ignored;
        if (plan.cacheKiB > 0)
            run("PRAGMA cache_size=-" + QByteArray::number(plan.cacheKiB), {}, nullptr, &ignored);
        if (plan.mapBytes > 0)
            run("PRAGMA mmap_size=" + QByteArray::number(plan.mapBytes), {}, nullptr, &ignored);
    }
    ~SqliteHandle()
    {
        {
            // The scope ends the QSqlDatabase copy before removeDatabase; otherwise Qt reports the
            // connection as still in use.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    SqliteHandle(const SqliteHandle &) = delete;
    SqliteHandle &operator=(const SqliteHandle &) = delete;

    sqlite3 *db() const { return m_db; }
    QString error() const { return m_error; }

    // Runs the statement to its end; the first column of the first row in *first.
    bool run(const QByteArray &sql, const QByteArray &bound, QString *first, QString *why)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &stmt, nullptr) !=
            SQLITE_OK) {
            *why = QString::fromUtf8(sqlite3_errmsg(m_db));
            return false;
        }
        // A null bound means no parameter. Otherwise the text fills ?1, and SQLITE_TRANSIENT makes
        // SQLite copy it.
        if (!bound.isNull())
            sqlite3_bind_text(stmt, 1, bound.constData(), int(bound.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW && first)
            *first =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        // Only the first row is kept; the rest are stepped through so the statement can reach
        // DONE.
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE)
            *why = QString::fromUtf8(sqlite3_errmsg(m_db));
        // The statement is finalized on both success and failure once it is prepared.
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE;
    }

private:
    QString m_name;
    sqlite3 *m_db = nullptr;
    QString m_error;
};

} // namespace

double runTool(const QString &program, const QStringList &arguments, QString *why,
               const QString &outputFile)
{
    QProcess p;
    // Stderr stays in the process channel so it can be read when the run fails.
    p.setStandardOutputFile(outputFile.isEmpty() ? QProcess::nullDevice() : outputFile);
    QElapsedTimer t;
    t.start();
    p.start(program, arguments);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *why = QFileInfo(program).fileName() + QStringLiteral(": ") +
               QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        // Qt's own error text is added for failed starts and crashes, where stderr may be empty.
        if (p.error() != QProcess::UnknownError)
            *why += QLatin1Char(' ') + p.errorString();
        return -1;
    }
    return elapsedMs(t);
}

double sqliteVacuumInto(const QString &source, const QString &target, QString *why)
{
    QElapsedTimer t;
    t.start();
    SqliteHandle h(source);
    if (!h.db()) {
        *why = h.error();
        return -1;
    }
    // The target path is bound as a parameter rather than spliced into the SQL.
    if (!h.run("VACUUM INTO ?", target.toUtf8(), nullptr, why))
        return -1;
    return elapsedMs(t);
}

double sqliteIntegrityCheck(const QString &file, QString *why)
{
    QElapsedTimer t;
    t.start();
    SqliteHandle h(file);
    if (!h.db()) {
        *why = h.error();
        return -1;
    }
    QString result;
    // Reports at most 20 problems. A sound file gives the single row "ok", and anything else puts
    // the first message in *why.
    if (!h.run("PRAGMA integrity_check(20)", QByteArray(), &result, why))
        return -1;
    if (result != QLatin1String("ok")) {
        *why = result;
        return -1;
    }
    return elapsedMs(t);
}

QString pgTool(const QString &name)
{
    return PgBackup::toolPath(name);
}

QString megabytes(qint64 bytes)
{
    // 5242880 bytes prints "5.0 MB".
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

QString megabytes(const QString &file)
{
    return megabytes(QFileInfo(file).size());
}
