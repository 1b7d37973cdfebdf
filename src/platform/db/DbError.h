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
    enum class Kind
    {
        Failed,
        // The statement waited longer than the connection's limit (a lock held elsewhere);
        // it did nothing.
        TimedOut,
        // The server closed the session (stopped, restarted, network lost); an open
        // transaction went with it.
        ConnectionLost,
        // The disk of the database (or of its journal) has no room for the write.
        DiskFull,
        // The database cannot be written: a read-only file or folder, no permission.
        ReadOnly,
        // Another statement of this connection holds the table.
        Locked
    };

    // detail: the engine's own text of an error of a known kind, for the log.
    explicit DbError(QString message, Kind kind = Kind::Failed, QString detail = QString())
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()), m_kind(kind),
          m_detail(std::move(detail))
    {
    }
    const char *what() const noexcept override { return m_utf8.constData(); }
    const QString &message() const { return m_message; }
    const QString &detail() const { return m_detail; }
    Kind kind() const { return m_kind; }
    bool timedOut() const { return m_kind == Kind::TimedOut; }
    // A fault of the surroundings the user can act on, not of the program.
    bool expected() const { return m_kind != Kind::Failed; }

private:
    QString m_message;
    QByteArray m_utf8;
    Kind m_kind;
    QString m_detail;
};
