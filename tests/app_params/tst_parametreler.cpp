// "Parametreler" driven by keys and clicks: the tabs and rows of a fresh database, what each
// kind of row stores, secrets, "Parametre Sil", "Varsayılanı Yükle", Enter, a refused
// "Uygula" that changes nothing, item definitions that survive "Uygula", the date-time
// row, the report dataset that takes the new values at once, the main window's tile, an
// opening read that fails and a full disk.

#include "AnaFormU.h"
#include "DateTimeEdit.h"
#include "EditFixture.h"
#include "FileSizeLimit.h"
#include "MaskedEdit.h"
#include "ParametrelerU.h"
#include "PgTestServer.h"
#include "TestHome.h"
#include "TileMenu.h"
#include "vkCombobox.h"
#include "vkDeger.h"
#include "vkGirisNesnesi.h"
#include "vkMessages.h"
#include "vkParametre.h"
#include "vkParametreler.h"
#include "vkSaatSecici.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Caption of the first tab, and also the group name under which the company rows are stored, so it
// serves both for checking tab text and for querying tblParametreler.
const QString FirmaBilgileri = QStringLiteral("Firma Bilgileri");

// A database as the login leaves it: the fixed settings declared, the dataset built.
struct Ortam : EditOrtami
{
    // Builds a fresh database of the given kind through newDatabase. Only when that returns 0 does
    // it load the settings into dm->CdsParametreler, as signing in would. The code is returned
    // unchanged so that ORTAM can tell a skip (1) from a failure.
    int hazir(TvkKeyDB kind, QString *why)
    {
        const int r = newDatabase(data, kind, why);
        // The dataset has to be filled after the database exists, because later checks read new
        // values from CdsParametreler and from the program-wide settings.
        if (r == 0)
            vkParametreleriYukle(dm->CdsParametreler);
        return r;
    }
};

// Declares an Ortam in the calling test's own scope, so the database lives until that test
// returns. A return of 1 skips the test and shows the reason; any other non-zero value fails it.
// This has to be a macro, because QSKIP and QVERIFY2 return from the function they appear in. The
// do/while(false) wrapper makes the checks a single statement.
#define ORTAM(o, kind)                                                                             \
    Ortam o;                                                                                       \
    do {                                                                                           \
        QString why_;                                                                              \
        const int r_ = o.hazir(TvkKeyDB(kind), &why_);                                             \
        if (r_ == 1)                                                                               \
            QSKIP(qPrintable(why_));                                                               \
        QVERIFY2(r_ == 0, qPrintable(why_));                                                       \
    } while (false)

// Opens the settings window with pencereAc and argument 0, then hands it to the caller. The window
// lives as long as the returned pointer, which parametreSil relies on when it resets that pointer
// to open the window again.
std::unique_ptr<TParametreler> ac()
{
    auto w = pencereAc<TParametreler>(0);
    return w;
}

QWidget *giris(const TParametreler &w, const QString &name)
{
    // Finds an entry control by its help key, which the tests give as the row caption. It returns
    // null when no control has that key, as happens once a row has been deleted.
    for (QWidget *c : w.girisler()) {
        if (vkYardimAnahtari(c) == name)
            return c;
    }
    return nullptr;
}

template <class W> W *giris(const TParametreler &w, const QString &name)
{
    // qobject_cast gives null both when the row is missing and when its control is of another
    // class, so a single null check covers both cases.
    return qobject_cast<W *>(giris(w, name));
}

QVariant kayitli(const QString &group, const QString &name,
                 const QString &column = QStringLiteral("Degeri"))
{
    // Reads one column of a stored setting straight from the table, without going through the
    // window. The column name is pasted in with arg, since a column cannot be a bound parameter;
    // group and name are bound as :G and :A. Order By ID makes the lowest ID win if a name appears
    // twice. The tests expect a null value when no row matches.
    return vkAnaBaglanti->scalar(QStringLiteral("Select %1 From tblParametreler Where "
                                                "GrupAdi=:G And Adi=:A Order By ID")
                                     .arg(column),
                                 {group, name});
}

// The captions of the rows of a tab, top to bottom.
QStringList satirlar(const TParametreler &w, int tab)
{
    // Rows are the frames flagged with the vkGirisSatiri property. Hidden frames are left out, so
    // they do not count towards the rows a tab shows.
    QList<QFrame *> rows;
    for (QFrame *f : w.PcAna()->widget(tab)->findChildren<QFrame *>()) {
        if (f->property("vkGirisSatiri").toBool() && !f->isHidden())
            rows << f;
    }
    // findChildren does not return widgets in layout order, so the rows are sorted by their y
    // position to get top-to-bottom order. This is only meaningful once the tab has been laid out,
    // which is why the callers retry with QTRY.
    std::sort(rows.begin(), rows.end(),
              [](const QFrame *a, const QFrame *b) { return a->y() < b->y(); });
    QStringList captions;
    for (const QFrame *f : rows)
        captions << f->findChild<QLabel *>()->text();
    return captions;
}

// Every settings row, to compare before and after.
QList<QVariantList> tablo()
{
    // Takes a snapshot of every column the window can change, ordered by ID. Two snapshots are
    // equal only if no row was added, removed or altered.
    Dataset ds(vkAnaBaglanti);
    ds.setSql(QStringLiteral("Select ID, GrupAdi, Adi, Degeri, Items, InputType From "
                             "tblParametreler Order By ID"));
    ds.open();
    QList<QVariantList> rows;
    for (ds.first(); !ds.eof(); ds.next()) {
        QVariantList row;
        for (int c = 0; c < ds.fieldCount(); ++c)
            row << ds.value(c).toString();
        rows << row;
    }
    return rows;
}

// A trigger that refuses the update (or the delete) of one setting.
void reddet(TvkKeyDB kind, const QString &when, const QString &name)
{
    // In SQLite the WHEN clause on OLD.Adi limits the trigger to the one named setting, and
    // RAISE(ABORT) fails the statement. The tests look for the text 'yazma reddedildi' in the
    // error that is shown to the user.
    if (kind == dbSQLite) {
        vkAnaBaglanti->execute(QStringLiteral("CREATE TRIGGER reddet BEFORE %1 ON tblParametreler "
                                              "WHEN OLD.Adi = '%2' BEGIN "
                                              "SELECT RAISE(ABORT, 'yazma reddedildi'); END")
                                   .arg(when, name));
        return;
    }
    // PostgreSQL needs a trigger function before the trigger itself. The trigger runs per row and
    // only when the old name matches, so every other setting is still written. %1 is the event
    // (UPDATE or DELETE) and %2 the name.
    vkAnaBaglanti->execute(
        QStringLiteral("CREATE FUNCTION reddet() RETURNS trigger AS $$ BEGIN "
                       "RAISE EXCEPTION 'yazma reddedildi'; END $$ LANGUAGE plpgsql"));
    vkAnaBaglanti->execute(QStringLiteral("CREATE TRIGGER reddet BEFORE %1 ON tblParametreler "
                                          "FOR EACH ROW WHEN (OLD.Adi = '%2') "
                                          "EXECUTE FUNCTION reddet()")
                               .arg(when, name));
}

void yazKutuya(QWidget *edit, const QString &text)
{
    // Line edits go through yaz. Any other control is given focus first and then receives the text
    // as key clicks.
    if (auto *line = qobject_cast<QLineEdit *>(edit)) {
        yaz(line, text);
        return;
    }
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

void uygula(TParametreler &w)
{
    // Ctrl+S sent to the first entry control stands for pressing "Uygula", so the shortcut has to
    // reach the window from inside a row. girisler() must not be empty here.
    QTest::keyClick(w.girisler().first(), Qt::Key_S, Qt::ControlModifier);
}

} // namespace

class TestParametreler : public QObject
{
    Q_OBJECT
private slots:
    // Loads the application style sheet once, before any test runs.
    void initTestCase() { vkStilSayfasiniYukle(); }
    // The PostgreSQL test server is shared by all tests and is stopped only after the last one.
    void cleanupTestCase() { PgTestServer::instance().stop(); }

    // addKindRows gives the test one data row per database kind, so every check runs on both
    // SQLite and PostgreSQL.
    void yeniVeritabani_data() { addKindRows(); }
    void yeniVeritabani()
    {
        QFETCH(int, kind);
        ORTAM(o, kind);
        auto w = ac();
        QVERIFY(goster(*w));
        QCOMPARE(w->windowTitle(), QStringLiteral("Parametreler"));
        QCOMPARE(w->size(), QSize(686, 538));
        QCOMPARE(w->lblFormIsmi()->text(), QStringLiteral("Parametreler"));
        QTabWidget *tabs = w->PcAna();
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), FirmaBilgileri);
        QCOMPARE(tabs->tabText(1), QStringLiteral("Genel"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("SMS"));
        QCOMPARE(tabs->currentIndex(), 0);
        // Each tab's rows sit in a scroll area named Sb followed by the tab index; this one is
        // index 0.
        QCOMPARE(tabs->widget(0)->findChild<QScrollArea *>()->objectName(), QStringLiteral("Sb0"));
        // QTRY because satirlar sorts rows by y, which is only meaningful once the layout has
        // settled after the window is shown.
        QTRY_COMPARE(satirlar(*w, 0),
                     (QStringList{"Ünvanı", "Yetkili Adı", "Yetkili Soyadı", "Adres", "Adres İli",
                                  "Adres İlçesi", "Sabit Telefon", "Cep Telefonu 1",
                                  "Cep Telefonu 2", "Tc No / Vergi No", "Vergi Dairesi"}));
        // A tab is made current before its rows are read, so that its geometry is laid out.
        tabs->setCurrentIndex(1);
        QTRY_COMPARE(satirlar(*w, 1),
                     (QStringList{"Rapor Üst Bilgi 1", "Rapor Alt Bilgi 1", "Rapor Alt Bilgi 2",
                                  "Yedekleme Klasörü", "Her Program Kapanışında Yedek Al"}));
        tabs->setCurrentIndex(2);
        QTRY_COMPARE(satirlar(*w, 2), (QStringList{"Sms Firması", "Sms Başlığı", "Kullanıcı Adı",
                                                   "Kullanıcı Şifre"}));
        // Component names follow the rows' IDs.
        const int id =
            kayitli(FirmaBilgileri, QStringLiteral("Ünvanı"), QStringLiteral("ID")).toInt();
        // A control's object name is PRM followed by its row's ID; for example, ID 1 gives PRM1.
        // The ID is read from the table, not assumed.
        QCOMPARE(giris(*w, QStringLiteral("Ünvanı"))->objectName(),
                 QStringLiteral("PRM%1").arg(id));
        // The progress bar starts hidden, and the save tests check that it is hidden again
        // afterwards.
        QVERIFY(w->Gauge1()->isHidden());
        QCOMPARE(w->BtnKaydet()->text(), QStringLiteral("Uygula"));
        QCOMPARE(w->BtnVarsayilanYukle()->text(), QStringLiteral("Varsayılanı Yükle"));
    }

    // Each kind of row stores what the user set, with its items and kind.
    void satirlarYazilir_data() { addKindRows(); }
    void satirlarYazilir()
    {
        QFETCH(int, kind);
        ORTAM(o, kind);
        auto w = ac();
        QVERIFY(goster(*w));
        // On a fresh database this check box is checked and reads Evet. Clicking it switches the
        // label to Hayır, so the label follows the state.
        auto *yedek = giris<QCheckBox>(*w, QStringLiteral("Her Program Kapanışında Yedek Al"));
        QVERIFY(yedek->isChecked());
        QCOMPARE(yedek->text(), QStringLiteral("Evet"));
        w->PcAna()->setCurrentIndex(1);
        // The click goes 8 pixels from the left edge at mid-height, where the box itself sits.
        QTest::mouseClick(yedek, Qt::LeftButton, {}, QPoint(8, yedek->height() / 2));
        QCOMPARE(yedek->text(), QStringLiteral("Hayır"));

        // The combo box is not editable, so only listed items can be chosen; setting index 1
        // selects the second item the way a pick from the list would.
        auto *sms = giris<TvkCombobox>(*w, QStringLiteral("Sms Firması"));
        QVERIFY(!sms->isEditable());
        QCOMPARE(sms->currentText(), QStringLiteral("NetGSM"));
        QCOMPARE(sms->count(), 3);
        sms->setCurrentIndex(1); // the user's choice from the list
        QCOMPARE(sms->currentText(), QStringLiteral("DakikSMS"));

        w->PcAna()->setCurrentIndex(0);
        // The cursor is put at position 0 so that the typed digits fill the mask from the start.
        // digits() returns the digits alone, without the mask's literals, and that bare form is
        // what gets stored.
        auto *telefon = giris<MaskedEdit>(*w, QStringLiteral("Sabit Telefon"));
        telefon->setFocus();
        telefon->setCursorPosition(0);
        QTest::keyClicks(telefon, QStringLiteral("2125550101"));
        QCOMPARE(telefon->digits(), QStringLiteral("2125550101"));

        yazKutuya(giris(*w, QStringLiteral("Ünvanı")), QStringLiteral("Işık Ticaret"));
        // A single save writes the rows of all three tabs, including those on tabs that are not
        // showing.
        uygula(*w);
        QVERIFY(o.ts->unanswered == 0);
        QVERIFY(w->Gauge1()->isHidden());

        // An unchecked check box row is stored as "H".
        QCOMPARE(
            kayitli(QStringLiteral("Genel"), QStringLiteral("Her Program Kapanışında Yedek Al"))
                .toString(),
            QStringLiteral("H"));
        QCOMPARE(kayitli(QStringLiteral("SMS"), QStringLiteral("Sms Firması")).toString(),
                 QStringLiteral("DakikSMS"));
        // A list row stores its items as comma-separated text next to its value, and this column
        // is written back with the value.
        QCOMPARE(kayitli(QStringLiteral("SMS"), QStringLiteral("Sms Firması"), "Items").toString(),
                 QStringLiteral("NetGSM,DakikSMS,İletiMerkezi"));
        QCOMPARE(kayitli(FirmaBilgileri, QStringLiteral("Sabit Telefon")).toString(),
                 QStringLiteral("2125550101"));
        // Each row also keeps its InputType: this test expects 7 for the phone row and 3 for the
        // check box row.
        QCOMPARE(kayitli(FirmaBilgileri, QStringLiteral("Sabit Telefon"), "InputType").toInt(), 7);
        QCOMPARE(kayitli(FirmaBilgileri, QStringLiteral("Ünvanı")).toString(),
                 QStringLiteral("Işık Ticaret"));
        QCOMPARE(kayitli(QStringLiteral("Genel"),
                         QStringLiteral("Her Program Kapanışında Yedek Al"), "InputType")
                     .toInt(),
                 3);
        // The balloon at "Uygula", then the settings reloaded: reports see the new values.
        const ShownMessage balon = o.ts->last();
        QCOMPARE(balon.channel, ShownMessage::Channel::Balloon);
        QCOMPARE(balon.control, QStringLiteral("BtnKaydet"));
        QCOMPARE(balon.title, QStringLiteral("İşlem Bilgisi"));
        QVERIFY(balon.text.startsWith(QStringLiteral("Kayıt tamamlandı.")));
        // After the save, the program-wide settings, vkSmsFirmasi and the report dataset all hold
        // the new values, which shows they were reloaded from the table. The check box shown as
        // Hayır comes back as false.
        QCOMPARE(vkParametreler.FirmaBilgileri_Unvani, QStringLiteral("Işık Ticaret"));
        QVERIFY(!vkParametreler.Genel_KapanistaYedek);
        QCOMPARE(vkSmsFirmasi, QStringLiteral("DakikSMS"));
        QCOMPARE(o.dm->CdsParametreler->text(QStringLiteral("FirmaBilgileri_Unvani")),
                 QStringLiteral("Işık Ticaret"));
        // The hint holds the value written.
        QCOMPARE(giris(*w, QStringLiteral("Ünvanı"))->toolTip(), QStringLiteral("Işık Ticaret"));
    }

    void sifre_data() { addKindRows(); }
    // The password is written directly before the window opens, so the window starts with a stored
    // secret.
    void sifre()
    {
        QFETCH(int, kind);
        ORTAM(o, kind);
        vkParametreKaydet(QStringLiteral("SMS"), QStringLiteral("Kullanıcı Şifre"),
                          QStringLiteral("eski*Gizli"), 0, QString(), 1, true);
        auto w = ac();
        QVERIFY(goster(*w));
        auto *edit = giris<QLineEdit>(*w, QStringLiteral("Kullanıcı Şifre"));
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QCOMPARE(edit->text(), QStringLiteral("eski*Gizli"));
        // Neither the hint nor the masked display may carry any part of the password, even though
        // text() returns it in full.
        QVERIFY(!edit->toolTip().contains(QStringLiteral("Gizli")));
        QVERIFY(!edit->displayText().contains(QStringLiteral("Gizli")));
        w->PcAna()->setCurrentIndex(2);
        // The leading and trailing spaces are kept exactly, so the value must be stored without
        // trimming.
        yaz(edit, QStringLiteral(" Yeni Şifre 1 "));
        uygula(*w);
        QCOMPARE(kayitli(QStringLiteral("SMS"), QStringLiteral("Kullanıcı Şifre")).toString(),
                 QStringLiteral(" Yeni Şifre 1 "));
        // A password row gets no hint after the save, unlike other rows, whose hint takes the
        // value written.
        QVERIFY(edit->toolTip().isEmpty());
        // Nothing shown to the user holds it.
        for (const ShownMessage &m : std::as_const(o.ts->shown))
            QVERIFY(!m.text.contains(QStringLiteral("Yeni Şifre")));
        QCOMPARE(vkSmsSifre, QStringLiteral(" Yeni Şifre 1 "));
    }

    void parametreSil_data() { addKindRows(); }
    // Deleting a setting: first refused at the confirmation, then accepted, then the setting is
    // brought back by the next save and the next opening.
    void parametreSil()
    {
        QFETCH(int, kind);
        ORTAM(o, kind);
        auto w = ac();
        QVERIFY(goster(*w));
        w->PcAna()->setCurrentIndex(1);
        QWidget *edit = giris(*w, QStringLiteral("Rapor Alt Bilgi 2"));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        // No keeps it.
        o.ts->answer({vkMrNo});
        // Ctrl+Delete on the focused row asks for confirmation. After No, exactly one message has
        // been shown, and both the control and the stored row are still there.
        QTest::keyClick(edit, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(o.ts->shown.size(), 1);
        QCOMPARE(o.ts->last().text,
                 QStringLiteral("Bu parametreyi silmek istediğinizden emin misiniz?"));
        QVERIFY(giris(*w, QStringLiteral("Rapor Alt Bilgi 2")));
        QVERIFY(
            kayitli(QStringLiteral("Genel"), QStringLiteral("Rapor Alt Bilgi 2"), "ID").isValid());

        o.ts->answer({vkMrYes});
        // After Yes, the control is gone at once, and the tab drops from 5 rows to 4 once the
        // layout updates.
        QTest::keyClick(edit, Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(!giris(*w, QStringLiteral("Rapor Alt Bilgi 2")));
        QTRY_COMPARE(satirlar(*w, 1).size(), 4);
        QVERIFY(
            kayitli(QStringLiteral("Genel"), QStringLiteral("Rapor Alt Bilgi 2"), "ID").isNull());
        // The next "Uygula" brings the fixed setting back with its default ...
        uygula(*w);
        QVERIFY(
            kayitli(QStringLiteral("Genel"), QStringLiteral("Rapor Alt Bilgi 2"), "ID").isValid());
        QCOMPARE(satirlar(*w, 1).size(), 4);
        // ... and the next opening shows it.
        w.reset();
        auto again = ac();
        QVERIFY(goster(*again));
        again->PcAna()->setCurrentIndex(1);
        QTRY_COMPARE(satirlar(*again, 1).size(), 5);
    }

    void silinemeyenSatirKalir_data() { addKindRows(); }
    // A trigger refuses the delete of Adres. Yes confirms the delete, and Ok dismisses the error
    // that follows.
    void silinemeyenSatirKalir()
    {
        QFETCH(int, kind);
        ORTAM(o, kind);
        reddet(TvkKeyDB(kind), QStringLiteral("DELETE"), QStringLiteral("Adres"));
        auto w = ac();
        QVERIFY(goster(*w));
        QWidget *edit = giris(*w, QStringLiteral("Adres"));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        o.ts->answer({vkMrYes, vkMrOk});
        QTest::keyClick(edit, Qt::Key_Delete, Qt::ControlModifier);
        // The error appears in a window. It starts with its own sentence and carries the
        // database's message. The row stays both on screen and in the table, so the first tab
        // still has 11 rows.
        const ShownMessage hata = o.ts->last();
        QCOMPARE(hata.channel, ShownMessage::Channel::Window);
        QVERIFY(hata.text.startsWith(QStringLiteral("Parametre silinemedi.")));
        QVERIFY(hata.text.contains(QStringLiteral("yazma reddedildi")));
        QVERIFY(giris(*w, QStringLiteral("Adres")));
        QCOMPARE(satirlar(*w, 0).size(), 11);
        QVERIFY(kayitli(FirmaBilgileri, QStringLiteral("Adres"), "ID").isValid());
    }

    void varsayilaniYukle_data() { addKindRows(); }
    // Ctrl+R stands for "Varsayılanı Yükle". The value typed but not applied is thrown away and
    // the stored one is shown again. The stored value is not replaced by a default, and a fixed
    // setting deleted behind the window's back is recreated.
    void varsayilaniYukle()
    {
        QFETCH(int, kind);
        ORTAM(o, kind);
        vkParametreKaydet(FirmaBilgileri, QStringLiteral("Ünvanı"), QStringLiteral("Kayıtlı"), 0,
                          QString(), 1, true);
        auto w = ac();
        QVERIFY(goster(*w));
        auto *edit = giris<QLineEdit>(*w, QStringLiteral("Ünvanı"));
        QCOMPARE(edit->text(), QStringLiteral("Kayıtlı"));
        yaz(edit, QStringLiteral("Uygulanmadı"));
        // A fixed setting that went missing comes back in the table.
        vkAnaBaglanti->execute(
            QStringLiteral("Delete From tblParametreler Where Adi='Sms Başlığı'"));
        // The shortcut is sent to the edit that holds the unapplied text, so it must work from
        // inside a row.
        QTest::keyClick(edit, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("Kayıtlı"));
        QCOMPARE(kayitli(FirmaBilgileri, QStringLiteral("Ünvanı")).toString(),
                 QStringLiteral("Kayıtlı"));
        QVERIFY(kayitli(QStringLiteral("SMS"), QStringLiteral("Sms Başlığı"), "ID").isValid());
        // Success is reported by a balloon at BtnVarsayilanYukle, not by a window.
        const ShownMessage balon = o.ts->last();
        QCOMPARE(balon.channel, ShownMessage::Channel::Balloon);
        QCOMPARE(balon.title, QStringLiteral("Bilgi"));
        QCOMPARE(balon.text, QStringLiteral("Varsayılanlar yüklendi."));
        QCOMPARE(balon.control, QStringLiteral("BtnVarsayilanYukle"));
    }

    void enterIlerler_data() { addKindRows(); }
    // Return moves focus to the next row. Keypad Enter does the same from the masked phone edit,
    // to the next phone row. Neither key shows a message.
    void enterIlerler()
    {
        QFETCH(int, kind);
        ORTAM(o, kind);
        auto w = ac();
        QVERIFY(goster(*w));
        QWidget *first = giris(*w, QStringLiteral("Ünvanı"));
        QWidget *second = giris(*w, QStringLiteral("Yetkili Adı"));
        QWidget *phone = giris(*w, QStringLiteral("Sabit Telefon"));
        QWidget *cep = giris(*w, QStringLiteral("Cep Telefonu 1"));
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());
        QTest::keyClick(first, Qt::Key_Return);
        QTRY_VERIFY(second->hasFocus());
        phone->setFocus();
        QTRY_VERIFY(phone->hasFocus());
        QTest::keyClick(phone, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_VERIFY(cep->hasFocus());
        QCOMPARE(o.ts->shown.size(), 0);
    }

    // A refused row leaves the whole table as it was.
    void uygulaYaHepYaHic_data() { addKindRows(); }
    // A trigger refuses the update of Vergi Dairesi only. The other edits made in the same save
    // must not stay written either, so the save is all or nothing. The snapshot is taken before
    // the window opens.
    void uygulaYaHepYaHic()
    {
        QFETCH(int, kind);
        ORTAM(o, kind);
        reddet(TvkKeyDB(kind), QStringLiteral("UPDATE"), QStringLiteral("Vergi Dairesi"));
        const QList<QVariantList> before = tablo();
        auto w = ac();
        QVERIFY(goster(*w));
        yaz(giris<QLineEdit>(*w, QStringLiteral("Ünvanı")), QStringLiteral("Yeni Ünvan"));
        yaz(giris<QLineEdit>(*w, QStringLiteral("Adres İli")), QStringLiteral("Konya"));
        // Ok dismisses the error window.
        o.ts->answer({vkMrOk});
        uygula(*w);
        QCOMPARE(tablo(), before);
        QVERIFY(w->Gauge1()->isHidden());
        const ShownMessage hata = o.ts->last();
        QCOMPARE(hata.channel, ShownMessage::Channel::Window);
        QVERIFY(hata.text.startsWith(QStringLiteral("Parametreler kaydedilemedi")));
        QVERIFY(hata.text.contains(QStringLiteral("yazma reddedildi")));
        // The user's input is still there to try again; the settings were not reloaded.
        QCOMPARE(giris<QLineEdit>(*w, QStringLiteral("Ünvanı"))->text(),
                 QStringLiteral("Yeni Ünvan"));
        // A fresh database has an empty company title, and it is still empty because a failed save
        // does not reload the settings.
        QVERIFY(vkParametreler.FirmaBilgileri_Unvani.isEmpty());
        // The connection goes on working.
        vkAnaBaglanti->execute(
            QStringLiteral("DROP TRIGGER reddet") +
            (kind == dbSQLite ? QString() : QStringLiteral(" ON tblParametreler")));
        // The trigger is dropped first; PostgreSQL needs "ON tblParametreler" for that, and SQLite
        // does not take it. The same window then saves, which shows the connection was not left in
        // a failed transaction.
        uygula(*w);
        QCOMPARE(kayitli(FirmaBilgileri, QStringLiteral("Adres İli")).toString(),
                 QStringLiteral("Konya"));
    }

    void ozelTanimlarKorunur_data() { addKindRows(); }
    // Settings added under a group of their own keep their items definitions and values through a
    // save.
    void ozelTanimlarKorunur()
    {
        QFETCH(int, kind);
        ORTAM(o, kind);
        // One custom setting: its name, input kind, stored value, items definition, and the value
        // expected after the save.
        struct Satir
        {
            const char *name;
            int inputKind;
            const char *value;
            const char *items;
            const char *written;
        };
        // As the checks below show, '#' items become the row's hint, and '^' items are code-label
        // pairs where the combo shows the label and the value stores the code (2 shows İki). '|'
        // items are a query on tblCari. The plain list and the multi-choice row keep their values
        // as given.
        const Satir satirlar[] = {
            {"İpucu", 1, "metin", "#Bir ipucu", "metin"},
            {"Çift", 4, "2", "^1-Bir,2-İki", "2"},
            {"Sorgu", 2, "Ali", "|select Adi from tblCari order by ID", "Ali"},
            {"Çoklu", 3, "1,2", "^1-Bir,2-İki,3-Üç", "1,2"},
            {"Düz Liste", 3, "A", "A,B", "A"},
        };
        // The query row's stored value must be among the query's results, so Ali is inserted
        // first.
        vkAnaBaglanti->execute(QStringLiteral("INSERT INTO tblCari(Adi) Values('Ali')"));
        for (const Satir &s : satirlar)
            vkParametreKaydet(QStringLiteral("Özel"), QString::fromUtf8(s.name),
                              QString::fromUtf8(s.value), 0, QString::fromUtf8(s.items),
                              s.inputKind, true);
        auto w = ac();
        QVERIFY(goster(*w));
        // Groups in the Turkish order of their names.
        QStringList tabs;
        // Tabs follow the Turkish order of group names, so Özel falls between Genel and SMS; plain
        // byte order would put Ö after S.
        for (int i = 0; i < w->PcAna()->count(); ++i)
            tabs << w->PcAna()->tabText(i);
        QCOMPARE(tabs, (QStringList{"Firma Bilgileri", "Genel", "Özel", "SMS"}));
        QCOMPARE(giris(*w, QStringLiteral("İpucu"))->toolTip(), QStringLiteral("Bir ipucu"));
        QCOMPARE(giris<TvkCombobox>(*w, QStringLiteral("Çift"))->currentText(),
                 QStringLiteral("İki"));
        // After the save every value and items text must match, and the hint row still shows its
        // hint rather than its value.
        uygula(*w);
        for (const Satir &s : satirlar) {
            const QString name = QString::fromUtf8(s.name);
            QCOMPARE(kayitli(QStringLiteral("Özel"), name).toString(),
                     QString::fromUtf8(s.written));
            QCOMPARE(kayitli(QStringLiteral("Özel"), name, "Items").toString(),
                     QString::fromUtf8(s.items));
        }
        QCOMPARE(giris(*w, QStringLiteral("İpucu"))->toolTip(), QStringLiteral("Bir ipucu"));
    }

    // Each data row gives the stored text, an optional new date and the text expected after the
    // save. A new date replaces only the date and keeps the stored time. Text that is not a date
    // gives an empty picker and an empty value. An empty value given a date is written with
    // midnight as its time.
    void tarihSaat_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("newDate"); // null: the date is not changed
        QTest::addColumn<QString>("written");
        for (const auto &[tag, k] :
             {std::pair{"sqlite", int(dbSQLite)}, std::pair{"postgresql", int(dbPostgreSQL)}}) {
            QTest::addRow("%s kept", tag)
                << k << "12.03.2026 14:05:07" << QDate() << "12.03.2026 14:05:07";
            QTest::addRow("%s new date", tag)
                << k << "12.03.2026 14:05:07" << QDate(2026, 4, 1) << "01.04.2026 14:05:07";
            QTest::addRow("%s not a date", tag) << k << "yarın" << QDate() << "";
            QTest::addRow("%s date on empty", tag)
                << k << "" << QDate(2026, 4, 1) << "01.04.2026 00:00:00";
        }
    }
    // The date-time row is a TvkSaatSecici with a date picker beside it. The picker is empty
    // exactly when vkTarihDegeri cannot read the stored text. After the save the row keeps
    // InputType 8.
    void tarihSaat()
    {
        QFETCH(int, kind);
        QFETCH(QString, stored);
        QFETCH(QDate, newDate);
        ORTAM(o, kind);
        vkParametreKaydet(QStringLiteral("Genel"), QStringLiteral("Son Kontrol"), stored, 0,
                          QString(), 8, true);
        auto w = ac();
        QVERIFY(goster(*w));
        auto *time = giris<TvkSaatSecici>(*w, QStringLiteral("Son Kontrol"));
        QVERIFY(time);
        DateEdit *date = vkGirisTarihSecicisi(time);
        QCOMPARE(date->isNull(), vkTarihDegeri(stored) == std::nullopt);
        if (newDate.isValid())
            date->setDate(newDate);
        uygula(*w);
        // QTEST compares against the "written" column of the current data row.
        QTEST(kayitli(QStringLiteral("Genel"), QStringLiteral("Son Kontrol")).toString(),
              "written");
        QCOMPARE(
            kayitli(QStringLiteral("Genel"), QStringLiteral("Son Kontrol"), "InputType").toInt(),
            8);
    }

    // The whole row of a date-time setting goes, caption and both pickers.
    void tarihSatiriSilinir_data() { addKindRows(); }
    // The date-time setting adds a sixth row to the Genel tab, so deleting it must bring the count
    // back to 5.
    void tarihSatiriSilinir()
    {
        QFETCH(int, kind);
        ORTAM(o, kind);
        vkParametreKaydet(QStringLiteral("Genel"), QStringLiteral("Son Kontrol"),
                          QStringLiteral("12.03.2026 14:05:07"), 0, QString(), 8, true);
        auto w = ac();
        QVERIFY(goster(*w));
        w->PcAna()->setCurrentIndex(1);
        QTRY_COMPARE(satirlar(*w, 1).size(), 6);
        auto *time = giris<TvkSaatSecici>(*w, QStringLiteral("Son Kontrol"));
        // QPointer turns null once the frame and the date picker are deleted, so the checks can
        // tell deletion apart from hiding.
        QPointer<QFrame> row = vkGirisSatiri(time);
        QPointer<DateEdit> date = vkGirisTarihSecicisi(time);
        time->setFocus();
        QTRY_VERIFY(time->hasFocus());
        o.ts->answer({vkMrYes});
        // The key goes to whatever holds focus, since focus may land on a child inside the time
        // picker rather than on the picker itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(kayitli(QStringLiteral("Genel"), QStringLiteral("Son Kontrol"), "ID").isNull());
        // QTRY allows the deletion to happen after the event loop runs.
        QTRY_VERIFY(!row && !date);
        QCOMPARE(satirlar(*w, 1).size(), 5);
    }

    void anaPencereAcar_data() { addKindRows(); }
    // The main window opens the settings window modally from both the tile and the action, and
    // frees it when it closes.
    void anaPencereAcar()
    {
        QFETCH(int, kind);
        ORTAM(o, kind);
        TAnaForm ana;
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        QPointer<TParametreler> shown;
        int tabs = 0;
        // Queued with no delay, so it runs inside the modal window's event loop while tileClicked
        // is still blocked. It records the tab count and closes the window.
        QTimer::singleShot(0, this, [&] {
            shown = qobject_cast<TParametreler *>(QApplication::activeModalWidget());
            if (shown) {
                tabs = shown->PcAna()->count();
                shown->close();
            }
        });
        ana.dxtcAnaMenu()->tileClicked(QStringLiteral("dxtciParametreler"));
        // Null here means the window was freed when it closed, not that it never opened; the tab
        // count proves it was shown.
        QVERIFY(!shown); // modal, freed when closed
        QCOMPARE(tabs, 3);
        // Same check for the action, this time closing the window with Escape.
        QTimer::singleShot(0, this, [&] {
            shown = qobject_cast<TParametreler *>(QApplication::activeModalWidget());
            if (shown)
                QTest::keyClick(shown, Qt::Key_Escape);
        });
        ana.eylem(QStringLiteral("aParametreler"))->trigger();
        QVERIFY(!shown);
    }

    // Opened while the server is away: the reason, then the window closes instead of
    // offering empty rows whose "Uygula" would blank the stored settings. Once the server is
    // back it opens with them, without signing in again.
    void sunucuYokkenAcilmaz()
    {
        // PostgreSQL only, since the server is stopped. A title is stored first, so that a
        // blanking save would show up in the snapshot.
        ORTAM(o, dbPostgreSQL);
        vkParametreKaydet(FirmaBilgileri, QStringLiteral("Ünvanı"), QStringLiteral("Işık Ticaret"),
                          0, QString(), 1, true);
        const QList<QVariantList> before = tablo();
        // The data is kept so that the restarted server has the same table. The scope guard
        // restarts the server even if a check below returns early.
        PgTestServer::instance().stopKeepingData();
        const auto geri = qScopeGuard([] { PgTestServer::instance().start(); });
        o.ts->answer({vkMrOk});
        {
            // The window shows one message in a window and then hides itself, so QTRY waits for it
            // to stop being visible.
            auto w = ac();
            w->show();
            QTRY_VERIFY(!w->isVisible());
            QCOMPARE(o.ts->shown.size(), 1);
            QCOMPARE(o.ts->last().channel, ShownMessage::Channel::Window);
            QVERIFY2(o.ts->last().text.startsWith(
                         QStringLiteral("Veritabanı sunucusuyla bağlantı koptu.")),
                     qPrintable(o.ts->last().text));
        }
        // The stored settings must be unchanged, and a new window opens with them and shows no
        // message.
        QVERIFY(PgTestServer::instance().start());
        QCOMPARE(tablo(), before);
        o.ts->clear();
        auto w = ac();
        QVERIFY(goster(*w));
        QVERIFY(o.ts->shown.isEmpty());
        QCOMPARE(w->PcAna()->count(), 3);
        QCOMPARE(giris<QLineEdit>(*w, QStringLiteral("Ünvanı"))->text(),
                 QStringLiteral("Işık Ticaret"));
    }

    // No room for the write: the user is told so, the typed values stay in the window to try
    // again, nothing is reported saved and the stored settings are as they were.
    void doluDisk_data()
    {
        // uygula chooses which button is clicked. ilkSatir is the expected first sentence of the
        // error.
        QTest::addColumn<bool>("uygula");
        QTest::addColumn<QString>("ilkSatir");
        QTest::newRow("Uygula") << true
                                << QStringLiteral("Parametreler kaydedilemedi, hiçbir değer "
                                                  "değiştirilmedi.");
        // A fixed setting that went missing is written back by "Varsayılanı Yükle".
        QTest::newRow("Varsayılanı Yükle") << false << QString();
    }
    // SQLite only, since the limit applies to the size of the local database file.
    void doluDisk()
    {
        QFETCH(bool, uygula);
        QFETCH(QString, ilkSatir);
        ORTAM(o, dbSQLite);
        vkParametreKaydet(FirmaBilgileri, QStringLiteral("Ünvanı"), QStringLiteral("Kayıtlı"), 0,
                          QString(), 1, true);
        // Reloaded so that the program-wide title holds "Kayıtlı" before the failure, and can be
        // checked to still hold it afterwards.
        vkParametreleriYukle(o.dm->CdsParametreler);
        auto w = ac();
        QVERIFY(goster(*w));
        auto *unvan = giris<QLineEdit>(*w, QStringLiteral("Ünvanı"));
        yaz(unvan, QStringLiteral("Yeni Ünvan"));
        yaz(giris<QLineEdit>(*w, QStringLiteral("Adres İli")), QStringLiteral("Konya"));
        // For "Varsayılanı Yükle", a missing fixed setting gives the button something to write.
        if (!uygula)
            vkAnaBaglanti->execute(
                QStringLiteral("Delete From tblParametreler Where Adi='Sms Başlığı'"));
        // The snapshot comes after that deletion, so the comparison shows only what the click
        // changed.
        const QList<QVariantList> before = tablo();
        o.ts->clear();
        o.ts->answer({vkMrOk});
        // The write-ahead log starts empty, so the first page written passes the limit.
        vkAnaBaglanti->scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        {
            // The limit holds only inside this block and is lifted when dolu goes out of scope.
            const ScopedFileSizeLimit dolu(1024);
            QVERIFY(dolu.active());
            if (uygula)
                QTest::mouseClick(w->BtnKaydet(), Qt::LeftButton);
            else
                QTest::mouseClick(w->BtnVarsayilanYukle(), Qt::LeftButton);
        }
        // Exactly one message: the error in a window, with no success balloon. Its text ends with
        // the two-line disk notice, separated by CRLF.
        QCOMPARE(o.ts->shown.size(), 1);
        const ShownMessage hata = o.ts->last();
        QCOMPARE(hata.channel, ShownMessage::Channel::Window);
        QVERIFY2(hata.text.startsWith(ilkSatir), qPrintable(hata.text));
        QVERIFY2(hata.text.endsWith(QStringLiteral("Diskte yeterli boş yer yok; işlem "
                                                   "yapılmadı.\r\nDiskte yer açıp yeniden "
                                                   "deneyin.")),
                 qPrintable(hata.text));
        QCOMPARE(o.ts->unanswered, 0);
        // Nothing changed in the table. The window stays open with the progress bar hidden and the
        // typed values still in place.
        QCOMPARE(tablo(), before);
        QVERIFY(w->isVisible());
        QVERIFY(w->Gauge1()->isHidden());
        QCOMPARE(unvan->text(), QStringLiteral("Yeni Ünvan"));
        QCOMPARE(giris<QLineEdit>(*w, QStringLiteral("Adres İli"))->text(),
                 QStringLiteral("Konya"));
        // Not taken as saved: the hint and the program's settings keep the stored value.
        QCOMPARE(unvan->toolTip(), QStringLiteral("Kayıtlı"));
        QCOMPARE(vkParametreler.FirmaBilgileri_Unvani, QStringLiteral("Kayıtlı"));

        // With room again the same window saves what the user typed.
        o.ts->clear();
        // With the limit gone, the same window saves both typed values and reports success with a
        // balloon.
        QTest::mouseClick(w->BtnKaydet(), Qt::LeftButton);
        QCOMPARE(o.ts->last().channel, ShownMessage::Channel::Balloon);
        QVERIFY(o.ts->last().text.startsWith(QStringLiteral("Kayıt tamamlandı.")));
        QCOMPARE(kayitli(FirmaBilgileri, QStringLiteral("Ünvanı")).toString(),
                 QStringLiteral("Yeni Ünvan"));
        QCOMPARE(kayitli(FirmaBilgileri, QStringLiteral("Adres İli")).toString(),
                 QStringLiteral("Konya"));
    }
};

// Runs the test slots. The moc include after it is needed because the Q_OBJECT class is declared
// in this .cpp file.
SENET_TEST_MAIN(TestParametreler)
#include "tst_parametreler.moc"
