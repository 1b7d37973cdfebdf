#pragma once
// Display masks for stored digit strings, such as "(999) 999 99 99;0;_": each "9" takes the
// next stored character, other characters are literal; the part after the first ";" keeps
// the edit-mask conventions (save literals flag, blank character).

#include <QString>

class TextMask
{
public:
    TextMask() = default;
    explicit TextMask(const QString &mask);

    bool isEmpty() const { return m_layout.isEmpty(); }
    QString mask() const { return m_mask; }
    // The stored text shown through the mask. Texts that are not plain digit strings, and
    // empty texts, come back unchanged.
    QString apply(const QString &stored) const;

private:
    QString m_mask;
    QString m_layout;
    QChar m_blank = u'_';
};
