#include "PgRows.h"

#include "RowStore.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QSqlField>
#include <libpq-fe.h>
#include <vector>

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

// "yyyy-MM-dd HH:mm:ss" with up to three digits of a second's fraction (the ISO date style
// the driver sets); false for anything else (other years, more digits, infinity).
bool timestampParts(const char *t, int size, QDate &date, QTime &time)
{
    if (size < 19 || size == 20 || size > 23 || t[4] != '-' || t[7] != '-' || t[10] != ' ' ||
        t[13] != ':' || t[16] != ':' || (size > 19 && t[19] != '.'))
        return false;
    const auto number = [t](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return -1;
            value = value * 10 + (t[i] - '0');
        }
        return value;
    };
    int ms = 0;
    if (size > 19) {
        ms = number(20, size - 20);
        for (int i = size - 20; i < 3 && ms >= 0; ++i)
            ms *= 10;
    }
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || ms < 0)
        return false;
    date = QDate(year, month, day);
    time = QTime(hour, minute, second, ms);
    return date.isValid() && time.isValid();
}

} // namespace

PgRows::PgRows(PGconn *pg, const QString &numbered, const QVariantList &values, const Failure &fail)
    : m_pg(pg), m_fail(fail)
{
    std::vector<QByteArray> texts(values.size());
    std::vector<const char *> pointers(values.size(), nullptr);
    std::vector<Oid> types(values.size(), 0);
    std::vector<int> lengths(values.size(), 0);
    std::vector<int> formats(values.size(), 0);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        if (v.isNull())
            continue;
        switch (v.typeId()) {
        case QMetaType::QByteArray:
            texts[i] = v.toByteArray();
            types[i] = 17; // bytea, sent as its bytes
            formats[i] = 1;
            lengths[i] = int(texts[i].size());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            texts[i] = QByteArray::number(v.toDouble(), 'g', 17);
            break;
        default:
            texts[i] = v.toString().toUtf8();
            break;
        }
        pointers[i] = texts[i].constData();
    }
    // Qt's driver leaves a forward-only query's last result on the connection until its next
    // statement, which then drops it; so does this one.
    if (PQtransactionStatus(m_pg) == PQTRANS_ACTIVE) {
        while (PGresult *pending = PQgetResult(m_pg))
            PQclear(pending);
    }
    const QByteArray sql = numbered.toUtf8();
    if (!PQsendQueryParams(m_pg, sql.constData(), int(values.size()), types.data(), pointers.data(),
                           lengths.data(), formats.data(), 0) ||
        !PQsetSingleRowMode(m_pg)) {
        finish();
        m_fail(QString(), QString::fromUtf8(PQerrorMessage(m_pg)).trimmed());
        return;
    }
    try {
        if (fetch()) {
            m_first = m_row;
            m_row = nullptr;
        }
    } catch (...) {
        finish();
        throw;
    }
    const PGresult *shape = m_first ? m_first : m_row;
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
    if (PQisBusy(m_pg)) {
        if (PGcancel *cancel = PQgetCancel(m_pg)) {
            char error[256];
            PQcancel(cancel, error, int(sizeof error));
            PQfreeCancel(cancel);
        }
    }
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
    const QMetaType::Type type = driverType(PQftype(m_row, column));
    if (PQgetisnull(m_row, 0, column))
        return QVariant(QMetaType(type));
    const char *text = PQgetvalue(m_row, 0, column);
    const QByteArrayView bytes(text, PQgetlength(m_row, 0, column));
    switch (type) {
    case QMetaType::Bool:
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
        if (timestampParts(text, int(bytes.size()), date, time))
            return QDateTime(date, time);
        return QDateTime::fromString(QString::fromLatin1(bytes), Qt::ISODate);
    }
    default:
        return QString::fromUtf8(bytes);
    }
}

bool PgRows::store(RowStore &rows, int row, int column, FieldType type) const
{
    if (PQgetisnull(m_row, 0, column)) {
        rows.setValue(row, column, QVariant());
        return true;
    }
    const Oid oid = PQftype(m_row, column);
    const char *text = PQgetvalue(m_row, 0, column);
    const QByteArrayView bytes(text, PQgetlength(m_row, 0, column));
    switch (type) {
    case FieldType::Integer:
        if (oid != Int2Oid && oid != Int4Oid)
            return false;
        rows.setInt(row, column, bytes.toInt());
        return true;
    case FieldType::Float: {
        if (oid != Float8Oid && oid != Float4Oid && oid != NumericOid)
            return false;
        bool ok = false;
        const double v = bytes.toDouble(&ok);
        if (!ok)
            return false;
        rows.setDouble(row, column, v);
        return true;
    }
    case FieldType::Text:
    case FieldType::Memo:
        if (oid != TextOid && oid != VarcharOid && oid != BpcharOid)
            return false;
        rows.setText(row, column, bytes);
        return true;
    case FieldType::DateTime: {
        QDate date;
        QTime time;
        if (oid != TimestampOid || !timestampParts(text, int(bytes.size()), date, time))
            return false;
        rows.setDateTime(row, column, date, time);
        return true;
    }
    case FieldType::Unknown:
        break;
    }
    return false;
}
