/*
 * Keeps a result column by column. Each Column holds a null flag per row and, according to its
 * kind, zigzagged integers, 64-bit words for doubles and date-times, text ids, or plain QVariants.
 * A column starts Empty, takes the kind of its first non-null value, and becomes a Variant column
 * when a value of another kind arrives. Doubles, date-times and texts go through a DistinctValues
 * set that gives each distinct value an id. Words fall back to plain values, and texts stop being
 * looked up, once the distinct values grow past a set share of the rows. Room is kept ahead of the
 * row count until squeeze() hands it back.
 */
#include "RowStore.h"

#include <QDateTime>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <bit>

namespace {

// Below this many distinct values a column keeps ids whatever the share of repeats.
constexpr qsizetype DistinctLimit = 65536;
// Results of at least this many cells give their freed heap pages back after the read.
constexpr qint64 TrimCells = qint64(1) << 20;

// Undoes zigzag coding, in which even numbers are the non-negatives and odd numbers the negatives:
// 3 gives 1 ^ -1 = -2, and 4 gives 2.
qint64 unzigzag(quint64 v)
{
    return qint64(v >> 1) ^ -qint64(v & 1);
}

QDateTime unpackDateTime(qint64 v)
{
    constexpr qint64 msPerDay = 86400000;
    // Milliseconds from the start of Julian day 0. The day rounds down for negative values, so -1
    // gives day -1 at 23:59:59.999.
    const qint64 day = v >= 0 ? v / msPerDay : -((-v + msPerDay - 1) / msPerDay);
    return QDateTime(QDate::fromJulianDay(day),
                     QTime::fromMSecsSinceStartOfDay(int(v - day * msPerDay)));
}

} // namespace

void RowStore::reset(int columns)
{
    m_columns.clear();
    m_columns.resize(std::size_t(columns));
    m_rows = 0;
    m_room = 0;
}

void RowStore::clear()
{
    // Keeps the column count but drops the kinds, values and room.
    reset(columnCount());
}

void RowStore::swap(RowStore &other) noexcept
{
    m_columns.swap(other.m_columns);
    std::swap(m_rows, other.m_rows);
    std::swap(m_room, other.m_room);
}

RowStore::Kind RowStore::kindOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
        return Kind::Int;
    case QMetaType::LongLong:
        return Kind::LongLong;
    case QMetaType::Double:
        return Kind::Double;
    case QMetaType::QDateTime: {
        const QDateTime d = value.toDateTime();
        // Only what comes back exactly: valid naive local times.
        return d.isValid() && d.timeSpec() == Qt::LocalTime ? Kind::DateTime : Kind::Variant;
    }
    case QMetaType::QString:
        return Kind::Text;
    default:
        return Kind::Variant;
    }
}

QVariant RowStore::cell(const Column &c, int row)
{
    const auto r = std::size_t(row);
    if (c.kind == Kind::Variant)
        return c.variants[r];
    // Rows not yet set are null, and an Empty column holds only nulls.
    if (c.nulls[r] || c.kind == Kind::Empty)
        return {};
    const quint64 v = c.cells.at(row);
    // A double or date-time cell holds an id while the column uses its distinct set, or the word
    // itself after makePlain().
    const auto word = [&] { return c.distinct ? c.distinct->word(quint32(v)) : v; };
    switch (c.kind) {
    case Kind::Int:
        return int(unzigzag(v));
    case Kind::LongLong:
        return qlonglong(unzigzag(v));
    case Kind::Double:
        return std::bit_cast<double>(word());
    case Kind::DateTime:
        return unpackDateTime(qint64(word()));
    case Kind::Text: {
        // 0 stands for a null text; any other cell is the text's id plus one.
        if (v == 0)
            return QString();
        const QByteArrayView utf8 = c.distinct->text(quint32(v - 1));
        return QString::fromUtf8(utf8);
    }
    case Kind::Empty:
    case Kind::Variant:
        break;
    }
    return {};
}

void RowStore::become(Column &c, Kind kind)
{
    // n is the room, not the row count, so rows not filled yet get storage too.
    const std::size_t n = c.nulls.size();
    if (c.kind == Kind::Empty) {
        c.kind = kind;
        if (kind == Kind::Variant) {
            c.variants.assign(n, QVariant());
            return;
        }
        c.cells.clear();
        c.cells.resize(qsizetype(n));
        // Int and LongLong keep their zigzagged value in the cell and get no distinct set.
        if (kind == Kind::Text)
            c.distinct = std::make_unique<DistinctValues>(DistinctValues::Kind::Texts);
        else if (kind == Kind::Double || kind == Kind::DateTime)
            c.distinct = std::make_unique<DistinctValues>(DistinctValues::Kind::Words);
        return;
    }
    // A column whose values changed type keeps them as they are.
    std::vector<QVariant> all;
    all.reserve(n);
    // Every cell, nulls included, is read back before the typed storage is dropped.
    for (std::size_t r = 0; r < n; ++r)
        all.push_back(cell(c, int(r)));
    Column fresh;
    fresh.kind = Kind::Variant;
    fresh.nulls = std::move(c.nulls);
    fresh.variants = std::move(all);
    c = std::move(fresh);
}

void RowStore::makePlain(Column &c)
{
    PackedInts plain;
    // A null row keeps 0; every other row gets the word its id stood for, and the array widens as
    // needed.
    for (qsizetype r = 0; r < c.cells.size(); ++r)
        plain.push(c.nulls[std::size_t(r)] ? 0 : c.distinct->word(quint32(c.cells.at(r))));
    c.cells = std::move(plain);
    c.distinct.reset();
}

void RowStore::storeWord(Column &c, int row, quint64 word)
{
    if (c.distinct) {
        const quint32 id = c.distinct->addWord(word);
        if (id != DistinctValues::NoId) {
            c.cells.set(row, id);
            // Ids pay while distinct values are few against the rows.
            const qsizetype distinct = c.distinct->count();
            // The column turns plain when more than a quarter of its rows hold distinct values and
            // there are at least 65,536 of them. With 1,000,000 rows, 300,000 distinct words turn
            // it plain (1,200,000 > 1,000,000), while 100,000 do not.
            if (distinct >= DistinctLimit && distinct * 4 > qsizetype(m_rows))
                makePlain(c);
            return;
        }
        // addWord gave no id, so the column drops its ids and stores the word itself.
        makePlain(c);
    }
    c.cells.set(row, word);
}

void RowStore::storeText(Column &c, int row, const QString &text)
{
    if (text.isNull()) {
        // A null QString is kept as 0, apart from the empty text.
        c.cells.set(row, 0);
        return;
    }
    // The text is encoded into one buffer reused across calls; requiredSpace gives an upper bound
    // on the UTF-8 size.
    m_utf8.resize(m_encoder.requiredSpace(text.size()));
    const char *end = m_encoder.appendToBuffer(m_utf8.data(), text);
    storeUtf8(c, row, QByteArrayView(m_utf8.constData(), end));
}

bool RowStore::storeUtf8(Column &c, int row, QByteArrayView utf8, bool check)
{
    const quint32 id = c.distinct->addText(utf8, check);
    // This happens only when check is asked for and the bytes are not UTF-8; the cell is left as
    // it was.
    if (id == DistinctValues::NotUtf8)
        return false;
    c.nulls[std::size_t(row)] = false;
    // Without an id, the column becomes a Variant column and this text is kept as a QString.
    if (id == DistinctValues::NoId) {
        become(c, Kind::Variant);
        c.variants[std::size_t(row)] = QString::fromUtf8(utf8);
        return true;
    }
    c.cells.set(row, quint64(id) + 1);
    // Texts that hardly repeat (addresses, notes) are not looked up any more.
    const qsizetype distinct = c.distinct->count();
    // For example, 100,000 rows with 80,000 distinct texts stop lookups, since 320,000 > 300,000.
    // Below 65,536 distinct texts, lookups never stop.
    if (c.distinct->looksUp() && distinct >= DistinctLimit && distinct * 4 > qsizetype(m_rows) * 3)
        c.distinct->stopLookup();
    return true;
}

void RowStore::store(Column &c, int row, const QVariant &value)
{
    const auto r = std::size_t(row);
    // Only an invalid QVariant marks the cell null, and it also drops any earlier variant in a
    // Variant column.
    if (!value.isValid()) {
        if (c.kind == Kind::Variant)
            c.variants[r] = QVariant();
        c.nulls[r] = true;
        return;
    }
    const Kind kind = kindOf(value);
    // An Empty column takes the value's kind. Any other column that differs becomes a Variant
    // column, for example when a double arrives in an Int column.
    if (c.kind != kind && c.kind != Kind::Variant)
        become(c, c.kind == Kind::Empty ? kind : Kind::Variant);
    c.nulls[r] = false;
    switch (c.kind) {
    case Kind::Int:
        c.cells.set(row, zigzag(value.toInt()));
        return;
    case Kind::LongLong:
        c.cells.set(row, zigzag(value.toLongLong()));
        return;
    case Kind::Double:
        storeWord(c, row, std::bit_cast<quint64>(value.toDouble()));
        return;
    case Kind::DateTime: {
        const QDateTime d = value.toDateTime();
        storeWord(c, row, quint64(packDateTime(d.date(), d.time())));
        return;
    }
    case Kind::Text:
        storeText(c, row, value.toString());
        return;
    case Kind::Variant:
        c.variants[r] = value;
        return;
    case Kind::Empty:
        break;
    }
}

void RowStore::growRoom()
{
    // Step by step up to a block of rows, then a block at a time: a few rows cost little, and
    // a large read pays for growing once every block, not once every row.
    const qsizetype room = m_room < PackedInts::BlockSize ? std::max<qsizetype>(16, m_room * 2)
                                                          : m_room + PackedInts::BlockSize;
    for (Column &c : m_columns) {
        // New rows stay null until set, in every column.
        c.nulls.resize(std::size_t(room), true);
        switch (c.kind) {
        // An Empty column holds only nulls until become() sizes its storage.
        case Kind::Empty:
            break;
        case Kind::Variant:
            c.variants.resize(std::size_t(room));
            break;
        default:
            c.cells.resize(room);
            break;
        }
    }
    m_room = room;
}

QVariant RowStore::value(int row, int column) const
{
    // Out-of-range rows or columns give an invalid QVariant, and setValue ignores them.
    if (row < 0 || row >= m_rows || column < 0 || column >= columnCount())
        return {};
    return cell(m_columns[std::size_t(column)], row);
}

void RowStore::setValue(int row, int column, const QVariant &value)
{
    if (row < 0 || row >= m_rows || column < 0 || column >= columnCount())
        return;
    store(m_columns[std::size_t(column)], row, value);
}

QVariantList RowStore::row(int row) const
{
    QVariantList values;
    values.reserve(columnCount());
    for (int c = 0; c < columnCount(); ++c)
        values.append(value(row, c));
    return values;
}

void RowStore::setRow(int row, const QVariantList &values)
{
    // Missing values come as invalid QVariants, which make the cells null.
    for (int c = 0; c < columnCount(); ++c)
        setValue(row, c, values.value(c));
}

void RowStore::appendRow(const QVariantList &values)
{
    appendEmptyRow();
    // Values past the column count are ignored, and columns past the list keep what appendEmptyRow
    // gave them.
    for (std::size_t c = 0; c < m_columns.size() && qsizetype(c) < values.size(); ++c)
        store(m_columns[c], m_rows - 1, values.at(qsizetype(c)));
}

void RowStore::setDateTimeAny(int row, int column, const QDate &date, const QTime &time)
{
    if (row < 0 || row >= m_rows || column < 0 || column >= columnCount())
        return;
    Column &c = m_columns[std::size_t(column)];
    // An Empty column becomes DateTime, so its first date-time skips the QVariant path.
    if (c.kind == Kind::Empty)
        become(c, Kind::DateTime);
    // A column of another kind goes through store(), which may turn it into a Variant column.
    if (c.kind != Kind::DateTime) {
        store(c, row, QDateTime(date, time));
        return;
    }
    setWord(c, row, quint64(packDateTime(date, time)));
}

bool RowStore::setTextAny(int row, int column, QByteArrayView bytes, bool check)
{
    if (row < 0 || row >= m_rows || column < 0 || column >= columnCount())
        return true;
    Column &c = m_columns[std::size_t(column)];
    if (c.kind == Kind::Empty)
        become(c, Kind::Text);
    if (c.kind == Kind::Text)
        return storeUtf8(c, row, bytes.isNull() ? QByteArrayView("", 0) : bytes, check);
    // Other kinds check the bytes before a QString is made, so invalid UTF-8 gives false and
    // leaves the cell as it was.
    if (check && !bytes.isValidUtf8())
        return false;
    store(c, row, QString::fromUtf8(bytes));
    return true;
}

void RowStore::removeRow(int row)
{
    if (row < 0 || row >= m_rows)
        return;
    const auto at = std::ptrdiff_t(row);
    for (Column &c : m_columns) {
        // Each erase shifts every later row of the column, and the room shrinks by one with it.
        c.nulls.erase(c.nulls.begin() + at);
        if (c.kind == Kind::Variant)
            c.variants.erase(c.variants.begin() + at);
        else if (c.kind != Kind::Empty)
            c.cells.erase(row);
    }
    --m_rows;
    --m_room;
}

void RowStore::appendRows(RowStore &&other)
{
    if (m_rows == 0) {
        // An empty store takes the other's columns whole, column count included. The other is then
        // reset with the old, empty columns.
        swap(other);
        other.clear();
        return;
    }
    // Otherwise each row goes over as QVariants, in order.
    for (int r = 0; r < other.m_rows; ++r)
        appendRow(other.row(r));
    other.clear();
}

void RowStore::squeeze()
{
    for (Column &c : m_columns) {
        // Storage past the last row goes, so m_room equals the row count and the next append grows
        // again.
        c.nulls.resize(std::size_t(m_rows));
        c.nulls.shrink_to_fit();
        if (c.kind == Kind::Variant)
            c.variants.resize(std::size_t(m_rows));
        else if (c.kind != Kind::Empty)
            c.cells.resize(m_rows);
        c.cells.squeeze();
        if (c.distinct)
            c.distinct->squeeze();
        c.variants.shrink_to_fit();
    }
    m_room = m_rows;
#ifdef __GLIBC__
    // A large read leaves the heap full of freed lookup tables and grown-out blocks between
    // the blocks it keeps; the C library hands those pages back only when asked.
    if (qint64(m_rows) * columnCount() >= TrimCells)
        malloc_trim(0);
#endif
}
