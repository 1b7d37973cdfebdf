#pragma once
// A fresh database of either kind with the program's shared references (image lists, style
// sheet), windows shown as their openers show them, and rows written and read back.

#include "CoreDataFixture.h"
#include "DMu.h"
#include "Dataset.h"
#include "TestServices.h"
#include "TvkPencere.h"
#include "vkBaglanti.h"
#include "vkDurum.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

// One test's world: the answer script, the data module's pictures and a new database.
struct EditOrtami
{
    ScopedTestServices ts;
    std::unique_ptr<TDm> dm = std::make_unique<TDm>();
    CoreData data; // after the data module: the test's connections are the published ones

    EditOrtami()
    {
        vkImg32 = dm->img32;
        ts->clock = QDateTime(QDate(2026, 3, 10), QTime(9, 15, 30));
    }
    ~EditOrtami()
    {
        // A main window made by a test publishes the data module's pictures and balloon too.
        vkImg24 = vkImg32 = vkImg48 = vkImg64 = vkImg128 = nullptr;
        vkBalonIpucu = nullptr;
    }
    EditOrtami(const EditOrtami &) = delete;
    EditOrtami &operator=(const EditOrtami &) = delete;
};

// Shows a window for the record as vkFormAc does (the tag first), not modally, so that the
// test can drive it.
template <class W> std::unique_ptr<W> pencereAc(int id)
{
    auto w = std::make_unique<W>();
    w->setProperty("Tag", id);
    return w;
}

template <class W> bool goster(W &w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// Replaces the text as typed: everything selected, then the keys.
inline void yaz(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(edit, ch.toLatin1());
        } else {
            // Turkish letters have no key code of their own: their text is the key.
            QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

inline int satirEkle(const QString &table, const QStringList &names, const QVariantList &values)
{
    QStringList markers;
    for (const QString &n : names)
        markers << QLatin1Char(':') + n;
    Dataset ds(vkAnaBaglanti);
    ds.setSql(QStringLiteral("INSERT INTO %1(%2) Values(%3)")
                  .arg(table, names.join(QLatin1Char(',')), markers.join(QLatin1Char(','))) +
              vkAnaBaglanti->dialect().returning(QStringLiteral("ID")));
    for (int k = 0; k < values.size(); ++k)
        ds.setParameter(k, values.at(k));
    ds.open();
    return ds.value(0).toInt();
}

inline QVariant deger(const QString &table, const QString &column, int id)
{
    Dataset ds(vkAnaBaglanti);
    ds.setSql(QStringLiteral("Select %1 From %2 Where ID=:ID").arg(column, table));
    ds.setParameter(0, id);
    ds.open();
    return ds.isEmpty() ? QVariant() : ds.value(0);
}

inline int satirSayisi(const QString &table, const QString &condition = QString())
{
    return vkAnaBaglanti
        ->scalar(QStringLiteral("Select COUNT(*) From ") + table +
                 (condition.isEmpty() ? QString() : QStringLiteral(" Where ") + condition))
        .toInt();
}

inline int cariEkle(const QString &adi, const QString &soyadi, const QDateTime &kayitTarihi = {},
                    const QString &meslek = QString())
{
    return satirEkle(QStringLiteral("tblCari"),
                     {QStringLiteral("Adi"), QStringLiteral("Soyadi"),
                      QStringLiteral("KayitTarihi"), QStringLiteral("Meslek")},
                     {adi, soyadi, kayitTarihi.isValid() ? QVariant(kayitTarihi) : QVariant(),
                      meslek.isNull() ? QVariant() : QVariant(meslek)});
}

// A movement of the customer; odendi Null for a down-payment row.
inline int odemeEkle(int cariId, const QString &tur, const QString &tip, double borc, double alacak,
                     const QVariant &odendi, const QDateTime &islem, const QDateTime &vade)
{
    return satirEkle(QStringLiteral("tblOdeme"),
                     {QStringLiteral("CariID"), QStringLiteral("IslemTuru"),
                      QStringLiteral("IslemTipi"), QStringLiteral("Borc"), QStringLiteral("Alacak"),
                      QStringLiteral("Odendi"), QStringLiteral("IslemTarihi"),
                      QStringLiteral("VadeTarihi"), QStringLiteral("KayitTarihi"),
                      QStringLiteral("EvrakNo"), QStringLiteral("Aciklama1")},
                     {cariId, tur, tip, borc, alacak, odendi, islem, vade, islem,
                      QStringLiteral("41"), QStringLiteral("1/3 Taksit")});
}
