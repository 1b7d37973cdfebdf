#pragma once
// The one exception type of the data layer: a database error or a misuse of a dataset
// (unknown field, parameter out of range). The text is ready to show.

#include <QByteArray>
#include <QString>
#include <exception>
#include <utility>

class DbError : public std::exception
{
public:
    explicit DbError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const char *what() const noexcept override { return m_utf8.constData(); }
    const QString &message() const { return m_message; }

private:
    QString m_message;
    QByteArray m_utf8;
};
