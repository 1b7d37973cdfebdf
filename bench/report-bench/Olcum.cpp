#include "Olcum.h"

#include <QFile>
#include <QRegularExpression>

namespace olcum {

int pdfSayfaSayisi(const QString &path)
{
    // The page tree's "/Count n" is the largest count in the file.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression count(QStringLiteral("/Count (\\d+)"));
    int pages = -1;
    QByteArray tail;
    while (!f.atEnd()) {
        const QByteArray block = tail + f.read(1 << 20);
        auto it = count.globalMatch(QString::fromLatin1(block));
        while (it.hasNext())
            pages = qMax(pages, it.next().captured(1).toInt());
        tail = block.right(32);
    }
    return pages;
}

} // namespace olcum
