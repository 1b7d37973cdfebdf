#pragma once
// Unsigned integers of one width (1, 2, 4 or 8 bytes, the least that holds every value so
// far) in blocks of a fixed number of values. Growing never copies or doubles the whole
// array, so a column of a million values costs its values and one partly filled block.

#include <QtGlobal>
#include <cstring>
#include <vector>

class PackedInts
{
public:
    static constexpr int BlockShift = 14;
    static constexpr qsizetype BlockSize = qsizetype(1) << BlockShift;

    qsizetype size() const { return m_size; }
    int width() const { return m_width; }

    quint64 at(qsizetype i) const { return load(address(i), m_width); }
    // Both widen the array when the value needs it.
    void set(qsizetype i, quint64 value)
    {
        if (value > m_largest)
            widen(widthFor(value));
        store(address(i), m_width, value);
    }
    void push(quint64 value)
    {
        if (value > m_largest)
            widen(widthFor(value));
        if (m_size == m_room)
            grow();
        store(address(m_size), m_width, value);
        ++m_size;
    }
    void erase(qsizetype i);
    // To n values: zeros appended, or the last ones dropped.
    void resize(qsizetype n);
    void clear();
    // Gives back the room kept for growth.
    void squeeze();

    static int widthFor(quint64 value)
    {
        return value <= 0xFFu ? 1 : value <= 0xFFFFu ? 2 : value <= 0xFFFFFFFFu ? 4 : 8;
    }

private:
    char *address(qsizetype i)
    {
        return m_blocks[std::size_t(i >> BlockShift)].data() + (i & (BlockSize - 1)) * m_width;
    }
    const char *address(qsizetype i) const
    {
        return m_blocks[std::size_t(i >> BlockShift)].data() + (i & (BlockSize - 1)) * m_width;
    }
    // Room for one more value: the last block grows (the first one step by step, so small
    // tables stay small) or a full-sized one follows it.
    void grow();
    void widen(int width);
    // Zeros in the room from one value to another.
    void zero(qsizetype from, qsizetype to);
    static quint64 load(const char *p, int width)
    {
        switch (width) {
        case 1:
            return quint8(*p);
        case 2: {
            quint16 v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        case 4: {
            quint32 v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        default: {
            quint64 v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        }
    }
    static void store(char *p, int width, quint64 value)
    {
        switch (width) {
        case 1:
            *p = char(quint8(value));
            return;
        case 2: {
            const quint16 v = quint16(value);
            std::memcpy(p, &v, sizeof v);
            return;
        }
        case 4: {
            const quint32 v = quint32(value);
            std::memcpy(p, &v, sizeof v);
            return;
        }
        default:
            std::memcpy(p, &value, sizeof value);
            return;
        }
    }

    // Every block but the last holds BlockSize values; a block's bytes are all its room, and
    // the room past the values holds zeros.
    std::vector<std::vector<char>> m_blocks;
    qsizetype m_size = 0;
    qsizetype m_room = 0; // values the blocks have room for
    int m_width = 1;
    quint64 m_largest = 0xFFu; // the largest value the width holds
};
