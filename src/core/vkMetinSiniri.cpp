#include "vkMetinSiniri.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>
#include <algorithm>

namespace {

constexpr char LimitProperty[] = "vkMetinSiniri";

void cut(QTextDocument *document, int position, int added)
{
    const int limit = vkMetinSiniri(document);
    if (limit <= 0 || added <= 0)
        return;
    // characterCount() counts the closing paragraph separator as well.
    const int excess = document->characterCount() - 1 - limit;
    if (excess <= 0)
        return;
    const int end = std::min(position + added, document->characterCount() - 1);
    const int start = std::max(position, end - excess);
    QTextCursor cursor(document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

} // namespace

int vkMetinSiniri(const QTextDocument *document)
{
    return document ? document->property(LimitProperty).toInt() : 0;
}

void vkMetinSiniriKoy(QTextDocument *document, int maxLength)
{
    if (!document)
        return;
    const bool connected = document->property(LimitProperty).isValid();
    document->setProperty(LimitProperty, std::max(0, maxLength));
    if (!connected)
        QObject::connect(
            document, &QTextDocument::contentsChange, document,
            [document](int position, int, int added) { cut(document, position, added); });
    cut(document, 0, document->characterCount());
}
