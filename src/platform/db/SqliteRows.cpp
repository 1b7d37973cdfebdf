#include "SqliteRows.h"

#include "DbValue.h"
#include "RowStore.h"

#include <QSqlField>
#include <limits>
#include <sqlite3.h>

namespace {

// The driver's type of a declared column type.
QMetaType::Type declaredType(const QString &declared)
{
    const QString type = declared.toLower();
    if (type == QLatin1String("integer") || type == QLatin1String("int"))
        return QMetaType::Int;
    if (type == QLatin1String("double") || type == QLatin1String("float") ||
        type == QLatin1String("real") || type.startsWith(QLatin1String("numeric")))
        return QMetaType::Double;
    if (type == QLatin1String("blob"))
        return QMetaType::QByteArray;
    if (type == QLatin1String("boolean") || type == QLatin1String("bool"))
        return QMetaType::Bool;
    return QMetaType::QString;
}

// The driver's type of a value the engine stored with the given storage class.
QMetaType::Type storedType(int storageClass)
{
    switch (storageClass) {
    case SQLITE_INTEGER:
        return QMetaType::Int;
    case SQLITE_FLOAT:
        return QMetaType::Double;
    case SQLITE_BLOB:
        return QMetaType::QByteArray;
    case SQLITE_TEXT:
        return QMetaType::QString;
    default:
        return QMetaType::UnknownType;
    }
}

} // namespace

SqliteRows::SqliteRows(sqlite3 *db, const QString &positional, const QVariantList &values,
                       const Failure &fail)
    : m_db(db), m_fail(fail)
{
    const auto failed = [this] {
        const QString code = QString::number(sqlite3_extended_errcode(m_db));
        const QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        m_fail(code, text);
    };
    const QByteArray sql = positional.toUtf8();
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
        failed();
        return;
    }
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(m_stmt, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(m_stmt, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, i + 1, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                rc = sqlite3_bind_blob(m_stmt, i + 1, bytes.constData(), int(bytes.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QString text = v.toString();
                rc = sqlite3_bind_text16(m_stmt, i + 1, text.utf16(),
                                         int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) {
            failed();
            return;
        }
    }
}

SqliteRows::~SqliteRows()
{
    sqlite3_finalize(m_stmt);
}

QSqlRecord SqliteRows::record()
{
    if (!m_stepped) {
        m_pending = next();
        m_stepped = true;
    }
    QSqlRecord record;
    const int columns = m_stmt ? sqlite3_column_count(m_stmt) : 0;
    for (int i = 0; i < columns; ++i) {
        const QString name =
            QString::fromUtf8(sqlite3_column_name(m_stmt, i)).remove(QLatin1Char('"'));
        const char *declared = sqlite3_column_decltype(m_stmt, i);
        QMetaType::Type type = QMetaType::UnknownType;
        if (declared && *declared)
            type = declaredType(QString::fromUtf8(declared));
        else if (m_pending) // no declared type: the first row's value tells it
            type = storedType(sqlite3_column_type(m_stmt, i));
        record.append(QSqlField(name, QMetaType(type),
                                QString::fromUtf8(sqlite3_column_table_name(m_stmt, i))));
    }
    return record;
}

bool SqliteRows::next()
{
    if (m_pending) {
        m_pending = false;
        return true;
    }
    if (m_done || !m_stmt)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    m_done = true;
    if (rc != SQLITE_DONE)
        m_fail(QString::number(sqlite3_extended_errcode(m_db)),
               QString::fromUtf8(sqlite3_errmsg(m_db)));
    return false;
}

QVariant SqliteRows::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                          sqlite3_column_bytes(m_stmt, column));
    default: {
        const void *text = sqlite3_column_text16(m_stmt, column);
        return QString(static_cast<const QChar *>(text),
                       sqlite3_column_bytes16(m_stmt, column) / int(sizeof(QChar)));
    }
    }
}

bool SqliteRows::store(RowStore &rows, int row, int column, FieldType type) const
{
    const int kind = sqlite3_column_type(m_stmt, column);
    if (kind == SQLITE_NULL) {
        rows.setNull(row, column);
        return true;
    }
    switch (type) {
    case FieldType::Integer:
        if (kind != SQLITE_INTEGER)
            return false;
        rows.setInt(row, column, int(sqlite3_column_int64(m_stmt, column)));
        return true;
    case FieldType::Float:
        if (kind == SQLITE_FLOAT)
            rows.setDouble(row, column, sqlite3_column_double(m_stmt, column));
        else if (kind == SQLITE_INTEGER)
            rows.setDouble(row, column, double(sqlite3_column_int64(m_stmt, column)));
        else
            return false;
        return true;
    case FieldType::Text:
    case FieldType::Memo: {
        if (kind != SQLITE_TEXT)
            return false;
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return rows.setCheckedText(row, column,
                                   QByteArrayView(text, sqlite3_column_bytes(m_stmt, column)));
    }
    case FieldType::DateTime: {
        if (kind != SQLITE_TEXT)
            return false;
        QDate date;
        QTime time;
        // The stored form alone ("yyyy-MM-dd HH:mm:ss.zzz"); other texts go the driver's way.
        const QByteArrayView text(
            reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)),
            sqlite3_column_bytes(m_stmt, column));
        if (text.size() != 23 || !DbValue::dateTimeBytesParts(text, date, time))
            return false;
        rows.setDateTime(row, column, date, time);
        return true;
    }
    case FieldType::Unknown:
        // A column the schema does not type (an alias, an expression): numbers as the driver
        // gives them, a whole number as an int when it fits one; texts may be date-times.
        if (kind == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(m_stmt, column);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return false;
            rows.setInt(row, column, int(v));
            return true;
        }
        if (kind == SQLITE_FLOAT) {
            rows.setDouble(row, column, sqlite3_column_double(m_stmt, column));
            return true;
        }
        break;
    }
    return false;
}
