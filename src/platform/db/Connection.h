#pragma once
// A database connection of either engine. Connection values go to the driver through its
// setters (the driver quotes them), never into a text that another value could change.
//
// SQLite connections get WAL, foreign keys, a busy timeout, a page cache and memory mapping
// sized for the file (SqliteMemory.h), the SQL function vk_upper and the collation TURKISH
// (asked for by the program's statements, never named in the file).
// PostgreSQL connections get a statement timeout; their databases define vk_upper in their
// schema and order text by their ICU collation.

#include "Dialect.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class DbError;
class QSqlError;
class QSqlQuery;

struct ConnectionSettings
{
    DbEngine engine = DbEngine::SQLite;
    // SQLite: the file path; PostgreSQL: the database name.
    QString database;
    // PostgreSQL: host name, or a socket folder (an absolute path); empty: the default socket.
    QString host;
    int port = -1; // -1: the default port
    // PostgreSQL: empty user means the operating-system user (peer authentication).
    QString user;
    QString password;
    bool sslPrefer = true; // sslmode=prefer for TCP connections
    int connectTimeoutSeconds = 15;
    // The longest a statement may run or wait for a lock held by another connection
    // (PostgreSQL: statement_timeout; SQLite: the busy timeout). Past it the statement fails
    // with DbError::Kind::TimedOut and leaves nothing behind.
    int statementTimeoutMs = 30000;
    // SQLite: refuse a missing file instead of creating it.
    bool mustExist = true;
    bool readOnly = false;
};

class Connection : public QObject
{
    Q_OBJECT
public:
    explicit Connection(QObject *parent = nullptr);
    ~Connection() override;

    // Closes, then opens with the settings; throws DbError (the connection stays closed).
    void open(const ConnectionSettings &settings);
    // Opened and not closed since: also while the server has dropped the session, which the
    // next statement opens again (ensureSession).
    bool isOpen() const;
    void close();

    // PostgreSQL: the server has closed the session (its status is bad).
    bool isLost() const;
    // Before a statement: throws DbError when the connection is closed. A PostgreSQL session
    // the server has dropped is opened again, once per call, with the same settings (the
    // password libpq kept, in memory only); inside a transaction, whose work went with the
    // session, it throws DbError::Kind::ConnectionLost instead.
    void ensureSession();
    // Runs before a lost session is opened again (e.g. starting the server it lives on);
    // an exception from it is the reason the session stays lost.
    void setReopenPreparation(std::function<void()> prepare);

    DbEngine engine() const { return m_settings.engine; }
    const Dialect &dialect() const { return Dialect::of(m_settings.engine); }
    const ConnectionSettings &settings() const { return m_settings; }
    // The driver connection (valid while open).
    QSqlDatabase database() const;

    // Runs a text of one or more statements without parameters (schema scripts); throws.
    void executeScript(const QString &sql);
    // Runs one statement with positional values; returns the rows affected; throws.
    int execute(const QString &sql, const QVariantList &values = {});
    // The first column of the first row, null when no row; throws.
    QVariant scalar(const QString &sql, const QVariantList &values = {});

    // The error of a failed statement on this connection, ready to throw: a known cause in
    // the layer's words with its kind (a lost server, time-out, full disk, read-only
    // database, locked table), else the engine's text.
    DbError statementError(const QSqlError &error) const;
    DbError statementError(const QString &nativeCode, const QString &text) const;
    // The error of a session the server has dropped; detail: the engine's text.
    DbError connectionLost(const QString &detail) const;

    // Transaction depth (0: none); Transaction scopes nest as savepoints.
    int transactionDepth() const { return m_depth; }

    // PostgreSQL: a session of its own on the same server, database and login (the name of
    // its driver connection), for a server-side cursor that stays open while this
    // connection runs other statements. Given back sessions are kept for the next cursor
    // and closed with this connection. Throws DbError.
    QString takeCursorSession();
    // A session that is no longer idle (a transaction left open, a lost server) is closed
    // instead of kept.
    void giveBackCursorSession(const QString &name);

signals:
    // Before the driver connection closes: datasets on it close themselves.
    void aboutToClose();

private:
    friend class Transaction;
    void begin();
    void commit();
    void rollback();
    void prepareSqlite();
    void prepareSession(QSqlDatabase &db);
    void reopen();
    void closeCursorSessions();

    QString m_name;
    ConnectionSettings m_settings;
    bool m_opened = false;
    std::function<void()> m_reopenPreparation;
    // Between failed attempts to open a lost session again: libpq's copy went with it.
    QString m_reopenPassword;
    bool m_reopenPasswordKept = false;
    int m_depth = 0;
    QStringList m_spareSessions;
    int m_sessionCount = 0;
};

// A statement prepared once and run many times with new values (bulk writes). Values go
// by position to the named parameters, as for Connection::execute. Throws DbError.
class Statement
{
public:
    Statement(Connection &connection, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Returns the rows affected.
    int execute(const QVariantList &values);

private:
    Connection &m_connection;
    std::unique_ptr<QSqlQuery> m_query;
    QList<int> m_occurrences;
    int m_parameters = 0;
};

// One unit of work: everything between construction and commit() is kept, or nothing.
// A scope inside another one is a savepoint of the outer transaction.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();   // throws DbError
    void rollback(); // never throws

private:
    Connection &m_connection;
    bool m_done = false;
};
