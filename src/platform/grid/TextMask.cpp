#include "TextMask.h"

#include <QStringList>

TextMask::TextMask(const QString &mask) : m_mask(mask)
{
    const QStringList parts = mask.split(u';');
    m_layout = parts.value(0);
    if (parts.size() > 2 && !parts.at(2).isEmpty())
        m_blank = parts.at(2).at(0);
}

QString TextMask::apply(const QString &stored) const
{
    if (m_layout.isEmpty() || stored.isEmpty())
        return stored;
    for (const QChar c : stored) {
        if (!c.isDigit())
            return stored;
    }
    QString out;
    out.reserve(m_layout.size());
    qsizetype next = 0;
    for (const QChar c : m_layout) {
        if (c == u'9' || c == u'0')
            out += next < stored.size() ? stored.at(next++) : m_blank;
        else
            out += c;
    }
    return out;
}
