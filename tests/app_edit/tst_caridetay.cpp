// "Cari Kayıt Ekranı" driven by keys and clicks: a new customer with its required fields,
// editing, the phone digits, the profession list, deleting with and without open notes (the
// customer and its notes in one transaction), a refused write, and the close question.

#include "AnaFormU.h"
#include "CariDetayU.h"
#include "EditFixture.h"
#include "FileSizeLimit.h"
#include "MaskedEdit.h"
#include "TestHome.h"
#include "ui_CariDetayU.h"
#include "vkMessages.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

// Snapshot of whether the three record actions (new, save, delete) are enabled. Across these tests
// the pattern is: Yeni is on only while nothing is unsaved, Kaydet only while something is, and
// Sil only once the record has an ID.
struct Durum
{
    bool yeni, kaydet, sil;
};

// Reads the enabled flags from the actions behind the buttons, reached through the window's
// arayuz(), so every DURUM check sees the same three flags.
Durum durum(TCariDetay &w)
{
    const auto *ui = w.arayuz();
    return {ui->aaYeni->isEnabled(), ui->aaKaydet->isEnabled(), ui->aaSil->isEnabled()};
}

// A macro rather than a function because QCOMPARE returns from the enclosing test on a mismatch;
// inside a helper it would only leave the helper. The do/while(false) makes it one statement, so
// it can follow the unbraced if in kapatmaSorusu.
#define DURUM(w, y, k, s)                                                                          \
    do {                                                                                           \
        const Durum d_ = durum(w);                                                                 \
        QCOMPARE(d_.yeni, y);                                                                      \
        QCOMPARE(d_.kaydet, k);                                                                    \
        QCOMPARE(d_.sil, s);                                                                       \
    } while (false)

// Splits the combination into key and modifiers for QTest. The target is a field inside the
// window, so the window's action shortcut is the one that fires.
void kisayol(QWidget *focus, QKeyCombination key)
{
    QTest::keyClick(focus, key.key(), key.keyboardModifiers());
}

// Keys as the user types them: to whatever has the focus.
void klavye(const QString &text)
{
    // The focus widget is looked up again for each character, so each key goes wherever the focus
    // is at that moment, as with real typing. Sending Key_unknown with the character as text gives
    // the widget only the text, the same way yaz sends non-ASCII letters.
    for (const QChar ch : text) {
        QWidget *hedef = QApplication::focusWidget();
        // On failure QVERIFY records the failure and returns from this helper only; the remaining
        // characters are not sent.
        QVERIFY(hedef);
        QTest::sendKeyEvent(QTest::Press, hedef, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, hedef, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Maps an editable list's object name to the tblCari column it is bound to: "cmbMeslek" gives
// Meslek, and any other name gives DovizBirimi. This covers the two lists used in the data rows.
QString baglamaSutunu(const QString &alan)
{
    return alan == QLatin1String("cmbMeslek") ? QStringLiteral("Meslek")
                                              : QStringLiteral("DovizBirimi");
}

// Looks the combo box up by object name among all of the window's descendants.
QComboBox *liste(TCariDetay &w, const QString &ad)
{
    return w.findChild<QComboBox *>(ad);
}

// A customer with a profession and a currency, which fill the window's editable lists.
int meslekliCari(const QString &adi, const QString &soyadi, const QString &meslek,
                 const QString &doviz)
{
    // Sets Meslek and DovizBirimi explicitly, so that the editable lists, which are filled from
    // existing customers, have entries. KayitTarihi is left unset.
    return satirEkle(QStringLiteral("tblCari"),
                     {QStringLiteral("Adi"), QStringLiteral("Soyadi"), QStringLiteral("Meslek"),
                      QStringLiteral("DovizBirimi")},
                     {adi, soyadi, meslek, doviz});
}

} // namespace

// Slots that have a _data twin run once per row of addKindRows, with the database kind fetched as
// an int and turned into a TvkKeyDB. The remaining slots run on SQLite only.
class TestCariDetay : public QObject
{
    Q_OBJECT
private slots:
    // Loads the program's style sheet once before any test, so the windows are laid out and
    // grabbed as the program shows them.
    void initTestCase();
    void yeniCariZorunluAlanlar_data() { addKindRows(); }
    void yeniCariZorunluAlanlar();
    void duzenlemeKayitTarihiniKorur_data() { addKindRows(); }
    void duzenlemeKayitTarihiniKorur();
    void acikSenetSilmeyiEngeller_data() { addKindRows(); }
    void acikSenetSilmeyiEngeller();
    void senetleriyleSilinir_data() { addKindRows(); }
    void senetleriyleSilinir();
    void silmeHayir();
    void silmeTekIslemde_data() { addKindRows(); }
    void silmeTekIslemde();
    void reddedilenKayit_data() { addKindRows(); }
    void reddedilenKayit();
    void doluDiskteKayit();
    void kapatmaSorusu_data();
    void kapatmaSorusu();
    void degismeyenSormadanKapanir();
    void yeniDoluKaydiBosaltir();
    void meslekListesiHerGiriste();
    void cariKayitDugmesiAcar();
    void cerceve();
    void telefonTiklaYaz_data();
    void telefonTiklaYaz();
    void kayitSonrasiDegismez_data();
    void kayitSonrasiDegismez();
    void escYalnizListeyiKapatir_data();
    void listedenSecim_data();
    void listedenSecim();
    void escYalnizListeyiKapatir();
};

void TestCariDetay::initTestCase()
{
    vkStilSayfasiniYukle();
}

// A new customer from an empty window: the required-field refusal, the input rules of three
// fields, then a successful save. It checks what is written and the state that follows.
void TestCariDetay::yeniCariZorunluAlanlar()
{
    QFETCH(int, kind);
    // Declared before the window, so the window is destroyed first and the database and data
    // module are still alive when it goes.
    EditOrtami o;
    NEW_DATABASE(o.data, TvkKeyDB(kind));
    // Tag 0 opens the window for a new record.
    auto w = pencereAc<TCariDetay>(0);
    QVERIFY(goster(*w));
    auto *ui = w->arayuz();
    QCOMPARE(w->windowTitle(), QStringLiteral("Cari Kayıt Ekranı"));
    QCOMPARE(w->lblFormIsmi()->text(), QStringLiteral("Cari Kayıt Ekranı"));
    QVERIFY(ui->edAdi->text().isEmpty());
    // An untouched new record: only Yeni is enabled.
    DURUM(*w, true, false, false);

    yaz(ui->edAdi, QStringLiteral("Ayşe"));
    // Typing makes the record dirty: Yeni turns off and Kaydet on; Sil stays off because there is
    // no ID yet.
    DURUM(*w, false, true, false);
    // With an empty surname the save is refused with a message, the focus is moved to edSoyadi, no
    // row is written and kayitId stays 0.
    kisayol(ui->edAdi, Qt::CTRL | Qt::Key_S);
    QCOMPARE(o.ts->last().text, QStringLiteral("\"Soyadı\" boş geçilemez !"));
    QCOMPARE(w->focusWidget(), ui->edSoyadi);
    QCOMPARE(satirSayisi(QStringLiteral("tblCari")), 0);
    QCOMPARE(w->kayitId(), 0);
    DURUM(*w, false, true, false);

    yaz(ui->edSoyadi, QStringLiteral("Işık"));
    ui->meCepTelefonu1->setFocus();
    // home(false) puts the cursor at the mask's first slot without selecting, so the ten digits
    // fill the mask from its start. The stored value is the digits alone, as checked after the
    // save.
    ui->meCepTelefonu1->home(false);
    QTest::keyClicks(ui->meCepTelefonu1, QStringLiteral("5321234567"));
    QCOMPARE(ui->meCepTelefonu1->text(), QStringLiteral("(532) 123 45 67"));
    // Fifteen digits are typed and only the first eleven are kept.
    yaz(ui->edTcNo, QStringLiteral("123456789012345"));
    QCOMPARE(ui->edTcNo->text(), QStringLiteral("12345678901"));
    // The letter is dropped: "12a34" becomes "1234".
    yaz(ui->edKefilTcVd, QStringLiteral("12a34"));
    QCOMPARE(ui->edKefilTcVd->text(), QStringLiteral("1234"));
    // Clears earlier messages so that the successful save can be shown to display none.
    o.ts->clear();
    kisayol(ui->edSoyadi, Qt::CTRL | Qt::Key_S);
    QVERIFY(o.ts->shown.isEmpty());

    // After an insert the window takes the new row's ID.
    const int id = w->kayitId();
    QVERIFY(id > 0);
    QCOMPARE(satirSayisi(QStringLiteral("tblCari")), 1);
    QCOMPARE(deger(QStringLiteral("tblCari"), QStringLiteral("Adi"), id).toString(),
             QStringLiteral("Ayşe"));
    QCOMPARE(deger(QStringLiteral("tblCari"), QStringLiteral("Soyadi"), id).toString(),
             QStringLiteral("Işık"));
    QCOMPARE(deger(QStringLiteral("tblCari"), QStringLiteral("CepTelefonu1"), id).toString(),
             QStringLiteral("5321234567"));
    // KayitTarihi of a new row comes from the test clock set in EditOrtami, not from the system
    // time.
    QCOMPARE(deger(QStringLiteral("tblCari"), QStringLiteral("KayitTarihi"), id).toDateTime(),
             o.ts->clock);
    QCOMPARE(deger(QStringLiteral("tblCari"), QStringLiteral("KefilTcVd"), id).toString(),
             QStringLiteral("1234"));
    // Saved: Kaydet is off again, Sil is on now that there is an ID, and the focus goes back to
    // the first field.
    DURUM(*w, true, false, true);
    QCOMPARE(w->focusWidget(), ui->edAdi);
}

// Editing an existing customer updates the same row and leaves its registration time as it was.
void TestCariDetay::duzenlemeKayitTarihiniKorur()
{
    QFETCH(int, kind);
    EditOrtami o;
    NEW_DATABASE(o.data, TvkKeyDB(kind));
    // A time different from the test clock, so an overwrite on update would show.
    const QDateTime ilk(QDate(2025, 1, 2), QTime(10, 0));
    const int id = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"), ilk);
    auto w = pencereAc<TCariDetay>(id);
    QVERIFY(goster(*w));
    auto *ui = w->arayuz();
    QCOMPARE(ui->edAdi->text(), QStringLiteral("Ali"));
    DURUM(*w, true, false, true);

    yaz(ui->edAdi, QStringLiteral("Ahmet"));
    DURUM(*w, false, true, true);
    // Saves through the toolbar button instead of the shortcut, covering the click path.
    QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("btnKaydet")), Qt::LeftButton);
    // The ID is unchanged and there is still one row: the save was an update, not an insert.
    QCOMPARE(w->kayitId(), id);
    QCOMPARE(satirSayisi(QStringLiteral("tblCari")), 1);
    QCOMPARE(deger(QStringLiteral("tblCari"), QStringLiteral("Adi"), id).toString(),
             QStringLiteral("Ahmet"));
    QCOMPARE(deger(QStringLiteral("tblCari"), QStringLiteral("KayitTarihi"), id).toDateTime(), ilk);
    DURUM(*w, true, false, true);
}

// Deleting a customer is refused when one of its Senet rows has Odendi "H". The refusal comes
// without a confirmation question, and nothing is removed.
void TestCariDetay::acikSenetSilmeyiEngeller()
{
    QFETCH(int, kind);
    EditOrtami o;
    NEW_DATABASE(o.data, TvkKeyDB(kind));
    const QDateTime t(QDate(2026, 1, 5), QTime(12, 0));
    const int id = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"), t);
    odemeEkle(id, QStringLiteral("Borç"), QStringLiteral("Senet"), 100, 0, QStringLiteral("E"), t,
              t);
    odemeEkle(id, QStringLiteral("Borç"), QStringLiteral("Senet"), 100, 0, QStringLiteral("H"), t,
              t);
    auto w = pencereAc<TCariDetay>(id);
    QVERIFY(goster(*w));
    o.ts->clear();
    kisayol(w->arayuz()->edAdi, Qt::CTRL | Qt::Key_Delete);

    QCOMPARE(o.ts->shown.size(), 1); // no question before the refusal
    QCOMPARE(o.ts->last().channel, ShownMessage::Channel::Window);
    QCOMPARE(o.ts->last().text,
             QStringLiteral("Bu carinin kapanmamış hesabı olduğu için silinemez"));
    QCOMPARE(o.ts->last().image, 7);
    QCOMPARE(satirSayisi(QStringLiteral("tblCari")), 1);
    QCOMPARE(satirSayisi(QStringLiteral("tblOdeme")), 2);
    // The window stays open after the refusal.
    QVERIFY(w->isVisible());
}

// Deleting a customer removes it with all of its own tblOdeme rows: a Senet row with Odendi "E"
// and two down-payment rows with Null Odendi. Another customer's row with Odendi "H" neither
// blocks the delete nor is touched.
void TestCariDetay::senetleriyleSilinir()
{
    QFETCH(int, kind);
    EditOrtami o;
    NEW_DATABASE(o.data, TvkKeyDB(kind));
    const QDateTime t(QDate(2026, 1, 5), QTime(12, 0));
    const int id = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"), t);
    const int baska = cariEkle(QStringLiteral("Can"), QStringLiteral("Er"), t);
    odemeEkle(id, QStringLiteral("Borç"), QStringLiteral("Senet"), 100, 0, QStringLiteral("E"), t,
              t);
    odemeEkle(id, QStringLiteral("Borç"), QStringLiteral("Peşinat"), 50, 0, QVariant(), t, t);
    odemeEkle(id, QStringLiteral("Tahsilat"), QStringLiteral("Peşinat"), 0, 50, QVariant(), t, t);
    odemeEkle(baska, QStringLiteral("Borç"), QStringLiteral("Senet"), 100, 0, QStringLiteral("H"),
              t, t);
    auto w = pencereAc<TCariDetay>(id);
    QVERIFY(goster(*w));
    o.ts->clear();
    // Answers are used in the order the messages appear: Yes for the confirmation, then Ok for the
    // result.
    o.ts->answer({vkMrYes, vkMrOk});
    QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("btnSil")), Qt::LeftButton);

    // Exactly two messages: the question, then the result, which carries the window's title.
    QCOMPARE(o.ts->shown.size(), 2);
    QCOMPARE(o.ts->shown.at(0).text,
             QStringLiteral("Bu kaydı silmek istediğinizden emin misiniz?"));
    QCOMPARE(o.ts->shown.at(0).image, 9);
    QCOMPARE(o.ts->shown.at(1).text, QStringLiteral("Kayıt silindi"));
    QCOMPARE(o.ts->shown.at(1).title, QStringLiteral("Cari Kayıt Ekranı"));
    QCOMPARE(o.ts->shown.at(1).image, 5);
    QCOMPARE(satirSayisi(QStringLiteral("tblCari")), 1);
    QCOMPARE(satirSayisi(QStringLiteral("tblOdeme"), QStringLiteral("CariID=%1").arg(id)), 0);
    QCOMPARE(satirSayisi(QStringLiteral("tblOdeme"), QStringLiteral("CariID=%1").arg(baska)), 1);
    // A successful delete closes the window.
    QVERIFY(!w->isVisible());
}

// Answering No to the confirmation deletes nothing: only the question is shown, and the window
// stays.
void TestCariDetay::silmeHayir()
{
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    const int id = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    auto w = pencereAc<TCariDetay>(id);
    QVERIFY(goster(*w));
    o.ts->clear();
    o.ts->answer({vkMrNo});
    kisayol(w->arayuz()->edAdi, Qt::CTRL | Qt::Key_Delete);
    QCOMPARE(o.ts->shown.size(), 1);
    QCOMPARE(satirSayisi(QStringLiteral("tblCari")), 1);
    QVERIFY(w->isVisible());
}

void TestCariDetay::silmeTekIslemde()
{
    // The notes cannot be deleted: the customer must stay as well.
    QFETCH(int, kind);
    EditOrtami o;
    NEW_DATABASE(o.data, TvkKeyDB(kind));
    const QDateTime t(QDate(2026, 1, 5), QTime(12, 0));
    const int id = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"), t);
    odemeEkle(id, QStringLiteral("Borç"), QStringLiteral("Senet"), 100, 0, QStringLiteral("E"), t,
              t);
    // Makes every delete on tblOdeme fail with a text containing "silinmez". SQLite raises it
    // inside the trigger. PostgreSQL needs a plpgsql trigger function first, whose body is a
    // quoted string, hence the doubled quotes around the message.
    if (kind == dbSQLite) {
        vkAnaBaglanti->execute(QStringLiteral("CREATE TRIGGER odeme_silinmez BEFORE DELETE ON "
                                              "tblOdeme BEGIN SELECT RAISE(ABORT, 'silinmez'); "
                                              "END"));
    } else {
        vkAnaBaglanti->execute(
            QStringLiteral("CREATE FUNCTION odeme_silinmez() RETURNS trigger LANGUAGE plpgsql AS "
                           "'BEGIN RAISE EXCEPTION ''silinmez''; END'"));
        vkAnaBaglanti->execute(QStringLiteral("CREATE TRIGGER odeme_silinmez BEFORE DELETE ON "
                                              "tblOdeme FOR EACH ROW EXECUTE FUNCTION "
                                              "odeme_silinmez()"));
    }
    auto w = pencereAc<TCariDetay>(id);
    QVERIFY(goster(*w));
    o.ts->clear();
    o.ts->answer({vkMrYes, vkMrOk});
    kisayol(w->arayuz()->edAdi, Qt::CTRL | Qt::Key_Delete);

    // The database's error text reaches the user in the second message. Because both tables keep
    // their rows, the customer's delete does not remain when the notes' delete fails.
    QCOMPARE(o.ts->shown.size(), 2);
    QVERIFY2(o.ts->last().text.contains(QStringLiteral("silinmez")), qPrintable(o.ts->last().text));
    QCOMPARE(o.ts->last().image, 3);
    QCOMPARE(satirSayisi(QStringLiteral("tblCari")), 1);
    QCOMPARE(satirSayisi(QStringLiteral("tblOdeme")), 1);
    QVERIFY(w->isVisible());
}

// "Kaydet" of a new customer on a full disk: the user reads that the record was not made and
// why, the window keeps what was typed and stays unsaved, and the table has no row.
void TestCariDetay::doluDiskteKayit()
{
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    auto w = pencereAc<TCariDetay>(0);
    QVERIFY(goster(*w));
    auto *ui = w->arayuz();
    yaz(ui->edAdi, QStringLiteral("Ayşe"));
    yaz(ui->edSoyadi, QStringLiteral("Işık"));
    o.ts->clear();
    o.ts->answer({vkMrOk});
    // The write-ahead log starts empty, so the record's first page passes the limit.
    vkAnaBaglanti->scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    {
        // Limits file writes to 1024 bytes for this block only. active() is checked so that a
        // limit that could not be set fails the test instead of letting it pass. Leaving the block
        // lifts the limit before the checks below.
        const ScopedFileSizeLimit dolu(1024);
        QVERIFY(dolu.active());
        kisayol(ui->edSoyadi, Qt::CTRL | Qt::Key_S);
    }
    // Only the error is shown, with no confirmation. Its text, including both line breaks, is
    // compared exactly.
    QCOMPARE(o.ts->shown.size(), 1);
    QCOMPARE(o.ts->last().text, QStringLiteral("Kayıt yapılamadı.\nDiskte yeterli boş yer yok; "
                                               "işlem yapılmadı.\r\nDiskte yer açıp yeniden "
                                               "deneyin."));
    // Nothing was kept: no ID, and the record is still dirty, so Kaydet stays enabled for another
    // try.
    QCOMPARE(w->kayitId(), 0);
    DURUM(*w, false, true, false);
    QCOMPARE(ui->edAdi->text(), QStringLiteral("Ayşe"));
    QCOMPARE(ui->edSoyadi->text(), QStringLiteral("Işık"));
    QCOMPARE(satirSayisi(QStringLiteral("tblCari")), 0);
}

// The row is deleted behind the window, so the update of the loaded ID matches nothing, and the
// window reports this as a failed save.
void TestCariDetay::reddedilenKayit()
{
    QFETCH(int, kind);
    EditOrtami o;
    NEW_DATABASE(o.data, TvkKeyDB(kind));
    const int id = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    auto w = pencereAc<TCariDetay>(id);
    QVERIFY(goster(*w));
    // Run after the window is shown, so the window has already loaded the row.
    vkAnaBaglanti->execute(QStringLiteral("delete from tblCari"));
    yaz(w->arayuz()->edAdi, QStringLiteral("Ahmet"));
    o.ts->clear();
    kisayol(w->arayuz()->edAdi, Qt::CTRL | Qt::Key_S);

    QCOMPARE(o.ts->shown.size(), 1);
    QVERIFY(o.ts->last().text.startsWith(QStringLiteral("Kayıt yapılamadı.\n")));
    // The message must go on past its first line, so a reason follows.
    QVERIFY(o.ts->last().text.size() > QStringLiteral("Kayıt yapılamadı.\n").size());
    QCOMPARE(o.ts->last().image, 3);
    // The window keeps its ID and its unsaved state; Sil remains enabled.
    QCOMPARE(w->kayitId(), id);
    DURUM(*w, false, true, true);

    // Closing with EVET meets the same refusal: the window stays with the user's input.
    o.ts->clear();
    // Esc asks the close question; Yes tries the save again, which fails again, and Ok answers
    // that error. The close is then abandoned.
    o.ts->answer({vkMrYes, vkMrOk});
    QTest::keyClick(w->arayuz()->edAdi, Qt::Key_Escape);
    QCOMPARE(o.ts->shown.size(), 2);
    QVERIFY(o.ts->last().text.startsWith(QStringLiteral("Kayıt yapılamadı.\n")));
    QVERIFY(w->isVisible());
    QCOMPARE(w->arayuz()->edAdi->text(), QStringLiteral("Ahmet"));
}

// Each row gives the answer to the close question, whether the window stays open, and the Adi
// expected in the table. Only Yes stores the typed "Alix"; No closes and discards it; Cancel keeps
// the window with the change unsaved.
void TestCariDetay::kapatmaSorusu_data()
{
    QTest::addColumn<int>("cevap");
    QTest::addColumn<bool>("acikKalir");
    QTest::addColumn<QString>("kayitli");
    QTest::newRow("EVET") << int(vkMrYes) << false << QStringLiteral("Alix");
    QTest::newRow("HAYIR") << int(vkMrNo) << false << QStringLiteral("Ali");
    QTest::newRow("IPTAL") << int(vkMrCancel) << true << QStringLiteral("Ali");
}

void TestCariDetay::kapatmaSorusu()
{
    QFETCH(int, cevap);
    QFETCH(bool, acikKalir);
    QFETCH(QString, kayitli);
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    const int id = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    auto w = pencereAc<TCariDetay>(id);
    QVERIFY(goster(*w));
    auto *ui = w->arayuz();
    ui->edAdi->setFocus();
    // end(false) puts the cursor after the loaded text, so the X is appended and makes "Alix".
    ui->edAdi->end(false);
    QTest::keyClick(ui->edAdi, Qt::Key_X);
    o.ts->clear();
    o.ts->answer({cevap});
    QTest::keyClick(ui->edAdi, Qt::Key_Escape);

    QCOMPARE(o.ts->shown.size(), 1);
    QCOMPARE(o.ts->last().text, QStringLiteral("Kapatmadan önce kaydetmek ister misiniz?"));
    QCOMPARE(o.ts->last().kind, 3);
    QCOMPARE(o.ts->last().image, 6);
    QCOMPARE(w->isVisible(), acikKalir);
    QCOMPARE(deger(QStringLiteral("tblCari"), QStringLiteral("Adi"), id).toString(), kayitli);
    // The state is only checked while the window is still open, where the change must remain
    // unsaved.
    if (acikKalir)
        DURUM(*w, false, true, true);
}

// A loaded record with no change closes from the Kapat button without any question.
void TestCariDetay::degismeyenSormadanKapanir()
{
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    auto w = pencereAc<TCariDetay>(cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli")));
    QVERIFY(goster(*w));
    o.ts->clear();
    QTest::mouseClick(w->btnKapat(), Qt::LeftButton);
    QVERIFY(o.ts->shown.isEmpty());
    QVERIFY(!w->isVisible());
}

// Ctrl+N on a loaded record empties the window into a new record with ID 0. It counts as dirty
// even though nothing was typed, and the loaded row stays in the table.
void TestCariDetay::yeniDoluKaydiBosaltir()
{
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    auto w = pencereAc<TCariDetay>(cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli")));
    QVERIFY(goster(*w));
    auto *ui = w->arayuz();
    kisayol(ui->edAdi, Qt::CTRL | Qt::Key_N);
    QCOMPARE(w->kayitId(), 0);
    QVERIFY(ui->edAdi->text().isEmpty());
    DURUM(*w, false, true, false);

    // EVET at the close question stops at the empty "Adı"; the window stays.
    o.ts->clear();
    // Only Yes is scripted; the second message is the required-field warning raised by the save
    // attempt.
    o.ts->answer({vkMrYes});
    // close() goes through the same question as Esc and the Kapat button.
    w->close();
    QCOMPARE(o.ts->shown.size(), 2);
    QCOMPARE(o.ts->last().text, QStringLiteral("\"Adı\" boş geçilemez !"));
    QVERIFY(w->isVisible());
    QCOMPARE(w->focusWidget(), ui->edAdi);
    QCOMPARE(satirSayisi(QStringLiteral("tblCari")), 1);
}

// The profession list is empty until the box gets the focus. It is then filled with the distinct
// Meslek values of all customers in sorted order, so the two "Terzi" rows give one item. The
// record's own value stays selected.
void TestCariDetay::meslekListesiHerGiriste()
{
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    cariEkle(QStringLiteral("A"), QStringLiteral("B"), {}, QStringLiteral("Terzi"));
    cariEkle(QStringLiteral("C"), QStringLiteral("D"), {}, QStringLiteral("Berber"));
    const int id = cariEkle(QStringLiteral("E"), QStringLiteral("F"), {}, QStringLiteral("Terzi"));
    auto w = pencereAc<TCariDetay>(id);
    QVERIFY(goster(*w));
    auto *ui = w->arayuz();
    // Nothing is loaded before the box is entered.
    QCOMPARE(ui->cmbMeslek->count(), 0);
    ui->cmbMeslek->setFocus();
    const QStringList beklenen{QStringLiteral("Berber"), QStringLiteral("Terzi")};
    QStringList liste;
    for (int i = 0; i < ui->cmbMeslek->count(); ++i)
        liste << ui->cmbMeslek->itemText(i);
    QCOMPARE(liste, beklenen);
    QCOMPARE(ui->cmbMeslek->currentText(), QStringLiteral("Terzi"));

    ui->edAdi->setFocus();
    // A customer added while the focus is elsewhere appears after the next entry: three items,
    // with "Aşçı" first.
    cariEkle(QStringLiteral("G"), QStringLiteral("H"), {}, QStringLiteral("Aşçı"));
    ui->cmbMeslek->setFocus();
    QCOMPARE(ui->cmbMeslek->count(), 3);
    QCOMPARE(ui->cmbMeslek->itemText(0), QStringLiteral("Aşçı"));
    DURUM(*w, true, false, true); // refilling is no change of the record
}

// The main window's customer action opens the window modally with tag 0. The zero-delay timer runs
// inside that modal loop: it reads the tag and title, then closes the window so trigger() can
// return. If no such modal window appears, tag stays -1 and the compare fails.
void TestCariDetay::cariKayitDugmesiAcar()
{
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    int tag = -1;
    QString baslik;
    QTimer::singleShot(0, this, [&] {
        if (auto *w = qobject_cast<TCariDetay *>(QApplication::activeModalWidget())) {
            tag = w->kayitId();
            baslik = w->windowTitle();
            w->close();
        }
    });
    // Declared after the test world, so it is destroyed before EditOrtami clears the pictures it
    // publishes.
    TAnaForm ana;
    ana.findChild<QAction *>(QStringLiteral("aCariKayit"))->trigger();
    QCOMPARE(tag, 0);
    QCOMPARE(baslik, QStringLiteral("Cari Kayıt Ekranı"));
}

// Every field of a full row is loaded and shown: the phone with its mask, a two-line address and
// the currency. The frame's buttons, shortcuts and icons are checked, and the window can be saved
// as a picture.
void TestCariDetay::cerceve()
{
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    const int id = satirEkle(
        QStringLiteral("tblCari"),
        {QStringLiteral("Adi"), QStringLiteral("Soyadi"), QStringLiteral("TcNo"),
         QStringLiteral("CepTelefonu1"), QStringLiteral("SabitTelefon"), QStringLiteral("EMail"),
         QStringLiteral("Meslek"), QStringLiteral("Adres"), QStringLiteral("KefilAdiSoyadi"),
         QStringLiteral("KefilTcVd"), QStringLiteral("DovizBirimi")},
        {QStringLiteral("Şükrü"), QStringLiteral("Öztürk"), QStringLiteral("12345678901"),
         QStringLiteral("5321234567"), QStringLiteral("2124445566"),
         QStringLiteral("sukru@ornek.com.tr"), QStringLiteral("Öğretmen"),
         QStringLiteral("Atatürk Cad. No: 12\nÇankaya / Ankara"), QStringLiteral("İsmail Çelik"),
         QStringLiteral("98765432109"), QStringLiteral("TL")});
    auto w = pencereAc<TCariDetay>(id);
    QVERIFY(goster(*w));
    auto *ui = w->arayuz();
    QCOMPARE(ui->meCepTelefonu1->text(), QStringLiteral("(532) 123 45 67"));
    QCOMPARE(ui->memoAdres->toPlainText(), QStringLiteral("Atatürk Cad. No: 12\nÇankaya / Ankara"));
    QCOMPARE(ui->cmbDovizBirimi->currentText(), QStringLiteral("TL"));

    // The frame: the actions on the top bar in order, "Kapat" (Esc) on the bottom bar.
    QStringList ust;
    // Only direct children of the top bar are taken, in creation order, so the order Yeni, Kaydet,
    // Sil is checked and Kapat is not among them.
    const auto buttons = w->findChild<QWidget *>(QStringLiteral("pnlUstBar"))
                             ->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
    for (const QToolButton *b : buttons)
        ust << b->text();
    QCOMPARE(ust, (QStringList{QStringLiteral("Yeni"), QStringLiteral("Kaydet"),
                               QStringLiteral("Sil")}));
    QCOMPARE(ui->aaYeni->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    QCOMPARE(ui->aaKaydet->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(ui->aaSil->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    QCOMPARE(w->aaKapat()->shortcut(), QKeySequence(Qt::Key_Escape));
    // Every action has an icon; a failure names the action by its text.
    for (QAction *a : {ui->aaYeni, ui->aaKaydet, ui->aaSil, w->aaKapat()})
        QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));

    // Renders the window without the screen. The file is written only when SENET_SCREENSHOT_DIR is
    // set, so ordinary runs write nothing.
    const QPixmap resim = w->grab();
    QVERIFY(!resim.isNull());
    const QString klasor = qEnvironmentVariable("SENET_SCREENSHOT_DIR");
    if (!klasor.isEmpty())
        QVERIFY(resim.save(klasor + QStringLiteral("/CariDetay.png")));
}

// A click into an empty phone field and typing: every digit is kept.
void TestCariDetay::telefonTiklaYaz_data()
{
    // The phone widget's object name and the tblCari column it is stored in.
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("sutun");
    QTest::newRow("Cep Telefonu 1") << "meCepTelefonu1"
                                    << "CepTelefonu1";
    QTest::newRow("Cep Telefonu 2") << "meCepTelefonu2"
                                    << "CepTelefonu2";
    QTest::newRow("Sabit Telefon") << "meSabitTelefon"
                                   << "SabitTelefon";
}

void TestCariDetay::telefonTiklaYaz()
{
    QFETCH(QString, alan);
    QFETCH(QString, sutun);
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    const int id = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    auto w = pencereAc<TCariDetay>(id);
    QVERIFY(goster(*w));
    // Looked up as MaskedEdit by object name, so the data rows can name each phone field.
    auto *telefon = w->findChild<MaskedEdit *>(alan);
    QVERIFY(telefon);
    // Towards the right end of the empty field, where a user clicks.
    QTest::mouseClick(telefon, Qt::LeftButton, {},
                      QPoint(telefon->width() * 3 / 4, telefon->height() / 2));
    // The click must have given the field the focus, because klavye types into whatever has it.
    QCOMPARE(QApplication::focusWidget(), telefon);
    // Although the click lands to the right of the empty mask, the ten digits must fill it from
    // the first slot.
    klavye(QStringLiteral("5321234567"));
    QCOMPARE(telefon->displayText(), QStringLiteral("(532) 123 45 67"));
    o.ts->clear();
    // Saves from the phone field itself: no message, and only the digits are stored.
    kisayol(QApplication::focusWidget(), Qt::CTRL | Qt::Key_S);
    QVERIFY(o.ts->shown.isEmpty());
    QCOMPARE(deger(QStringLiteral("tblCari"), sutun, id).toString(), QStringLiteral("5321234567"));
}

// After a save or a delete with the cursor in an editable list the window is unchanged:
// the list's own matching when it loses the focus is no edit of the user's.
void TestCariDetay::kayitSonrasiDegismez_data()
{
    // The list's object name, the text typed into it, and whether the record is then deleted
    // instead of saved.
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("yazi");
    QTest::addColumn<bool>("sil");
    QTest::newRow("Mesleği, Ctrl+S") << "cmbMeslek"
                                     << "Berber" << false;
    QTest::newRow("Döviz Birimi, Ctrl+S") << "cmbDovizBirimi"
                                          << "USD" << false;
    QTest::newRow("Mesleği, Sil") << "cmbMeslek"
                                  << "Berber" << true;
    QTest::newRow("Döviz Birimi, Sil") << "cmbDovizBirimi"
                                       << "USD" << true;
}

void TestCariDetay::kayitSonrasiDegismez()
{
    QFETCH(QString, alan);
    QFETCH(QString, yazi);
    QFETCH(bool, sil);
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    // A second customer, so that each list has at least two items on entry.
    meslekliCari(QStringLiteral("Can"), QStringLiteral("Er"), QStringLiteral("Berber"),
                 QStringLiteral("USD"));
    const int id = meslekliCari(QStringLiteral("Ali"), QStringLiteral("Veli"),
                                QStringLiteral("Terzi"), QStringLiteral("TL"));
    auto w = pencereAc<TCariDetay>(id);
    QVERIFY(goster(*w));
    QComboBox *kutu = liste(*w, alan);
    // Clicking the box's line edit gives it the focus, which fills the list.
    QTest::mouseClick(kutu->lineEdit(), Qt::LeftButton);
    QVERIFY(kutu->hasFocus());
    QVERIFY(kutu->count() >= 2); // filled on entry
    // Selecting everything first makes the typed text replace the current value.
    kutu->lineEdit()->selectAll();
    klavye(yazi);
    QCOMPARE(kutu->currentText(), yazi);
    DURUM(*w, false, true, true);

    // A message window takes the focus while it is open, as a real one does.
    o.ts->onModal = [](QDialog &d) {
        // Showing and activating the dialog takes the focus away from the list, which makes it run
        // its focus-out matching before the window's state is checked.
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.hide();
    };
    o.ts->clear();
    // Deleting: Yes and Ok, then the row is gone and the window closes. Saving: no message, the
    // typed value is stored in the bound column, the state is clean, and Esc then closes the
    // window.
    if (sil) {
        o.ts->answer({vkMrYes, vkMrOk});
        kisayol(QApplication::focusWidget(), Qt::CTRL | Qt::Key_Delete);
        QCOMPARE(o.ts->shown.size(), 2);
        QCOMPARE(o.ts->last().text, QStringLiteral("Kayıt silindi"));
        QCOMPARE(satirSayisi(QStringLiteral("tblCari"), QStringLiteral("ID=%1").arg(id)), 0);
    } else {
        kisayol(QApplication::focusWidget(), Qt::CTRL | Qt::Key_S);
        QVERIFY(o.ts->shown.isEmpty());
        QCOMPARE(deger(QStringLiteral("tblCari"), baglamaSutunu(alan), id).toString(), yazi);
        DURUM(*w, true, false, true);
        o.ts->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    // Closed without the save question.
    QVERIFY(o.ts->shown.isEmpty() ||
            o.ts->last().text != QStringLiteral("Kapatmadan önce "
                                                "kaydetmek ister misiniz?"));
    QCOMPARE(o.ts->unanswered, 0);
    // In both paths the window ends up closed.
    QVERIFY(!w->isVisible());
}

// Esc on an open list closes the list; the window stays, and the next Esc closes it.
void TestCariDetay::escYalnizListeyiKapatir_data()
{
    QTest::addColumn<QString>("alan");
    QTest::newRow("Mesleği") << "cmbMeslek";
    QTest::newRow("Döviz Birimi") << "cmbDovizBirimi";
}

// Esc while a list's popup is open closes only the popup; a second Esc closes the unchanged window
// without any question.
void TestCariDetay::escYalnizListeyiKapatir()
{
    QFETCH(QString, alan);
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    // The opened customer has no profession or currency, so this other customer supplies the
    // list's items.
    meslekliCari(QStringLiteral("Can"), QStringLiteral("Er"), QStringLiteral("Berber"),
                 QStringLiteral("USD"));
    auto w = pencereAc<TCariDetay>(cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli")));
    QVERIFY(goster(*w));
    QComboBox *kutu = liste(*w, alan);
    kutu->setFocus();
    QVERIFY(kutu->count() > 0);
    // showPopup opens the list directly; QTRY_VERIFY waits until its view is actually visible.
    kutu->showPopup();
    QTRY_VERIFY(kutu->view()->isVisible());
    o.ts->clear();
    // With the popup open, the key goes to the focus widget of that moment; no message may follow.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!kutu->view()->isVisible());
    QVERIFY(w->isVisible());
    QVERIFY(o.ts->shown.isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
}

// A pick from the open list of an editable box takes the item and changes the window.
void TestCariDetay::listedenSecim_data()
{
    // The same rows as escYalnizListeyiKapatir: one per editable list.
    escYalnizListeyiKapatir_data();
}

// Choosing an item with the mouse from the opened list sets it as the current text, marks the
// record dirty, and is saved to the bound column.
void TestCariDetay::listedenSecim()
{
    QFETCH(QString, alan);
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    meslekliCari(QStringLiteral("Can"), QStringLiteral("Er"), QStringLiteral("Berber"),
                 QStringLiteral("USD"));
    const int id = meslekliCari(QStringLiteral("Ali"), QStringLiteral("Veli"),
                                QStringLiteral("Terzi"), QStringLiteral("TL"));
    auto w = pencereAc<TCariDetay>(id);
    QVERIFY(goster(*w));
    QComboBox *kutu = liste(*w, alan);
    // The arrow of the box, as the user clicks it.
    QTest::mouseClick(kutu, Qt::LeftButton, {}, QPoint(kutu->width() - 6, kutu->height() / 2));
    QAbstractItemView *view = kutu->view();
    QTRY_VERIFY(view->isVisible());
    // Picks the first item unless it is already current, otherwise the second. With items Berber,
    // Terzi and current Terzi, row 0 is chosen, so the pick always differs from the current value.
    const int satir = kutu->itemText(0) == kutu->currentText() ? 1 : 0;
    const QString secilen = kutu->itemText(satir);
    QVERIFY(secilen != kutu->currentText());
    // A release right after the opening press would be taken as part of it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The click goes to the viewport at the centre of the item's rectangle, which is in viewport
    // coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(satir, 0)).center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(kutu->currentText(), secilen);
    DURUM(*w, false, true, true);
    // Saving writes the picked item to the column that baglamaSutunu gives for this list.
    kisayol(QApplication::focusWidget(), Qt::CTRL | Qt::Key_S);
    QCOMPARE(deger(QStringLiteral("tblCari"), baglamaSutunu(alan), id).toString(), secilen);
}

SENET_TEST_MAIN(TestCariDetay)
#include "tst_caridetay.moc"
