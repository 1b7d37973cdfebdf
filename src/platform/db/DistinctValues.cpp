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
    // The last one to seven bytes, read without a loop: two four-byte words that may overlap,
    // or the first, middle and last byte.
    if (n >= 4) {
        quint32 a, b;
        std::memcpy(&a, p, sizeof a);
        std::memcpy(&b, p + n - 4, sizeof b);
        h = (h ^ (quint64(a) << 32 | b)) * 0xc4ceb9fe1a85ec53ULL;
    } else if (n > 0) {
        const quint64 w = quint64(quint8(p[0])) << 16 | quint64(quint8(p[n >> 1])) << 8 |
                          quint64(quint8(p[n - 1]));
        h = (h ^ w) * 0xc4ceb9fe1a85ec53ULL;
    }
    return hashWord(h);
}

QByteArrayView DistinctValues::textAt(quint32 position) const
{
    const char *p =
        m_blocks[std::size_t(position >> BlockShift)].data() + (position & quint32(BlockBytes - 1));
    quint64 length = quint8(*p++);
    if (length & 0x80) {
        length &= 0x7F;
        for (int shift = 7;; shift += 7) {
            const auto byte = quint8(*p++);
            length |= quint64(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                break;
        }
    }
    return QByteArrayView(p, qsizetype(length));
}

QByteArrayView DistinctValues::text(quint32 id) const
{
    return textAt(quint32(m_values.at(id)));
}

namespace {

bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() &&
           (a.isEmpty() || std::memcmp(a.data(), b.data(), std::size_t(a.size())) == 0);
}

} // namespace

std::size_t DistinctValues::probe(quint64 key, std::size_t hash, const auto &equals,
                                  bool &found) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = hash & mask;
    // A table that stopped growing fills up: a probe ends after a few steps, at the first.
    for (int step = 0; !m_full || step < FullProbe; ++step, slot = (slot + 1) & mask) {
        const Slot &s = m_slots[slot];
        if (s.entry == 0) {
            found = false;
            return slot;
        }
        if (s.key == key && equals(s)) {
            found = true;
            return slot;
        }
    }
    found = false;
    return hash & mask;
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

void DistinctValues::remember(std::size_t slot, quint64 key, quint32 id, quint32 position)
{
    if (!m_lookup)
        return;
    m_slots[slot] = Slot{key, id + 1, position};
    // At most three quarters full: probes stay short. The table of texts stops growing at
    // a size the processor's cache holds: a column of mostly unique texts (a note per row)
    // would otherwise cost a cache miss a row. From then on a new text takes the place of
    // an older one, which, met again, is kept again.
    if (m_full || std::size_t(count()) * 4 <= m_slots.size() * 3)
        return;
    if (m_kind == Kind::Texts && m_slots.size() >= MaxTextSlots)
        m_full = true;
    else
        growSlots();
}

void DistinctValues::lastText(quint32 id, quint32 position, qsizetype size)
{
    m_lastId = id;
    m_lastPosition = position;
    m_lastKey = quint64(size);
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
        bool found = false;
        slot = probe(
            word, hashWord(word), [](const Slot &) { return true; }, found);
        if (found) {
            m_lastKey = word;
            return m_lastId = m_slots[slot].entry - 1;
        }
    }
    if (count() >= qsizetype(NotUtf8))
        return NoId;
    const auto id = quint32(count());
    m_values.push(word);
    remember(slot, word, id, 0);
    m_lastKey = word;
    return m_lastId = id;
}

quint32 DistinctValues::addText(QByteArrayView utf8, bool check)
{
    // The text before first: it needs no hash.
    if (m_lastId != NoId && m_lastKey == quint64(utf8.size()) &&
        sameBytes(textAt(m_lastPosition), utf8))
        return m_lastId;
    std::size_t slot = 0;
    const std::size_t hash = hashText(utf8);
    if (m_lookup) {
        if (m_slots.empty())
            growSlots();
        bool found = false;
        slot = probe(
            hash, hash, [&](const Slot &s) { return sameBytes(textAt(s.position), utf8); }, found);
        if (const Slot &s = m_slots[slot]; found) {
            lastText(s.entry - 1, s.position, utf8.size());
            return s.entry - 1;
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
    const auto offset = quint32(block.size());
    block.resize(block.size() + std::size_t(need));
    char *p = writeLength(block.data() + offset, utf8.size());
    if (!utf8.isEmpty())
        std::memcpy(p, utf8.data(), std::size_t(utf8.size()));
    const auto id = quint32(count());
    const quint32 position = (quint32(m_blocks.size() - 1) << BlockShift) | offset;
    m_values.push(position);
    remember(slot, hash, id, position);
    lastText(id, position, utf8.size());
    return id;
}

void DistinctValues::stopLookup()
{
    m_lookup = false;
    m_full = false;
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
