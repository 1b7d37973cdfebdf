#include "DbEnvironment.h"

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

} // namespace

void DbEnvironment::setUpperFunction(UpperFunction upper)
{
    upperFunction() = std::move(upper);
}

QString DbEnvironment::upper(const QString &text)
{
    const UpperFunction &f = upperFunction();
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
