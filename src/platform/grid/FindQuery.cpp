#include "FindQuery.h"

FindQuery::FindQuery(const QString &text, const UpperCase &fold)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && text.at(i).isSpace())
            ++i;
        if (i >= n)
            break;
        Mode mode = Mode::Word;
        if (text.at(i) == u'+' || text.at(i) == u'-') {
            mode = text.at(i) == u'+' ? Mode::Must : Mode::MustNot;
            ++i;
        }
        QString word;
        if (i < n && text.at(i) == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? n : close;
            word = text.mid(i + 1, end - i - 1);
            i = close < 0 ? n : close + 1;
        } else {
            const qsizetype start = i;
            while (i < n && !text.at(i).isSpace())
                ++i;
            word = text.mid(start, i - start);
        }
        if (word.trimmed().isEmpty())
            continue;
        m_terms.append({fold ? fold(word) : word.toUpper(), mode});
    }
}

bool FindQuery::matches(const QStringList &foldedCells) const
{
    for (const Term &term : m_terms) {
        bool found = false;
        for (const QString &cell : foldedCells) {
            if (cell.contains(term.text)) {
                found = true;
                break;
            }
        }
        if (found == (term.mode == Mode::MustNot))
            return false;
    }
    return true;
}
