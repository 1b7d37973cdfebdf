#include "ServerCursor.h"

#include "Connection.h"
#include "DbEnvironment.h"
#include "DbError.h"
#include "NativeHandles.h"
#include "PgParameters.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <libpq-fe.h>

namespace {

const char *const cursorName = "senet_rows";

PGconn *handleOf(const QString &session)
{
    return NativeHandles::postgres(QSqlDatabase::database(session, false));
}

// A result's error, ready to throw as the connection throws its own; the session's status
// tells a server that went away.
DbError failure(const Connection &connection, PGconn *pg, PGresult *result)
{
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString text =
        QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(pg)).trimmed();
    if (PQstatus(pg) == CONNECTION_BAD)
        return connection.connectionLost(text);
    return connection.statementError(QString::fromLatin1(state ? state : ""), text);
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Where the text's first word starts: past white space and comments.
qsizetype firstWord(const QString &sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        if (sql.at(i).isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    return i;
}

// The text without the white space and the one ";" that may end it.
QString withoutEnd(const QString &sql)
{
    QString text = sql.trimmed();
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return text;
}

} // namespace

bool ServerCursor::suits(const QString &sql)
{
    const qsizetype start = firstWord(sql);
    const QString select = QStringLiteral("select");
    if (sql.mid(start, select.size()).compare(select, Qt::CaseInsensitive) != 0)
        return false;
    const qsizetype after = start + select.size();
    if (after < sql.size() && isNameChar(sql.at(after)))
        return false;
    // One statement only: a ";" before the end would start another one.
    return !withoutEnd(sql).contains(QLatin1Char(';'));
}

ServerCursor::ServerCursor(Connection &connection, const QString &session, const QString &select,
                           const QVariantList &values, int blockSize)
    : m_connection(&connection), m_session(session), m_blockSize(blockSize)
{
    try {
        PGconn *pg = handleOf(m_session);
        PGresult *begun = PQexec(pg, "BEGIN");
        if (PQresultStatus(begun) != PGRES_COMMAND_OK) {
            const DbError error = failure(connection, pg, begun);
            PQclear(begun);
            throw error;
        }
        PQclear(begun);

        const PgParameters parameters(values);
        const QByteArray declare = QByteArrayLiteral("DECLARE ") + cursorName +
                                   QByteArrayLiteral(" NO SCROLL CURSOR FOR ") +
                                   withoutEnd(select).toUtf8();
        PGresult *declared = PQexecParams(pg, declare.constData(), parameters.count(),
                                          parameters.types.data(), parameters.pointers.data(),
                                          parameters.lengths.data(), parameters.formats.data(), 0);
        if (PQresultStatus(declared) != PGRES_COMMAND_OK) {
            const DbError error = failure(connection, pg, declared);
            PQclear(declared);
            throw error;
        }
        PQclear(declared);
        fetchBlock();
    } catch (...) {
        m_block.reset();
        finish();
        throw;
    }
}

ServerCursor::~ServerCursor()
{
    m_block.reset();
    finish();
}

QSqlRecord ServerCursor::record() const
{
    return m_block ? m_block->record() : QSqlRecord();
}

bool ServerCursor::next()
{
    if (m_block && m_block->next())
        return true;
    if (m_atEnd)
        return false;
    fetchBlock();
    return m_block->next();
}

QVariant ServerCursor::value(int column) const
{
    return m_block->value(column);
}

void ServerCursor::fetchBlock()
{
    if (!m_connection)
        throw DbError(DbEnvironment::messages().notConnected);
    auto block = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_session, false));
    if (!block->exec(QStringLiteral("FETCH FORWARD %1 FROM %2")
                         .arg(m_blockSize)
                         .arg(QLatin1String(cursorName)))) {
        m_atEnd = true;
        const QSqlError error = block->lastError();
        if (PQstatus(handleOf(m_session)) == CONNECTION_BAD)
            throw m_connection->connectionLost(error.databaseText().trimmed());
        throw m_connection->statementError(error);
    }
    m_block = std::move(block);
    m_blockRows = m_block->size();
    if (m_blockRows < m_blockSize) {
        // The last block: the transaction can end, its rows are here.
        m_atEnd = true;
        PQclear(PQexec(handleOf(m_session), "ROLLBACK"));
    }
}

void ServerCursor::finish()
{
    if (m_session.isEmpty())
        return;
    const QString session = m_session;
    m_session.clear();
    {
        const QSqlDatabase db = QSqlDatabase::database(session, false);
        if (db.isOpen()) {
            PGconn *pg = handleOf(session);
            if (PQtransactionStatus(pg) != PQTRANS_IDLE)
                PQclear(PQexec(pg, "ROLLBACK"));
        }
    }
    if (m_connection) {
        m_connection->giveBackCursorSession(session);
        return;
    }
    QSqlDatabase::database(session, false).close();
    QSqlDatabase::removeDatabase(session);
}
