/*
 * A table model that runs a statement on a Connection and keeps its rows in a RowStore, or holds
 * rows defined and added in memory. open() reads through one of three readers: a server-side
 * cursor on a spare PostgreSQL session, a reader on the engine's own library (SqliteRows or
 * PgRows), or a QSqlQuery. It reads either every row at once or FetchBatch rows at a time, and
 * readBatch announces each later block to views. setSql parses named parameters once, and each run
 * binds their values by occurrence or by number. Navigation keeps a current row with bof/eof flags
 * and a Browse/Edit/Insert state, and only in-memory datasets can be edited; three callback kinds
 * (0 open, 1 scroll, 2 close) and a controls-disabled counter decide when listeners hear of moves.
 */
#include "Dataset.h"

#include "Connection.h"
#include "DbEnvironment.h"
#include "DbError.h"
#include "DbValue.h"
#include "NativeHandles.h"
#include "PgRows.h"
#include "ServerCursor.h"
#include "SqlParameters.h"
#include "SqliteRows.h"
#include "TextCut.h"
#include "WriteCounter.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <exception>

namespace {

const DbMessages &msg()
{
    return DbEnvironment::messages();
}

// The driver's own type, used only for columns the schema does not know; Bool counts as Integer,
// and any type not listed (times, byte arrays) is Unknown.
FieldType typeOf(const QMetaType &type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return FieldType::DateTime;
    case QMetaType::QString:
        return FieldType::Text;
    default:
        return FieldType::Unknown;
    }
}

// locate's match: two nulls match, but a null never matches a value. Two numeric types compare as
// doubles, so Int 5 matches Double 5.0. A date-time on either side compares as date-times, and
// anything else compares as text, so Int 5 matches QString "5".
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const auto numeric = [](const QVariant &v) {
        const int t = v.typeId();
        return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double ||
               t == QMetaType::UInt || t == QMetaType::ULongLong;
    };
    if (numeric(a) && numeric(b))
        return a.toDouble() == b.toDouble();
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    return a.toString() == b.toString();
}

// The next row of a reader that throws when the engine fails; the reader goes at the end of
// its rows and with its failure.
template <typename Rows> bool stepOrDrop(std::unique_ptr<Rows> &rows)
{
    bool more = false;
    try {
        more = rows->next();
    } catch (...) {
        // Resetting the caller's pointer before rethrowing means nextPendingRow never steps this
        // failed reader again.
        rows.reset();
        throw;
    }
    if (!more)
        rows.reset();
    return more;
}

} // namespace

Dataset::Dataset(Connection *connection, QObject *parent) : QAbstractTableModel(parent)
{
    setConnection(connection);
}

Dataset::~Dataset() = default;

Connection *Dataset::connection() const
{
    return m_connection.data();
}

// Closes first so that no reader from the old connection outlives the switch. The aboutToClose
// link makes the dataset close itself before its driver connection goes. Passing the current
// connection again does nothing, not even close.
void Dataset::setConnection(Connection *connection)
{
    if (m_connection == connection)
        return;
    close();
    if (m_connection)
        disconnect(m_connection, nullptr, this, nullptr);
    m_connection = connection;
    if (m_connection)
        connect(m_connection, &Connection::aboutToClose, this, &Dataset::close);
}

// --- SQL and parameters ---------------------------------------------------------------

void Dataset::setSql(const QString &sql)
{
    // Values carry over by name, compared case-insensitively, and new names start null: names [id,
    // Name] with values [1, "a"] followed by a statement using :name and :date give ["a", null].
    close();
    const ParsedSql parsed = parseSqlParameters(sql);
    QVariantList values;
    for (const QString &name : parsed.names) {
        QVariant kept;
        for (qsizetype k = 0; k < m_paramNames.size(); ++k) {
            if (m_paramNames.at(k).compare(name, Qt::CaseInsensitive) == 0) {
                kept = m_paramValues.at(k);
                break;
            }
        }
        values.append(kept);
    }
    m_sql = sql;
    m_positionalSql = parsed.positional;
    m_numberedSql = parsed.numbered;
    m_paramNames = parsed.names;
    m_paramValues = values;
    // Index into m_paramValues for each positional placeholder in order: with names [a, b],
    // occurrences [0, 1, 0] bind a, b, a.
    m_occurrences = parsed.occurrences;
    // An empty statement keeps the defined fields, which in-memory tables rely on.
    if (!m_sql.isEmpty())
        m_fields.clear();
}

void Dataset::setParameter(int index, const QVariant &value)
{
    if (index < 0 || index >= m_paramValues.size())
        throw DbError(msg().parameterIndex.arg(index).arg(m_paramValues.size()));
    m_paramValues[index] = value;
}

// The first name matching case-insensitively is set. An unknown name throws, unlike
// parameter(name), which returns null.
void Dataset::setParameter(const QString &name, const QVariant &value)
{
    for (qsizetype k = 0; k < m_paramNames.size(); ++k) {
        if (m_paramNames.at(k).compare(name, Qt::CaseInsensitive) == 0) {
            m_paramValues[k] = value;
            return;
        }
    }
    throw DbError(msg().parameterNotFound.arg(name));
}

QVariant Dataset::parameter(int index) const
{
    // QList::value gives a null QVariant for an index out of range instead of throwing.
    return m_paramValues.value(index);
}

QVariant Dataset::parameter(const QString &name) const
{
    for (qsizetype k = 0; k < m_paramNames.size(); ++k) {
        if (m_paramNames.at(k).compare(name, Qt::CaseInsensitive) == 0)
            return m_paramValues.at(k);
    }
    return {};
}

void Dataset::clearParameters()
{
    // Names and their count stay; only the values become null.
    for (QVariant &v : m_paramValues)
        v = QVariant();
}

// --- running ---------------------------------------------------------------------------

void Dataset::checkConnection() const
{
    if (!m_connection)
        throw DbError(msg().notConnected);
    // This may open a dropped PostgreSQL session again, or throw ConnectionLost inside a
    // transaction.
    m_connection->ensureSession();
}

// counted is true when runNative has already counted this statement's write, so a retry through
// the driver does not count it twice.
std::unique_ptr<QSqlQuery> Dataset::runQuery(bool forRows, bool counted)
{
    checkConnection();
    if (m_sql.trimmed().isEmpty())
        throw DbError(msg().emptyStatement);
    auto query = std::make_unique<QSqlQuery>(m_connection->database());
    // A forward-only PostgreSQL query holds the connection until it is read to the end: only
    // when open() reads every row at once. Then the driver hands the rows over one at a time
    // instead of keeping the whole result beside the dataset's copy. Fast mode reads through
    // a server-side cursor where it can (usesServerCursor).
    query->setForwardOnly(!forRows || m_connection->engine() == DbEngine::SQLite ||
                          !m_fetchOnDemand);
    // Any statement may write (INSERT ... RETURNING is opened for its row).
    if (!counted)
        WriteCounter::countWrite();
    bool ok;
    // Without placeholders the text runs as it stands; otherwise the positional form gets one
    // bound value per occurrence.
    if (m_occurrences.isEmpty()) {
        ok = query->exec(m_sql);
    } else {
        ok = query->prepare(m_positionalSql);
        if (ok) {
            for (int index : std::as_const(m_occurrences))
                query->addBindValue(DbValue::toBind(m_paramValues.at(index)));
            ok = query->exec();
        }
    }
    if (!ok) {
        const QSqlError e = query->lastError();
        // The error text falls back from the database's text to the driver's, then to the
        // statement itself, so the error is never blank; the native code lets statementError pick
        // the kind.
        QString text = e.databaseText().trimmed();
        if (text.isEmpty())
            text = e.driverText().trimmed();
        if (text.isEmpty())
            text = m_sql;
        throw m_connection->statementError(e.nativeErrorCode(), text);
    }
    return query;
}

std::unique_ptr<NativeRows> Dataset::runNative(QSqlRecord *record)
{
    // m_nativeTried becomes true only once a PgRows reader is built, which is the point where this
    // statement's write has been counted.
    m_nativeTried = false;
    checkConnection();
    const bool lite = m_connection->engine() == DbEngine::SQLite;
    // PostgreSQL: a result read all at once (fast mode reads through a cursor, or inside a
    // transaction through the driver's buffered result).
    if ((!lite && m_fetchOnDemand) || !ServerCursor::suits(m_sql))
        return nullptr;
    const Connection *connection = m_connection.data();
    // Readers report engine failures through this, so they surface as the connection's DbError
    // with its kinds; the readers hold the connection pointer and are dropped in close(), which
    // aboutToClose triggers.
    const auto fail = [connection](const QString &code, const QString &text) {
        throw connection->statementError(code, text);
    };
    if (lite) {
        sqlite3 *db = NativeHandles::sqlite(m_connection->database());
        // Without the engine handle the driver path runs the statement, and counts the write
        // itself since m_nativeTried is still false.
        if (!db)
            return nullptr;
        WriteCounter::countWrite();
        QVariantList values;
        for (int index : std::as_const(m_occurrences))
            values.append(DbValue::toBind(m_paramValues.at(index)));
        auto rows = std::make_unique<SqliteRows>(
            db, m_occurrences.isEmpty() ? m_sql : m_positionalSql, values, fail);
        *record = rows->record();
        return rows;
    }
    PGconn *pg = NativeHandles::postgres(m_connection->database());
    if (!pg)
        return nullptr;
    WriteCounter::countWrite();
    m_nativeTried = true;
    // Numbered placeholders take one value per parameter name, in m_paramValues order, so a
    // parameter used twice is sent once.
    auto rows = std::make_unique<PgRows>(pg, m_numberedSql, numberedValues(), fail);
    // A column of another type: the driver reads the statement again.
    if (!rows->suits())
        return nullptr;
    *record = rows->record();
    return rows;
}

QVariantList Dataset::numberedValues() const
{
    QVariantList values;
    for (const QVariant &v : std::as_const(m_paramValues))
        values.append(DbValue::toBind(v));
    return values;
}

bool Dataset::usesServerCursor() const
{
    // Only outside any transaction: a cursor on another session would not see the work this one
    // has not committed yet.
    return m_fetchOnDemand && m_connection && m_connection->isOpen() &&
           m_connection->engine() == DbEngine::PostgreSQL &&
           m_connection->transactionDepth() == 0 && ServerCursor::suits(m_sql);
}

void Dataset::open()
{
    close();
    beginResetModel();
    // In-memory datasets open with their defined fields and no rows; a statement's store is sized
    // again once its columns are known.
    m_rows.reset(int(m_fields.size()));
    try {
        QString session;
        if (!isInMemory() && usesServerCursor()) {
            // A server that refuses a second session (a connection limit) still gets the
            // statement, on the connection itself.
            try {
                session = m_connection->takeCursorSession();
            } catch (const DbError &e) {
                // A lost server ends the open, while other refusals only warn and fall back to the
                // paths below.
                if (e.kind() == DbError::Kind::ConnectionLost)
                    throw;
                qWarning("%s", e.what());
            }
        }
        if (!session.isEmpty()) {
            m_cursor = std::make_unique<ServerCursor>(*m_connection, session, m_numberedSql,
                                                      numberedValues(), FetchBatch);
            buildFields(m_cursor->record());
            m_rows.reset(int(m_fields.size()));
            // The first block is read now; when it already held every row, the cursor was dropped
            // and the store is shrunk to fit.
            readRows(FetchBatch);
            if (!m_cursor)
                m_rows.squeeze();
        } else if (QSqlRecord record; std::unique_ptr<NativeRows> native =
                                          isInMemory() ? nullptr : runNative(&record)) {
            // No columns means the statement returned no result set, as an UPDATE does.
            if (record.isEmpty())
                throw DbError(msg().noResultSet);
            buildFields(record);
            m_rows.reset(int(m_fields.size()));
            m_native = std::move(native);
            // -1 reads every row now. A PostgreSQL native reader only comes when fetch-on-demand
            // is off, so it is always read whole.
            readRows(m_fetchOnDemand ? FetchBatch : -1);
            if (!m_native)
                m_rows.squeeze();
        } else if (!isInMemory()) {
            std::unique_ptr<QSqlQuery> query = runQuery(true, m_nativeTried);
            if (!query->isSelect())
                throw DbError(msg().noResultSet);
            buildFields(query->record());
            m_rows.reset(int(m_fields.size()));
            m_query = std::move(query);
            readRows(m_fetchOnDemand ? FetchBatch : -1);
            if (!m_query)
                m_rows.squeeze();
        }
    } catch (...) {
        m_query.reset();
        m_cursor.reset();
        m_native.reset();
        m_rows.clear();
        if (!isInMemory())
            m_fields.clear();
        finishReset();
        throw;
    }
    m_state = State::Browse;
    // bof stays true on the first row; eof is true only when there are no rows.
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    finishReset();
    emit opened();
    // After-open callbacks run first, then scrolled() announces the current row and runs the
    // after-scroll callbacks.
    runCallbacks(0);
    scrolled();
}

void Dataset::close()
{
    // A closed dataset emits no second closed signal and runs no after-close callbacks again.
    if (m_state == State::Inactive)
        return;
    beginResetModel();
    m_query.reset();
    m_cursor.reset();
    m_native.reset();
    // In-memory rows are lost as well; only their field definitions survive a close. An edit in
    // progress is dropped without its backup being restored.
    m_rows.clear();
    if (!isInMemory())
        m_fields.clear();
    m_state = State::Inactive;
    m_current = -1;
    m_eof = m_bof = true;
    m_editBackup.clear();
    finishReset();
    emit closed();
    // Kind 2 runs even while callbacks are suspended (see runCallbacks).
    runCallbacks(2);
}

int Dataset::execute()
{
    close();
    // The statement runs without a result set being kept: the query goes as soon as its
    // affected-row count has been read.
    return runQuery(false)->numRowsAffected();
}

bool Dataset::refresh(const QString &keyField)
{
    // The key column is the named field, or the first column when no name is given; it is -1 when
    // there are no fields or the name is unknown.
    const int keyColumn = keyField.isEmpty() ? (m_fields.isEmpty() ? -1 : 0) : fieldIndex(keyField);
    QVariant key;
    if (isOpen() && m_current >= 0 && keyColumn >= 0)
        key = value(keyColumn);
    // The name is taken now because close() clears the field list of a statement's dataset.
    const QString keyName = keyColumn >= 0 ? m_fields.at(keyColumn).name : QString();
    CallbacksSuspended suspended(*this);
    ControlsDisabled disabled(*this);
    close();
    open();
    // With no key or no rows the refresh counts as found. Otherwise locate may read every batch;
    // when the key is gone it returns false and the current row stays at 0.
    if (key.isNull() || isEmpty())
        return true;
    return locate(keyName, key);
}

void Dataset::buildFields(const QSqlRecord &record)
{
    const SchemaMap &schema = SchemaMap::current();
    // Only the tables the statement names are searched, so a column name shared with another table
    // does not pick up that table's type.
    const QStringList tables = schema.tablesIn(m_sql);
    m_fields.clear();
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        FieldDef f;
        if (const ColumnDef *c = schema.findColumn(name, tables)) {
            // Known columns take the schema's spelling, type and size; unknown ones keep the
            // driver's name and type, with the default size.
            f.name = c->name;
            f.type = c->type;
            f.size = c->size;
        } else {
            f.name = name;
            f.type = typeOf(record.field(i).metaType());
        }
        m_fields.append(f);
    }
}

bool Dataset::nextPendingRow()
{
    // At most one reader is set at a time; open() assigns only one of them.
    if (m_cursor)
        return stepOrDrop(m_cursor);
    if (m_native)
        return stepOrDrop(m_native);
    if (!m_query)
        return false;
    if (m_query->next())
        return true;
    // The end of the rows, or the engine failed while stepping to the next one (SQLite
    // finishes an INSERT ... RETURNING, and may find the disk full, only past its row).
    const QSqlError error = m_query->lastError();
    if (!error.isValid()) {
        m_query.reset();
        return false;
    }
    // A dataset with no connection still throws, with the driver's text in the generic message.
    const DbError failed = m_connection ? m_connection->statementError(error)
                                        : DbError(msg().statementFailed.arg(error.text()));
    m_query.reset();
    throw failed;
}

QVariant Dataset::pendingValue(int column) const
{
    if (m_native)
        return m_native->value(column);
    // Valid only after nextPendingRow has returned true, since m_query is dereferenced without a
    // check.
    return m_cursor ? m_cursor->value(column) : m_query->value(column);
}

// Reads up to count rows, or all of them when count is negative, and returns how many came; it
// returns 0 when no reader is left.
int Dataset::readRows(int count)
{
    if (!hasPendingRows())
        return 0;
    const SchemaMap &schema = SchemaMap::current();
    // The schema is looked up once per call, not once per row.
    const QStringList tables = schema.tablesIn(m_sql);
    QList<bool> fromSchema;
    for (const FieldDef &f : std::as_const(m_fields))
        fromSchema.append(schema.findColumn(f.name, tables) != nullptr);
    // The type each column is read as: the schema's, or none for the columns it does not know.
    std::vector<FieldType> types;
    for (qsizetype c = 0; c < m_fields.size(); ++c)
        types.push_back(fromSchema.at(c) ? m_fields.at(c).type : FieldType::Unknown);
    int read = 0;
    const int columns = int(m_fields.size());
    while (count < 0 || read < count) {
        if (!nextPendingRow())
            break;
        const int row = m_rows.rowCount();
        m_rows.appendEmptyRow();
        const NativeRows *native = m_native.get();
        for (int c = 0; c < columns; ++c) {
            // Values read by the engine's own library go over without a QVariant.
            if (!native || !native->store(m_rows, row, c, types[std::size_t(c)]))
                storePending(row, c, types[std::size_t(c)], fromSchema.at(c));
        }
        ++read;
    }
    return read;
}

void Dataset::storePending(int row, int column, FieldType type, bool fromSchema)
{
    const QVariant raw = pendingValue(column);
    // Stored date texts go in by their parts: a QDateTime per cell would ask the system for
    // the local offset a million times.
    QDate date;
    QTime time;
    if (type == FieldType::DateTime && raw.typeId() == QMetaType::QString &&
        DbValue::storedDateTimeParts(raw.toString(), date, time)) {
        m_rows.setDateTime(row, column, date, time);
        return;
    }
    const QVariant v = DbValue::fromDriver(raw, type);
    // A column the schema does not know shows date-times as such.
    if (!fromSchema && v.typeId() == QMetaType::QDateTime)
        m_fields[column].type = FieldType::DateTime;
    m_rows.setValue(row, column, v);
}

void Dataset::fetchAll()
{
    // readBatch does nothing while a reset is announced, so without the m_resetting check this
    // loop would never end; the same check guards setCurrentRow and locate.
    while (hasPendingRows() && !m_resetting)
        readBatch();
}

// --- cursor ----------------------------------------------------------------------------

bool Dataset::setCurrentRow(int row)
{
    if (!isOpen() || row < 0)
        return false;
    // A row past the loaded ones is read in, batch by batch; past the real end the call returns
    // false and leaves the current row where it was.
    while (row >= m_rows.rowCount() && hasPendingRows() && !m_resetting)
        readBatch();
    if (row >= m_rows.rowCount())
        return false;
    // Moving off a row that is being edited or inserted posts it first.
    if (m_state == State::Edit || m_state == State::Insert) {
        if (row != m_current)
            post();
    }
    m_current = row;
    // Both flags are cleared here; first() and last() set theirs again after the move.
    m_eof = m_bof = false;
    scrolled();
    return true;
}

void Dataset::first()
{
    // An empty dataset only sets the flags, with no scroll announced.
    if (isEmpty()) {
        m_eof = m_bof = true;
        return;
    }
    setCurrentRow(0);
    m_bof = true;
}

void Dataset::last()
{
    // This reads every remaining row, however many the cursor or reader still holds.
    fetchAll();
    if (isEmpty()) {
        m_eof = m_bof = true;
        return;
    }
    setCurrentRow(recordCount() - 1);
    m_eof = true;
}

void Dataset::next()
{
    // At the last loaded row one more batch is tried; at the real end the row stays where it is
    // and only eof is set.
    if (m_current + 1 >= recordCount() && hasPendingRows())
        readBatch();
    if (m_current + 1 < recordCount()) {
        setCurrentRow(m_current + 1);
        return;
    }
    m_eof = true;
}

void Dataset::prior()
{
    if (m_current > 0) {
        setCurrentRow(m_current - 1);
        return;
    }
    m_bof = true;
}

bool Dataset::locate(const QString &field, const QVariant &value)
{
    // An unknown field throws; otherwise the first matching row from the top becomes current, with
    // batches read as the scan needs them.
    const int column = requireField(field);
    for (int row = 0;; ++row) {
        if (row >= m_rows.rowCount()) {
            if (!hasPendingRows() || m_resetting)
                return false;
            readBatch();
            continue;
        }
        if (sameValue(m_rows.value(row, column), value))
            return setCurrentRow(row);
    }
}

// --- fields ----------------------------------------------------------------------------

QStringList Dataset::fieldNames() const
{
    QStringList names;
    for (const FieldDef &f : m_fields)
        names.append(f.name);
    return names;
}

int Dataset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        // Case-insensitive, first match wins, and -1 when none matches.
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Dataset::requireField(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(msg().fieldNotFound.arg(name));
    return i;
}

QVariant Dataset::value(const QString &field) const
{
    return value(requireField(field));
}

QVariant Dataset::value(int column) const
{
    if (column < 0 || column >= m_fields.size())
        throw DbError(msg().fieldNotFound.arg(column));
    return valueAt(m_current, column);
}

QVariant Dataset::valueAt(int row, int column) const
{
    return m_rows.value(row, column);
}

// Coerces an edited value to the column's type. A failed conversion gives null instead of
// throwing: "12" becomes 12 for an Integer column, but "abc" becomes null.
QVariant Dataset::fitValue(int column, const QVariant &value) const
{
    if (value.isNull())
        return {};
    const FieldDef &f = m_fields.at(column);
    switch (f.type) {
    case FieldType::Integer: {
        bool ok = false;
        const int v = value.toInt(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case FieldType::Float: {
        bool ok = false;
        const double v = value.toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case FieldType::DateTime: {
        if (value.typeId() == QMetaType::QString) {
            // Date texts go through DbValue::dateTimeFromText rather than QVariant's own
            // conversion; an unreadable text becomes null.
            const QDateTime d = DbValue::dateTimeFromText(value.toString());
            return d.isValid() ? QVariant(d) : QVariant();
        }
        const QDateTime d = value.toDateTime();
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::Text:
    case FieldType::Memo: {
        const QString s = value.toString();
        // Only Text with a positive size is cut, through TextCut::leftWhole; Memo columns keep
        // their full length.
        if (f.type == FieldType::Text && f.size > 0 && s.size() > f.size)
            return TextCut::leftWhole(s, f.size);
        return s;
    }
    case FieldType::Unknown:
        break;
    }
    return value;
}

// --- in-memory tables -------------------------------------------------------------------

void Dataset::clearFields()
{
    // Fields and rows have to match, so changing the fields closes the dataset, and closing drops
    // in-memory rows.
    close();
    m_fields.clear();
}

void Dataset::addField(const FieldDef &field)
{
    close();
    m_fields.append(field);
}

void Dataset::addField(const QString &name, FieldType type, int size)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    addField(f);
}

void Dataset::requireOpen() const
{
    if (!isOpen())
        throw DbError(msg().notOpen);
}

void Dataset::requireEditing() const
{
    if (m_state != State::Edit && m_state != State::Insert)
        throw DbError(msg().notEditing);
}

void Dataset::append()
{
    requireOpen();
    if (!isInMemory())
        throw DbError(msg().readOnly);
    // A pending edit or insert is posted before the new row starts.
    if (m_state != State::Browse)
        post();
    const int row = recordCount();
    beginInsertRows(QModelIndex(), row, row);
    // The new row starts empty and gets no backup, since cancel removes it rather than restoring
    // it.
    m_rows.appendRow({});
    endInsertRows();
    m_current = row;
    m_eof = m_bof = false;
    m_state = State::Insert;
    m_editBackup.clear();
    scrolled();
}

void Dataset::edit()
{
    requireOpen();
    if (!isInMemory())
        throw DbError(msg().readOnly);
    // A dataset already editing stays as it is, and an empty one starts an insert instead.
    if (m_state != State::Browse)
        return;
    if (isEmpty()) {
        append();
        return;
    }
    // The copy of the row lets cancel() restore it.
    m_editBackup = m_rows.row(m_current);
    m_state = State::Edit;
}

void Dataset::setValue(const QString &field, const QVariant &value)
{
    requireEditing();
    const int column = requireField(field);
    // Writes go straight into the current row; post() only ends the editing state.
    m_rows.setValue(m_current, column, fitValue(column, value));
    emit dataChanged(index(m_current, column), index(m_current, column));
}

void Dataset::post()
{
    requireEditing();
    m_state = State::Browse;
    m_editBackup.clear();
}

void Dataset::cancel()
{
    // Cancelling an insert removes the row. The current row keeps its index, or moves to the new
    // last row: with rows 0 to 5 and row 5 being inserted, current becomes min(5, 4) = 4.
    if (m_state == State::Insert) {
        m_state = State::Browse;
        const int row = m_current;
        beginRemoveRows(QModelIndex(), row, row);
        m_rows.removeRow(row);
        endRemoveRows();
        m_current = std::min(row, recordCount() - 1);
        m_eof = m_bof = isEmpty();
        scrolled();
    } else if (m_state == State::Edit) {
        m_rows.setRow(m_current, m_editBackup);
        m_editBackup.clear();
        m_state = State::Browse;
        emit dataChanged(index(m_current, 0), index(m_current, fieldCount() - 1));
    }
}

void Dataset::deleteRow()
{
    requireOpen();
    if (!isInMemory())
        throw DbError(msg().readOnly);
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // An edit in progress ends without its backup being restored, since its row is about to go; an
    // empty dataset throws only after that.
    m_state = State::Browse;
    m_editBackup.clear();
    if (m_current < 0)
        throw DbError(msg().emptyDataset);
    const int row = m_current;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeRow(row);
    endRemoveRows();
    // The following row takes the deleted one's place: deleting row 1 of 3 leaves current at 1,
    // and deleting row 2 of 3 gives min(2, 1) = 1.
    m_current = std::min(row, recordCount() - 1);
    m_eof = m_bof = isEmpty();
    scrolled();
}

void Dataset::appendRow(const QVariantList &values)
{
    append();
    // Values beyond fieldCount are ignored, missing ones stay null, and each is coerced by
    // fitValue.
    for (int c = 0; c < values.size() && c < fieldCount(); ++c)
        m_rows.setValue(m_current, c, fitValue(c, values.at(c)));
    post();
    emit dataChanged(index(m_current, 0), index(m_current, fieldCount() - 1));
}

void Dataset::clearRows()
{
    // Only an open in-memory dataset is emptied; its fields stay and it remains in Browse.
    if (!isInMemory() || !isOpen())
        return;
    beginResetModel();
    m_rows.clear();
    m_state = State::Browse;
    m_current = -1;
    m_eof = m_bof = true;
    finishReset();
    scrolled();
}

// --- callbacks ---------------------------------------------------------------------------

int Dataset::addAfterOpen(Callback callback)
{
    // Ids come from one increasing counter for all three kinds; the kind is 0 for after-open, 1
    // for after-scroll and 2 for after-close.
    m_callbacks.append({m_nextCallbackId, 0, std::move(callback)});
    return m_nextCallbackId++;
}

int Dataset::addAfterScroll(Callback callback)
{
    m_callbacks.append({m_nextCallbackId, 1, std::move(callback)});
    return m_nextCallbackId++;
}

int Dataset::addAfterClose(Callback callback)
{
    m_callbacks.append({m_nextCallbackId, 2, std::move(callback)});
    return m_nextCallbackId++;
}

void Dataset::removeCallback(int id)
{
    // An id that is unknown or already removed changes nothing.
    m_callbacks.removeIf([id](const CallbackEntry &e) { return e.id == id; });
}

void Dataset::resumeCallbacks()
{
    // Unmatched resumes never take the count below zero.
    if (m_suspended > 0)
        --m_suspended;
}

void Dataset::runCallbacks(int kind)
{
    // While suspended, only the close callbacks still run.
    if (kind != 2 && m_suspended > 0)
        return;
    // A callback may add or remove callbacks: run a copy.
    const QList<CallbackEntry> entries = m_callbacks;
    // Because the loop runs on the copy, a callback that an earlier one removed in the same run
    // still runs this time.
    for (const CallbackEntry &e : entries) {
        if (e.kind == kind && e.callback)
            e.callback();
    }
}

void Dataset::scrolled()
{
    // While controls are disabled, the signal waits for enableControls; the after-scroll callbacks
    // still run.
    if (controlsDisabled())
        m_movedWhileDisabled = true;
    else
        emit currentRowChanged(m_current);
    runCallbacks(1);
}

void Dataset::disableControls()
{
    ++m_disableCount;
}

void Dataset::enableControls()
{
    if (m_disableCount > 0)
        --m_disableCount;
    // The signal goes once, when the last disable is undone and a move happened meanwhile, and it
    // carries the current row at that moment.
    if (m_disableCount == 0 && m_movedWhileDisabled) {
        m_movedWhileDisabled = false;
        emit currentRowChanged(m_current);
    }
}

// --- item model ------------------------------------------------------------------------

int Dataset::rowCount(const QModelIndex &parent) const
{
    // Only loaded rows count; canFetchMore and fetchMore let views pull in the rest.
    return parent.isValid() ? 0 : recordCount();
}

int Dataset::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : fieldCount();
}

QVariant Dataset::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return valueAt(index.row(), index.column());
}

QVariant Dataset::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headers are numbered from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= fieldCount())
        return {};
    const FieldDef &f = m_fields.at(section);
    return f.displayLabel.isEmpty() ? f.name : f.displayLabel;
}

Qt::ItemFlags Dataset::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Only in-memory datasets are editable, and only in fields not marked readOnly.
    if (isInMemory() && !m_fields.at(index.column()).readOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

bool Dataset::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // A view's edit is written straight into the row without entering Edit or taking a backup, so
    // cancel() cannot undo it.
    m_rows.setValue(index.row(), index.column(), fitValue(index.column(), value));
    emit dataChanged(index, index);
    return true;
}

void Dataset::finishReset()
{
    // Views answer a reset by asking for rows; they get them once the reset is over.
    m_resetting = true;
    endResetModel();
    m_resetting = false;
}

bool Dataset::canFetchMore(const QModelIndex &parent) const
{
    // False during a reset, so a view reacting to the reset cannot start a nested fetch.
    return !parent.isValid() && hasPendingRows() && !m_resetting;
}

void Dataset::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid())
        return;
    // Views ask from inside their event handlers, where no exception may pass: a block that
    // cannot be read ends the rows, and the program hears why.
    try {
        readBatch();
    } catch (const DbError &e) {
        DbEnvironment::reportReadFailure(e);
    }
}

void Dataset::readBatch()
{
    if (!hasPendingRows() || m_resetting)
        return;
    // No nested fetch while the views hear of these rows.
    m_resetting = true;
    // Read first, then announce exactly the rows that came.
    const int before = m_rows.rowCount();
    // Reading into an empty store with the same columns lets the new rows be counted before views
    // hear of them: with 200 rows loaded and 50 arriving, views get rows 200 to 249.
    RowStore fresh;
    fresh.reset(m_rows.columnCount());
    fresh.swap(m_rows);
    std::exception_ptr failed;
    try {
        readRows(FetchBatch);
    } catch (...) {
        failed = std::current_exception();
    }
    fresh.swap(m_rows);
    // Rows read before a failure are still appended and announced; the failure is thrown after
    // that.
    if (!fresh.isEmpty()) {
        beginInsertRows(QModelIndex(), before, before + fresh.rowCount() - 1);
        m_rows.appendRows(std::move(fresh));
        endInsertRows();
    }
    // Once no reader is left, no more rows will arrive, so the store is shrunk to fit.
    if (!hasPendingRows())
        m_rows.squeeze();
    m_resetting = false;
    if (failed)
        std::rethrow_exception(failed);
}
