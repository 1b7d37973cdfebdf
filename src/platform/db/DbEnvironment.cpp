/*
 * Holds three process-wide settings, each in a function-local static built on first use: the
 * upper-case mapping, the error texts and the read-failure handler; setters replace them, and the
 * readers fall back to defaults when nothing is installed.
 */
#include "DbEnvironment.h"

#include "DbError.h"

#include <QtGlobal>

namespace {

DbEnvironment::UpperFunction &upperFunction()
{
    static DbEnvironment::UpperFunction f;
    return f;
}

DbMessages &messageTexts()
{
    static DbMessages m;
    return m;
}

DbEnvironment::ReadFailureHandler &readFailureHandler()
{
    static DbEnvironment::ReadFailureHandler f;
    return f;
}

} // namespace

void DbEnvironment::setUpperFunction(UpperFunction upper)
{
    upperFunction() = std::move(upper);
}

QString DbEnvironment::upper(const QString &text)
{
    const UpperFunction &f = upperFunction();
    // An empty function (none installed) falls back to QString::toUpper.
    return f ? f(text) : text.toUpper();
}

void DbEnvironment::setMessages(const DbMessages &messages)
{
    messageTexts() = messages;
}

const DbMessages &DbEnvironment::messages()
{
    return messageTexts();
}

void DbEnvironment::setReadFailureHandler(ReadFailureHandler handler)
{
    readFailureHandler() = std::move(handler);
}

void DbEnvironment::reportReadFailure(const DbError &error)
{
    const ReadFailureHandler &f = readFailureHandler();
    // With no handler, the error text goes to qWarning instead.
    if (f)
        f(error);
    else
        qWarning("%s", error.what());
}
