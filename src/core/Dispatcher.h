#pragma once
// Every action, slot and event handler of a window runs through runHandler(): the silent
// abort (EAbort) ends the user's action without a message; any other exception goes to the
// crash reporter. No exception ever crosses Qt's event loop.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <utility>

// The silent abort: raised by the question helpers and input checks to end the action.
class EAbort : public std::exception
{
public:
    const char *what() const noexcept override;
};

// Raises the silent abort.
[[noreturn]] void vkAbort();

// Runs a handler; returns false when it ended by an exception (abort included).
bool runHandler(const std::function<void()> &handler);

// Reports an exception that no handler caught: crash log and a message window.
void reportCrash(const QString &what);

// connect() whose slot runs through runHandler().
template <typename Sender, typename Signal, typename Functor>
QMetaObject::Connection connectHandler(const Sender *sender, Signal signal, const QObject *context,
                                       Functor functor)
{
    return QObject::connect(sender, signal, context, [f = std::move(functor)](auto &&...args) {
        runHandler([&] { f(std::forward<decltype(args)>(args)...); });
    });
}

// An error of the program with a Turkish message for the user.
class EHata : public std::exception
{
public:
    explicit EHata(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const char *what() const noexcept override { return m_utf8.constData(); }
    const QString &message() const { return m_message; }

private:
    QString m_message;
    QByteArray m_utf8;
};
