#pragma once
// The arithmetic of the number edit's calculator: a pocket calculator with the four
// operations evaluated left to right, as the keys are pressed. Entries use "," for decimals.

#include <QString>

class CalculatorEngine
{
public:
    void start(double value); // shows the value as the first operand
    void clear();

    // '0'-'9' and ',' type, '+' '-' '*' '/' operate, '=' evaluates, '\b' deletes a digit,
    // 'C' clears; returns false for any other key.
    bool press(QChar key);

    QString display() const { return m_entry; }
    double value() const;
    // A division by zero was refused; the left operand stays.
    bool hasError() const { return m_error; }

private:
    void apply();

    double m_left = 0;
    QChar m_operation;
    QString m_entry = QStringLiteral("0");
    bool m_fresh = true; // the next digit starts a new entry
    bool m_error = false;
};
