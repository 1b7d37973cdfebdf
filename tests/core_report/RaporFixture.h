#pragma once
// In-memory datasets shaped like the ones the screens hand to reports, and PDF text reading.

#include "Dataset.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QtTest>

namespace rapor_fixture {

struct Alan
{
    const char *ad;
    FieldType tur;
};

// An open in-memory dataset named like a screen's component, its cursor on the first row.
inline Dataset *dataset(QObject *owner, const QString &bilesenAdi,
                        std::initializer_list<Alan> alanlar,
                        const QList<QVariantList> &satirlar = {})
{
    auto *ds = new Dataset(nullptr, owner);
    ds->setObjectName(bilesenAdi);
    for (const Alan &a : alanlar)
        ds->addField(QString::fromUtf8(a.ad), a.tur);
    ds->open();
    for (const QVariantList &satir : satirlar)
        ds->appendRow(satir);
    ds->first();
    return ds;
}

// The settings dataset "CdsParametreler" with a company filled in.
inline Dataset *parametreler(QObject *owner)
{
    return dataset(
        owner, QStringLiteral("CdsParametreler"),
        {{"Genel_RaporUstBilgi1", FieldType::Text},
         {"Genel_RaporAltBilgi1", FieldType::Text},
         {"Genel_RaporAltBilgi2", FieldType::Text},
         {"FirmaBilgileri_Unvani", FieldType::Text},
         {"FirmaBilgileri_YetkiliAdi", FieldType::Text},
         {"FirmaBilgileri_YetkiliSoyadi", FieldType::Text},
         {"FirmaBilgileri_Adres", FieldType::Text},
         {"FirmaBilgileri_AdresIli", FieldType::Text},
         {"FirmaBilgileri_AdresIlcesi", FieldType::Text},
         {"FirmaBilgileri_SabitTelefon", FieldType::Text},
         {"FirmaBilgileri_CepTelefonu1", FieldType::Text},
         {"FirmaBilgileri_CepTelefonu2", FieldType::Text},
         {"FirmaBilgileri_TcNo/VergiNo", FieldType::Text},
         {"FirmaBilgileri_VergiDairesi", FieldType::Text}},
        {{QStringLiteral("Taksitli satışlarımız için teşekkür ederiz"),
          QStringLiteral("Ödemelerinizi vadesinde yapınız."),
          QStringLiteral("Banka: Ziraat Bankası TR00 0001 0000 0000 0000 0000 00"),
          QStringLiteral("Yıldız Mobilya Ltd. Şti."), QStringLiteral("Hasan"),
          QStringLiteral("Yıldız"), QStringLiteral("Atatürk Cad. No: 12"), QStringLiteral("Konya"),
          QStringLiteral("Selçuklu"), QStringLiteral("3322345678"), QStringLiteral("5321112233"),
          QString(), QStringLiteral("1234567890"), QStringLiteral("Selçuk")}});
}

// A customer dataset shaped like the customer screens' ("qryCari", "qrListe").
inline Dataset *cariVerisi(QObject *owner, const QString &bilesenAdi,
                           const QList<QVariantList> &satirlar)
{
    return dataset(owner, bilesenAdi,
                   {{"ID", FieldType::Integer},
                    {"Adi", FieldType::Text},
                    {"Soyadi", FieldType::Text},
                    {"Meslek", FieldType::Text},
                    {"TcNo", FieldType::Text},
                    {"CepTelefonu1", FieldType::Text},
                    {"CepTelefonu2", FieldType::Text},
                    {"SabitTelefon", FieldType::Text},
                    {"EMail", FieldType::Text},
                    {"Adres", FieldType::Text},
                    {"KefilAdiSoyadi", FieldType::Text},
                    {"KefilTcVd", FieldType::Text},
                    {"DovizBirimi", FieldType::Text}},
                   satirlar);
}

// The detailed customer list's "qrListeDetayi", empty: the list's scroll handler fills it.
inline Dataset *listeDetayiVerisi(QObject *owner)
{
    return dataset(owner, QStringLiteral("qrListeDetayi"),
                   {{"Odendi", FieldType::Text},
                    {"IslemTarihi", FieldType::DateTime},
                    {"Tutar", FieldType::Float},
                    {"Aciklama1", FieldType::Text},
                    {"Aciklama2", FieldType::Text}});
}

inline QString pdfMetni(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    // Compatibility form: a font's ligatures ("ﬁ") come back as their letters.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

inline bool pdftotextVar()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Same text with runs of blanks made one (pdftotext -layout spaces columns out).
inline QString sade(const QString &text)
{
    return text.simplified();
}

// Midnight of a day.
inline QDateTime gun(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// The page count pdfinfo reads from a PDF; -1 when it cannot.
inline int sayfaSayisi(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace rapor_fixture
