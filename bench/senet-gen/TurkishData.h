#pragma once
// Realistic Turkish customer data: names, professions, places, identity numbers, phones.

#include <QRandomGenerator>
#include <QString>

class TurkishData
{
public:
    explicit TurkishData(QRandomGenerator &random) : m_random(random) {}

    QString firstName();
    QString surname();
    QString profession();
    // A valid national identity number (11 digits with both check digits).
    QString identityNumber();
    QString mobilePhone();   // 10 digits, 5xx
    QString landlinePhone(); // 10 digits, area code first
    QString email(const QString &firstName, const QString &surname);
    QString address();

private:
    int pick(int count) { return int(m_random.bounded(count)); }
    QRandomGenerator &m_random;
};
