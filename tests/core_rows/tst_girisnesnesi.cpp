// Input rows built at run time: captions, the nine kinds and the values they show, secrets,
// telephone masks, the item definitions (lists, stored values, hints, lookups and
// queries on both engines), required names and the clear key of the date and time pickers.

#include "CoreDataFixture.h"
#include "DateTimeEdit.h"
#include "DbError.h"
#include "Dispatcher.h"
#include "MaskedEdit.h"
#include "NumberEdit.h"
#include "PgTestServer.h"
#include "TestHome.h"
#include "TestServices.h"
#include "vkCombobox.h"
#include "vkGirisNesnesi.h"
#include "vkGrid.h"
#include "vkKlasorKutusu.h"
#include "vkKontrol.h"
#include "vkSaatSecici.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The clock for tarihSaat; a "NOW" value must show exactly this time.
const QDateTime Simdi(QDate(2026, 3, 10), QTime(9, 15, 30));

// A window with a scroll box, as the settings editor hosts its rows.
struct Kutu : QWidget
{
    QScrollArea *box = new QScrollArea(this);
    QLineEdit *sonraki = nullptr;

    Kutu()
    {
        resize(680, 400);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(box);
    }

    // Builds one row on tblParametreler through vkGirisNesnesiOlustur. The input is named "PRM"
    // plus id, which giris looks up, so rows in one test need distinct ids.
    QFrame *satir(const QString &name, int kind, const QVariant &value,
                  const QString &items = QString(), int id = 1)
    {
        return vkGirisNesnesiOlustur(QStringLiteral("tblParametreler"), name, kind, box, 0, 1,
                                     value, items, QStringLiteral("PRM%1").arg(id));
    }
    // Finds the input by its object name. findChild returns null when no child of that name has
    // type W.
    template <class W> W *giris(int id = 1) const
    {
        return findChild<W *>(QStringLiteral("PRM%1").arg(id));
    }
};

// Collects the shown texts in order; stored values are read separately through Values.
QStringList metinler(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

class TestGirisNesnesi : public QObject
{
    Q_OBJECT

private slots:
    // Stops the shared PostgreSQL test server once, after the last test.
    void cleanupTestCase() { PgTestServer::instance().stop(); }

    void baslik_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // With one to three dot-separated parts the caption is the last part; four parts keep the
        // last two, so "A.B.C.D" shows "C.D". A trailing "*" stays in the caption.
        QTest::newRow("no dot") << "Ünvanı"
                                << "Ünvanı";
        QTest::newRow("two parts") << "Firma.Ünvanı"
                                   << "Ünvanı";
        QTest::newRow("three parts") << "A.B.Ünvanı"
                                     << "Ünvanı";
        QTest::newRow("four parts") << "A.B.C.D"
                                    << "C.D";
        QTest::newRow("required") << "Genel.Ünvanı*"
                                  << "Ünvanı*";
    }
    void baslik()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        Kutu k;
        QFrame *row = k.satir(name, 1, QStringLiteral("x"));
        QVERIFY(row);
        // Every row is 30 pixels high, whatever its caption.
        QCOMPARE(row->height(), 30);
        QCOMPARE(row->findChild<QLabel *>()->text(), caption);
        // The name itself stays the help keyword.
        QCOMPARE(vkYardimAnahtari(k.giris<QLineEdit>()), name);
        // vkGirisSatiri leads from the input back to the frame that holds it.
        QCOMPARE(vkGirisSatiri(k.giris<QLineEdit>()), row);
    }

    void bosAdSatirYapmaz()
    {
        Kutu k;
        // An empty name builds nothing: the call returns null, and no "pnlPRM1" frame is left
        // behind.
        QVERIFY(!k.satir(QString(), 1, QStringLiteral("x")));
        QVERIFY(!k.findChild<QFrame *>(QStringLiteral("pnlPRM1")));
    }

    void satirlarAltAltaDizilir()
    {
        Kutu k;
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        QFrame *first = k.satir(QStringLiteral("Bir"), 1, QString(), QString(), 1);
        QFrame *second = k.satir(QStringLiteral("İki"), 1, QString(), QString(), 2);
        // QTRY_VERIFY lets the event loop run, since the layout places new rows only after the
        // window processes its pending events.
        QTRY_VERIFY(second->y() >= first->y() + first->height());
        // The caption takes a quarter of the row.
        QTRY_VERIFY(qAbs(first->findChild<QLabel *>()->width() - first->width() / 4) < 10);
    }

    void gizliMetin_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("secret");
        // Names containing "Şifre", "parola" or "sifre" give a password field; "Kullanıcı Adı"
        // does not.
        QTest::newRow("Kullanıcı Şifre") << "Kullanıcı Şifre" << true;
        QTest::newRow("Kullanıcı Adı") << "Kullanıcı Adı" << false;
        QTest::newRow("parola") << "Sunucu parolası" << true;
        QTest::newRow("sifre") << "Sms sifre" << true;
    }
    void gizliMetin()
    {
        QFETCH(QString, name);
        QFETCH(bool, secret);
        Kutu k;
        k.satir(name, 1, QStringLiteral("gizli123"));
        auto *edit = k.giris<QLineEdit>();
        QCOMPARE(edit->text(), QStringLiteral("gizli123"));
        QCOMPARE(edit->echoMode() == QLineEdit::Password, secret);
        // A secret's value is never its hint.
        QCOMPARE(edit->toolTip(), secret ? QString() : QStringLiteral("gizli123"));
        // vkGizliGirisMi gives the same answer from the name alone, with no widget.
        QCOMPARE(vkGizliGirisMi(name), secret);
    }

    void maske_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mask");
        // Names with "Telefon", "Tel" or "Faks" get vkTelefonMaskesi. The lower-case "sabit
        // telefon" gets no mask, so these rows show the match is case sensitive. Kind 3 is a
        // MaskedEdit either way.
        QTest::newRow("Sabit Telefon") << "Sabit Telefon" << vkTelefonMaskesi;
        QTest::newRow("Tel1") << "Tel1" << vkTelefonMaskesi;
        QTest::newRow("Faks") << "İş Faks" << vkTelefonMaskesi;
        QTest::newRow("lower case") << "sabit telefon" << QString();
        QTest::newRow("Posta Kodu") << "Posta Kodu" << QString();
    }
    void maske()
    {
        QFETCH(QString, name);
        QFETCH(QString, mask);
        Kutu k;
        k.satir(name, 3, QStringLiteral("5321234567"));
        auto *edit = k.giris<MaskedEdit>();
        QCOMPARE(edit->editMask(), mask);
        // digits() returns the bare number whether or not a mask is set.
        QCOMPARE(edit->digits(), QStringLiteral("5321234567"));
    }

    void sayi_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("number");
        // Values are read with decimal comma and dot grouping. Text that is no number, and empty
        // text, give 0 rather than the -1 fallback passed to valueOr, so the edit always holds a
        // number.
        QTest::newRow("decimal") << "1,12345" << 1.12345;
        QTest::newRow("grouped") << "1.234,5" << 1234.5;
        QTest::newRow("not a number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }
    void sayi()
    {
        QFETCH(QString, value);
        Kutu k;
        k.satir(QStringLiteral("Oran"), 5, value);
        auto *edit = k.giris<NumberEdit>();
        QTEST(edit->valueOr(-1), "number");
        QVERIFY(!edit->isCalculatorEnabled());
        // The calculator is off, and up to five decimals are shown, enough for "1,12345".
        QCOMPARE(edit->displayFormat(), QStringLiteral("0.#####"));
    }

    void liste_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("chosen");
        const QStringList sms{"NetGSM", "DakikSMS", "İletiMerkezi"};
        // Kind 7 chooses by shown text and ignores case, so the third text in lower case still
        // picks index 2; a name not in the list chooses nothing.
        QTest::newRow("by text") << 7 << "NetGSM,DakikSMS,İletiMerkezi"
                                 << "DakikSMS" << sms << QStringList() << 1;
        QTest::newRow("by text, case") << 7 << "NetGSM,DakikSMS,İletiMerkezi"
                                       << "iletimerkezi" << sms << QStringList() << 2;
        QTest::newRow("no match") << 7 << "NetGSM,DakikSMS,İletiMerkezi"
                                  << "Yok" << sms << QStringList() << -1;
        // "^" makes each item a value-text pair split at "-". Kind 14 chooses only by stored
        // value, so the shown text "İki" finds nothing, while kind 7 with the same pairs chooses
        // by text.
        QTest::newRow("pairs by value")
            << 14 << "^1-Bir,2-İki"
            << "2" << QStringList{"Bir", "İki"} << QStringList{"1", "2"} << 1;
        QTest::newRow("pairs, text is no value")
            << 14 << "^1-Bir,2-İki"
            << "İki" << QStringList{"Bir", "İki"} << QStringList{"1", "2"} << -1;
        QTest::newRow("pairs by text")
            << 7 << "^1-Bir,2-İki"
            << "Bir" << QStringList{"Bir", "İki"} << QStringList{"1", "2"} << 0;
        // A pair without "-" shows the whole pair and stores an empty value.
        QTest::newRow("pair without dash")
            << 14 << "^Yok,1-Bir"
            << "Yok" << QStringList{"Yok", "Bir"} << QStringList{"", "1"} << -1;
        // An empty value matches the first pair's empty stored value, whereas the row above shows
        // its text is not matched under kind 14.
        QTest::newRow("pair without dash, empty value")
            << 14 << "^Yok,1-Bir"
            << "" << QStringList{"Yok", "Bir"} << QStringList{"", "1"} << 0;
        // A leading "#" makes the definition a hint with no entries, so the value "x" matches
        // nothing.
        QTest::newRow("hint") << 7 << "#Bir seçim"
                              << "x" << QStringList() << QStringList() << -1;
        QTest::newRow("empty") << 7 << ""
                               << "x" << QStringList() << QStringList() << -1;
    }
    void liste()
    {
        QFETCH(int, kind);
        QFETCH(QString, items);
        QFETCH(QString, value);
        Kutu k;
        k.satir(QStringLiteral("Sms Firması"), kind, value, items);
        auto *combo = k.giris<TvkCombobox>();
        QVERIFY(!combo->isEditable());
        QTEST(metinler(combo), "texts");
        QTEST(combo->Values, "values");
        QTEST(combo->currentIndex(), "chosen");
        // With no match the box shows no text at all rather than its first entry.
        if (combo->currentIndex() < 0)
            QCOMPARE(combo->currentText(), QString());
        // ItemStr keeps the definition exactly as given, with its "^" or "#".
        QCOMPARE(combo->ItemStr, items);
        QCOMPARE(vkGirisTuru(combo), kind);
        if (items.startsWith(QLatin1Char('#')))
            QCOMPARE(combo->toolTip(), items.mid(1));
    }

    void ipucuDegerinYerineGecer()
    {
        Kutu k;
        // On a text row a "#" definition becomes the hint in place of the value; the check box
        // below drops it.
        k.satir(QStringLiteral("Not"), 1, QStringLiteral("değer"), QStringLiteral("#Açıklama"));
        QCOMPARE(k.giris<QLineEdit>()->toolTip(), QStringLiteral("Açıklama"));
        // A check box takes no hint of the definition.
        k.satir(QStringLiteral("Onay"), 12, QStringLiteral("E"), QStringLiteral("#Açıklama"), 2);
        QCOMPARE(k.giris<QCheckBox>(2)->toolTip(), QString());
    }

    void coklu_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<bool>>("checked");
        // A pair is ticked when its stored value occurs anywhere in the row's value, so "11" ticks
        // both "1" and "11", while "2" ticks only İki. Without "^" the texts are searched, case
        // sensitively, so "a" ticks nothing.
        QTest::newRow("substring") << "^1-Bir,11-Onbir,2-İki"
                                   << "11" << QList<bool>{true, true, false};
        QTest::newRow("joined values") << "^1-Bir,11-Onbir,2-İki"
                                       << "2" << QList<bool>{false, false, true};
        QTest::newRow("texts") << "A,B,C"
                               << "A,C" << QList<bool>{true, false, true};
        QTest::newRow("case as is") << "A,B,C"
                                    << "a" << QList<bool>{false, false, false};
        QTest::newRow("empty") << "A,B,C"
                               << "" << QList<bool>{false, false, false};
        // An empty value occurs in no text.
        QTest::newRow("empty value") << "^Yok,1-Bir,2-İki"
                                     << "12" << QList<bool>{false, true, true};
        // The empty stored value of "Yok" is never ticked, even though an empty text occurs in
        // every string; "12" ticks only Bir and İki.
        QTest::newRow("empty value, empty text") << "^Yok,1-Bir"
                                                 << "" << QList<bool>{false, false};
    }
    void coklu()
    {
        QFETCH(QString, items);
        QFETCH(QString, value);
        QFETCH(QList<bool>, checked);
        Kutu k;
        k.satir(QStringLiteral("Günler"), 15, value, items);
        auto *checks = k.giris<TvkCheckCombobox>();
        QCOMPARE(checks->count(), checked.size());
        for (int i = 0; i < checked.size(); ++i)
            QCOMPARE(checks->isChecked(i), checked.at(i));
        // Values is filled only for "^" definitions.
        QCOMPARE(checks->Values.isEmpty(), !items.startsWith(QLatin1Char('^')));
        // The ticks show the value; the box's text starts empty.
        QCOMPARE(checks->shownText(), QString());
    }

    void onayKutusu_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("caption");
        // Only an upper-case "E" ticks the box, and the caption follows the state: "Evet" or
        // "Hayır".
        QTest::newRow("E") << "E" << true << "Evet";
        QTest::newRow("e") << "e" << false << "Hayır";
        QTest::newRow("H") << "H" << false << "Hayır";
        QTest::newRow("empty") << "" << false << "Hayır";
    }
    void onayKutusu()
    {
        QFETCH(QString, value);
        Kutu k;
        k.satir(QStringLiteral("Her Program Kapanışında Yedek Al"), 12, value);
        auto *box = k.giris<QCheckBox>();
        QTEST(box->isChecked(), "checked");
        QTEST(box->text(), "caption");
    }

    void tarihSaat_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QDateTime>("shown"); // invalid: both pickers empty
        // "NOW" is read in any case and shows the clock's time.
        QTest::newRow("NOW") << "NOW" << Simdi;
        QTest::newRow("now") << "now" << Simdi;
        QTest::newRow("stored") << "12.03.2026 14:05:07"
                                << QDateTime(QDate(2026, 3, 12), QTime(14, 5, 7));
        QTest::newRow("empty") << "" << QDateTime();
        QTest::newRow("not a date") << "yarın" << QDateTime();
    }
    void tarihSaat()
    {
        QFETCH(QString, value);
        QFETCH(QDateTime, shown);
        ScopedTestServices ts;
        // The clock is set before the row is built, since the "NOW" rows expect this exact time.
        ts->clock = Simdi;
        Kutu k;
        k.satir(QStringLiteral("Son Yedek"), 10, value);
        auto *time = k.giris<TvkSaatSecici>();
        QVERIFY(time);
        // vkGirisTarihSecicisi finds the date picker that belongs to the time picker; the two make
        // up one kind 10 row.
        DateEdit *date = vkGirisTarihSecicisi(time);
        QVERIFY(date);
        // Only the time picker carries the name.
        QCOMPARE(vkYardimAnahtari(time), QStringLiteral("Son Yedek"));
        QVERIFY(vkYardimAnahtari(date).isEmpty());
        // Both pickers are empty together or filled together.
        QCOMPARE(date->isNull(), !shown.isValid());
        QCOMPARE(time->isNull(), !shown.isValid());
        if (shown.isValid()) {
            QCOMPARE(date->date(), shown.date());
            QCOMPARE(time->saat(), shown.time());
            // The hint is the stored text as given, so a "NOW" row shows "NOW" rather than the
            // time.
            QCOMPARE(time->toolTip(), value);
        } else {
            QCOMPARE(time->text().trimmed(), QString());
            QCOMPARE(date->text().trimmed(), QString());
            // A stored text is the hint even when it is no date.
            QCOMPARE(time->toolTip(),
                     value.isEmpty()
                         ? QStringLiteral("Tarihi silmek için \"Ctrl+Z\" tuşlarına basınız.")
                         : value);
        }
    }

    void ctrlZTemizlerVeIlerler_data()
    {
        QTest::addColumn<bool>("inTime");
        QTest::newRow("date picker") << false;
        QTest::newRow("time picker") << true;
    }
    void ctrlZTemizlerVeIlerler()
    {
        QFETCH(bool, inTime);
        Kutu k;
        k.satir(QStringLiteral("Son Yedek"), 10, QStringLiteral("12.03.2026 14:05:07"));
        k.satir(QStringLiteral("Sonraki"), 1, QString(), QString(), 2);
        k.show();
        k.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&k));
        auto *time = k.giris<TvkSaatSecici>();
        DateEdit *date = vkGirisTarihSecicisi(time);
        QWidget *picker = inTime ? static_cast<QWidget *>(time) : date;
        int edits = 0;
        // Edits are counted across both pickers, so the check below proves that exactly one edit
        // was sent in all.
        connect(time, &TvkSaatSecici::edited, this, [&] { ++edits; });
        connect(date, &DateTimeEdit::edited, this, [&] { ++edits; });
        picker->setFocus();
        // Focus may land on a child inside the picker, hence the isAncestorOf check.
        QTRY_VERIFY(picker->hasFocus() || picker->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(inTime ? time->isNull() : date->isNull(), true);
        QCOMPARE(inTime ? date->isNull() : time->isNull(), false); // only the one pressed
        QCOMPARE(edits, 1);
        // After clearing, focus moves on: from the date picker to its time picker, and from the
        // time picker to the next row's input, id 2.
        QWidget *next = inTime ? static_cast<QWidget *>(k.giris<QLineEdit>(2)) : time;
        QTRY_VERIFY(next->hasFocus() || next->isAncestorOf(QApplication::focusWidget()));
        // Other keys pass.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A is no edit, so the count stays at 1.
        QCOMPARE(edits, 1);
    }

    void zorunlu()
    {
        Kutu k;
        // A trailing "*" marks the row required: Tag 1, bold text and the information background.
        // A plain row keeps Tag 0 and a normal 10-point font.
        k.satir(QStringLiteral("Ünvanı*"), 1, QString());
        k.satir(QStringLiteral("Adres"), 1, QString(), QString(), 2);
        auto *required = k.giris<QLineEdit>(1);
        auto *plain = k.giris<QLineEdit>(2);
        QCOMPARE(required->property("Tag").toInt(), 1);
        QVERIFY(required->font().bold());
        QCOMPARE(vkNesneRengi(required), vkRenkBilgiZemini());
        QCOMPARE(plain->property("Tag").toInt(), 0);
        QVERIFY(!plain->font().bold());
        QCOMPARE(plain->font().pointSize(), 10);
    }

    void klasor()
    {
        ScopedTestServices ts;
        Kutu k;
        k.satir(QStringLiteral("Yedekleme Klasörü"), 16, QStringLiteral("/tmp/eski"));
        auto *folder = k.giris<TvkKlasorKutusu>();
        QCOMPARE(folder->klasor(), QStringLiteral("/tmp/eski"));
        int edits = 0;
        connect(folder, &TvkKlasorKutusu::edited, this, [&] { ++edits; });
        // Only one folder name is queued, and it answers the first trigger.
        ts->fileNames.enqueue(QStringLiteral("/tmp/yeni"));
        folder->secmeEylemi()->trigger();
        QCOMPARE(folder->klasor(), QStringLiteral("/tmp/yeni"));
        QCOMPARE(edits, 1);
        // A cancelled chooser changes nothing.
        folder->secmeEylemi()->trigger();
        QCOMPARE(folder->klasor(), QStringLiteral("/tmp/yeni"));
        QCOMPARE(edits, 1);
    }

    void sorgular_data() { addKindRows(); }
    void sorgular()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        // Four rows with "Ali" twice, so distinct and plain queries give different counts. Meslek
        // is the name plus "ci".
        for (const QString &adi : {QStringLiteral("Zeki"), QStringLiteral("Ali"),
                                   QStringLiteral("Ali"), QStringLiteral("Şule")})
            vkAnaBaglanti->execute(
                QStringLiteral("INSERT INTO tblCari(Adi, Soyadi, Meslek) Values(:A, 'x', :M)"),
                {adi, adi + QStringLiteral("ci")});
        Kutu k;
        // "*table,column" lists the column's distinct values: three from four rows.
        k.satir(QStringLiteral("Lookup"), 7, QStringLiteral("Ali"), QStringLiteral("*tblCari,Adi"),
                1);
        auto *lookup = k.giris<TvkCombobox>(1);
        QCOMPARE(lookup->count(), 3); // distinct values
        QCOMPARE(lookup->currentText(), QStringLiteral("Ali"));

        // "||" runs a two-column query. The first column is the stored value and the second the
        // shown text, duplicates are kept, and the value "Zekici" chooses index 0 by stored value.
        k.satir(QStringLiteral("İki"), 14, QStringLiteral("Zekici"),
                QStringLiteral("||select Meslek, Adi from tblCari order by ID"), 2);
        auto *two = k.giris<TvkCombobox>(2);
        QCOMPARE(metinler(two), (QStringList{"Zeki", "Ali", "Ali", "Şule"}));
        QCOMPARE(two->Values, (QStringList{"Zekici", "Alici", "Alici", "Şuleci"}));
        QCOMPARE(two->currentIndex(), 0);

        // "|||" adds a third column, which goes to Values2. The value "Şuleci" is matched as a
        // stored value, so the box shows "Şule".
        k.satir(QStringLiteral("Üç"), 14, QStringLiteral("Şuleci"),
                QStringLiteral("|||select Meslek, Adi, Soyadi from tblCari order by ID"), 3);
        auto *three = k.giris<TvkCombobox>(3);
        QCOMPARE(three->Values2, (QStringList{"x", "x", "x", "x"}));
        QCOMPARE(three->currentText(), QStringLiteral("Şule"));
        QCOMPARE(three->GetValue(), QStringLiteral("Şuleci"));

        // A single "|" takes one column as the shown texts and stores no values.
        k.satir(QStringLiteral("Tek"), 7, QString(),
                QStringLiteral("|select Meslek from tblCari order by ID"), 4);
        auto *one = k.giris<TvkCombobox>(4);
        QCOMPARE(metinler(one), (QStringList{"Zekici", "Alici", "Alici", "Şuleci"}));
        QVERIFY(one->Values.isEmpty());
    }

    void bozukSorguHataVerir_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("items");
        QTest::addColumn<bool>("database");
        for (const auto &[tag, k] :
             {std::pair{"sqlite", int(dbSQLite)}, std::pair{"postgresql", int(dbPostgreSQL)}}) {
            // Only the missing table reaches the database and must throw DbError. The other three
            // must be refused with EHata.
            QTest::addRow("%s missing table", tag) << k << "|select x from yok" << true;
            QTest::addRow("%s missing column", tag) << k << "*tblCari,Yok" << false;
            QTest::addRow("%s not a select", tag) << k << "|delete from tblCari" << false;
            QTest::addRow("%s two statements", tag)
                << k << "|select Adi from tblCari; delete from tblCari" << false;
        }
    }
    void bozukSorguHataVerir()
    {
        QFETCH(int, kind);
        QFETCH(QString, items);
        QFETCH(bool, database);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        vkAnaBaglanti->execute(QStringLiteral("INSERT INTO tblCari(Adi) Values('Ali')"));
        Kutu k;
        bool thrown = false;
        try {
            // If nothing is thrown, thrown stays false and the test fails. DbError is caught
            // before EHata.
            k.satir(QStringLiteral("Liste"), 7, QString(), items);
        } catch (const DbError &) {
            thrown = database;
        } catch (const EHata &) {
            thrown = !database;
        }
        QVERIFY(thrown);
        // Nothing is built and nothing is changed.
        QVERIFY(!k.findChild<QFrame *>(QStringLiteral("pnlPRM1")));
        // The row count is still 1, so neither delete statement ran.
        QCOMPARE(vkAnaBaglanti->scalar(QStringLiteral("Select COUNT(*) From tblCari")).toInt(), 1);
    }
};

SENET_TEST_MAIN(TestGirisNesnesi)
#include "tst_girisnesnesi.moc"
