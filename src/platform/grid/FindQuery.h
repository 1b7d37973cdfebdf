#pragma once
// The find panel's search text: words, "quoted phrases", +word (must occur) and -word (must
// not occur). Every plain word and phrase must occur in some cell of a row, a "-" term in
// none. Terms and cell texts are compared as substrings after the case folding the caller
// installs.

#include "GridTypes.h"

#include <QStringList>

class FindQuery
{
public:
    enum class Mode
    {
        Word,
        Must,
        MustNot
    };
    struct Term
    {
        QString text; // folded
        Mode mode = Mode::Word;
    };

    FindQuery() = default;
    FindQuery(const QString &text, const UpperCase &fold);

    bool isEmpty() const { return m_terms.isEmpty(); }
    const QList<Term> &terms() const { return m_terms; }
    // The cells of one row, each already folded with the same function.
    bool matches(const QStringList &foldedCells) const;

private:
    QList<Term> m_terms;
};
