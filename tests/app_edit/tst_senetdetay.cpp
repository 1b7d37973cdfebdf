// "Senet Detay" driven by keys and clicks: a loaded movement and the type and kind rules,
// marking a note paid, the due date that follows the transaction date only while both are on
// one day, dates before the pickers' earliest date, the paid flag of down-payment rows, a
// refused update, the required amount, "Yeni" for the same customer and the close question.

#include "DateTimeEdit.h"
#include "EditFixture.h"
#include "NumberEdit.h"
#include "SenetDetayU.h"
#include "TestHome.h"
#include "TopluSenetEkraniU.h"
#include "ui_SenetDetayU.h"
#include "vkFormlar.h"
#include "vkMessages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <QToolButton>

namespace {

// Each test builds a fresh database with EditOrtami and NEW_DATABASE and adds a customer with
// cariEkle, usually with one tblOdeme row from odemeEkle. It then opens TSenetDetay on that row
// through senetAc, shows it with goster and drives it with QTest clicks and keys. Results are read
// back from the table with deger and satirSayisi. o.ts logs each message the window shows (shown,
// last) and is given replies in advance through answer. Tests whose data slot calls addKindRows
// run once for each database kind that slot supplies; the others run on SQLite or on rows of their
// own.
const QDateTime Islem(QDate(2026, 2, 1), QTime(10, 20, 30));
// Vade is midnight of a day two months after Islem, so the two never share a day; the second row
// of islemTarihiVadeyiTasir needs this, because there the due date must stay where it is.
const QDateTime Vade(QDate(2026, 4, 1), QTime(0, 0));

// The window as the customer cards open it: the row's ID as tag, its customer in ceCariID.
std::unique_ptr<TSenetDetay> senetAc(int id, int cariId)
{
    // The row ID goes to pencereAc as the window's tag; ID 0 opens an unsaved row, as
    // yeniSatirEvrakNo and cariYoksaKaydetmez use, and cariId 0 leaves the window without a
    // customer.
    auto w = pencereAc<TSenetDetay>(id);
    w->ceCariID()->setValue(cariId);
    return w;
}

// An unpaid note of 100 for the customer.
int acikSenet(int cari, const QDateTime &islem = Islem, const QDateTime &vade = Vade)
{
    // 100 goes to the debit column and 0 to the credit column, the order pesinatOdendiKorunur also
    // uses; Odendi "H" is the flag that shows the paid box unchecked, while cerceve shows "E"
    // checked.
    return odemeEkle(cari, QStringLiteral("Borç"), QStringLiteral("Senet"), 100, 0,
                     QStringLiteral("H"), islem, vade);
}

void kaydetTusu(TSenetDetay &w)
{
    // Saving goes through the Ctrl+S shortcut sent to a field inside the window rather than a
    // direct call on the action, so the shortcut wiring is exercised as well.
    QTest::keyClick(w.arayuz()->edtAciklama2, Qt::Key_S, Qt::ControlModifier);
}

bool kaydetAcik(TSenetDetay &w)
{
    // The tests use aaKaydet as the unsaved-changes flag: off right after a load and after a
    // successful save, on after any edit and after a refused save.
    return w.arayuz()->aaKaydet->isEnabled();
}

} // namespace

// Each slot ending in _data fills the QTest rows for the slot of the same name; four of them only
// call addKindRows, so those tests repeat once for each database kind.
class TestSenetDetay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void yukleme_data();
    void yukleme();
    void odendiIsaretlenir_data() { addKindRows(); }
    void odendiIsaretlenir();
    void islemTarihiVadeyiTasir_data();
    void islemTarihiVadeyiTasir();
    void eskiTarihlerKorunur_data() { addKindRows(); }
    void eskiTarihlerKorunur();
    void pesinatOdendiKorunur_data();
    void pesinatOdendiKorunur();
    void reddedilenGuncelleme_data() { addKindRows(); }
    void reddedilenGuncelleme();
    void tutarZorunlu();
    void yeniAyniCariye_data() { addKindRows(); }
    void yeniAyniCariye();
    void yeniSatirEvrakNo();
    void cariYoksaKaydetmez();
    void kapatmaSorusu_data();
    void kapatmaSorusu();
    void yazdirCtrlBalon();
    void yazdirTekSenet();
    void yazdirYeniSatirBasmaz();
    void cerceve();
    void vadeYazilir_data();
    void vadeYazilir();
    void takvimEscYalnizTakvimiKapatir();
};

void TestSenetDetay::initTestCase()
{
    // The program's style sheet is loaded once before all tests, so the window is laid out and
    // drawn with it, which the grab in cerceve captures.
    vkStilSayfasiniYukle();
}

void TestSenetDetay::yukleme_data()
{
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("borcAcik");
    QTest::addColumn<bool>("alacakAcik");
    QTest::addColumn<bool>("odendiGorunur");
    // Debit kinds (Borç, Ödeme) enable ceBorc and credit kinds (Tahsilat, Alacak) enable ceAlacak;
    // the paid box and its label show for Senet and Evrak rows but not for Peşinat or Havale /
    // EFT.
    QTest::newRow("taksit") << "Borç"
                            << "Senet" << true << false << true;
    QTest::newRow("evrak") << "Ödeme"
                           << "Evrak" << true << false << true;
    QTest::newRow("pesinat borc") << "Borç"
                                  << "Peşinat" << true << false << false;
    QTest::newRow("pesinat tahsilat") << "Tahsilat"
                                      << "Peşinat" << false << true << false;
    QTest::newRow("havale alacak") << "Alacak"
                                   << "Havale / EFT" << false << true << false;
}

void TestSenetDetay::yukleme()
{
    QFETCH(QString, tur);
    QFETCH(QString, tip);
    QFETCH(bool, borcAcik);
    QFETCH(bool, alacakAcik);
    QFETCH(bool, odendiGorunur);
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    const int cari = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    // EvrakNo and Aciklama1 are not passed here, so the "41" and "1/3 Taksit" checked below are
    // values odemeEkle writes itself; 150.5 must come out as "150,50", with a comma and two
    // decimals.
    const int id = odemeEkle(cari, tur, tip, 150.5, 0, QStringLiteral("H"), Islem, Vade);
    auto w = senetAc(id, cari);
    QVERIFY(goster(*w));
    auto *ui = w->arayuz();
    QCOMPARE(w->lblFormIsmi()->text(), QStringLiteral("Senet Detay"));
    QCOMPARE(ui->cmbxIslemTuru->currentText(), tur);
    QCOMPARE(ui->cmbxIslemTipi->currentText(), tip);
    // For a loaded row the type and kind are fixed: both combos are disabled whatever the row
    // holds.
    QVERIFY(!ui->cmbxIslemTuru->isEnabled());
    QVERIFY(!ui->cmbxIslemTipi->isEnabled());
    QCOMPARE(ui->dtIslemTarihi->dateTime(), std::optional(Islem));
    QCOMPARE(ui->dtVadeTarihi->dateTime(), std::optional(Vade));
    QCOMPARE(ui->ceBorc->text(), QStringLiteral("150,50"));
    QCOMPARE(ui->edtEvrakNo->text(), QStringLiteral("41"));
    QCOMPARE(ui->edtAciklama1->text(), QStringLiteral("1/3 Taksit"));
    QCOMPARE(ui->ceBorc->isEnabled(), borcAcik);
    QCOMPARE(ui->ceAlacak->isEnabled(), alacakAcik);
    QCOMPARE(ui->chkOdendi->isVisible(), odendiGorunur);
    QCOMPARE(ui->lblOdendi->isVisible(), odendiGorunur);
    QVERIFY(ui->aaYeni->isEnabled());
    // A freshly loaded row has no changes, so Kaydet is off while Yeni is on; Sil stays disabled
    // and the customer ID field stays hidden.
    QVERIFY(!kaydetAcik(*w));
    QVERIFY(!ui->aaSil->isEnabled());
    QVERIFY(!ui->ceCariID->isVisible());
}

void TestSenetDetay::odendiIsaretlenir()
{
    QFETCH(int, kind);
    EditOrtami o;
    NEW_DATABASE(o.data, TvkKeyDB(kind));
    const int cari = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    const int id = acikSenet(cari);
    auto w = senetAc(id, cari);
    QVERIFY(goster(*w));
    auto *ui = w->arayuz();
    // The click lands 8 pixels from the left at mid-height, on the box itself, so the toggle goes
    // through the mouse path and marks the window changed.
    QTest::mouseClick(ui->chkOdendi, Qt::LeftButton, {}, QPoint(8, ui->chkOdendi->height() / 2));
    QVERIFY(kaydetAcik(*w));
    // While unsaved changes exist, Yeni is disabled, so a new row cannot silently drop the edit.
    QVERIFY(!ui->aaYeni->isEnabled());
    // The log is cleared just before saving so the next check proves the save showed no message at
    // all.
    o.ts->clear();
    // Unlike the Ctrl+S helper, this clicks the btnKaydet toolbar button found by object name,
    // covering the button path to the same save.
    QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("btnKaydet")), Qt::LeftButton);
    QVERIFY(o.ts->shown.isEmpty());
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("Odendi"), id).toString(),
             QStringLiteral("E"));
    // Only Odendi may change: the due date, amount and customer stay as loaded, and the update
    // adds no second row.
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("VadeTarihi"), id).toDateTime(),
             Vade);
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("Borc"), id).toDouble(), 100.0);
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("CariID"), id).toInt(), cari);
    QCOMPARE(satirSayisi(QStringLiteral("tblOdeme")), 1);
    QVERIFY(!kaydetAcik(*w));
    // An update keeps the window on the same record ID.
    QCOMPARE(w->kayitId(), id);
}

void TestSenetDetay::islemTarihiVadeyiTasir_data()
{
    QTest::addColumn<QDateTime>("islem");
    QTest::addColumn<QDateTime>("vade");
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QDateTime>("yeniVade");
    const QDateTime ayniGun(QDate(2026, 3, 10), QTime(9, 0));
    const QDateTime ogleden(QDate(2026, 3, 10), QTime(14, 30));
    // Transaction 10.03 09:00 and due 10.03 14:30 share a day, so typing 12.03.2026 09:00 moves
    // the due date to 12.03 while it keeps its own 14:30; in the next row Islem and Vade are on
    // different days, so typing 12.02.2026 10:20 leaves Vade at 01.04 00:00.
    QTest::newRow("same day") << ayniGun << ogleden << QStringLiteral("12.03.2026 09:00")
                              << QDateTime(QDate(2026, 3, 12), QTime(14, 30));
    QTest::newRow("instalment due later")
        << Islem << Vade << QStringLiteral("12.02.2026 10:20") << Vade;
}

void TestSenetDetay::islemTarihiVadeyiTasir()
{
    QFETCH(QDateTime, islem);
    QFETCH(QDateTime, vade);
    QFETCH(QString, yazilan);
    QFETCH(QDateTime, yeniVade);
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    const int cari = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    const int id = acikSenet(cari, islem, vade);
    auto w = senetAc(id, cari);
    QVERIFY(goster(*w));
    auto *ui = w->arayuz();
    // dateTime() returns an optional, hence the -> here and the std::optional comparison; only the
    // typed date, the first ten characters read as dd.MM.yyyy, is compared.
    yaz(ui->dtIslemTarihi, yazilan);
    QCOMPARE(ui->dtIslemTarihi->dateTime()->date(),
             QDate::fromString(yazilan.left(10), QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(ui->dtVadeTarihi->dateTime(), std::optional(yeniVade));
    // The changed transaction date marks the window changed, so Ctrl+S saves, and the stored
    // VadeTarihi must equal the moved or kept due date.
    QVERIFY(kaydetAcik(*w));
    kaydetTusu(*w);
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("VadeTarihi"), id).toDateTime(),
             yeniVade);
}

void TestSenetDetay::eskiTarihlerKorunur()
{
    QFETCH(int, kind);
    EditOrtami o;
    NEW_DATABASE(o.data, TvkKeyDB(kind));
    // These 2015 moments lie before the pickers' earliest date; loading and then saving another
    // field must leave both exactly as stored, seconds included.
    const QDateTime islem(QDate(2015, 6, 1), QTime(11, 12, 13));
    const QDateTime vade(QDate(2015, 7, 1), QTime(0, 0));
    const int cari = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    const int id = acikSenet(cari, islem, vade);
    auto w = senetAc(id, cari);
    QVERIFY(goster(*w));
    auto *ui = w->arayuz();
    // The transaction picker shows minutes and the due picker only the date, so the 13 seconds are
    // not visible but must still reach the table unchanged.
    QCOMPARE(ui->dtIslemTarihi->text(), QStringLiteral("01.06.2015 11:12"));
    QCOMPARE(ui->dtVadeTarihi->text(), QStringLiteral("01.07.2015"));
    // Only Aciklama2 is edited, yet the save rewrites the whole row, which is why both old dates
    // are checked afterwards.
    yaz(ui->edtAciklama2, QStringLiteral("eski senet"));
    kaydetTusu(*w);
    QVERIFY(!kaydetAcik(*w));
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("IslemTarihi"), id).toDateTime(),
             islem);
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("VadeTarihi"), id).toDateTime(),
             vade);
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("Aciklama2"), id).toString(),
             QStringLiteral("eski senet"));
}

void TestSenetDetay::pesinatOdendiKorunur_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QVariant>("odendi");
    // Peşinat rows with Odendi null, "E" or "H", as debit or credit, on both engines; whatever is
    // stored, including null, must be written back as it was.
    QTest::newRow("sqlite debit null") << int(dbSQLite) << "Borç" << QVariant();
    QTest::newRow("sqlite credit null") << int(dbSQLite) << "Tahsilat" << QVariant();
    QTest::newRow("sqlite debit E") << int(dbSQLite) << "Borç" << QVariant(QStringLiteral("E"));
    QTest::newRow("postgresql debit null") << int(dbPostgreSQL) << "Borç" << QVariant();
    QTest::newRow("postgresql credit H")
        << int(dbPostgreSQL) << "Tahsilat" << QVariant(QStringLiteral("H"));
}

void TestSenetDetay::pesinatOdendiKorunur()
{
    QFETCH(int, kind);
    QFETCH(QString, tur);
    QFETCH(QVariant, odendi);
    EditOrtami o;
    NEW_DATABASE(o.data, TvkKeyDB(kind));
    const int cari = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    // A Borç row puts 50 in the debit column and a Tahsilat row puts 50 in the credit column,
    // matching the amount field the window enables for each; both dates are Islem.
    const bool borc = tur == QStringLiteral("Borç");
    const int id = odemeEkle(cari, tur, QStringLiteral("Peşinat"), borc ? 50 : 0, borc ? 0 : 50,
                             odendi, Islem, Islem);
    auto w = senetAc(id, cari);
    QVERIFY(goster(*w));
    auto *ui = w->arayuz();
    // The paid box is hidden for Peşinat, and the checks below require that its unchecked state
    // does not overwrite the stored Odendi.
    QVERIFY(!ui->chkOdendi->isVisible());
    yaz(ui->edtAciklama1, QStringLiteral("Peşinat"));
    o.ts->clear();
    kaydetTusu(*w);
    QVERIFY2(o.ts->shown.isEmpty(), qPrintable(o.ts->last().text));
    QVERIFY(!kaydetAcik(*w));
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("Aciklama1"), id).toString(),
             QStringLiteral("Peşinat"));
    const QVariant stored = deger(QStringLiteral("tblOdeme"), QStringLiteral("Odendi"), id);
    // A null Odendi must stay null, and a non-null one must keep its exact text.
    QCOMPARE(stored.isNull(), odendi.isNull());
    if (!odendi.isNull())
        QCOMPARE(stored.toString(), odendi.toString());
}

void TestSenetDetay::reddedilenGuncelleme()
{
    QFETCH(int, kind);
    EditOrtami o;
    NEW_DATABASE(o.data, TvkKeyDB(kind));
    const int cari = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    const int id = acikSenet(cari);
    auto w = senetAc(id, cari);
    QVERIFY(goster(*w));
    // Deleting every row behind the open window makes the update find no row, which the window
    // must report as a failed save.
    vkAnaBaglanti->execute(QStringLiteral("delete from tblOdeme"));
    yaz(w->arayuz()->edtAciklama1, QStringLiteral("değişti"));
    o.ts->clear();
    kaydetTusu(*w);
    // Exactly one message, starting with "Kayıt yapılamadı." and a newline; the record ID and the
    // unsaved state stay so the user can retry, and no row is inserted in place of the missing
    // one.
    QCOMPARE(o.ts->shown.size(), 1);
    QVERIFY(o.ts->last().text.startsWith(QStringLiteral("Kayıt yapılamadı.\n")));
    QCOMPARE(o.ts->last().image, 3);
    QCOMPARE(w->kayitId(), id);
    QVERIFY(kaydetAcik(*w));
    QCOMPARE(satirSayisi(QStringLiteral("tblOdeme")), 0);
}

void TestSenetDetay::tutarZorunlu()
{
    // A payment of kind "Tahsilat" needs its "Alacak"; the disabled "Borç" may stay 0.
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    const int cari = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    const int id = odemeEkle(cari, QStringLiteral("Tahsilat"), QStringLiteral("Nakit"), 0, 0,
                             QVariant(), Islem, Islem);
    auto w = senetAc(id, cari);
    QVERIFY(goster(*w));
    auto *ui = w->arayuz();
    yaz(ui->edtAciklama1, QStringLiteral("kasa"));
    o.ts->clear();
    kaydetTusu(*w);
    // The required-field message names "Alacak" and focus moves to ceAlacak; the row in the table
    // is untouched and still holds its loaded Aciklama1.
    QCOMPARE(o.ts->last().text, QStringLiteral("\"Alacak\" alan değeri boş geçilemez !"));
    QCOMPARE(w->focusWidget(), ui->ceAlacak);
    QVERIFY(kaydetAcik(*w));
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("Aciklama1"), id).toString(),
             QStringLiteral("1/3 Taksit"));

    // "75,25" typed with the comma separator is stored as 75.25, and Borc stays 0 because its
    // field is disabled for Tahsilat.
    yaz(ui->ceAlacak, QStringLiteral("75,25"));
    kaydetTusu(*w);
    QVERIFY(!kaydetAcik(*w));
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("Alacak"), id).toDouble(), 75.25);
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("Borc"), id).toDouble(), 0.0);
}

void TestSenetDetay::yeniAyniCariye()
{
    QFETCH(int, kind);
    EditOrtami o;
    NEW_DATABASE(o.data, TvkKeyDB(kind));
    const int cari = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    const int id = acikSenet(cari);
    auto w = senetAc(id, cari);
    QVERIFY(goster(*w));
    auto *ui = w->arayuz();
    // Ctrl+N triggers Yeni, which is enabled because nothing is unsaved; the window turns to a new
    // row with kayitId 0, marked changed, an empty document number, Borç and Senet as on the row
    // shown before, the test clock as transaction time and an unchecked paid box.
    QTest::keyClick(ui->edtAciklama1, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(w->kayitId(), 0);
    QVERIFY(kaydetAcik(*w));
    QVERIFY(ui->edtEvrakNo->text().isEmpty());
    QCOMPARE(ui->cmbxIslemTuru->currentText(), QStringLiteral("Borç"));
    QCOMPARE(ui->cmbxIslemTipi->currentText(), QStringLiteral("Senet"));
    // o.ts->clock is the fixed current time of the test services; it also becomes KayitTarihi of
    // the row inserted below.
    QCOMPARE(ui->dtIslemTarihi->dateTime(), std::optional(o.ts->clock));
    QVERIFY(ui->chkOdendi->isVisible());
    QVERIFY(!ui->chkOdendi->isChecked());

    yaz(ui->ceBorc, QStringLiteral("80"));
    // Saving a new row inserts a second row for the same customer and gives the window its new ID;
    // the first row's Borc of 100 must be untouched.
    kaydetTusu(*w);
    const int yeni = w->kayitId();
    QVERIFY(yeni > 0 && yeni != id);
    QCOMPARE(satirSayisi(QStringLiteral("tblOdeme"), QStringLiteral("CariID=%1").arg(cari)), 2);
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("IslemTuru"), yeni).toString(),
             QStringLiteral("Borç"));
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("IslemTipi"), yeni).toString(),
             QStringLiteral("Senet"));
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("Odendi"), yeni).toString(),
             QStringLiteral("H"));
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("KayitTarihi"), yeni).toDateTime(),
             o.ts->clock);
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("Borc"), id).toDouble(), 100.0);
}

void TestSenetDetay::yeniSatirEvrakNo()
{
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    const int cari = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    acikSenet(cari);
    // Opened with ID 0 on a customer who already has one note, the window proposes document number
    // 42 and defaults to Tahsilat and Nakit with only ceAlacak enabled; it counts as unchanged
    // until typed into.
    auto w = senetAc(0, cari);
    QVERIFY(goster(*w));
    auto *ui = w->arayuz();
    QCOMPARE(ui->edtEvrakNo->text(), QStringLiteral("42"));
    QCOMPARE(ui->cmbxIslemTuru->currentText(), QStringLiteral("Tahsilat"));
    QCOMPARE(ui->cmbxIslemTipi->currentText(), QStringLiteral("Nakit"));
    QVERIFY(ui->ceAlacak->isEnabled());
    QVERIFY(!ui->ceBorc->isEnabled());
    QVERIFY(!kaydetAcik(*w));
}

void TestSenetDetay::cariYoksaKaydetmez()
{
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    // Customer 0: typing an amount and saving must do nothing at all, with no message, no row and
    // no record ID.
    auto w = senetAc(0, 0);
    QVERIFY(goster(*w));
    yaz(w->arayuz()->ceAlacak, QStringLiteral("10"));
    o.ts->clear();
    kaydetTusu(*w);
    QVERIFY(o.ts->shown.isEmpty());
    QCOMPARE(satirSayisi(QStringLiteral("tblOdeme")), 0);
    QCOMPARE(w->kayitId(), 0);
}

void TestSenetDetay::kapatmaSorusu_data()
{
    QTest::addColumn<int>("cevap");
    QTest::addColumn<bool>("acikKalir");
    QTest::addColumn<QString>("kayitli");
    // Esc on a changed window asks whether to save first: Yes saves the edit and closes, No closes
    // without saving and Cancel keeps the window open with the edit unsaved.
    QTest::newRow("EVET") << int(vkMrYes) << false << QStringLiteral("yeni");
    QTest::newRow("HAYIR") << int(vkMrNo) << false << QStringLiteral("1/3 Taksit");
    QTest::newRow("IPTAL") << int(vkMrCancel) << true << QStringLiteral("1/3 Taksit");
}

void TestSenetDetay::kapatmaSorusu()
{
    QFETCH(int, cevap);
    QFETCH(bool, acikKalir);
    QFETCH(QString, kayitli);
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    const int cari = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    const int id = acikSenet(cari);
    auto w = senetAc(id, cari);
    QVERIFY(goster(*w));
    yaz(w->arayuz()->edtAciklama1, QStringLiteral("yeni"));
    o.ts->clear();
    // The queued reply is what the close question receives, so the modal question returns without
    // user input.
    o.ts->answer({cevap});
    // Esc is sent to the focused edit field; the window, not the field, must turn it into exactly
    // one close question.
    QTest::keyClick(w->arayuz()->edtAciklama1, Qt::Key_Escape);
    QCOMPARE(o.ts->shown.size(), 1);
    QCOMPARE(o.ts->last().text, QStringLiteral("Kapatmadan önce kaydetmek ister misiniz?"));
    QCOMPARE(w->isVisible(), acikKalir);
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("Aciklama1"), id).toString(),
             kayitli);
}

void TestSenetDetay::yazdirCtrlBalon()
{
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    const int cari = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    const int id = acikSenet(cari);
    auto w = senetAc(id, cari);
    QVERIFY(goster(*w));
    auto *button = w->findChild<QToolButton *>(QStringLiteral("btnYazdir"));
    QVERIFY(button);
    o.ts->clear();
    // Ctrl+click on Yazdır prints nothing: it shows one balloon at btnYazdir for 5000 ms saying
    // the design is changed in the Toplu Senet part, and the window stays open.
    QTest::mouseClick(button, Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(o.ts->shown.size(), 1);
    QCOMPARE(o.ts->last().channel, ShownMessage::Channel::Balloon);
    QCOMPARE(o.ts->last().text,
             QStringLiteral("Bu dizaynı Toplu Senet kısmından değiştirebilirsiniz"));
    QCOMPARE(o.ts->last().control, QStringLiteral("btnYazdir"));
    QCOMPARE(o.ts->last().timeMs, 5000);
    QVERIFY(w->isVisible());
}

void TestSenetDetay::yazdirTekSenet()
{
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    const int cari = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    // A debit of 150 must reach the instalment plan as tutarKurus 15000, the amount in hundredths.
    const int id = odemeEkle(cari, QStringLiteral("Borç"), QStringLiteral("Senet"), 150, 0,
                             QStringLiteral("H"), Islem, Vade);
    auto w = senetAc(id, cari);
    QVERIFY(goster(*w));

    // While the preview runs, the instalment window holds the note as its only row.
    QString onizleme;
    QList<TaksitPlani::Satir> plan;
    int planCari = -1;
    // The print click runs a modal preview, so mouseClick returns only after it closes; this 20 ms
    // timer fires inside that modal loop, records the preview's class and the TTopluSenetEkrani
    // plan and tag, then stops itself and closes the preview so the click can return.
    QTimer bekle;
    bekle.setInterval(20);
    connect(&bekle, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // Ticks with no modal, or with the detail window itself active, are skipped until the
        // preview appears.
        if (!modal || modal == w.get())
            return;
        onizleme = QString::fromLatin1(modal->metaObject()->className());
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *ekran = qobject_cast<TTopluSenetEkrani *>(top)) {
                plan = ekran->plan();
                // The instalment window must carry the customer ID as its tag.
                planCari = vkFormTag(ekran);
            }
        }
        bekle.stop();
        modal->close();
    });
    bekle.start();
    QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("btnYazdir")), Qt::LeftButton);
    // Stopping again also covers a click that never showed a preview.
    bekle.stop();

    QCOMPARE(onizleme, QStringLiteral("ReportPreview"));
    QCOMPARE(planCari, cari);
    QCOMPARE(plan.size(), 1);
    QCOMPARE(plan.at(0).vade, Vade.date());
    QCOMPARE(plan.at(0).tutarKurus, 15000);
    // Once the preview closes, no instalment window may remain among the top-level widgets.
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TTopluSenetEkrani *>(top)); // freed once shown
    QVERIFY(w->isVisible());
}

void TestSenetDetay::yazdirYeniSatirBasmaz()
{
    // An unsaved row: the instalment window has nothing to print and goes at once.
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    auto w = senetAc(0, cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli")));
    QVERIFY(goster(*w));
    o.ts->clear();
    // The action is triggered directly; an unsaved row has nothing to print, so there is no
    // message, no preview and no instalment window left behind.
    w->arayuz()->aaYazdir->trigger();
    QVERIFY(o.ts->shown.isEmpty());
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TTopluSenetEkrani *>(top));
    QVERIFY(w->isVisible());
}

void TestSenetDetay::cerceve()
{
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    const int cari = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    const int id = odemeEkle(cari, QStringLiteral("Borç"), QStringLiteral("Senet"), 1234.5, 0,
                             QStringLiteral("E"), Islem, Vade);
    auto w = senetAc(id, cari);
    QVERIFY(goster(*w));
    QStringList ust;
    // Only the direct QToolButton children of pnlUstBar count, in child order, and they must be
    // exactly Yeni, Kaydet and Yazdır.
    const auto buttons = w->findChild<QWidget *>(QStringLiteral("pnlUstBar"))
                             ->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
    for (const QToolButton *b : buttons)
        ust << b->text();
    QCOMPARE(ust, (QStringList{QStringLiteral("Yeni"), QStringLiteral("Kaydet"),
                               QStringLiteral("Yazdır")}));
    auto *ui = w->arayuz();
    QVERIFY(ui->chkOdendi->isChecked());
    // "E" in Odendi checks the box, and 1234.5 shows with a dot between thousands and a comma
    // before two decimals.
    QCOMPARE(ui->ceBorc->text(), QStringLiteral("1.234,50"));
    // Each of the four actions, including the close action, must have an icon; a failure names the
    // action.
    for (QAction *a : {ui->aaYeni, ui->aaKaydet, ui->aaYazdir, w->aaKapat()})
        QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));

    const QPixmap resim = w->grab();
    QVERIFY(!resim.isNull());
    // When SENET_SCREENSHOT_DIR is set, the grab is saved there as SenetDetay.png; otherwise only
    // a non-null grab is required.
    const QString klasor = qEnvironmentVariable("SENET_SCREENSHOT_DIR");
    if (!klasor.isEmpty())
        QVERIFY(resim.save(klasor + QStringLiteral("/SenetDetay.png")));
}

// A due date typed into "Vade Tarihi" is taken by Ctrl+S or by leaving the field; text that
// is no date stays with a message at the field and is not saved.
void TestSenetDetay::vadeYazilir_data()
{
    QTest::addColumn<QString>("yazi");
    QTest::addColumn<bool>("tabIle"); // leave the field first, or save with the cursor in it
    QTest::addColumn<QDate>("kayitli");
    // "15012027", "15.01.2027" and "150127" all read as 15 January 2027; "1501202" has one digit
    // too few and "31022027" names a day February lacks, so both leave the stored date at Vade.
    QTest::newRow("15012027, Ctrl+S") << "15012027" << false << QDate(2027, 1, 15);
    QTest::newRow("15012027, Tab") << "15012027" << true << QDate(2027, 1, 15);
    QTest::newRow("15.01.2027, Ctrl+S") << "15.01.2027" << false << QDate(2027, 1, 15);
    QTest::newRow("150127, Ctrl+S") << "150127" << false << QDate(2027, 1, 15);
    QTest::newRow("1501202, Ctrl+S") << "1501202" << false << Vade.date();
    QTest::newRow("1501202, Tab") << "1501202" << true << Vade.date();
    QTest::newRow("31022027, Ctrl+S") << "31022027" << false << Vade.date();
}

void TestSenetDetay::vadeYazilir()
{
    QFETCH(QString, yazi);
    QFETCH(bool, tabIle);
    QFETCH(QDate, kayitli);
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    const int cari = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    const int id = acikSenet(cari);
    auto w = senetAc(id, cari);
    QVERIFY(goster(*w));
    auto *vade = w->arayuz()->dtVadeTarihi;
    // Clicking gives the field focus as a user would, and selectAll makes the typed text replace
    // the shown date.
    QTest::mouseClick(vade, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), vade);
    vade->selectAll();
    QTest::keyClicks(vade, yazi);
    QVERIFY(kaydetAcik(*w)); // typing is a change before it is a date
    o.ts->clear();
    if (tabIle)
        QTest::keyClick(vade, Qt::Key_Tab);
    // Rows whose expected date differs from Vade are the valid entries; this flag chooses between
    // the success checks and the refusal checks.
    const bool tarih = kayitli != Vade.date();
    // Tab out of invalid text shows one message, possibly only after the event loop runs, hence
    // QTRY, and keeps focus in the field.
    if (tabIle && !tarih) {
        QTRY_COMPARE(o.ts->shown.size(), 1);
        QCOMPARE(QApplication::focusWidget(), vade);
    }
    // Clearing again makes the save's own messages counted on their own.
    o.ts->clear();
    // Ctrl+S goes to whatever has focus, which is the date field itself in the rows without Tab,
    // so the typed text is read at save time.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    // Valid text is saved at midnight of its date; invalid text saves nothing, so the table keeps
    // Vade, whose time is also midnight.
    QCOMPARE(deger(QStringLiteral("tblOdeme"), QStringLiteral("VadeTarihi"), id).toDateTime(),
             kayitli.startOfDay());
    if (tarih) {
        QVERIFY(o.ts->shown.isEmpty());
        // A valid entry is redrawn as dd.MM.yyyy and the window no longer has unsaved changes.
        QCOMPARE(vade->text(), QStringLiteral("15.01.2027"));
        QVERIFY(!kaydetAcik(*w));
    } else {
        // An invalid entry gives one message at dtVadeTarihi quoting the typed text, and the text,
        // the focus and the unsaved state all stay.
        QCOMPARE(o.ts->shown.size(), 1);
        QVERIFY2(o.ts->last().text.startsWith(QStringLiteral("\"Vade Tarihi\" alanındaki \"") +
                                              yazi + QStringLiteral("\" bir tarih değil.")),
                 qPrintable(o.ts->last().text));
        QCOMPARE(o.ts->last().control, QStringLiteral("dtVadeTarihi"));
        QCOMPARE(vade->text(), yazi);
        QCOMPARE(QApplication::focusWidget(), vade);
        QVERIFY(kaydetAcik(*w));
    }
}

// Esc on the open calendar of a date closes the calendar only.
void TestSenetDetay::takvimEscYalnizTakvimiKapatir()
{
    EditOrtami o;
    NEW_DATABASE(o.data, dbSQLite);
    const int cari = cariEkle(QStringLiteral("Ali"), QStringLiteral("Veli"));
    const int id = acikSenet(cari);
    auto w = senetAc(id, cari);
    QVERIFY(goster(*w));
    auto *vade = w->arayuz()->dtVadeTarihi;
    vade->setFocus();
    // F4 opens the calendar of the focused date edit; calendar() returns it while open and null
    // once closed, and both states are polled because they arrive through the event loop.
    QTest::keyClick(vade, Qt::Key_F4);
    QTRY_VERIFY(vade->calendar());
    o.ts->clear();
    // Esc goes to the focused calendar and must go no further: the window stays visible and asks
    // no question.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!vade->calendar());
    QVERIFY(w->isVisible());
    QVERIFY(o.ts->shown.isEmpty());
}

// SENET_TEST_MAIN supplies main for this class; the moc include is needed because a Q_OBJECT class
// is declared inside this .cpp.
SENET_TEST_MAIN(TestSenetDetay)
#include "tst_senetdetay.moc"
