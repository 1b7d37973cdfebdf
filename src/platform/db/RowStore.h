#pragma once
// The rows of a dataset, kept column by column in their own types, with no QVariant per cell:
// whole numbers in as few bytes as they need, other numbers and dates as 8 bytes or, while a
// column has few distinct ones, as a small id of the value; texts as UTF-8, each distinct text
// once per column. A null is one bit. A result of a million rows costs less than its raw
// size. Values go in and come out as QVariant, exactly as they were stored.

#include "DistinctValues.h"
#include "PackedInts.h"

#include <QByteArray>
#include <QStringEncoder>
#include <QVariant>
#include <QVariantList>
#include <bit>
#include <memory>
#include <vector>

class RowStore
{
public:
    // No rows; the given number of columns.
    void reset(int columns);
    // No rows; the columns stay.
    void clear();
    int rowCount() const { return m_rows; }
    int columnCount() const { return int(m_columns.size()); }
    bool isEmpty() const { return m_rows == 0; }

    QVariant value(int row, int column) const;
    void setValue(int row, int column, const QVariant &value);
    QVariantList row(int row) const;
    void setRow(int row, const QVariantList &values);
    // Values by column position; missing ones are empty.
    void appendRow(const QVariantList &values);
    // A row of empty cells, to be filled with setValue / setDateTime.
    void appendEmptyRow()
    {
        if (m_rows == m_room)
            growRoom();
        ++m_rows;
    }
    // The setters below run for every cell of a large read: a value of the column's own kind
    // is stored inline, anything else out of line.
    // A naive local date-time by its parts, without building a QDateTime.
    void setDateTime(int row, int column, const QDate &date, const QTime &time)
    {
        if (Column *c = ofKind(row, column, Kind::DateTime))
            setWord(*c, row, quint64(packDateTime(date, time)));
        else
            setDateTimeAny(row, column, date, time);
    }
    // Values as setValue stores QVariant(value), without the QVariant; a text as valid UTF-8.
    void setInt(int row, int column, int value)
    {
        if (Column *c = ofKind(row, column, Kind::Int)) {
            c->nulls[std::size_t(row)] = false;
            c->cells.set(row, zigzag(value));
        } else {
            setValue(row, column, value);
        }
    }
    void setDouble(int row, int column, double value)
    {
        if (Column *c = ofKind(row, column, Kind::Double))
            setWord(*c, row, std::bit_cast<quint64>(value));
        else
            setValue(row, column, value);
    }
    void setText(int row, int column, QByteArrayView utf8) { setTextAny(row, column, utf8, false); }
    // As setText, for bytes that ought to be UTF-8: false, with nothing stored, when they are
    // not. Bytes equal to a text the column holds are not checked again.
    bool setCheckedText(int row, int column, QByteArrayView bytes)
    {
        if (Column *c = ofKind(row, column, Kind::Text))
            return storeUtf8(*c, row, bytes.isNull() ? QByteArrayView("", 0) : bytes, true);
        return setTextAny(row, column, bytes, true);
    }
    // As setValue(QVariant()).
    void setNull(int row, int column)
    {
        if (row < 0 || row >= m_rows || column < 0 || column >= columnCount())
            return;
        Column &c = m_columns[std::size_t(column)];
        if (c.kind == Kind::Variant)
            c.variants[std::size_t(row)] = QVariant();
        c.nulls[std::size_t(row)] = true;
    }
    void removeRow(int row);
    // Moves the other store's rows (same columns) to the end of this one.
    void appendRows(RowStore &&other);
    void swap(RowStore &other) noexcept;
    // Gives back the memory kept for growth (once a result is read to its end).
    void squeeze();

private:
    enum class Kind : quint8
    {
        Empty, // every cell empty so far
        Int,
        LongLong,
        Double,
        DateTime, // naive local date-times
        Text,
        Variant // anything else, or a column whose values changed type
    };
    struct Column
    {
        Kind kind = Kind::Empty;
        std::vector<bool> nulls; // per row (of the room): no value
        // Per row: Int, LongLong: the value (zigzag, small magnitudes in few bytes); Double,
        // DateTime: its bit pattern, or its id in distinct; Text: 0 for a null QString, else
        // its id in distinct + 1.
        PackedInts cells;
        std::unique_ptr<DistinctValues> distinct;
        std::vector<QVariant> variants; // Variant: the values themselves
    };

    static constexpr qint64 MsPerDay = 86400000;
    static quint64 zigzag(qint64 v) { return (quint64(v) << 1) ^ quint64(v >> 63); }
    static qint64 packDateTime(const QDate &date, const QTime &time)
    {
        return date.toJulianDay() * MsPerDay + time.msecsSinceStartOfDay();
    }
    // The column at a valid row and column when it holds values of that kind; else null.
    Column *ofKind(int row, int column, Kind kind)
    {
        if (row < 0 || row >= m_rows || column < 0 || column >= columnCount())
            return nullptr;
        Column &c = m_columns[std::size_t(column)];
        return c.kind == kind ? &c : nullptr;
    }
    // A number's or a date's word into a column of its kind; the word of the row before
    // needs no lookup.
    void setWord(Column &c, int row, quint64 word)
    {
        c.nulls[std::size_t(row)] = false;
        if (const quint32 id = c.distinct ? c.distinct->lastWordId(word) : DistinctValues::NoId;
            id != DistinctValues::NoId)
            c.cells.set(row, id);
        else
            storeWord(c, row, word);
    }
    // The setters for a column of another kind, or one without values yet.
    void setDateTimeAny(int row, int column, const QDate &date, const QTime &time);
    // check: as setCheckedText; else as setText (always true).
    bool setTextAny(int row, int column, QByteArrayView bytes, bool check);

    static Kind kindOf(const QVariant &value);
    static QVariant cell(const Column &c, int row);
    void store(Column &c, int row, const QVariant &value);
    void storeWord(Column &c, int row, quint64 word);
    void storeText(Column &c, int row, const QString &text);
    // check: false, with nothing stored, for bytes that are no UTF-8.
    bool storeUtf8(Column &c, int row, QByteArrayView utf8, bool check = false);
    static void become(Column &c, Kind kind);
    static void makePlain(Column &c);
    // Room for more rows in every column, as empty cells.
    void growRoom();

    std::vector<Column> m_columns;
    int m_rows = 0;
    // Rows the columns have room for: every column holds this many cells, those past m_rows
    // empty.
    qsizetype m_room = 0;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    QByteArray m_utf8; // room for the text being stored
};
