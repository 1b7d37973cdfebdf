/*
 * Keeps values at one byte width, so value i lives in block i >> BlockShift at byte (i &
 * (BlockSize - 1)) * width. grow() and resize() add room, and widen() rewrites every block at a
 * wider width. erase(), resize() and squeeze() give room back and zero any slot they free, so a
 * later resize() can grow by adding room alone and read zeros there.
 */
#include "PackedInts.h"

#include <algorithm>

namespace {

// The room of a new first block, which then doubles in grow().
constexpr qsizetype FirstRoom = 16;

} // namespace

void PackedInts::grow()
{
    if (!m_blocks.empty()) {
        std::vector<char> &last = m_blocks.back();
        const qsizetype room = qsizetype(last.size()) / m_width;
        if (room < BlockSize) {
            // Only a lone first block doubles, for example 16, 32, 64 up to 16384. A later last
            // block that squeeze() shrank goes straight back to BlockSize. vector::resize fills
            // the new bytes with zeros.
            const qsizetype wanted = m_blocks.size() == 1
                                         ? std::min(BlockSize, std::max(FirstRoom, room * 2))
                                         : BlockSize;
            last.resize(std::size_t(wanted * m_width));
            m_room += wanted - room;
            return;
        }
    }
    const qsizetype room = m_blocks.empty() ? FirstRoom : BlockSize;
    m_blocks.emplace_back(std::size_t(room * m_width));
    m_room += room;
}

void PackedInts::widen(int width)
{
    for (std::size_t k = 0; k < m_blocks.size(); ++k) {
        const std::vector<char> &b = m_blocks[k];
        const qsizetype room = qsizetype(b.size()) / m_width;
        // Only the values held are copied; the rest of the wider block stays zero.
        const qsizetype count = std::min(room, m_size - qsizetype(k) * BlockSize);
        std::vector<char> wider(std::size_t(room * width));
        for (qsizetype i = 0; i < count; ++i)
            store(wider.data() + i * width, width, load(b.data() + i * m_width, m_width));
        m_blocks[k].swap(wider);
    }
    m_width = width;
    // Widths only grow here, so for 2 bytes this becomes 0xFFFF. The 8-byte case avoids a shift by
    // 64.
    m_largest = width == 8 ? ~quint64(0) : (quint64(1) << (8 * width)) - 1;
}

void PackedInts::zero(qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to;) {
        // Each step stops at the next block boundary, since address() points into a single block.
        // Starting from 16380, the first step ends at 16384.
        const qsizetype end = std::min(to, (i | (BlockSize - 1)) + 1);
        std::memset(address(i), 0, std::size_t((end - i) * m_width));
        i = end;
    }
}

void PackedInts::erase(qsizetype i)
{
    for (qsizetype k = i; k + 1 < m_size; ++k)
        set(k, at(k + 1));
    --m_size;
    // A last block left without values goes.
    if (m_blocks.size() > 1 && m_size == qsizetype(m_blocks.size() - 1) * BlockSize) {
        m_room -= qsizetype(m_blocks.back().size()) / m_width;
        m_blocks.pop_back();
    } else {
        // Keeps the freed slot zero for a later resize().
        zero(m_size, m_size + 1);
    }
}

void PackedInts::resize(qsizetype n)
{
    if (n < m_size) {
        const qsizetype old = m_size;
        m_size = n;
        // Drops every block that starts at or past the new size, keeping the first. Shrinking
        // 20000 values to 16384 drops the second block.
        while (m_blocks.size() > 1 && m_size <= qsizetype(m_blocks.size() - 1) * BlockSize) {
            m_room -= qsizetype(m_blocks.back().size()) / m_width;
            m_blocks.pop_back();
        }
        // Bounded by m_room, which shrank with the dropped blocks, so only slots that still exist
        // are zeroed.
        zero(n, std::min(old, m_room));
        return;
    }
    // The room past the values holds zeros: new blocks come zeroed, and erase and a smaller
    // size zero what they leave.
    while (m_room < n)
        grow();
    m_size = n;
}

void PackedInts::clear()
{
    m_blocks.clear();
    m_size = 0;
    m_room = 0;
    m_width = 1;
    m_largest = 0xFFu;
}

void PackedInts::squeeze()
{
    if (m_blocks.empty())
        return;
    std::vector<char> &last = m_blocks.back();
    // The values in the last block; every block before it is full.
    const qsizetype used = m_size - qsizetype(m_blocks.size() - 1) * BlockSize;
    m_room -= qsizetype(last.size()) / m_width - used;
    last.resize(std::size_t(used * m_width));
    last.shrink_to_fit();
    m_blocks.shrink_to_fit();
}
