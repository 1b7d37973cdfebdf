#include "MotorYolu.h"

#include "BenchOlcum.h"
#include "BenchSql.h"
#include "Connection.h"
#include "DbValue.h"
#include "NativeHandles.h"
#include "PgParameters.h"
#include "SqlParameters.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QTextStream>
#include <QUuid>

namespace bench {

namespace {

// Where the values read go, so that no read is left out.
volatile qint64 g_iz = 0;

// The values in the order of the parsed text's names (case-insensitive, as the dataset binds).
QVariantList sirali(const ParsedSql &parsed, const Parametreler &params)
{
    QVariantList values;
    for (const QString &name : parsed.names) {
        QVariant v;
        for (const auto &p : params)
            if (p.first.compare(name, Qt::CaseInsensitive) == 0)
                v = p.second;
        values << DbValue::toBind(v);
    }
    return values;
}

bool komut(PGconn *pg, const char *sql, QString *why)
{
    PGresult *r = PQexec(pg, sql);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok)
        *why = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    return ok;
}

// Every value of the result touched, as a reader would.
qint64 oku(const PGresult *r)
{
    const int rows = PQntuples(r);
    const int columns = PQnfields(r);
    qint64 bytes = 0;
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < columns; ++c)
            bytes += PQgetisnull(r, row, c) ? 0 : PQgetlength(r, row, c) + *PQgetvalue(r, row, c);
    return bytes;
}

} // namespace

qint64 sqliteAdimla(Connection &connection, const QString &sql, const Parametreler &params,
                    qint64 limit, QString *why)
{
    sqlite3 *db = NativeHandles::sqlite(connection.database());
    if (!db) {
        *why = QStringLiteral("no sqlite3 handle");
        return -1;
    }
    const ParsedSql parsed = parseSqlParameters(sql);
    const QVariantList values = sirali(parsed, params);
    const QByteArray text = parsed.positional.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        *why = QString::fromUtf8(sqlite3_errmsg(db));
        return -1;
    }
    for (qsizetype i = 0; i < parsed.occurrences.size(); ++i) {
        const QVariant &v = values.at(parsed.occurrences.at(i));
        const int at = int(i) + 1;
        if (v.isNull()) {
            sqlite3_bind_null(stmt, at);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(stmt, at, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(stmt, at, v.toDouble());
        } else {
            const QByteArray utf8 = v.toString().toUtf8();
            sqlite3_bind_text(stmt, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
    }
    const int columns = sqlite3_column_count(stmt);
    qint64 rows = 0;
    qint64 touched = 0;
    int rc = SQLITE_ROW;
    while (limit < 0 || rows < limit) {
        rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW)
            break;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                touched += sqlite3_column_int64(stmt, c);
                break;
            case SQLITE_FLOAT:
                touched += qint64(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_TEXT:
                touched += sqlite3_column_bytes(stmt, c) + *sqlite3_column_text(stmt, c);
                break;
            default:
                break;
            }
        }
        ++rows;
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        *why = QString::fromUtf8(sqlite3_errmsg(db));
        rows = -1;
    }
    sqlite3_finalize(stmt);
    g_iz = touched;
    return rows;
}

qint64 pgImlecle(PGconn *pg, const QString &sql, const Parametreler &params, int rows, QString *why)
{
    const ParsedSql parsed = parseSqlParameters(sql);
    const PgParameters values(sirali(parsed, params));
    if (!komut(pg, "BEGIN", why))
        return -1;
    const QByteArray declare =
        QByteArrayLiteral("DECLARE bench_rows NO SCROLL CURSOR FOR ") + parsed.numbered.toUtf8();
    PGresult *r =
        PQexecParams(pg, declare.constData(), values.count(), values.types.data(),
                     values.pointers.data(), values.lengths.data(), values.formats.data(), 0);
    qint64 read = -1;
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        *why = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    } else {
        PQclear(r);
        r = PQexec(pg, QByteArrayLiteral("FETCH FORWARD ") + QByteArray::number(rows) +
                           QByteArrayLiteral(" FROM bench_rows"));
        if (PQresultStatus(r) == PGRES_TUPLES_OK) {
            g_iz = oku(r);
            read = PQntuples(r);
        } else {
            *why = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        }
    }
    PQclear(r);
    QString ignored;
    komut(pg, read >= 0 ? "CLOSE bench_rows" : "ROLLBACK", &ignored);
    if (read >= 0 && !komut(pg, "COMMIT", why))
        return -1;
    return read;
}

qint64 pgTekSatirla(PGconn *pg, const QString &sql, const Parametreler &params, QString *why)
{
    const ParsedSql parsed = parseSqlParameters(sql);
    const PgParameters values(sirali(parsed, params));
    const QByteArray text = parsed.numbered.toUtf8();
    if (!PQsendQueryParams(pg, text.constData(), values.count(), values.types.data(),
                           values.pointers.data(), values.lengths.data(), values.formats.data(),
                           0) ||
        !PQsetSingleRowMode(pg)) {
        *why = QString::fromUtf8(PQerrorMessage(pg)).trimmed();
        return -1;
    }
    qint64 rows = 0;
    bool failed = false;
    while (PGresult *r = PQgetResult(pg)) {
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_SINGLE_TUPLE) {
            g_iz = oku(r);
            ++rows;
        } else if (status != PGRES_TUPLES_OK) {
            *why = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
            failed = true;
        }
        PQclear(r);
    }
    return failed ? -1 : rows;
}

qint64 pgCopyIle(PGconn *pg, const QString &sql, const Parametreler &params, qint64 *bytes,
                 QString *why)
{
    const QByteArray copy = QByteArrayLiteral("COPY (") + literalli(sql, params).toUtf8() +
                            QByteArrayLiteral(") TO STDOUT");
    PGresult *r = PQexec(pg, copy.constData());
    if (PQresultStatus(r) != PGRES_COPY_OUT) {
        *why = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        return -1;
    }
    PQclear(r);
    qint64 rows = 0;
    *bytes = 0;
    char *line = nullptr;
    int n = 0;
    while ((n = PQgetCopyData(pg, &line, 0)) > 0) {
        *bytes += n;
        ++rows;
        PQfreemem(line);
    }
    bool failed = n == -2;
    while (PGresult *end = PQgetResult(pg)) {
        if (PQresultStatus(end) != PGRES_COMMAND_OK) {
            *why = QString::fromUtf8(PQresultErrorMessage(end)).trimmed();
            failed = true;
        }
        PQclear(end);
    }
    return failed ? -1 : rows;
}

PgOturumu::PgOturumu(const Connection &connection)
    : m_name(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase db = QSqlDatabase::cloneDatabase(connection.database(), m_name);
    if (!db.open()) {
        m_hata = db.lastError().text();
        return;
    }
    m_pg = NativeHandles::postgres(db);
}

PgOturumu::~PgOturumu()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

Motor::Motor(Connection &connection, QTextStream &out) : m_c(connection), m_out(out)
{
    if (connection.engine() == DbEngine::PostgreSQL)
        m_pg = std::make_unique<PgOturumu>(connection);
}

Motor::~Motor() = default;

double Motor::ilk(const QString &sql, const Parametreler &params, int rows)
{
    QElapsedTimer t;
    t.start();
    const qint64 n = m_pg ? pgImlecle(m_pg->pg(), sql, params, rows, &m_neden)
                          : sqliteAdimla(m_c, sql, params, rows, &m_neden);
    return n < 0 ? basarisiz() : ms(t);
}

double Motor::tum(const QString &sql, const Parametreler &params, qint64 *rows)
{
    QElapsedTimer t;
    t.start();
    qint64 bytes = 0;
    const qint64 n = m_pg ? pgCopyIle(m_pg->pg(), sql, params, &bytes, &m_neden)
                          : sqliteAdimla(m_c, sql, params, -1, &m_neden);
    if (rows)
        *rows = n;
    return n < 0 ? basarisiz() : ms(t);
}

double Motor::tekSatir(const QString &sql, const Parametreler &params)
{
    QElapsedTimer t;
    t.start();
    return pgTekSatirla(m_pg->pg(), sql, params, &m_neden) < 0 ? basarisiz() : ms(t);
}

double Motor::basarisiz()
{
    m_out << "Motor: " << m_neden << '\n';
    return -1;
}

} // namespace bench
