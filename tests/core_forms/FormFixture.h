/*
 * Builds two test windows and database helpers. Each window's edits are created in field order by
 * add, which appends each one to a vertical layout that it installs on its first call. The
 * constructor body then sets up the edits and binds each one to a column of tblCari or tblOdeme
 * through a TvkFormBaglama. Some of those columns are marked required and one is given a default.
 * The free functions read, count and insert rows of those tables through vkAnaBaglanti. All edit
 * fields are built before the constructor body runs, so the body can configure and bind them.
 */
#pragma once
// Small edit windows bound as the customer and note windows bind theirs, and typed reads of
// what a save wrote.

#include "Connection.h"
#include "Dataset.h"
#include "DateTimeEdit.h"
#include "MaskedEdit.h"
#include "NumberEdit.h"
#include "vkBaglanti.h"
#include "vkCombobox.h"
#include "vkForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

// A customer window on tblCari.
struct CariFormu : QWidget
{
    // Each field is built by add in declaration order, so this order is also the top-to-bottom
    // order of the edits in the layout.
    QLineEdit *adi = add<QLineEdit>("edAdi");
    QLineEdit *soyadi = add<QLineEdit>("edSoyadi");
    QLineEdit *tcNo = add<QLineEdit>("edTcNo");
    MaskedEdit *cep1 = add<MaskedEdit>("meCepTelefonu1");
    QComboBox *meslek = add<QComboBox>("cmbMeslek");
    QPlainTextEdit *adres = add<QPlainTextEdit>("memoAdres");
    TvkCombobox *doviz = add<TvkCombobox>("cmbDovizBirimi");
    // Assigned only in the constructor body, after every edit field above already exists.
    TvkFormBaglama *bag = nullptr;

    CariFormu()
    {
        cep1->setEditMask(QStringLiteral("(999) 999 99 99;0;_"));
        meslek->setEditable(true);
        doviz->setEditable(true);
        bag = new TvkFormBaglama(QStringLiteral("tblCari"), this);
        // Only Adi and Soyadi are marked required with zorunlu; the other five bindings carry no
        // such mark.
        bag->bagla(adi, QStringLiteral("Adi")).zorunlu();
        bag->bagla(soyadi, QStringLiteral("Soyadi")).zorunlu();
        bag->bagla(tcNo, QStringLiteral("TcNo"));
        bag->bagla(cep1, QStringLiteral("CepTelefonu1"));
        bag->bagla(meslek, QStringLiteral("Meslek"));
        bag->bagla(adres, QStringLiteral("Adres"));
        bag->bagla(doviz, QStringLiteral("DovizBirimi"));
    }

    // Creates a W parented to the window, names it and appends it to the window's layout. The
    // first call finds no layout and installs a QVBoxLayout on this window, which later calls
    // reuse. It is called from default member initializers, so it runs before the constructor
    // body.
    template <typename W> W *add(const char *name)
    {
        auto *w = new W(this);
        w->setObjectName(QString::fromLatin1(name));
        if (!layout())
            new QVBoxLayout(this);
        layout()->addWidget(w);
        return w;
    }
};

// A note and payment window on tblOdeme.
struct OdemeFormu : QWidget
{
    DateTimeEdit *islemTarihi = add<DateTimeEdit>("dtIslemTarihi");
    DateEdit *vadeTarihi = add<DateEdit>("dtVadeTarihi");
    QComboBox *islemTipi = add<QComboBox>("cmbIslemTipi");
    TvkCombobox *islemTuru = add<TvkCombobox>("cmbIslemTuru");
    // Both amounts use the same display format and are bound as required columns below.
    NumberEdit *borc = add<NumberEdit>("neBorc");
    NumberEdit *alacak = add<NumberEdit>("neAlacak");
    QLineEdit *evrakNo = add<QLineEdit>("edEvrakNo");
    QCheckBox *odendi = add<QCheckBox>("chkOdendi");
    TvkFormBaglama *bag = nullptr;

    OdemeFormu()
    {
        islemTarihi->setMinimumDate(QDate(2016, 11, 20));
        vadeTarihi->setMinimumDate(QDate(2016, 11, 20));
        islemTipi->addItems({QStringLiteral("Nakit"), QStringLiteral("Peşinat"),
                             QStringLiteral("Evrak"), QStringLiteral("Kredi Kartı"),
                             QStringLiteral("Havale / EFT"), QStringLiteral("Senet")});
        islemTuru->addItems({QStringLiteral("Borç"), QStringLiteral("Alacak"),
                             QStringLiteral("Ödeme"), QStringLiteral("Tahsilat")});
        borc->setDisplayFormat(QStringLiteral(",0.00"));
        alacak->setDisplayFormat(QStringLiteral(",0.00"));
        bag = new TvkFormBaglama(QStringLiteral("tblOdeme"), this);
        bag->bagla(islemTarihi, QStringLiteral("IslemTarihi"));
        bag->bagla(vadeTarihi, QStringLiteral("VadeTarihi"));
        bag->bagla(islemTipi, QStringLiteral("IslemTipi"));
        bag->bagla(islemTuru, QStringLiteral("IslemTuru"));
        // Borc and Alacak are both required, while Odendi's binding gets the default H through
        // varsayilan.
        bag->bagla(borc, QStringLiteral("Borc")).zorunlu();
        bag->bagla(alacak, QStringLiteral("Alacak")).zorunlu();
        bag->bagla(evrakNo, QStringLiteral("EvrakNo"));
        bag->bagla(odendi, QStringLiteral("Odendi")).varsayilan(QStringLiteral("H"));
    }

    template <typename W> W *add(const char *name)
    {
        auto *w = new W(this);
        w->setObjectName(QString::fromLatin1(name));
        if (!layout())
            new QVBoxLayout(this);
        layout()->addWidget(w);
        return w;
    }
};

// A column of a row as the schema types it.
inline QVariant storedValue(const QString &table, const QString &column, int id)
{
    // Table and column are spliced into the SQL text, while the ID goes in as the first parameter.
    // With no matching row the result is a null QVariant rather than an error. For example,
    // storedValue with tblCari, Adi and 5 runs Select Adi From tblCari Where ID=:ID with ID bound
    // to 5.
    Dataset ds(vkAnaBaglanti);
    ds.setSql(QStringLiteral("Select %1 From %2 Where ID=:ID").arg(column, table));
    ds.setParameter(0, id);
    ds.open();
    return ds.isEmpty() ? QVariant() : ds.value(0);
}

inline int rowCount(const QString &table)
{
    // The table name is spliced into the query, and scalar's result is converted with toInt to
    // give the count as a plain number.
    return vkAnaBaglanti->scalar(QStringLiteral("Select COUNT(*) From %1").arg(table)).toInt();
}

// A row of Nulls but for the given columns; returns its ID.
inline int insertRow(const QString &table, const QStringList &names, const QVariantList &values)
{
    // Each column name becomes a marker of the same name. For example, names Adi and Soyadi give
    // INSERT INTO tblCari(Adi,Soyadi) Values(:Adi,:Soyadi) RETURNING ID.
    QStringList markers;
    for (const QString &n : names)
        markers << QLatin1Char(':') + n;
    Dataset ds(vkAnaBaglanti);
    ds.setSql(QStringLiteral("INSERT INTO %1(%2) Values(%3) RETURNING ID")
                  .arg(table, names.join(QLatin1Char(',')), markers.join(QLatin1Char(','))));
    // Values bind by position, so values must list its entries in the same order as names.
    for (int k = 0; k < values.size(); ++k)
        ds.setParameter(k, values.at(k));
    ds.open();
    // Opening the dataset runs the insert, and RETURNING gives it one result row whose first
    // column is the new ID.
    return ds.value(0).toInt();
}
