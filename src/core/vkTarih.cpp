#include "vkTarih.h"

#include "Dispatcher.h"
#include "Services.h"

#include <algorithm>
#include <charconv>
#include <cmath>

const std::array<QString, 24> vkSayiKelimeleri{
    QStringLiteral("BİR"),       QStringLiteral("İKİ"),     QStringLiteral("ÜÇ"),
    QStringLiteral("DÖRT"),      QStringLiteral("BEŞ"),     QStringLiteral("ALTI"),
    QStringLiteral("YEDİ"),      QStringLiteral("SEKİZ"),   QStringLiteral("DOKUZ"),
    QStringLiteral("ON"),        QStringLiteral("YİRMİ"),   QStringLiteral("OTUZ"),
    QStringLiteral("KIRK"),      QStringLiteral("ELLİ"),    QStringLiteral("ALTMIŞ"),
    QStringLiteral("YETMİŞ"),    QStringLiteral("SEKSEN"),  QStringLiteral("DOKSAN"),
    QStringLiteral("KATRİLYON"), QStringLiteral("TRİLYON"), QStringLiteral("MİLYAR"),
    QStringLiteral("MİLYON"),    QStringLiteral("BİN"),     QString()};

namespace {

const QDate zeroDate(1899, 12, 30);

// The same instant kind as ref (time spec kept) on another day and time.
QDateTime onDay(const QDateTime &ref, QDate day, QTime time)
{
    QDateTime result = ref;
    result.setDate(day);
    result.setTime(time);
    return result;
}

QDate firstOfMonth(QDate d)
{
    return QDate(d.year(), d.month(), 1);
}

[[noreturn]] void badCode(const QString &code)
{
    throw EHata(QStringLiteral("Tarih kaydırma kodu geçersiz: \"%1\". Beklenen biçim: işaret "
                               "(+ veya -), gün (tek hane), ayraç, ay (tek hane), ayraç, yıl; "
                               "örneğin \"+7 0 0\" veya \"-0 0 1\".")
                    .arg(code));
}

int digitAt(const QString &code, qsizetype index)
{
    if (index >= code.size() || code.at(index).unicode() < u'0' || code.at(index).unicode() > u'9')
        badCode(code);
    return code.at(index).unicode() - u'0';
}

// An integer with an optional sign, nothing else.
int wholeNumber(const QString &code, QStringView text)
{
    const QByteArray ascii = text.toLatin1();
    const char *begin = ascii.constData();
    const char *end = begin + ascii.size();
    if (begin != end && *begin == '+' && end - begin > 1 && begin[1] != '-')
        ++begin;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Beyond some thousand years no calendar date is left to land on.
    if (begin == end || ec != std::errc() || ptr != end || value > 9999 || value < -9999)
        badCode(code);
    return value;
}

QDateTime shifted(const QDateTime &date, const QString &code)
{
    const QChar sign = code.at(0);
    if (sign != u'+' && sign != u'-')
        badCode(code);
    const int days = digitAt(code, 1);
    const int months = digitAt(code, 3);
    if (code.size() < 6)
        badCode(code);
    const int years = wholeNumber(code, QStringView(code).mid(5));
    const int k = sign == u'+' ? 1 : -1;
    // Days as whole days of wall-clock time, then calendar months (clamped to the
    // month's last day), then years as twelve months each.
    return date.addDays(qint64(k) * days).addMonths(k * months).addMonths(k * years * 12);
}

} // namespace

QDateTime vkTarihHesapla(int mode, int n, const QString &code, const QDateTime &date)
{
    const QDateTime now = services().now();
    const QDateTime d = date.isValid() ? date : now;
    const QDate day = d.date();
    const QTime midnight(0, 0, 0);
    switch (mode) {
    case 0:
        return d;
    case 1:
        return onDay(d, day, midnight);
    case 2:
        return onDay(d, day, QTime(23, 59, 59));
    case 3:
        return onDay(d, firstOfMonth(day), midnight);
    case 4:
        return onDay(d, QDate(day.year() - n, 1, 1), midnight);
    case 5:
        return onDay(d, firstOfMonth(day).addMonths(1).addDays(-1), midnight);
    case 6:
        return onDay(d, QDate(day.year(), 12, 31), midnight);
    case 7:
        return onDay(d, firstOfMonth(day).addDays(-1), midnight);
    case 8:
        return code.isEmpty() ? now : shifted(d, code);
    default:
        return d; // no caller asks for another mode
    }
}

QDateTime vkGunSiniri(int endOfDay, const QDateTime &date)
{
    const QDateTime d = date.isValid() ? date : QDateTime(zeroDate, QTime(0, 0));
    return onDay(d, d.date(), endOfDay != 0 ? QTime(23, 59, 59) : QTime(0, 0, 0));
}

void vkUcHaneYazi(const QString &digits18, QString &out)
{
    if (digits18.size() != 18)
        throw EHata(QStringLiteral("Yazıya çevrilecek sayı 18 hane olmalı: \"%1\".").arg(digits18));
    for (QChar c : digits18) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            throw EHata(QStringLiteral("Yazıya çevrilecek sayı yalnız rakam içermeli: \"%1\".")
                            .arg(digits18));
    }
    const QString hundred = QStringLiteral("YÜZ");
    for (int group = 0; group < 6; ++group) {
        const int h = digits18.at(group * 3).unicode() - u'0';
        const int t = digits18.at(group * 3 + 1).unicode() - u'0';
        const int u = digits18.at(group * 3 + 2).unicode() - u'0';
        QString words;
        if (h == 1)
            words = hundred;
        else if (h > 1)
            words = vkSayiKelimeleri[size_t(h - 1)] + hundred;
        if (t > 0)
            words += vkSayiKelimeleri[size_t(9 + t - 1)];
        if (u > 0)
            words += vkSayiKelimeleri[size_t(u - 1)];
        if (!words.isEmpty())
            words += vkSayiKelimeleri[size_t(18 + group)];
        // One thousand is "BİN", not "BİRBİN"; one million stays "BİRMİLYON".
        if (group == 4 && words == vkSayiKelimeleri[0] + vkSayiKelimeleri[22])
            words = vkSayiKelimeleri[22];
        out += words;
    }
}

namespace {

struct Cents
{
    QString whole;    // integer part, digits only
    QString fraction; // two digits
};

// The amount rounded half away from zero to two decimals, worked on its shortest decimal
// form so that 1.005 is 1.01 as typed, not 1.00 as the binary value would give.
Cents roundToCents(double amount)
{
    if (!std::isfinite(amount))
        throw EHata(QStringLiteral("Tutar yazıya çevrilemedi: geçerli bir sayı değil."));
    amount = std::fabs(amount);
    if (amount >= 1e18)
        throw EHata(QStringLiteral("Tutar yazıya çevrilemeyecek kadar büyük."));
    char buffer[400];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed);
    if (ec != std::errc())
        throw EHata(QStringLiteral("Tutar yazıya çevrilemedi."));
    const QString text = QString::fromLatin1(buffer, end - buffer);
    const qsizetype dot = text.indexOf(u'.');
    QString whole = dot < 0 ? text : text.left(dot);
    QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    const bool up = fraction.size() > 2 && fraction.at(2) >= u'5';
    fraction = (fraction + QStringLiteral("00")).left(2);
    QString digits = whole + fraction;
    if (up) {
        // Carry through the decimal digits.
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == u'9')
            digits[i--] = u'0';
        if (i >= 0)
            digits[i] = QChar(char16_t(digits.at(i).unicode() + 1));
        else
            digits.prepend(u'1');
    }
    Cents result{digits.left(digits.size() - 2), digits.right(2)};
    if (result.whole.size() > 18)
        throw EHata(QStringLiteral("Tutar yazıya çevrilemeyecek kadar büyük."));
    return result;
}

QString inWords(const QString &digits)
{
    QString out;
    vkUcHaneYazi(digits.rightJustified(18, u'0'), out);
    return out;
}

} // namespace

void vkTutarYazi(bool withUnits, const QString &currency, QString &result, double amount)
{
    QString unit = currency;
    QString subUnit;
    if (currency.isEmpty() || currency == u"TL" || currency == u"₺") {
        unit = QStringLiteral("TL");
        subUnit = QStringLiteral("KR");
    } else if (currency == u"$" || currency == u"USD" || currency == u"€" || currency == u"EURO") {
        subUnit = QStringLiteral("C");
    }

    const Cents cents = roundToCents(amount);
    QString whole = inWords(cents.whole);
    const QString fraction = inWords(cents.fraction);
    const QString zero = QStringLiteral("SIFIR");
    // A zero integer part is written out whenever something follows it.
    if (whole.isEmpty() && (withUnits || !fraction.isEmpty()))
        whole = zero;

    if (withUnits) {
        result = whole + QStringLiteral(". ") + unit + QStringLiteral(" , ") +
                 (fraction.isEmpty() ? zero : fraction) + QStringLiteral(". ") + subUnit +
                 QStringLiteral(" ");
    } else {
        result = fraction.isEmpty() ? whole : whole + QStringLiteral("VİRGÜL") + fraction;
    }
}

double vkTarihGunSayisi(const QDateTime &dateTime)
{
    const qint64 days = zeroDate.daysTo(dateTime.date());
    const double time = dateTime.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the zero date the time still counts forward: -1.25 is 29.12.1899 06:00.
    return days >= 0 ? double(days) + time : double(days) - time;
}

QDateTime vkGunSayisiTarih(double days)
{
    const double whole = std::trunc(days);
    qint64 ms = std::llround(std::fabs(days - whole) * 86400000.0);
    ms = std::min<qint64>(ms, 86400000 - 1);
    return QDateTime(zeroDate.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}
