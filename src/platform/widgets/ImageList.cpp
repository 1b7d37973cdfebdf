#include "ImageList.h"

ImageList::ImageList(int size, QObject *parent) : QObject(parent), m_size(size) {}

void ImageList::add(const QIcon &icon)
{
    m_icons.append(icon);
}

QIcon ImageList::icon(int index) const
{
    return index >= 0 && index < m_icons.size() ? m_icons[index] : QIcon();
}

QPixmap ImageList::pixmap(int index) const
{
    const QIcon i = icon(index);
    return i.isNull() ? QPixmap() : i.pixmap(QSize(m_size, m_size));
}
