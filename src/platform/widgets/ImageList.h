#pragma once
// A list of pictures of one size, addressed by index (icons of actions, buttons, messages).

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>

class ImageList : public QObject
{
    Q_OBJECT
public:
    explicit ImageList(int size, QObject *parent = nullptr);

    int size() const { return m_size; }
    int count() const { return static_cast<int>(m_icons.size()); }
    void add(const QIcon &icon);
    // The icon at index; an empty icon outside the list.
    QIcon icon(int index) const;
    QPixmap pixmap(int index) const;

private:
    int m_size;
    QList<QIcon> m_icons;
};
