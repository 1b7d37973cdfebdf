/*
 * Sends one parameterised statement with PQsendQueryParams in single-row mode and walks its
 * results. The constructor reads the first row ahead into m_first, so the columns are known before
 * next() is called. fetch() moves m_row to each following single-row result, and finish() cancels
 * and drains what is left. record(), value() and store() read m_row, or the final result when no
 * row came, and map PostgreSQL type ids to the driver's Qt types. Errors go to the Failure
 * callback once the connection has been drained.
 */
#include "PgRows.h"

#include "DbValue.h"
#include "PgParameters.h"
#include "RowStore.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QSqlField>
#include <libpq-fe.h>

namespace {

// The type ids of the types read here.
enum : Oid
{
    BoolOid = 16,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    TextOid = 25,
    Float4Oid = 700,
    Float8Oid = 701,
    BpcharOid = 1042,
    VarcharOid = 1043,
    TimestampOid = 1114,
    NumericOid = 1700
};

// The Qt type for each type id read here. Any other id gives UnknownType, which makes suits()
// false.
QMetaType::Type driverType(Oid type)
{
    switch (type) {
    case BoolOid:
        return QMetaType::Bool;
    case Int8Oid:
        return QMetaType::LongLong;
    case Int2Oid:
    case Int4Oid:
        return QMetaType::Int;
    case Float4Oid:
    case Float8Oid:
    case NumericOid:
        return QMetaType::Double;
    case TimestampOid:
        return QMetaType::QDateTime;
    case TextOid:
    case BpcharOid:
    case VarcharOid:
        return QMetaType::QString;
    default:
        return QMetaType::UnknownType;
    }
}

} // namespace

PgRows::PgRows(PGconn *pg, const QString &numbered, const QVariantList &values, const Failure &fail)
    : m_pg(pg), m_fail(fail)
{
    const PgParameters parameters(values);
    // Qt's driver leaves a forward-only query's last result on the connection until its next
    // statement, which then drops it; so does this one.
    if (PQtransactionStatus(m_pg) == PQTRANS_ACTIVE) {
        while (PGresult *pending = PQgetResult(m_pg))
            PQclear(pending);
    }
    const QByteArray sql = numbered.toUtf8();
    // Single-row mode has to be set right after sending, before the first PQgetResult. If either
    // call fails, the connection is drained and the client's error message goes to fail().
    if (!PQsendQueryParams(m_pg, sql.constData(), parameters.count(), parameters.types.data(),
                           parameters.pointers.data(), parameters.lengths.data(),
                           parameters.formats.data(), 0) ||
        !PQsetSingleRowMode(m_pg)) {
        finish();
        m_fail(QString(), QString::fromUtf8(PQerrorMessage(m_pg)).trimmed());
        return;
    }
    try {
        // The first row is read here so the columns are known. When the final result comes
        // instead, with no rows, it stays in m_row for record(). If fail() throws, the connection
        // is drained before the exception leaves.
        if (fetch()) {
            m_first = m_row;
            m_row = nullptr;
        }
    } catch (...) {
        finish();
        throw;
    }
    const PGresult *shape = m_first ? m_first : m_row;
    // A column of a type not read here, or no result shape at all (a command without rows, or a
    // failure), marks the result as not for this reader.
    for (int i = 0; shape && i < PQnfields(shape); ++i)
        if (driverType(PQftype(shape, i)) == QMetaType::UnknownType)
            m_suits = false;
    if (!shape)
        m_suits = false;
}

PgRows::~PgRows()
{
    finish();
}

void PgRows::finish()
{
    PQclear(m_row);
    PQclear(m_first);
    m_row = m_first = nullptr;
    if (m_done)
        return;
    m_done = true;
    // A result still streaming is cancelled, so the drain below does not read every remaining row.
    // The cancel's error text is not used.
    if (PQisBusy(m_pg)) {
        if (PGcancel *cancel = PQgetCancel(m_pg)) {
            char error[256];
            PQcancel(cancel, error, int(sizeof error));
            PQfreeCancel(cancel);
        }
    }
    // Drains until PQgetResult gives null, which frees the connection for its next statement.
    while (PGresult *r = PQgetResult(m_pg))
        PQclear(r);
}

bool PgRows::fetch()
{
    PQclear(m_row);
    m_row = nullptr;
    if (m_done)
        return false;
    PGresult *r = PQgetResult(m_pg);
    if (!r) {
        m_done = true;
        return false;
    }
    const ExecStatusType status = PQresultStatus(r);
    // In single-row mode each row arrives as its own result holding that one row.
    if (status == PGRES_SINGLE_TUPLE) {
        m_row = r;
        return true;
    }
    if (status == PGRES_TUPLES_OK) {
        // The end of the rows; it still names the columns of an empty result.
        m_row = r;
        while (PGresult *rest = PQgetResult(m_pg))
            PQclear(rest);
        m_done = true;
        return false;
    }
    // Any other status is an error. Its SQLSTATE and message are taken before the result is
    // cleared, and the connection is drained before fail() runs, so a throwing fail() leaves it
    // idle.
    const char *state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    const QString code = QString::fromLatin1(state ? state : "");
    const QString text = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    while (PGresult *rest = PQgetResult(m_pg))
        PQclear(rest);
    m_done = true;
    if (status == PGRES_COMMAND_OK) {
        m_suits = false; // no rows at all: not a SELECT
        return false;
    }
    m_fail(code, text);
    return false;
}

QSqlRecord PgRows::record() const
{
    QSqlRecord record;
    const PGresult *shape = m_first ? m_first : m_row;
    for (int i = 0; shape && i < PQnfields(shape); ++i)
        record.append(QSqlField(QString::fromUtf8(PQfname(shape, i)),
                                QMetaType(driverType(PQftype(shape, i)))));
    return record;
}

bool PgRows::next()
{
    // The row read ahead by the constructor is handed out first, without another fetch.
    if (m_first) {
        PQclear(m_row);
        m_row = m_first;
        m_first = nullptr;
        return true;
    }
    return fetch();
}

QVariant PgRows::value(int column) const
{
    // Every single-row result holds its row at index 0. A null keeps the driver's type, so a null
    // int4 column gives a null int QVariant.
    const QMetaType::Type type = driverType(PQftype(m_row, column));
    if (PQgetisnull(m_row, 0, column))
        return QVariant(QMetaType(type));
    const char *text = PQgetvalue(m_row, 0, column);
    const QByteArrayView bytes(text, PQgetlength(m_row, 0, column));
    switch (type) {
    case QMetaType::Bool:
        // PostgreSQL's text form of a boolean is t or f.
        return QVariant(bytes.size() > 0 && text[0] == 't');
    case QMetaType::LongLong:
        // As the driver reads it: unsigned unless negative.
        if (bytes.startsWith('-'))
            return QVariant(qlonglong(bytes.toLongLong()));
        return QVariant(qulonglong(bytes.toULongLong()));
    case QMetaType::Int:
        return QVariant(bytes.toInt());
    case QMetaType::Double: {
        bool ok = false;
        const double v = bytes.toDouble(&ok);
        // When the parse fails, PostgreSQL's spellings NaN, Infinity and -Infinity are mapped. Any
        // other text gives the failed parse's value.
        if (ok)
            return v;
        if (bytes == "NaN")
            return qQNaN();
        if (bytes == "Infinity")
            return qInf();
        if (bytes == "-Infinity")
            return -qInf();
        return v;
    }
    case QMetaType::QDateTime: {
        QDate date;
        QTime time;
        // The fast path splits the timestamp text into its parts; texts it rejects go through
        // QDateTime's ISO parser.
        if (DbValue::dateTimeBytesParts(bytes, date, time))
            return QDateTime(date, time);
        return QDateTime::fromString(QString::fromLatin1(bytes), Qt::ISODate);
    }
    default:
        // Texts come over as the UTF-8 bytes the server sent.
        return QString::fromUtf8(bytes);
    }
}

bool PgRows::store(RowStore &rows, int row, int column, FieldType type) const
{
    if (PQgetisnull(m_row, 0, column)) {
        rows.setNull(row, column);
        return true;
    }
    const Oid oid = PQftype(m_row, column);
    const char *text = PQgetvalue(m_row, 0, column);
    const QByteArrayView bytes(text, PQgetlength(m_row, 0, column));
    const bool floating = oid == Float8Oid || oid == Float4Oid || oid == NumericOid;
    const auto storeDouble = [&] {
        bool ok = false;
        const double v = bytes.toDouble(&ok);
        if (ok)
            rows.setDouble(row, column, v);
        return ok;
    };
    switch (type) {
    // Only int2 and int4 are stored directly. An int8 column gives false, so the caller converts
    // value(), which may be unsigned.
    case FieldType::Integer:
        if (oid != Int2Oid && oid != Int4Oid)
            return false;
        rows.setInt(row, column, bytes.toInt());
        return true;
    case FieldType::Float:
        // A float, real or numeric whose text does not parse gives false and goes through value().
        return floating && storeDouble();
    case FieldType::Text:
    case FieldType::Memo:
        if (oid != TextOid && oid != VarcharOid && oid != BpcharOid)
            return false;
        // The text is handed over as the server's bytes, with no QString made.
        rows.setText(row, column, bytes);
        return true;
    case FieldType::DateTime: {
        QDate date;
        QTime time;
        // Only timestamp without time zone is stored here. A timestamptz, or a text the fast
        // parser rejects, gives false.
        if (oid != TimestampOid || !DbValue::dateTimeBytesParts(bytes, date, time))
            return false;
        rows.setDateTime(row, column, date, time);
        return true;
    }
    case FieldType::Unknown:
        // A column the schema does not type (an alias, an expression): the numbers the driver
        // gives as int and double; the rest (texts may be date-times) its own way.
        if (oid == Int2Oid || oid == Int4Oid) {
            rows.setInt(row, column, bytes.toInt());
            return true;
        }
        if (floating)
            return storeDouble();
        // Other untyped columns (bool, int8, texts, timestamps) give false and go through value().
        break;
    }
    return false;
}
