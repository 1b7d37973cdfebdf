#pragma once
// The distinct values of one column under small ids: 64-bit words (numbers, dates) or
// texts in UTF-8, packed in blocks. While values come in, a hash finds a value met before, so
// a name or a description that repeats down a million rows is kept once.

#include "PackedInts.h"

#include <QByteArrayView>
#include <vector>

class DistinctValues
{
public:
    enum class Kind
    {
        Words,
        Texts
    };
    static constexpr quint32 NoId = 0xFFFFFFFFu;
    // addText's answer for bytes that are no UTF-8, when asked to check them.
    static constexpr quint32 NotUtf8 = 0xFFFFFFFEu;

    explicit DistinctValues(Kind kind);

    Kind kind() const { return m_kind; }
    // Ids run from 0 to count() - 1.
    qsizetype count() const { return m_values.size(); }
    // The id of the value; a new one when it was not met before (or once lookup stopped).
    quint32 addWord(quint64 word);
    // NoId when the column's texts have outgrown what an id can address (4 GiB). With check,
    // bytes not met before are checked to be UTF-8 (NotUtf8 when not; nothing is added):
    // bytes equal to a text kept here are known to be.
    quint32 addText(QByteArrayView utf8, bool check = false);
    quint64 word(quint32 id) const { return m_values.at(id); }
    // Words: the id of the word added last when it is this one; else NoId.
    quint32 lastWordId(quint64 word) const { return m_lastKey == word ? m_lastId : NoId; }
    QByteArrayView text(quint32 id) const;

    bool looksUp() const { return m_lookup; }
    // From now on every value is added as new; frees the hash.
    void stopLookup();
    // Frees the hash and the room kept for growth.
    void squeeze();

private:
    static constexpr int BlockShift = 16;
    static constexpr std::size_t MaxTextSlots = std::size_t(1) << 16;
    static constexpr int FullProbe = 8;
    static constexpr qsizetype BlockBytes = qsizetype(1) << BlockShift;

    // A word itself, or a text's hash: most probes end without reading the values.
    struct Slot
    {
        quint64 key = 0;
        quint32 entry = 0;    // id + 1; 0: free
        quint32 position = 0; // a text's place in the blocks
    };

    static std::size_t hashWord(quint64 word);
    std::size_t hashText(QByteArrayView utf8) const;
    // The free slot for a new value, or the slot of an equal one (a full table: the slot
    // the new value takes).
    std::size_t probe(quint64 key, std::size_t hash, const auto &equals, bool &found) const;
    void growSlots();
    // The new value's slot (while looking up) and the growth of the slots.
    void remember(std::size_t slot, quint64 key, quint32 id, quint32 position);
    // The text at a place in the blocks: (block << 16 | offset).
    QByteArrayView textAt(quint32 position) const;
    void lastText(quint32 id, quint32 position, qsizetype size);

    Kind m_kind;
    quint64 m_seed;      // the process's hash seed: texts from outside cannot aim at one slot
    PackedInts m_values; // the words, or each text's (block << 16 | offset)
    std::vector<std::vector<char>> m_blocks; // texts: a length (7 bits a byte) then the bytes
    std::vector<Slot> m_slots;
    // The value added last: rows in order often repeat the one before (a customer's name
    // down the rows of a note), and then no probe is needed. Words: the word itself; texts:
    // the text's size and place.
    quint64 m_lastKey = 0;
    quint32 m_lastId = NoId;
    quint32 m_lastPosition = 0;
    bool m_lookup = true;
    bool m_full = false; // texts: the slots stopped growing; a new text replaces an old one
};
