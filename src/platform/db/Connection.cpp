#include "Connection.h"

Connection::Connection(QObject *parent) : QObject(parent) {}

Connection::~Connection() = default;

bool Connection::isOpen() const
{
    return m_open;
}

void Connection::close()
{
    m_open = false;
}
