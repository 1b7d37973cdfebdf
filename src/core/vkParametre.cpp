#include "vkParametre.h"

#include "Dataset.h"
#include "vkBaglanti.h"
#include "vkKayit.h"
#include "vkSql.h"
#include "vkYerel.h"

#include <memory>

int vkAktifKullaniciID = 0;

namespace {

const QString tablo = QStringLiteral("tblParametreler");

// "0" as a date-time: the day the conversions count from.
QDateTime sifirTarih()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QVariant sinifaGore(const QString &text, int valueClass)
{
    switch (valueClass) {
    case 0:
    case 1:
        return text;
    case 2: {
        bool ok = false;
        const double v = vkYerel().toDouble(text.trimmed(), &ok);
        return ok ? v : 0.0;
    }
    case 3: {
        const QString t = text.trimmed();
        QDateTime d = vkYerel().toDateTime(t, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        if (!d.isValid())
            d = vkYerel().toDateTime(t, QStringLiteral("dd.MM.yyyy HH:mm"));
        if (!d.isValid()) {
            const QDate day = vkYerel().toDate(t, QStringLiteral("dd.MM.yyyy"));
            if (day.isValid())
                d = day.startOfDay();
        }
        return d.isValid() ? d : sifirTarih();
    }
    default:
        return {};
    }
}

// The settings row of a group and name (first by ID); false when there is none.
bool ayarSatiri(const QString &group, const QString &name, Dataset &query)
{
    query.setSql(QStringLiteral("Select * from tblParametreler Where GrupAdi=:GrupAdi And "
                                "Adi=:Adi And KullaniciID=:KullaniciID Order By ID"));
    vkParametreliAc(&query, {group, name, vkAktifKullaniciID});
    return !query.isEmpty();
}

} // namespace

int vkSaklananGirisTuru(int inputKind)
{
    if (inputKind == 3)
        return 5;
    if (inputKind == 5)
        return 3;
    return inputKind >= 1 && inputKind <= 9 ? inputKind : 0;
}

QString vkParametreMetni(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        QLocale l = vkYerel();
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l.toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::QDateTime:
        return vkTarihSaatMetni(value.toDateTime());
    case QMetaType::QDate:
        return vkTarihMetni(value.toDate());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("E") : QStringLiteral("H");
    default:
        return value.toString();
    }
}

void vkParametreYaz(const QString &name, const QString &value)
{
    std::unique_ptr<Dataset> query(vkSorguOlustur(nullptr, QString(), false));
    // A state row has no group, so it never takes the place of a setting of the same name.
    vkSqlParametreliAc(query.get(),
                       QStringLiteral("Select ID From tblParametreler Where Adi=:Adi And "
                                      "KullaniciID=:KullaniciID And GrupAdi Is Null Order By ID"),
                       {name, vkAktifKullaniciID});
    const int key = query->isEmpty() ? 0 : query->value(0).toInt();
    vkKayitYaz(tablo, QStringLiteral("ID"), key,
               {QStringLiteral("Adi"), QStringLiteral("Degeri"), QStringLiteral("KullaniciID")},
               {name, value, vkAktifKullaniciID});
}

QString vkParametreOku(const QString &name, const QString &defaultValue)
{
    std::unique_ptr<Dataset> query(vkSorguOlustur(nullptr, QString(), false));
    const QString sql = QStringLiteral("Select Degeri From tblParametreler Where Adi=:Adi And "
                                       "KullaniciID=:KullaniciID And GrupAdi Is Null Order By ID");
    vkSqlParametreliAc(query.get(), sql, {name, vkAktifKullaniciID});
    if (query->isEmpty()) {
        vkKayitYaz(tablo, QStringLiteral("ID"), 0,
                   {QStringLiteral("Adi"), QStringLiteral("Degeri"), QStringLiteral("KullaniciID")},
                   {name, defaultValue, vkAktifKullaniciID});
        vkSqlParametreliAc(query.get(), sql, {name, vkAktifKullaniciID});
    }
    return query->isEmpty() ? QString() : query->value(0).toString();
}

QVariant vkParametreDegeriAl(const QString &group, const QString &name, int valueClass,
                             bool wantItems)
{
    std::unique_ptr<Dataset> query(vkSorguOlustur(nullptr, QString(), false));
    if (!ayarSatiri(group, name, *query) || query->isEmpty())
        return {};
    if (wantItems)
        return query->text(QStringLiteral("Items"));
    return sinifaGore(query->text(QStringLiteral("Degeri")), valueClass);
}

QVariant vkParametreKaydet(const QString &group, const QString &name, const QVariant &defaultValue,
                           int valueClass, const QString &items, int inputKind, bool update)
{
    std::unique_ptr<Dataset> query(vkSorguOlustur(nullptr, QString(), false));
    const bool exists = ayarSatiri(group, name, *query) && !query->isEmpty();
    const QVariant value =
        exists ? sinifaGore(query->text(QStringLiteral("Degeri")), valueClass) : QVariant();
    bool unset = !value.isValid();
    if (!unset) {
        if (valueClass == 2)
            unset = value.toDouble() == 0;
        else if (valueClass == 3)
            unset = value.toDateTime() == sifirTarih();
        else
            unset = value.toString().isEmpty();
    }
    if (!unset && !update)
        return value;
    int key = 0;
    const bool write = update || !exists;
    if (update) {
        vkSqlParametreliAc(vkSorgu,
                           QStringLiteral("Select ID from tblParametreler Where GrupAdi=:GrupAdi "
                                          "And Adi=:Adi And KullaniciID=:KullaniciID Order By ID"),
                           {group, name, vkAktifKullaniciID});
        key = vkSorgu->isEmpty() ? 0 : vkSorgu->value(0).toInt();
    }
    if (write)
        vkKayitYaz(tablo, QStringLiteral("ID"), key,
                   {QStringLiteral("KullaniciID"), QStringLiteral("GrupAdi"), QStringLiteral("Adi"),
                    QStringLiteral("Degeri"), QStringLiteral("Items"), QStringLiteral("InputType")},
                   {vkAktifKullaniciID, group, name, vkParametreMetni(defaultValue), items,
                    vkSaklananGirisTuru(inputKind)});
    return defaultValue;
}
