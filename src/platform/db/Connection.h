#pragma once
// A database connection of either engine.

#include <QObject>

class Connection : public QObject
{
    Q_OBJECT
public:
    explicit Connection(QObject *parent = nullptr);
    ~Connection() override;

    bool isOpen() const;
    void close();

private:
    bool m_open = false;
};
