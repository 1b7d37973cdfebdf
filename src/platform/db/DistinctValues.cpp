#include "DistinctValues.h"

#include <QHashFunctions>
#include <cstring>

namespace {

int lengthBytes(qsizetype length)
{
    int n = 1;
    for (auto v = quint64(length); v >= 0x80; v >>= 7)
        ++n;
    return n;
}

char *writeLength(char *p, qsizetype length)
{
    auto v = quint64(length);
    while (v >= 0x80) {
        *p++ = char(quint8(v) | 0x80);
        v >>= 7;
    }
    *p++ = char(quint8(v));
    return p;
}

} // namespace

DistinctValues::DistinctValues(Kind kind) : m_kind(kind), m_seed(QHashSeed::globalSeed()) {}

std::size_t DistinctValues::hashWord(quint64 word)
{
    // The finalizer of MurmurHash3: every bit of the word moves the low bits too.
    word ^= word >> 33;
    word *= 0xff51afd7ed558ccdULL;
    word ^= word >> 33;
    word *= 0xc4ceb9fe1a85ec53ULL;
    word ^= word >> 33;
    return std::size_t(word);
}

std::size_t DistinctValues::hashText(QByteArrayView utf8) const
{
    // Eight bytes a step, each step mixed by a multiplication; the words' finalizer spreads
    // the last one. Names and descriptions are short: this is most of their cost here.
    const char *p = utf8.data();
    qsizetype n = utf8.size();
    quint64 h = m_seed ^ (quint64(n) * 0x9E3779B97F4A7C15ULL);
    for (; n >= 8; p += 8, n -= 8) {
        quint64 w;
        std::memcpy(&w, p, sizeof w);
        h = (h ^ w) * 0xff51afd7ed558ccdULL;
        h ^= h >> 29;
    }
    if (n > 0) {
        quint64 w = 0;
        std::memcpy(&w, p, std::size_t(n));
        h = (h ^ w) * 0xc4ceb9fe1a85ec53ULL;
    }
    return hashWord(h);
}

QByteArrayView DistinctValues::text(quint32 id) const
{
    const quint64 position = m_values.at(id);
    const char *p =
        m_blocks[std::size_t(position >> BlockShift)].data() + (position & quint64(BlockBytes - 1));
    quint64 length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(*p++);
        length |= quint64(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
    }
    return QByteArrayView(p, qsizetype(length));
}

std::size_t DistinctValues::probe(quint64 key, std::size_t hash, const auto &equals) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot &s = m_slots[slot];
        if (s.entry == 0 || (s.key == key && equals(s.entry - 1)))
            return slot;
    }
}

void DistinctValues::growSlots()
{
    std::vector<Slot> old(std::max<std::size_t>(64, m_slots.size() * 2));
    m_slots.swap(old);
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot &s : old) {
        if (s.entry == 0)
            continue;
        std::size_t slot = (m_kind == Kind::Words ? hashWord(s.key) : std::size_t(s.key)) & mask;
        while (m_slots[slot].entry != 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = s;
    }
}

quint32 DistinctValues::remember(std::size_t slot, quint64 key, quint32 id)
{
    m_lastKey = key;
    m_lastId = id;
    if (m_lookup) {
        m_slots[slot] = Slot{key, id + 1};
        // At most three quarters full: probes stay short.
        if (std::size_t(count()) * 4 > m_slots.size() * 3)
            growSlots();
    }
    return id;
}

quint32 DistinctValues::addWord(quint64 word)
{
    if (m_lastId != NoId && m_lastKey == word)
        return m_lastId;
    std::size_t slot = 0;
    if (m_lookup) {
        if (m_slots.empty())
            growSlots();
        // The key is the word itself.
        slot = probe(word, hashWord(word), [](quint32) { return true; });
        if (m_slots[slot].entry != 0) {
            m_lastKey = word;
            return m_lastId = m_slots[slot].entry - 1;
        }
    }
    if (count() >= qsizetype(NotUtf8))
        return NoId;
    const auto id = quint32(count());
    m_values.push(word);
    return remember(slot, word, id);
}

quint32 DistinctValues::addText(QByteArrayView utf8, bool check)
{
    std::size_t slot = 0;
    const std::size_t hash = hashText(utf8);
    if (m_lastId != NoId && m_lastKey == hash && text(m_lastId) == utf8)
        return m_lastId;
    if (m_lookup) {
        if (m_slots.empty())
            growSlots();
        slot = probe(hash, hash, [&](quint32 id) { return text(id) == utf8; });
        if (m_slots[slot].entry != 0) {
            m_lastKey = hash;
            return m_lastId = m_slots[slot].entry - 1;
        }
    }
    if (check && !utf8.isValidUtf8())
        return NotUtf8;
    const qsizetype need = lengthBytes(utf8.size()) + utf8.size();
    // A text never straddles two blocks; one longer than a block has a block of its own.
    if (m_blocks.empty() || qsizetype(m_blocks.back().size()) + need > BlockBytes) {
        if (m_blocks.size() >= (std::size_t(1) << (32 - BlockShift)) ||
            count() >= qsizetype(NotUtf8))
            return NoId;
        m_blocks.emplace_back();
        // Only the first block grows step by step: small tables stay small.
        if (m_blocks.size() > 1 || need > BlockBytes)
            m_blocks.back().reserve(std::size_t(std::max(need, BlockBytes)));
    }
    std::vector<char> &block = m_blocks.back();
    if (block.capacity() < block.size() + std::size_t(need))
        block.reserve(std::size_t(std::min(
            BlockBytes, std::max(qsizetype(block.size()) * 2, qsizetype(block.size()) + need))));
    const auto offset = quint64(block.size());
    block.resize(block.size() + std::size_t(need));
    char *p = writeLength(block.data() + offset, utf8.size());
    if (!utf8.isEmpty())
        std::memcpy(p, utf8.data(), std::size_t(utf8.size()));
    const auto id = quint32(count());
    m_values.push((quint64(m_blocks.size() - 1) << BlockShift) | offset);
    return remember(slot, hash, id);
}

void DistinctValues::stopLookup()
{
    m_lookup = false;
    std::vector<Slot>().swap(m_slots);
}

void DistinctValues::squeeze()
{
    stopLookup();
    m_values.squeeze();
    if (!m_blocks.empty())
        m_blocks.back().shrink_to_fit();
    m_blocks.shrink_to_fit();
}
