#include "CalculatorEngine.h"
#include "NumberText.h"

namespace {

QString show(double value)
{
    NumberText::Pattern pattern;
    pattern.maxDecimals = 10; // beyond this a double's digits are noise
    return NumberText::format(value, pattern);
}

} // namespace

void CalculatorEngine::start(double value)
{
    clear();
    m_entry = show(value);
}

void CalculatorEngine::clear()
{
    *this = CalculatorEngine();
}

double CalculatorEngine::value() const
{
    return NumberText::parse(m_entry).value;
}

void CalculatorEngine::apply()
{
    const double right = value();
    double result = right;
    if (m_operation == u'+')
        result = m_left + right;
    else if (m_operation == u'-')
        result = m_left - right;
    else if (m_operation == u'*')
        result = m_left * right;
    else if (m_operation == u'/') {
        if (right == 0) {
            m_error = true;
            result = m_left;
        } else {
            result = m_left / right;
        }
    }
    m_entry = show(result);
    m_operation = QChar();
}

bool CalculatorEngine::press(QChar key)
{
    if (key.isDigit() && key.unicode() < 128) {
        if (m_fresh || m_entry == QLatin1String("0"))
            m_entry.clear();
        m_entry += key;
        m_fresh = false;
        m_error = false;
    } else if (key == u',' || key == u'.') {
        if (m_fresh)
            m_entry = QStringLiteral("0");
        if (!m_entry.contains(u','))
            m_entry += u',';
        m_fresh = false;
    } else if (key == u'+' || key == u'-' || key == u'*' || key == u'/') {
        if (!m_operation.isNull() && !m_fresh)
            apply();
        m_left = value();
        m_operation = key;
        m_fresh = true;
    } else if (key == u'=') {
        if (!m_operation.isNull())
            apply();
        m_fresh = true;
    } else if (key == u'\b') {
        if (!m_fresh) {
            m_entry.chop(1);
            if (m_entry.isEmpty() || m_entry == QLatin1String("-"))
                m_entry = QStringLiteral("0");
        }
    } else if (key == u'C') {
        clear();
    } else {
        return false;
    }
    return true;
}
