/*
 * Wraps one named Qt database registration for SQLite or PostgreSQL and runs statements, scripts
 * and nested transactions on it. open() sets the driver options, then prepares the session for its
 * engine; every statement first calls ensureSession, which reopens a PostgreSQL session that the
 * server dropped, as long as no transaction is open. Engine error codes become DbError kinds and
 * messages through statementError and kindOfCode. Transactions nest through m_depth: the outer
 * level is BEGIN and each inner level is a savepoint. Extra PostgreSQL sessions for cursors are
 * cloned from the main one, lent out and kept in m_spareSessions for reuse.
 */
#include "Connection.h"

#include "DbEnvironment.h"
#include "DbError.h"
#include "DbValue.h"
#include "NativeHandles.h"
#include "SpaceFault.h"
#include "SqlParameters.h"
#include "SqliteFunctions.h"
#include "SqliteMemory.h"
#include "WriteCounter.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cerrno>
#include <libpq-fe.h>
#include <poll.h>
#include <sqlite3.h>

namespace {

// open() compares this name with the driver of an existing registration and removes the
// registration when the engine changed, since a registration's driver is fixed when it is added.
QString driverName(DbEngine engine)
{
    return engine == DbEngine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
}

// Prefers the engine's own text over the driver's; the result may be empty, and open() then falls
// back to the full error text.
QString errorText(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text;
}

// The kind of a failed statement from the engine's code. SQLite: the busy code (primary or
// extended) ran out of time; a full disk is SQLITE_FULL, or an I/O error whose system
// error is want of room (isSpaceFault); permissions likewise.
// PostgreSQL: query_canceled (statement_timeout) and lock_not_available (lock_timeout) ran
// out of time; disk_full; read_only_sql_transaction and insufficient_privilege.
DbError::Kind kindOfCode(DbEngine engine, const QString &code, int systemError)
{
    if (engine == DbEngine::SQLite) {
        bool ok = false;
        const int value = code.toInt(&ok);
        // A native code that is not a number carries no SQLite code to classify.
        if (!ok)
            return DbError::Kind::Failed;
        // Extended codes keep the primary code in the low byte: SQLITE_IOERR_WRITE is 10 + (3 <<
        // 8) = 778, and 778 & 0xff = 10, SQLITE_IOERR.
        switch (value & 0xff) {
        case SQLITE_BUSY:
            return DbError::Kind::TimedOut;
        case SQLITE_FULL:
            return DbError::Kind::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return DbError::Kind::ReadOnly;
        case SQLITE_LOCKED:
            return DbError::Kind::Locked;
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            // systemError comes from sqlite3_system_errno in statementError, so it describes this
            // connection's last I/O failure.
            if (isSpaceFault(systemError))
                return DbError::Kind::DiskFull;
            if (systemError == EROFS || systemError == EACCES || systemError == EPERM)
                return DbError::Kind::ReadOnly;
            return DbError::Kind::Failed;
        default:
            return DbError::Kind::Failed;
        }
    }
    if (code == QLatin1String("57014") || code == QLatin1String("55P03"))
        return DbError::Kind::TimedOut;
    if (code == QLatin1String("53100"))
        return DbError::Kind::DiskFull;
    if (code == QLatin1String("25006") || code == QLatin1String("42501"))
        return DbError::Kind::ReadOnly;
    return DbError::Kind::Failed;
}

// Makes sure the session is usable before it builds the query, and counts a write for every
// statement, reads included. Without values the text runs as it is. With values, named parameters
// are rewritten to positional marks and the values are bound in order.
QSqlQuery runStatement(Connection &connection, const QString &sql, const QVariantList &values)
{
    // fail always throws, so nothing after a failed prepare or exec runs.
    const auto fail = [&connection](const QSqlError &e) { throw connection.statementError(e); };
    connection.ensureSession();
    WriteCounter::countWrite();
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (values.isEmpty()) {
        if (!query.exec(sql))
            fail(query.lastError());
        return query;
    }
    const ParsedSql parsed = parseSqlParameters(sql);
    QString text = parsed.positional;
    if (parsed.occurrences.isEmpty())
        text = sql; // already positional ("?")
    if (!query.prepare(text))
        fail(query.lastError());
    for (const QVariant &v : values)
        query.addBindValue(DbValue::toBind(v));
    if (!query.exec())
        fail(query.lastError());
    return query;
}

} // namespace

DbError Connection::statementError(const QSqlError &error) const
{
    return statementError(error.nativeErrorCode(), errorText(error));
}

DbError Connection::statementError(const QString &nativeCode, const QString &text) const
{
    // On a lost PostgreSQL session the statement's own code would mislead, so the loss is reported
    // and the engine text becomes its detail.
    if (isLost())
        return connectionLost(text);
    const DbMessages &messages = DbEnvironment::messages();
    // The system error of the engine's last I/O failure, which SQLite keeps per connection.
    sqlite3 *lite =
        m_settings.engine == DbEngine::SQLite ? NativeHandles::sqlite(database()) : nullptr;
    const DbError::Kind kind =
        kindOfCode(m_settings.engine, nativeCode, lite ? sqlite3_system_errno(lite) : 0);
    switch (kind) {
    case DbError::Kind::TimedOut: {
        // Rounds the timeout up to whole seconds and treats a negative value as 0: 1500 ms gives
        // (1500 + 999) / 1000 = 2, and 1 ms gives 1.
        const int seconds = (std::max(m_settings.statementTimeoutMs, 0) + 999) / 1000;
        return DbError(messages.statementTimedOut.arg(seconds), kind, text);
    }
    case DbError::Kind::DiskFull:
        return DbError(messages.diskFull, kind, text);
    case DbError::Kind::ReadOnly:
        return DbError(messages.notWritable, kind, text);
    case DbError::Kind::Locked:
        return DbError(messages.locked, kind, text);
    case DbError::Kind::ConnectionLost:
    case DbError::Kind::Failed:
        break;
    }
    // Failed, and ConnectionLost reached here through the code rather than through isLost, both
    // get the general message with the engine text in it.
    return DbError(messages.statementFailed.arg(text));
}

DbError Connection::connectionLost(const QString &detail) const
{
    return DbError(DbEnvironment::messages().connectionLost, DbError::Kind::ConnectionLost, detail);
}

Connection::Connection(QObject *parent) : QObject(parent)
{
    static QAtomicInt counter;
    // The static atomic counter gives each instance its own registration name, numbered from 1,
    // even when instances are created on several threads.
    m_name = QStringLiteral("senet-connection-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

Connection::~Connection()
{
    // The QSqlDatabase copies that close() makes are gone by now, so the registration can be
    // removed.
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const
{
    // The false argument fetches the registration without opening it.
    return QSqlDatabase::database(m_name, false);
}

bool Connection::isOpen() const
{
    return m_opened && QSqlDatabase::contains(m_name);
}

void Connection::close()
{
    m_reopenPassword.clear();
    m_reopenPasswordKept = false;
    // Close clears the kept reopen password even for an instance that was never registered.
    if (!QSqlDatabase::contains(m_name))
        return;
    if (m_opened) {
        // m_opened drops before the signal, so handlers see isOpen() false; cursor sessions they
        // give back are then dropped rather than kept as spares.
        m_opened = false;
        // Datasets close first, so their cursors give their sessions back.
        emit aboutToClose();
        database().close();
    }
    closeCursorSessions();
    // A later open starts again at depth 0, so its first begin() issues BEGIN instead of a
    // savepoint.
    m_depth = 0;
}

bool Connection::isLost() const
{
    // Only PostgreSQL sessions count as lost; an SQLite connection never does.
    if (!isOpen() || m_settings.engine != DbEngine::PostgreSQL)
        return false;
    // The driver lets go of the handle when opening it again failed.
    const PGconn *pg = NativeHandles::postgres(database());
    return !pg || PQstatus(pg) == CONNECTION_BAD;
}

void Connection::setReopenPreparation(std::function<void()> prepare)
{
    m_reopenPreparation = std::move(prepare);
}

void Connection::ensureSession()
{
    if (!isOpen())
        throw DbError(DbEnvironment::messages().notConnected);
    if (m_settings.engine != DbEngine::PostgreSQL)
        return;
    // A server that went away while the session was idle has said so on the socket (its
    // last message, then the end of the stream); reading them sets the session's status.
    if (PGconn *pg = NativeHandles::postgres(database())) {
        // Up to four non-blocking reads: poll with a zero timeout stops the loop as soon as no
        // data waits, the socket is invalid or the status has stopped being CONNECTION_OK.
        for (int reads = 0; reads < 4 && PQstatus(pg) == CONNECTION_OK; ++reads) {
            pollfd socket{PQsocket(pg), POLLIN, 0};
            if (socket.fd < 0 || ::poll(&socket, 1, 0) <= 0)
                break;
            PQconsumeInput(pg);
        }
    }
    if (!isLost())
        return;
    // Inside a transaction a silent reopen would drop the work done so far, so the loss is thrown
    // to the caller.
    if (m_depth > 0)
        throw connectionLost(QString());
    reopen();
}

void Connection::reopen()
{
    QSqlDatabase db = database();
    // The password is read from the live libpq handle only once and kept across failed attempts.
    // It is cleared only after a successful reopen or on close().
    if (!m_reopenPasswordKept) {
        const char *password = PQpass(NativeHandles::postgres(db));
        m_reopenPassword = password ? QString::fromUtf8(password) : QString();
        m_reopenPasswordKept = true;
    }
    // Spare cursor sessions were on the lost server too.
    closeCursorSessions();
    QString failure;
    try {
        if (m_reopenPreparation)
            m_reopenPreparation();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (failure.isEmpty()) {
        // The password sits on the registration only for the open call itself.
        db.setPassword(m_reopenPassword);
        const bool opened = db.open();
        db.setPassword({});
        if (opened) {
            try {
                prepareSession(db);
            } catch (const DbError &e) {
                // A session whose timeout could not be set is closed again, so the connection
                // stays lost and the next call tries again.
                db.close();
                failure = e.message();
            }
        } else {
            failure = errorText(db.lastError());
        }
    }
    if (!failure.isEmpty())
        throw connectionLost(failure);
    m_reopenPassword.clear();
    m_reopenPasswordKept = false;
}

void Connection::open(const ConnectionSettings &settings)
{
    close();
    // Reusing a registration made for the other driver would open the wrong engine.
    if (QSqlDatabase::contains(m_name) && database().driverName() != driverName(settings.engine))
        QSqlDatabase::removeDatabase(m_name);
    m_settings = settings;
    // The password stays in the driver only; reopen() and takeCursorSession() read it back from
    // libpq.
    m_settings.password.clear(); // kept by the driver only
    QSqlDatabase db = QSqlDatabase::contains(m_name)
                          ? database()
                          : QSqlDatabase::addDatabase(driverName(settings.engine), m_name);
    if (settings.engine == DbEngine::SQLite) {
        // Without this check, opening a missing path would create an empty database there.
        if (settings.mustExist && !QFileInfo(settings.database).isFile())
            throw DbError(QStringLiteral("%1: %2").arg(
                QString::fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN)), settings.database));
        // The busy timeout equals the statement timeout clamped at zero: -1 gives
        // QSQLITE_BUSY_TIMEOUT=0.
        QStringList options{QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1")
                                .arg(std::max(settings.statementTimeoutMs, 0))};
        if (settings.readOnly)
            options << QStringLiteral("QSQLITE_OPEN_READONLY");
        db.setConnectOptions(options.join(QLatin1Char(';')));
        db.setDatabaseName(settings.database);
        // Clears values that a PostgreSQL use of the same registration may have left behind.
        db.setHostName({});
        db.setUserName({});
        db.setPassword({});
    } else {
        QStringList options{
            QStringLiteral("connect_timeout=%1").arg(settings.connectTimeoutSeconds)};
        if (settings.sslPrefer)
            options << QStringLiteral("sslmode=prefer");
        db.setConnectOptions(options.join(QLatin1Char(';')));
        db.setDatabaseName(settings.database);
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setUserName(settings.user);
        db.setPassword(settings.password);
    }
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db.setPassword({});
        throw DbError(errorText(error).isEmpty() ? error.text() : error.text().trimmed());
    }
    db.setPassword({});
    if (settings.engine == DbEngine::SQLite) {
        // If session preparation fails, the database is closed and m_opened stays false, so the
        // caller finds the connection closed.
        prepareSqlite();
    } else {
        try {
            prepareSession(db);
        } catch (const DbError &) {
            db.close();
            throw;
        }
    }
    m_opened = true;
}

void Connection::prepareSession(QSqlDatabase &db)
{
    // Per session, so that a lock held elsewhere cannot freeze the program.
    QSqlQuery query(db);
    // The value is in milliseconds; 0, which a negative setting also becomes, turns the PostgreSQL
    // timeout off.
    if (!query.exec(QStringLiteral("SET statement_timeout = %1")
                        .arg(std::max(m_settings.statementTimeoutMs, 0))))
        throw DbError(DbEnvironment::messages().statementFailed.arg(errorText(query.lastError())));
}

namespace {

// Connected and outside any transaction.
bool sessionIdle(const QString &name)
{
    // Both the connection status and the transaction status are read from the session's libpq
    // handle.
    const QSqlDatabase session = QSqlDatabase::database(name, false);
    return session.isOpen() && PQstatus(NativeHandles::postgres(session)) == CONNECTION_OK &&
           PQtransactionStatus(NativeHandles::postgres(session)) == PQTRANS_IDLE;
}

void dropSession(const QString &name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

QString Connection::takeCursorSession()
{
    if (!isOpen() || engine() != DbEngine::PostgreSQL)
        throw DbError(DbEnvironment::messages().notConnected);
    ensureSession();
    // Spares are taken last in, first out; one that is broken or still inside a transaction is
    // dropped, and the next is tried.
    while (!m_spareSessions.isEmpty()) {
        const QString name = m_spareSessions.takeLast();
        if (sessionIdle(name))
            return name;
        dropSession(name);
    }
    // New sessions are named after the owner with a count that only grows, so a name is never
    // reused while an older session may still be registered.
    const QString name = m_name + QStringLiteral("-cursor-%1").arg(++m_sessionCount);
    // The clone copies the settings; the password has to be fetched from the live session
    // separately.
    QSqlDatabase session = QSqlDatabase::cloneDatabase(database(), name);
    // The login's password lives only in libpq's connection; the new session needs it once.
    const char *password = PQpass(NativeHandles::postgres(database()));
    session.setPassword(password ? QString::fromUtf8(password) : QString());
    const bool opened = session.open();
    session.setPassword({});
    QString failure;
    if (opened) {
        // The session is idle inside a transaction while a list waits for its user. The
        // user waits for a cursor's first block: compiling the plan for the whole result
        // (jit) costs more there than it saves. The planner's own share of a cursor's rows
        // (a tenth) stays: with the statistics the schema keeps on name criteria it starts
        // fast for a common name and sorts the few rows of a rare one; a larger share made
        // it sort every match of a common prefix before the first row.
        QSqlQuery query(session);
        if (!query.exec(QStringLiteral("SET statement_timeout = %1")
                            .arg(std::max(m_settings.statementTimeoutMs, 0))) ||
            !query.exec(QStringLiteral("SET idle_in_transaction_session_timeout = 0")) ||
            !query.exec(QStringLiteral("SET jit = off")))
            failure = errorText(query.lastError());
    } else {
        failure = errorText(session.lastError());
        if (failure.isEmpty())
            failure = session.lastError().text().trimmed();
    }
    if (!failure.isEmpty()) {
        // The local handle is released before dropSession so the removal finds no copy in use.
        session = QSqlDatabase();
        dropSession(name);
        throw DbError(DbEnvironment::messages().statementFailed.arg(failure));
    }
    return name;
}

void Connection::giveBackCursorSession(const QString &name)
{
    // A name that is given back twice is kept only once.
    if (m_spareSessions.contains(name))
        return;
    if (isOpen() && sessionIdle(name))
        m_spareSessions.append(name);
    else
        dropSession(name);
}

void Connection::closeCursorSessions()
{
    for (const QString &name : std::as_const(m_spareSessions))
        dropSession(name);
    m_spareSessions.clear();
}

void Connection::prepareSqlite()
{
    QSqlDatabase db = database();
    registerSqliteFunctions(db);
    QSqlQuery query(db);
    if (!m_settings.readOnly)
        query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    query.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    const SqliteMemoryPlan memory =
        sqliteMemoryPlan(QFileInfo(m_settings.database).size(), sqliteMemoryLimits());
    if (memory.cacheKiB > 0)
        query.exec(QStringLiteral("PRAGMA cache_size=-%1").arg(memory.cacheKiB));
    if (memory.mapBytes > 0)
        query.exec(QStringLiteral("PRAGMA mmap_size=%1").arg(memory.mapBytes));
}

void Connection::executeScript(const QString &sql)
{
    ensureSession();
    WriteCounter::countWrite();
    if (engine() == DbEngine::PostgreSQL) {
        // QPSQL reports only the first statement's outcome of a multi-statement text; libpq's
        // PQexec stops at the first failing statement and returns its error.
        PGconn *pg = NativeHandles::postgres(database());
        PGresult *result = PQexec(pg, sql.toUtf8().constData());
        const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        const QString text =
            QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(pg)).trimmed();
        const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        const QString code = QString::fromLatin1(state ? state : "");
        // The result is freed before the error is thrown, and the code and text were copied out of
        // it first.
        PQclear(result);
        // A script that is empty or only comments counts as success.
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
            throw statementError(code, text);
        return;
    }
    // QSQLITE runs one statement per call; a script may hold several.
    sqlite3 *db = NativeHandles::sqlite(database());
    char *message = nullptr;
    // sqlite3_exec runs each statement in turn and stops at the first failure. The numeric return
    // code becomes the native code that kindOfCode classifies.
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
        // The message belongs to SQLite and is freed with sqlite3_free; freeing a null message is
        // allowed.
        sqlite3_free(message);
        throw statementError(QString::number(rc), text);
    }
}

int Connection::execute(const QString &sql, const QVariantList &values)
{
    return runStatement(*this, sql, values).numRowsAffected();
}

QVariant Connection::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery query = runStatement(*this, sql, values);
    QVariant value;
    // Only the first column of the first row is returned; no row gives a null QVariant.
    if (query.next()) {
        value = DbValue::fromDriver(query.value(0), FieldType::Unknown);
        // To the end: an engine may fail on a later row, or only then finish the write a
        // statement with RETURNING makes.
        while (query.next()) {
        }
    }
    // A failure raised while the remaining rows were read is thrown here too.
    if (query.lastError().isValid())
        throw statementError(query.lastError());
    return value;
}

void Connection::begin()
{
    ensureSession();
    WriteCounter::countWrite();
    QSqlQuery query(database());
    // SQLite's BEGIN IMMEDIATE takes the write lock at the start. Inner levels are named by the
    // depth before the increment: begin, begin, commit, commit runs BEGIN, SAVEPOINT sp_1, RELEASE
    // SAVEPOINT sp_1, COMMIT.
    const QString sql = m_depth == 0
                            ? (engine() == DbEngine::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                                            : QStringLiteral("BEGIN"))
                            : QStringLiteral("SAVEPOINT sp_%1").arg(m_depth);
    if (!query.exec(sql))
        throw statementError(query.lastError());
    ++m_depth;
}

void Connection::commit()
{
    // A commit without a matching begin does nothing.
    if (m_depth <= 0)
        return;
    if (isLost())
        throw connectionLost(QString());
    WriteCounter::countWrite();
    QSqlQuery query(database());
    const QString sql = m_depth == 1 ? QStringLiteral("COMMIT")
                                     : QStringLiteral("RELEASE SAVEPOINT sp_%1").arg(m_depth - 1);
    if (!query.exec(sql))
        throw statementError(query.lastError());
    --m_depth;
}

void Connection::rollback()
{
    if (m_depth <= 0)
        return;
    // The depth drops before any check, so the count unwinds even when the session is gone.
    --m_depth;
    // A lost session took its transaction with it.
    if (!isOpen() || isLost())
        return;
    QSqlQuery query(database());
    if (m_depth == 0) {
        query.exec(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO keeps the savepoint, so it is released next to close that level; errors from
        // both are ignored.
        query.exec(QStringLiteral("ROLLBACK TO SAVEPOINT sp_%1").arg(m_depth));
        query.exec(QStringLiteral("RELEASE SAVEPOINT sp_%1").arg(m_depth));
    }
}

// The statement is prepared once, on the session as it is now, and can then run many times with
// new values.
Statement::Statement(Connection &connection, const QString &sql) : m_connection(connection)
{
    connection.ensureSession();
    const ParsedSql parsed = parseSqlParameters(sql);
    m_occurrences = parsed.occurrences;
    m_parameters = int(parsed.names.size());
    m_query = std::make_unique<QSqlQuery>(connection.database());
    m_query->setForwardOnly(true);
    if (!m_query->prepare(parsed.occurrences.isEmpty() ? sql : parsed.positional))
        throw m_connection.statementError(m_query->lastError());
}

Statement::~Statement() = default;

int Statement::execute(const QVariantList &values)
{
    if (m_occurrences.isEmpty()) {
        // Already positional ("?"): one value per mark.
        for (int i = 0; i < values.size(); ++i)
            m_query->bindValue(i, DbValue::toBind(values.at(i)));
    } else {
        // More values than named parameters are refused. Fewer are allowed: values.value gives an
        // invalid QVariant for a missing index, and that is what gets bound.
        if (values.size() > m_parameters)
            throw DbError(
                DbEnvironment::messages().parameterIndex.arg(m_parameters).arg(m_parameters));
        for (int i = 0; i < m_occurrences.size(); ++i)
            m_query->bindValue(i, DbValue::toBind(values.value(m_occurrences.at(i))));
    }
    WriteCounter::countWrite();
    if (!m_query->exec())
        throw m_connection.statementError(m_query->lastError());
    return m_query->numRowsAffected();
}

Transaction::Transaction(Connection &connection) : m_connection(connection)
{
    // Starts a transaction or savepoint at construction; unless commit() succeeds, the destructor
    // rolls it back.
    m_connection.begin();
}

Transaction::~Transaction()
{
    rollback();
}

void Transaction::commit()
{
    if (m_done)
        return;
    // m_done is set only after a successful commit, so a commit that throws still leaves the
    // rollback to the destructor.
    m_connection.commit();
    m_done = true;
}

void Transaction::rollback()
{
    if (m_done)
        return;
    // Marked done before the call, so the rollback runs at most once even if it throws.
    m_done = true;
    m_connection.rollback();
}
