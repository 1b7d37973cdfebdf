// The customer cards, the instalment plan window and the transfer of a plan, driven as the
// user drives them (clicks, keys, the answer script) on fresh databases.

#include "AnaFormU.h"
#include "CariDetayU.h"
#include "CariKartlariU.h"
#include "Connection.h"
#include "CoreDataFixture.h"
#include "DMu.h"
#include "DataGrid.h"
#include "DateTimeEdit.h"
#include "FileSizeLimit.h"
#include "GridRoles.h"
#include "GroupModel.h"
#include "NumberEdit.h"
#include "PgTestServer.h"
#include "SenetDetayU.h"
#include "TaksitAktarimi.h"
#include "TestHome.h"
#include "TestServices.h"
#include "TopluSenetEkraniU.h"
#include "WindowTestFixture.h"
#include "ui_CariDetayU.h"
#include "ui_CariKartlariU.h"
#include "ui_SenetDetayU.h"
#include "ui_TopluSenetEkraniU.h"
#include "vkBaglanti.h"
#include "vkDurum.h"
#include "vkFormlar.h"
#include "vkKayit.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkParametreler.h"
#include "vkRapor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Row background expected for a note once it is marked paid. markPaidTurnsGreen compares it with
// what satirRenkleri reads from the grid.
const QColor yesil(32, 191, 112);
// Row background expected for every open "Senet" note. Down-payment rows are expected to have no
// background, which satirRenkleri reports as an invalid QColor.
const QColor turuncu(255, 60, 0);

// Writes one customer row with a fixed mobile number and the current time as its registration
// time. The tests use the returned int as the new customer's ID, and cardsListCustomers checks the
// formatted phone field against this fixed number.
int cariEkle(const QString &adi, const QString &soyadi)
{
    return vkKayitYaz(QStringLiteral("tblCari"), QStringLiteral("ID"), 0,
                      {QStringLiteral("Adi"), QStringLiteral("Soyadi"),
                       QStringLiteral("CepTelefonu1"), QStringLiteral("KayitTarihi")},
                      {adi, soyadi, QStringLiteral("5321234567"), QDateTime::currentDateTime()});
}

// Writes one debit row for a customer with the given amount and paid flag, due 10 January 2027,
// with Alacak always 0.0. odendi may be a null QVariant, as it is for the tests' down-payment
// rows, and tipi defaults to "Senet".
int notEkle(int cariId, double borc, const QVariant &odendi, const QString &tipi = "Senet")
{
    return vkKayitYaz(QStringLiteral("tblOdeme"), QStringLiteral("ID"), 0,
                      {QStringLiteral("CariID"), QStringLiteral("IslemTuru"),
                       QStringLiteral("IslemTipi"), QStringLiteral("Borc"),
                       QStringLiteral("Alacak"), QStringLiteral("Odendi"),
                       QStringLiteral("VadeTarihi")},
                      {cariId, QStringLiteral("Borç"), tipi, borc, 0.0, odendi,
                       QDateTime(QDate(2027, 1, 10), QTime(0, 0))});
}

// Returns the first column of the first row as an int and is used for counts and single IDs; a
// null result reads as 0.
int sayi(const QString &sql)
{
    return vkAnaBaglanti->scalar(sql).toInt();
}

// The background the notes grid gives each of its rows, by the note's ID.
QHash<int, QColor> satirRenkleri(TCariKartlari &kart)
{
    QHash<int, QColor> renkler;
    DataGrid *grid = kart.odemeGrid();
    QAbstractItemModel *model = grid->presentationModel();
    for (int r = 0; r < model->rowCount(); ++r) {
        // The presentation model can be sorted or grouped, so each shown row is mapped back
        // through GridRole::SourceRow before its ID is read from the grid's source data.
        const int kaynak = model->index(r, 0).data(GridRole::SourceRow).toInt();
        const int id = grid->value(kaynak, QStringLiteral("ID")).toInt();
        // Every cell of a row has the row's colour.
        const QVariant ilk = model->index(r, 0).data(Qt::BackgroundRole);
        // A row whose cells disagree empties the whole result, so a caller that checks the hash
        // size or one ID's colour fails instead of seeing a partial map.
        for (int c = 1; c < model->columnCount(); ++c)
            if (model->index(r, c).data(Qt::BackgroundRole) != ilk)
                return {};
        // A row without a background stores an invalid QColor. An ID missing from the hash also
        // gives an invalid QColor through value(), so callers cannot tell the two apart without
        // the size check.
        renkler.insert(id, ilk.value<QColor>());
    }
    return renkler;
}

// Runs f once the next modal window of class T is up (then the nested loop goes on).
template <class T> void modaldaCalistir(std::function<void(T *)> f)
{
    // The action that opens the window runs it modally and does not return until it closes, so the
    // work must happen inside that nested event loop; a polling timer is what fires there. The
    // timer has no parent and keeps polling until a matching visible window is found.
    auto *zamanlayici = new QTimer;
    zamanlayici->setInterval(10);
    QObject::connect(zamanlayici, &QTimer::timeout, [zamanlayici, f] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *t = qobject_cast<T *>(w); t && t->isVisible()) {
                // Stopping before f runs means f is not called a second time when f itself spins
                // an event loop, for example through a message box or by closing the window.
                zamanlayici->stop();
                zamanlayici->deleteLater();
                f(t);
                return;
            }
        }
    });
    zamanlayici->start();
}

// Closes every report preview that comes up while the object lives.
class OnizlemeKapatici
{
public:
    // Every 20 ms, each visible top-level widget whose class inherits ReportPreview by meta-object
    // name is closed and counted in kapatilan. Tests compare that count to learn how many previews
    // a step opened. The timer lives as long as the object, so where it is declared decides which
    // previews it catches.
    OnizlemeKapatici()
    {
        m_zamanlayici.setInterval(20);
        QObject::connect(&m_zamanlayici, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->inherits("ReportPreview")) {
                    ++kapatilan;
                    w->close();
                }
            }
        });
        m_zamanlayici.start();
    }
    int kapatilan = 0;

private:
    QTimer m_zamanlayici;
};

// Clears the field both by selectAll() and by the Ctrl+A and Delete keystrokes, then types the
// text as key clicks, so it replaces whatever the field held. Decimals are typed with a comma, as
// in "0,02".
void tutarYaz(NumberEdit *edit, const QString &metin)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, metin);
}

// Reads the total panel's "renk" property as a colour name. The tests expect "#008000" when the
// total equals the amount, "#ff0000" when it is below and "#800080" when it is above, e.g. 1000,
// 999,99 and 1010 against an amount of 1000 in totalFollowsInputs.
QString renk(TTopluSenetEkrani &plan)
{
    return plan.arayuz()->PnlTaksitToplami->property("renk").toString();
}

} // namespace

// Each test opens its own database with OPEN_WINDOW_DATABASE, builds its windows on the stack and
// checks messages through the fixture's (*m_ts) record: shown lists what the user was shown, and
// answer() supplies the replies to the questions that follow.
class TestCards : public QObject, private WindowTestFixture
{
    Q_OBJECT

public:
    // The fixture is given a fixed date-time. transferRows compares the written registration and
    // transaction times with (*m_ts)->clock rather than with the wall clock.
    TestCards() : WindowTestFixture(QDateTime(QDate(2027, 1, 5), QTime(14, 30, 15))) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    // Each *_data slot fills the rows of the test with the same name. The three that call
    // addKindRows run their test once per row and read the database engine from the int column
    // kind.
    void transferRows_data() { addKindRows(); }
    void transferRows();
    void transferFailureKeepsNothing_data() { addKindRows(); }
    void transferFailureKeepsNothing();
    void transferOnFullDisk();

    void cardsListCustomers();
    void emptyTableDisablesCommands();
    void deleteRefusedWithOpenNotes();
    void deleteCustomerWithNotes();
    void deleteNeedsSelection();
    void deleteWhileLocked();
    void deleteNotes();
    void planTransferAndColours();
    void markPaidTurnsGreen();
    void failedTransferWritesNothing();
    void mainWindowTileOpensCards();
    void closeAfterConnectionLost();
    void closeOnFullDisk();
    void openedWhileServerLost_data();
    void openedWhileServerLost();
    void listReports();

    void planRefusals_data();
    void planRefusals();
    void totalFollowsInputs();
    void closeQuestion_data();
    void closeQuestion();
    void mismatchAskedAtTransfer();
    void transferRefusesUnwritablePlan_data();
    void transferRefusesUnwritablePlan();
    void printPlanToPdf();
    void enterMovesFocus();
    void singleNote();
    void notesWithoutDueDateLast_data() { addKindRows(); }
    void notesWithoutDueDateLast();
    void screenshots();
    void buttonCaptionsFit();
    void typedPlanDates_data();
    void typedPlanDates();
};

void TestCards::initTestCase()
{
    startRun();
}

void TestCards::cleanupTestCase()
{
    endRun();
}

void TestCards::cleanup()
{
    // Windows a test did not hold on its stack, such as cards opened from the main window's tile,
    // are deleted here so the next test starts without them. Stack-held windows are already gone
    // when the test function returns. closeDatabase comes last, once no window is left.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TvkPencere *>(w))
            delete w;
    closeDatabase();
}

// B 350, P 50, N 3: three open notes of 100, then the down payment's debit and credit.
void TestCards::transferRows()
{
    QFETCH(int, kind);
    OPEN_WINDOW_DATABASE(TvkKeyDB(kind));
    // When opening failed or left m_data unset, the row stops here with no further checks.
    if (QTest::currentTestFailed() || !m_data)
        return;
    const int cari = cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    TaksitPlani::Girdi g;
    // Worked numbers: 350 less the 50 down payment leaves 300, split into 3 notes of 100. The down
    // payment is passed separately through TaksitPlani::kurus and adds the last two rows, so five
    // rows are expected.
    g.bolunecekTutar = 350;
    g.pesinatTutari = 50;
    g.taksitSayisi = 3;
    g.ilkTaksitTarihi = QDateTime(QDate(2027, 1, 10), QTime(9, 45));
    QString hata;
    QVERIFY(vkTaksitleriAktar(cari, TaksitPlani::hesapla(g), TaksitPlani::kurus(50), &hata));
    // A successful transfer leaves the error text empty.
    QVERIFY(hata.isEmpty());

    Dataset ds(vkAnaBaglanti);
    ds.setSql(QStringLiteral("select * from tblOdeme order by ID"));
    ds.open();
    QCOMPARE(ds.recordCount(), 5);
    const QDateTime simdi = (*m_ts)->clock;
    struct Beklenen
    {
        QDateTime vade;
        const char *turu;
        const char *tipi;
        double borc, alacak;
        QVariant aciklama, odendi;
    };
    // The first due date keeps the date of ilkTaksitTarihi but not its 09:45 time, and the later
    // notes fall on 28 February and 30 March. Only the notes get an "n/N Taksit" description and
    // an "H" flag. The two down-payment rows leave both null, one with Borc 50 and one with Alacak
    // 50.
    const Beklenen beklenen[] = {
        {QDateTime(QDate(2027, 1, 10), QTime(0, 0)), "Borç", "Senet", 100, 0, "1/3 Taksit", "H"},
        {QDateTime(QDate(2027, 2, 28), QTime(0, 0)), "Borç", "Senet", 100, 0, "2/3 Taksit", "H"},
        {QDateTime(QDate(2027, 3, 30), QTime(0, 0)), "Borç", "Senet", 100, 0, "3/3 Taksit", "H"},
        {simdi, "Borç", "Peşinat", 50, 0, QVariant(), QVariant()},
        {simdi, "Tahsilat", "Peşinat", 0, 50, QVariant(), QVariant()},
    };
    for (int r = 0; r < 5; ++r) {
        ds.setCurrentRow(r);
        const Beklenen &b = beklenen[r];
        QCOMPARE(ds.asInt("CariID"), cari);
        QCOMPARE(ds.asDateTime("KayitTarihi"), simdi);
        QCOMPARE(ds.asDateTime("IslemTarihi"), simdi);
        QCOMPARE(ds.asDateTime("VadeTarihi"), b.vade);
        QCOMPARE(ds.text("IslemTuru"), QString::fromUtf8(b.turu));
        QCOMPARE(ds.text("IslemTipi"), QString::fromUtf8(b.tipi));
        QCOMPARE(ds.asDouble("Borc"), b.borc);
        QCOMPARE(ds.asDouble("Alacak"), b.alacak);
        // isNull is checked as well as the text because text() alone would not tell a null
        // description from an empty one.
        QCOMPARE(ds.isNull("Aciklama1"), b.aciklama.isNull());
        QCOMPARE(ds.text("Aciklama1"), b.aciklama.toString());
        QCOMPARE(ds.isNull("Odendi"), b.odendi.isNull());
        QCOMPARE(ds.text("Odendi"), b.odendi.toString());
        QVERIFY(ds.isNull("EvrakNo"));
        QVERIFY(ds.isNull("Aciklama2"));
        QVERIFY(ds.isNull("KarsiIslemID"));
    }
}

// A row the database refuses (here the down payment's) takes the whole plan with it.
void TestCards::transferFailureKeepsNothing()
{
    QFETCH(int, kind);
    OPEN_WINDOW_DATABASE(TvkKeyDB(kind));
    if (QTest::currentTestFailed() || !m_data)
        return;
    // The refusing trigger is written per engine. SQLite takes a WHEN clause with RAISE(ABORT);
    // PostgreSQL needs a plpgsql trigger function that raises an exception. On both engines only
    // rows whose IslemTipi is 'Peşinat' are refused.
    if (kind == dbSQLite) {
        vkAnaBaglanti->execute(QStringLiteral(
            "CREATE TRIGGER pesinat_yok BEFORE INSERT ON tblOdeme WHEN NEW.IslemTipi='Peşinat' "
            "BEGIN SELECT RAISE(ABORT, 'peşinat reddedildi'); END"));
    } else {
        vkAnaBaglanti->execute(QStringLiteral(
            "CREATE FUNCTION pesinat_yok() RETURNS trigger AS $$ BEGIN IF NEW.IslemTipi = "
            "'Peşinat' THEN RAISE EXCEPTION 'peşinat reddedildi'; END IF; RETURN NEW; END $$ "
            "LANGUAGE plpgsql"));
        vkAnaBaglanti->execute(QStringLiteral("CREATE TRIGGER pesinat_yok BEFORE INSERT ON "
                                              "tblOdeme FOR EACH ROW EXECUTE FUNCTION "
                                              "pesinat_yok()"));
    }
    const int cari = cariEkle(QStringLiteral("Ali"), QStringLiteral("Kaya"));
    TaksitPlani::Girdi g;
    g.bolunecekTutar = 350;
    g.pesinatTutari = 50;
    g.taksitSayisi = 3;
    g.ilkTaksitTarihi = QDateTime(QDate(2027, 1, 10), QTime(0, 0));
    QString hata;
    // The notes are written before the down-payment rows, as transferRows shows. A count of 0
    // therefore shows the notes already written were taken back with the refused row. The
    // database's message reaches the caller through hata.
    QVERIFY(!vkTaksitleriAktar(cari, TaksitPlani::hesapla(g), TaksitPlani::kurus(50), &hata));
    QVERIFY2(hata.contains(QStringLiteral("peşinat reddedildi")), qPrintable(hata));
    QCOMPARE(sayi(QStringLiteral("select count(*) from tblOdeme")), 0);
    // Without a down payment the same plan goes through.
    QVERIFY(vkTaksitleriAktar(cari, TaksitPlani::hesapla(g), 0, &hata));
    // With 0 as the down payment no down-payment row is attempted, so the trigger never fires and
    // exactly the three notes are written.
    QCOMPARE(sayi(QStringLiteral("select count(*) from tblOdeme")), 3);
}

// An instalment transfer on a full disk writes no row and says why in Turkish.
void TestCards::transferOnFullDisk()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    const int cari = cariEkle(QStringLiteral("Ali"), QStringLiteral("Kaya"));
    TaksitPlani::Girdi g;
    g.bolunecekTutar = 350;
    g.pesinatTutari = 50;
    g.taksitSayisi = 3;
    g.ilkTaksitTarihi = QDateTime(QDate(2027, 1, 10), QTime(0, 0));
    // The write-ahead log starts empty, so the transfer's first page passes the limit.
    vkAnaBaglanti->scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // The result is compared as text: a fixed word on success and the error message otherwise. A
    // transfer that succeeded under the 1024-byte limit would fail the comparison with a readable
    // value.
    const LimitedRun run = runWithFileSizeLimit(1024, [&] {
        QString hata;
        return vkTaksitleriAktar(cari, TaksitPlani::hesapla(g), TaksitPlani::kurus(50), &hata)
                   ? QStringLiteral("aktarıldı")
                   : hata;
    });
    QVERIFY(run.exited);
    QCOMPARE(run.text, QStringLiteral("Diskte yeterli boş yer yok; işlem yapılmadı.\r\nDiskte "
                                      "yer açıp yeniden deneyin."));
    // No row is left after the failed write.
    QCOMPARE(sayi(QStringLiteral("select count(*) from tblOdeme")), 0);
}

void TestCards::cardsListCustomers()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    // ali is written after ayse and the grid lists newest first. ali is therefore source row 0 and
    // focused when the window opens, and row 1 is used below to reach ayse.
    const int ayse = cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    const int ali = cariEkle(QStringLiteral("Ali"), QStringLiteral("Kaya"));
    notEkle(ayse, 100, QStringLiteral("H"));
    TCariKartlari kart;
    kart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kart));
    DataGrid *cari = kart.cariGrid();
    QCOMPARE(cari->rowCount(), 2);
    // Newest first; the focused customer's data and notes are shown.
    QCOMPARE(kart.qryCari->asInt("ID"), ali);
    QCOMPARE(kart.arayuz()->edtAdi->text(), QStringLiteral("Ali"));
    // The ten stored digits "5321234567" are shown through the mask as "(532) 123 45 67".
    QCOMPARE(kart.arayuz()->edtCepTelefonu1->text(), QStringLiteral("(532) 123 45 67"));
    QCOMPARE(kart.odemeGrid()->rowCount(), 0);
    // Only the order of the first four columns is fixed here. ID is a column but hidden, while
    // KefilAdiSoyadi is not a column at all.
    QCOMPARE(cari->fields().mid(0, 4),
             (QStringList{"Adi", "Soyadi", "CepTelefonu1", "CepTelefonu2"}));
    QCOMPARE(cari->caption("CepTelefonu1"), QStringLiteral("Cep Telefonu 1"));
    QCOMPARE(cari->columnWidth("Adi"), 121);
    QVERIFY(!cari->isColumnVisible("ID"));
    QVERIFY(!cari->hasColumn("KefilAdiSoyadi"));
    QVERIFY(cari->isFindPanelVisible());
    QVERIFY(!cari->isGroupByBoxVisible());
    QCOMPARE(cari->texts().findPrompt, QStringLiteral("Aranacak Kelimeyi Giriniz"));

    // Moving to the other customer brings its notes.
    cari->setCurrentSourceRow(1);
    QCOMPARE(kart.qryCari->asInt("ID"), ayse);
    QCOMPARE(kart.arayuz()->edtAdi->text(), QStringLiteral("Ayşe"));
    DataGrid *notlar = kart.odemeGrid();
    QCOMPARE(notlar->rowCount(), 1);
    // The notes grid shows Borc under the caption "Tutar", has no Alacak column and starts with
    // IslemTarihi.
    QCOMPARE(notlar->caption("Borc"), QStringLiteral("Tutar"));
    QVERIFY(!notlar->hasColumn("Alacak"));
    QVERIFY(!notlar->isColumnVisible("ID"));
    QCOMPARE(notlar->fields().first(), QStringLiteral("IslemTarihi"));
    // With customers and a note present, every customer and note command is enabled;
    // emptyTableDisablesCommands checks the opposite on an empty table.
    for (QAction *a : {kart.aaCariDuzelt, kart.aaCariSil, kart.aaTopluSenet, kart.aaSenetSil,
                       kart.aaSenetDuzelt, kart.aaSenetYazdir})
        QVERIFY(a->isEnabled());
    QCOMPARE(kart.aaCariEkle->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F2));
    QCOMPARE(kart.aaCariSil->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    QCOMPARE(kart.arayuz()->btnTopluSenet->toolTip(),
             QStringLiteral("Tekil veya Toplu Senet Ekle"));
}

void TestCards::emptyTableDisablesCommands()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    TCariKartlari kart;
    kart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kart));
    QVERIFY(kart.aaCariEkle->isEnabled());
    // Only adding a customer stays enabled on an empty table. Each failure prints the action's
    // object name to tell which one was left on.
    for (QAction *a : {kart.aaCariDuzelt, kart.aaCariSil, kart.aaCariListesiYazdir,
                       kart.aaTopluSenet, kart.aaSenetDuzelt, kart.aaSenetSil, kart.aaSenetYazdir})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QCOMPARE(kart.odemeGrid()->rowCount(), 0);
}

// Two customers selected, one with an open note: refused before any question, none deleted.
void TestCards::deleteRefusedWithOpenNotes()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    const int a = cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    const int b = cariEkle(QStringLiteral("Ali"), QStringLiteral("Kaya"));
    // a has an open note ("H") and b a paid one ("E"). Selecting both must be refused as a whole
    // because of a.
    notEkle(a, 100, QStringLiteral("H"));
    notEkle(b, 100, QStringLiteral("E"));
    TCariKartlari kart;
    kart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kart));
    kart.cariGrid()->selectSourceRows({0, 1});
    (*m_ts)->clear();
    kart.aaCariSil->trigger();
    // shown was cleared just before the delete, so a size of 1 proves no confirmation question
    // came before the refusal.
    QCOMPARE((*m_ts)->shown.size(), 1);
    QCOMPARE((*m_ts)->last().channel, ShownMessage::Channel::Window);
    QCOMPARE((*m_ts)->last().text,
             QStringLiteral("Bu carinin kapanmamış hesabı olduğu için silinemez"));
    QCOMPARE(sayi("select count(*) from tblCari"), 2);
    QCOMPARE(sayi("select count(*) from tblOdeme"), 2);
}

// Paid notes and down-payment rows do not block; the customer goes with all its rows.
void TestCards::deleteCustomerWithNotes()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    const int a = cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    const int b = cariEkle(QStringLiteral("Ali"), QStringLiteral("Kaya"));
    notEkle(a, 100, QStringLiteral("E"));
    // A down-payment row with a null paid flag, beside a paid note, is expected not to block the
    // delete.
    notEkle(a, 50, QVariant(), QStringLiteral("Peşinat"));
    notEkle(b, 70, QStringLiteral("H"));
    TCariKartlari kart;
    kart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kart));
    kart.cariGrid()->clearSelection();
    kart.cariGrid()->selectSourceRows({1}); // Ayşe (newest first)
    (*m_ts)->clear();
    (*m_ts)->answer({vkMrYes, vkMrOk});
    // Two replies are queued: EVET for the confirmation and OK for the "Kayıt silindi" notice,
    // matching the two messages checked below.
    kart.aaCariSil->trigger();
    QCOMPARE((*m_ts)->shown.size(), 2);
    QCOMPARE((*m_ts)->shown.at(0).text,
             QStringLiteral("Seçilen kaydı silmek istediğinizden emin misiniz?"));
    QCOMPARE((*m_ts)->shown.at(0).image, 9);
    QCOMPARE((*m_ts)->shown.at(1).text, QStringLiteral("Kayıt silindi"));
    QCOMPARE((*m_ts)->shown.at(1).title, QStringLiteral("Cari Kartları"));
    QCOMPARE(sayi("select count(*) from tblCari"), 1);
    // All of a's rows go with it, while b's open note is kept.
    QCOMPARE(sayi(QStringLiteral("select count(*) from tblOdeme where CariID=%1").arg(a)), 0);
    QCOMPARE(sayi(QStringLiteral("select count(*) from tblOdeme where CariID=%1").arg(b)), 1);
    QCOMPARE(kart.cariGrid()->rowCount(), 1);

    // HAYIR deletes nothing.
    kart.cariGrid()->clearSelection();
    kart.cariGrid()->selectSourceRows({0});
    // Marking every remaining note paid removes the open-note refusal, so only the HAYIR answer
    // can keep the customer.
    vkAnaBaglanti->execute(QStringLiteral("update tblOdeme set Odendi='E'"));
    (*m_ts)->answer({vkMrNo});
    kart.aaCariSil->trigger();
    QCOMPARE(sayi("select count(*) from tblCari"), 1);
}

void TestCards::deleteNeedsSelection()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    TCariKartlari kart;
    kart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kart));
    // With no selection the delete is refused by a balloon at the customer grid's view control,
    // and nothing is asked or deleted.
    kart.cariGrid()->clearSelection();
    (*m_ts)->clear();
    kart.aaCariSil->trigger();
    QCOMPARE((*m_ts)->last().channel, ShownMessage::Channel::Balloon);
    QCOMPARE((*m_ts)->last().text, QStringLiteral("Silmek için en az bir kayıt seçiniz."));
    QCOMPARE((*m_ts)->last().control, QStringLiteral("cxCariListesiDBTableView1"));
    QCOMPARE(sayi("select count(*) from tblCari"), 1);
}

// Another program holds the write lock past the wait: the delete ends with the Turkish
// time-out message, deletes nothing, and the cards go on.
void TestCards::deleteWhileLocked()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    const int a = cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    notEkle(a, 100, QStringLiteral("E"));
    ConnectionSettings kisa = vkAnaBaglanti->settings();
    // A 300 ms statement timeout keeps the wait short; the message compared below is taken as the
    // program words it.
    kisa.statementTimeoutMs = 300;
    vkAnaBaglanti->open(kisa);
    Connection diger;
    diger.open(kisa);
    // A second connection with the same settings takes SQLite's write lock with BEGIN IMMEDIATE
    // and holds it, so the delete's write must wait past the timeout.
    diger.executeScript(QStringLiteral("BEGIN IMMEDIATE"));
    TCariKartlari kart;
    kart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kart));
    kart.cariGrid()->clearSelection();
    kart.cariGrid()->selectSourceRows({0});
    (*m_ts)->clear();
    (*m_ts)->answer({vkMrYes, vkMrOk});
    kart.aaCariSil->trigger();
    QVERIFY(!(*m_ts)->shown.isEmpty());
    const QString last = (*m_ts)->last().text;
    // This is checked apart so that a message containing "Beklenmeyen" is printed in the failure
    // output.
    QVERIFY2(!last.contains(QStringLiteral("Beklenmeyen")), qPrintable(last));
    QCOMPARE(last, QStringLiteral("Veritabanı 1 saniye içinde yanıt vermedi; işlem yapılmadı."));
    // The other connection's transaction ends before the counts, so the reads and the later
    // cleanup find the file unlocked.
    diger.executeScript(QStringLiteral("ROLLBACK"));
    QCOMPARE(sayi("select count(*) from tblCari"), 1);
    QCOMPARE(sayi("select count(*) from tblOdeme"), 1);
    // The grid still lists the customer, so the window kept its rows after the failed delete.
    QCOMPARE(kart.cariGrid()->rowCount(), 1);
}

// "Senet Sil" deletes exactly the selected rows, paid or not.
void TestCards::deleteNotes()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    const int a = cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    for (int i = 0; i < 4; ++i)
        notEkle(a, 10 + i, i % 2 ? QStringLiteral("E") : QStringLiteral("H"));
    TCariKartlari kart;
    kart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kart));
    QCOMPARE(kart.odemeGrid()->rowCount(), 4);
    // The ID at source row 3 is read before the delete; it is the only row expected to remain.
    const int kalan = kart.odemeGrid()->value(3, QStringLiteral("ID")).toInt();
    kart.odemeGrid()->clearSelection();
    kart.odemeGrid()->selectSourceRows({0, 1, 2});
    (*m_ts)->answer({vkMrYes, vkMrOk});
    kart.aaSenetSil->trigger();
    QCOMPARE(sayi("select count(*) from tblOdeme"), 1);
    QCOMPARE(sayi("select ID from tblOdeme"), kalan);
    QCOMPARE(kart.odemeGrid()->rowCount(), 1);
}

// "Toplu Senet" → plan → "Taksitleri Aktar" (preview) → the cards show the new notes.
void TestCards::planTransferAndColours()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    const int a = cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    TCariKartlari kart;
    kart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kart));
    // Declared before the trigger so it closes the preview the transfer opens. The count of 1
    // below shows exactly one preview came up.
    OnizlemeKapatici onizleme;
    bool goruldu = false;
    // The plan window is modal, so its steps run in this callback while aaTopluSenet->trigger() is
    // still inside it. goruldu shows afterwards that the window did come up.
    modaldaCalistir<TTopluSenetEkrani>([&](TTopluSenetEkrani *plan) {
        goruldu = true;
        // The window's tag holds the focused customer's ID, so the plan is for that customer.
        QCOMPARE(vkFormTag(plan), a);
        tutarYaz(plan->arayuz()->ceBolunecekTutar, QStringLiteral("350"));
        tutarYaz(plan->arayuz()->cePesinatTutari, QStringLiteral("50"));
        plan->arayuz()->SpEdtTaksitSayisi->setValue(3);
        QVERIFY(plan->aaUygula->isEnabled());
        // 350 less 50 leaves 300 in 3 notes, so the total matches and the panel reads "#008000".
        QTest::mouseClick(plan->arayuz()->btnUygula, Qt::LeftButton);
        QCOMPARE(plan->CdsTaksit->recordCount(), 3);
        QCOMPARE(renk(*plan), QStringLiteral("#008000"));
        plan->aaTaksitAktar->trigger();
    });
    kart.aaTopluSenet->trigger();
    QVERIFY(goruldu);
    QCOMPARE(onizleme.kapatilan, 1);
    // Five rows: three notes plus the two down-payment rows, as in transferRows.
    QCOMPARE(sayi("select count(*) from tblOdeme"), 5);
    QCOMPARE(kart.odemeGrid()->rowCount(), 5);
    const QHash<int, QColor> renkler = satirRenkleri(kart);
    QCOMPARE(renkler.size(), 5);
    Dataset ds(vkAnaBaglanti);
    ds.setSql(QStringLiteral("select ID, IslemTipi from tblOdeme"));
    ds.open();
    for (ds.first(); !ds.eof(); ds.next()) {
        // Each "Senet" row must carry the open-note colour and each down-payment row none. A
        // missing ID would also give an invalid colour, so the size check above is what proves all
        // five rows were read.
        const QColor beklenen = ds.text("IslemTipi") == QLatin1String("Senet") ? turuncu : QColor();
        QCOMPARE(renkler.value(ds.asInt("ID")), beklenen);
    }
}

// "Senet Düzelt" (or a double click) opens the note; ticking "Ödendi" and saving turns it
// green.
void TestCards::markPaidTurnsGreen()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    const int a = cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    const int n = notEkle(a, 100, QStringLiteral("H"));
    // n is an open note. bos is a down-payment row with a null flag that stays uncoloured before
    // and after the save.
    const int bos = notEkle(a, 100, QVariant(), QStringLiteral("Peşinat"));
    TCariKartlari kart;
    kart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kart));
    QCOMPARE(satirRenkleri(kart).value(n), turuncu);
    QVERIFY(!satirRenkleri(kart).value(bos).isValid());
    // locate() moves qryOdeme to the note. If it fails, -1 is passed and the following ID check
    // fails.
    kart.odemeGrid()->setCurrentSourceRow(
        kart.qryOdeme->locate("ID", n) ? kart.qryOdeme->currentRow() : -1);
    QCOMPARE(kart.qryOdeme->asInt("ID"), n);
    bool goruldu = false;
    modaldaCalistir<TSenetDetay>([&](TSenetDetay *pencere) {
        goruldu = true;
        QCOMPARE(vkFormTag(pencere), n);
        // The note window carries its customer's ID, read back as a number through valueOr(0).
        QCOMPARE(int(pencere->ceCariID()->valueOr(0)), a);
        QCheckBox *odendi = pencere->arayuz()->chkOdendi;
        QVERIFY(odendi->isVisible());
        // The click lands 6 pixels from the left edge at half height. isChecked() confirms it took
        // effect before the save.
        QTest::mouseClick(odendi, Qt::LeftButton, {}, QPoint(6, odendi->height() / 2));
        QVERIFY(odendi->isChecked());
        pencere->arayuz()->aaKaydet->trigger();
        // Closing after the save ends the modal window, so aaSenetDuzelt->trigger() returns and
        // the table can be read.
        pencere->close();
    });
    kart.aaSenetDuzelt->trigger();
    QVERIFY(goruldu);
    // The saved flag is read straight from the table by ID, and the grid's colour for that row
    // must follow it.
    QCOMPARE(vkAnaBaglanti->scalar(QStringLiteral("select Odendi from tblOdeme where ID=:ID"), {n})
                 .toString(),
             QStringLiteral("E"));
    QCOMPARE(satirRenkleri(kart).value(n), yesil);
    QVERIFY(!satirRenkleri(kart).value(bos).isValid());
}

// A plan the database refuses: its message is shown, nothing is written, no success.
void TestCards::failedTransferWritesNothing()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    // Only the row carrying the third note's description is refused. The first two notes are
    // attempted before it, so a count of 0 shows they were taken back.
    vkAnaBaglanti->execute(QStringLiteral(
        "CREATE TRIGGER ucuncu_yok BEFORE INSERT ON tblOdeme WHEN NEW.Aciklama1='3/3 Taksit' "
        "BEGIN SELECT RAISE(ABORT, 'üçüncü taksit reddedildi'); END"));
    TCariKartlari kart;
    kart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kart));
    modaldaCalistir<TTopluSenetEkrani>([&](TTopluSenetEkrani *plan) {
        tutarYaz(plan->arayuz()->ceBolunecekTutar, QStringLiteral("300"));
        plan->arayuz()->SpEdtTaksitSayisi->setValue(3);
        // 300 in 3 makes three notes; no down payment is typed.
        plan->aaUygula->trigger();
        (*m_ts)->clear();
        (*m_ts)->answer({vkMrYes, vkMrOk});
        // The messages recorded are the close question, answered EVET, and the database error,
        // answered OK.
        plan->close(); // EVET: transfer without printing
    });
    kart.aaTopluSenet->trigger();
    QCOMPARE(sayi("select count(*) from tblOdeme"), 0);
    QCOMPARE(kart.odemeGrid()->rowCount(), 0);
    // There are exactly two messages: the question and the error. None may contain "tamamlandı".
    QCOMPARE((*m_ts)->shown.size(), 2);
    QCOMPARE((*m_ts)->last().channel, ShownMessage::Channel::Window);
    QVERIFY2((*m_ts)->last().text.contains(QStringLiteral("üçüncü taksit reddedildi")),
             qPrintable((*m_ts)->last().text));
    for (const ShownMessage &m : std::as_const((*m_ts)->shown))
        QVERIFY(!m.text.contains(QStringLiteral("tamamlandı")));
}

// The main window's tile opens a new maximised window at each press; closing hides it.
void TestCards::mainWindowTileOpensCards()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    TAnaForm ana;
    ana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ana));
    // The tile is found by object name as a QAction under the main window.
    auto *tile = ana.findChild<QAction *>(QStringLiteral("aCariKartlari"));
    QVERIFY(tile);
    tile->trigger();
    QList<TCariKartlari *> acik = ana.findChildren<TCariKartlari *>();
    QCOMPARE(acik.size(), 1);
    TCariKartlari *ilk = acik.first();
    QVERIFY(ilk->isVisible());
    QVERIFY(ilk->isMaximized());
    QVERIFY(!ilk->isModal());
    QCOMPARE(ilk->cariGrid()->rowCount(), 1);
    tile->trigger();
    // A second press opens a second window rather than raising the first.
    QCOMPARE(ana.findChildren<TCariKartlari *>().size(), 2);
    // The QPointer stays set after close(), so closing only hides the window. cleanup deletes it
    // later.
    QPointer<TCariKartlari> izle(ilk);
    ilk->close();
    QVERIFY(izle);
    QVERIFY(!ilk->isVisible());
}

// The server ended the connection (a restart, a network fault): closing the program asks its
// question and ends, without a crash window for the menu layout it could not save.
void TestCards::closeAfterConnectionLost()
{
    OPEN_WINDOW_DATABASE(dbPostgreSQL);
    TAnaForm ana;
    ana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ana));
    // The backend process ID names the program's own server session. A second connection to the
    // "postgres" database ends that session with pg_terminate_backend.
    const int pid = vkAnaBaglanti->scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
    Connection sunucu;
    sunucu.open(PgTestServer::instance().settings(QStringLiteral("postgres")));
    sunucu.scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    (*m_ts)->clear();
    (*m_ts)->answer({vkMrYes});
    ana.close();
    for (const ShownMessage &m : (*m_ts)->shown)
        QVERIFY2(!m.text.contains(QStringLiteral("Beklenmeyen")), qPrintable(m.text));
    // The close question must be the last message, so nothing was shown after it, and the window
    // must be gone.
    QCOMPARE((*m_ts)->last().text,
             QStringLiteral("Tenvar Senet kapanacaktır, kapatmak istediğinden emin misiniz?"));
    QVERIFY(!ana.isVisible());
}

// Closing the cards when their layout cannot be saved (a full disk): the user is told why and
// the screen closes all the same.
void TestCards::closeOnFullDisk()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    TCariKartlari kart;
    kart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kart));
    (*m_ts)->clear();
    (*m_ts)->answer({vkMrOk});
    // The write-ahead log starts empty, so the layout's first page passes the limit.
    vkAnaBaglanti->scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    {
        // The limit is set in an inner block so it is lifted before the checks. active() is
        // verified so the test cannot pass with no limit in place.
        const ScopedFileSizeLimit dolu(1024);
        QVERIFY(dolu.active());
        kart.close();
    }
    // There is a single message, the disk-full notice answered OK, and the window is hidden all
    // the same.
    QCOMPARE((*m_ts)->shown.size(), 1);
    QCOMPARE((*m_ts)->last().text, QStringLiteral("Diskte yeterli boş yer yok; işlem yapılmadı."
                                                  "\r\nDiskte yer açıp yeniden deneyin."));
    QVERIFY(!kart.isVisible());
}

// A screen opened while the server is away says why and closes instead of showing nothing
// where its data belongs (an empty record could be saved over the real one); once the server
// is back the same screen shows its rows, without signing in again.
void TestCards::openedWhileServerLost_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("cards") << QStringLiteral("cards");
    QTest::newRow("customer") << QStringLiteral("customer");
    QTest::newRow("note") << QStringLiteral("note");
    QTest::newRow("plan") << QStringLiteral("plan");
    QTest::newRow("plan of a note") << QStringLiteral("plan of a note");
}

void TestCards::openedWhileServerLost()
{
    QFETCH(QString, screen);
    OPEN_WINDOW_DATABASE(dbPostgreSQL);
    const int cari = cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    const int senet = notEkle(cari, 100, QStringLiteral("H"));
    // Both "plan" rows open the plan window. "plan of a note" also sets the note's ID in
    // ceOdemeID.
    const bool plan = screen.startsWith(QLatin1String("plan"));
    const auto ac = [&]() -> std::unique_ptr<TvkPencere> {
        std::unique_ptr<TvkPencere> w;
        if (screen == QLatin1String("cards"))
            w = std::make_unique<TCariKartlari>();
        else if (screen == QLatin1String("customer"))
            w = std::make_unique<TCariDetay>();
        else if (screen == QLatin1String("note"))
            w = std::make_unique<TSenetDetay>();
        else
            w = std::make_unique<TTopluSenetEkrani>();
        // Tag holds the note's ID for the note window and the customer's ID for every other
        // screen.
        w->setProperty("Tag", screen == QLatin1String("note") ? senet : cari);
        if (screen == QLatin1String("plan of a note"))
            static_cast<TTopluSenetEkrani &>(*w).ceOdemeID()->setValue(senet);
        w->show();
        return w;
    };
    // Reads back what each window shows of its record. The cards, the customer form and the plan
    // window give the customer's name; the note window gives its amount as a number, expected
    // "100".
    const auto adi = [&](TvkPencere &w) {
        if (auto *kart = qobject_cast<TCariKartlari *>(&w))
            return kart->qryCari->isOpen() ? kart->qryCari->text(QStringLiteral("Adi")) : QString();
        if (auto *detay = qobject_cast<TCariDetay *>(&w))
            return detay->arayuz()->edAdi->text();
        if (auto *taksit = qobject_cast<TTopluSenetEkrani *>(&w))
            return taksit->qryCari->isOpen() ? taksit->qryCari->text(QStringLiteral("Adi"))
                                             : QString();
        return QString::number(static_cast<TSenetDetay &>(w).arayuz()->ceBorc->valueOr(0));
    };

    // The server stops but keeps its data. The scope guard starts it again if the test ends early,
    // so later tests still find it.
    PgTestServer::instance().stopKeepingData();
    const auto geri = qScopeGuard([] { PgTestServer::instance().start(); });
    (*m_ts)->clear();
    (*m_ts)->answer({vkMrOk});
    {
        const std::unique_ptr<TvkPencere> w = ac();
        // QTRY_VERIFY waits for the window to close itself after its message, which the queued OK
        // answers.
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE((*m_ts)->shown.size(), 1);
        QVERIFY((*m_ts)->last().text.startsWith(
            QStringLiteral("Veritabanı sunucusuyla bağlantı koptu.")));
        // The plan screen made no rows that could be transferred or printed.
        if (plan)
            QVERIFY(static_cast<TTopluSenetEkrani &>(*w).plan().isEmpty());
    }
    // The same screen is opened again on the restarted server, with no new OPEN_WINDOW_DATABASE.
    QVERIFY(PgTestServer::instance().start());
    (*m_ts)->clear();
    OnizlemeKapatici onizleme; // the plan of a note previews it as it opens
    const std::unique_ptr<TvkPencere> w = ac();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(adi(*w),
             screen == QLatin1String("note") ? QStringLiteral("100") : QStringLiteral("Ayşe"));
    QVERIFY((*m_ts)->shown.isEmpty());
    QVERIFY(w->isVisible());
    if (plan)
        QCOMPARE(static_cast<TTopluSenetEkrani &>(*w).plan().size(),
                 screen == QLatin1String("plan") ? 0 : 1);
    // The one note written at the start is still the only row, so none of the opened windows wrote
    // anything.
    QCOMPARE(sayi("select count(*) from tblOdeme"), 1);
}

// "Cari Listesi" and "Senet Listesi" preview; with Ctrl held their buttons open the designer.
void TestCards::listReports()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    vkRaporlariKur();
    const int a = cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    notEkle(a, 100, QStringLiteral("H"));
    TCariKartlari kart;
    kart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kart));
    {
        // Kept in its own block so it stops closing windows before the designer part below.
        OnizlemeKapatici onizleme;
        kart.aaCariListesiYazdir->trigger();
        kart.aaSenetYazdir->trigger();
        QCOMPARE(onizleme.kapatilan, 2);
    }
    for (QToolButton *dugme :
         {kart.arayuz()->btnSenetYazdir, kart.arayuz()->btnCariListesiYazdir}) {
        QString baslik;
        // One timer per button, parented to the window and deleted at the end of each pass, so it
        // cannot fire after baslik, which it holds by reference, has gone out of scope.
        auto *zamanlayici = new QTimer(&kart);
        QObject::connect(zamanlayici, &QTimer::timeout, [&baslik, zamanlayici] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->inherits("ReportDesigner")) {
                    baslik = w->windowTitle();
                    zamanlayici->stop();
                    w->close();
                }
            }
        });
        zamanlayici->start(20);
        QTest::mousePress(dugme, Qt::LeftButton, Qt::ControlModifier);
        // baslik is checked before the mouse release. The designer must therefore come up, and be
        // closed by the timer, while the Ctrl press is still being handled.
        QVERIFY2(!baslik.isEmpty(), qPrintable(dugme->objectName()));
        QTest::mouseRelease(dugme, Qt::LeftButton);
        delete zamanlayici;
    }
}

void TestCards::planRefusals_data()
{
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("p");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("alan");
    // Each row gives the amount, down payment and count to try, and the field whose balloon is
    // expected.
    QTest::newRow("count 0") << "100"
                             << "0" << 0 << "SpEdtTaksitSayisi";
    QTest::newRow("count -2") << "100"
                              << "0" << -2 << "SpEdtTaksitSayisi";
    QTest::newRow("negative amount") << "-100"
                                     << "0" << 2 << "ceBolunecekTutar";
    QTest::newRow("negative down payment") << "100"
                                           << "-5" << 2 << "cePesinatTutari";
    QTest::newRow("down payment above amount") << "100"
                                               << "150" << 2 << "cePesinatTutari";
    // Notes of 0,00 or less could never be marked paid.
    QTest::newRow("0,02 in 3") << "0,02"
                               << "0" << 3 << "SpEdtTaksitSayisi";
    // Worked numbers: 0,02 in 3 and 0,10 in 15 both leave less than 0,01 per note, so some note
    // would be 0,00. The refusal is placed at the count field.
    QTest::newRow("0,10 in 15") << "0,10"
                                << "0" << 15 << "SpEdtTaksitSayisi";
}

// A refused input is a balloon at its field; the plan stays as it was.
void TestCards::planRefusals()
{
    QFETCH(QString, b);
    QFETCH(QString, p);
    QFETCH(int, n);
    QFETCH(QString, alan);
    OPEN_WINDOW_DATABASE(dbSQLite);
    TTopluSenetEkrani plan;
    plan.show();
    auto *ui = plan.arayuz();
    // A valid two-row plan of 90 is built first, so there is a plan the refused input must leave
    // unchanged.
    tutarYaz(ui->ceBolunecekTutar, QStringLiteral("90"));
    ui->SpEdtTaksitSayisi->setValue(2);
    plan.aaUygula->trigger();
    QCOMPARE(plan.CdsTaksit->recordCount(), 2);
    const auto once = plan.plan();

    tutarYaz(ui->ceBolunecekTutar, b);
    tutarYaz(ui->cePesinatTutari, p);
    ui->SpEdtTaksitSayisi->setValue(n);
    (*m_ts)->clear();
    plan.aaUygula->trigger();
    QCOMPARE((*m_ts)->last().channel, ShownMessage::Channel::Balloon);
    QCOMPARE((*m_ts)->last().control, alan);
    QVERIFY(!(*m_ts)->last().text.isEmpty());
    // After the refusal, plan() must equal the plan taken after the first Uygula.
    QCOMPARE(plan.plan(), once);
}

// The total follows the amount, the down payment and every row.
void TestCards::totalFollowsInputs()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    TTopluSenetEkrani plan;
    plan.show();
    auto *ui = plan.arayuz();
    // With nothing typed, 0 against 0 counts as matching, yet transfer, print and Uygula stay
    // disabled.
    QCOMPARE(renk(plan), QStringLiteral("#008000")); // 0 against 0
    QVERIFY(!plan.aaTaksitAktar->isEnabled());
    QVERIFY(!plan.aaYazdir->isEnabled());
    QVERIFY(!plan.aaUygula->isEnabled());
    tutarYaz(ui->ceBolunecekTutar, QStringLiteral("1000"));
    // The amount alone turns the panel red: a total of 0 against 1000.
    QCOMPARE(renk(plan), QStringLiteral("#ff0000"));
    ui->SpEdtTaksitSayisi->setValue(3);
    ui->DtpIlkTaksitTarihi->setDateTime(QDateTime(QDate(2027, 1, 10), QTime(11, 0)));
    plan.aaUygula->trigger();
    QCOMPARE((*m_ts)->last().text, QStringLiteral("Taksitlendirme tamamlandı."));
    QCOMPARE((*m_ts)->last().control, QStringLiteral("cxTaksitlendirme"));
    // 1000 in 3 notes sums back to exactly 1000, so no hundredths are lost in the split.
    QCOMPARE(ui->ceTaksitToplami->valueOr(0), 1000.0);
    QCOMPARE(renk(plan), QStringLiteral("#008000"));
    QVERIFY(plan.aaTaksitAktar->isEnabled());

    tutarYaz(ui->cePesinatTutari, QStringLiteral("10"));
    // The down payment counts in the total: 1000 plus 10 is 1010 against 1000, shown as "#800080".
    QCOMPARE(ui->ceTaksitToplami->valueOr(0), 1010.0);
    QCOMPARE(renk(plan), QStringLiteral("#800080"));
    tutarYaz(ui->cePesinatTutari, QStringLiteral("0"));
    QCOMPARE(renk(plan), QStringLiteral("#008000"));

    // An edit in the grid.
    plan.CdsTaksit->setData(plan.CdsTaksit->index(2, 1), 333.33);
    // Setting row 2 to 333,33 drops the total by 0,01 to 999,99, so that row held 333,34, and the
    // panel turns red.
    QCOMPARE(ui->ceTaksitToplami->valueOr(0), 999.99);
    QCOMPARE(renk(plan), QStringLiteral("#ff0000"));

    // A note by hand joins the plan.
    ui->DtpManTarih->setDateTime(QDateTime(QDate(2027, 6, 1), QTime(0, 0)));
    tutarYaz(ui->ceManTutar, QStringLiteral("0,01"));
    ui->EdtManAciklama->setText(QStringLiteral("Bu açıklama yirmi karakterden uzun"));
    // A hand-made note of 0,01 brings the total back to 1000. Its description keeps only its first
    // 20 characters.
    plan.aaElleEkle->trigger();
    QCOMPARE(plan.CdsTaksit->recordCount(), 4);
    QCOMPARE(plan.plan().last().aciklama, QStringLiteral("Bu açıklama yirmi ka"));
    QCOMPARE(renk(plan), QStringLiteral("#008000"));
    tutarYaz(ui->ceManTutar, QStringLiteral("0"));
    (*m_ts)->clear();
    // A zero amount is refused by a balloon at ceManTutar, and no row is added, leaving 4.
    plan.aaElleEkle->trigger();
    QCOMPARE((*m_ts)->last().text, QStringLiteral("Lütfen taksit tutarını giriniz !"));
    QCOMPARE((*m_ts)->last().control, QStringLiteral("ceManTutar"));
    QCOMPARE(plan.CdsTaksit->recordCount(), 4);
}

void TestCards::closeQuestion_data()
{
    QTest::addColumn<int>("cevap");
    QTest::addColumn<bool>("acik");
    QTest::addColumn<bool>("aktar");
    // Each row gives the reply, whether the window is still open afterwards and whether it is
    // marked for transfer. Only IPTAL keeps it open, and only EVET marks it.
    QTest::newRow("EVET") << int(vkMrYes) << false << true;
    QTest::newRow("HAYIR") << int(vkMrNo) << false << false;
    QTest::newRow("IPTAL") << int(vkMrCancel) << true << false;
}

void TestCards::closeQuestion()
{
    QFETCH(int, cevap);
    QFETCH(bool, acik);
    QFETCH(bool, aktar);
    OPEN_WINDOW_DATABASE(dbSQLite);
    OnizlemeKapatici onizleme;
    TTopluSenetEkrani plan;
    plan.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plan));
    tutarYaz(plan.arayuz()->ceBolunecekTutar, QStringLiteral("300"));
    plan.arayuz()->SpEdtTaksitSayisi->setValue(3);
    plan.aaUygula->trigger();
    (*m_ts)->clear();
    (*m_ts)->answer({cevap});
    // Escape starts the close, which asks one question, answered by the queued reply.
    QTest::keyClick(&plan, Qt::Key_Escape);
    QCOMPARE((*m_ts)->shown.size(), 1);
    QCOMPARE((*m_ts)->last().text,
             QStringLiteral("Tamamlanmamış işleminiz var, Tamamlamak istiyor musunuz?"));
    QCOMPARE((*m_ts)->last().kind, 3);
    QCOMPARE(plan.isVisible(), acik);
    QCOMPARE(plan.TaksitlerAktarilacakMi, aktar);
    // Even EVET opens no preview: the window is marked for transfer without printing.
    QCOMPARE(onizleme.kapatilan, 0); // EVET transfers without printing
}

// A total that differs from the amount is asked about at transfer; HAYIR keeps the window.
void TestCards::mismatchAskedAtTransfer()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    OnizlemeKapatici onizleme;
    TTopluSenetEkrani plan;
    plan.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plan));
    tutarYaz(plan.arayuz()->ceBolunecekTutar, QStringLiteral("300"));
    plan.arayuz()->SpEdtTaksitSayisi->setValue(3);
    plan.aaUygula->trigger();
    // Row 0 goes from 100 to 150, making the total 350 against 300, above the amount, so the panel
    // reads "#800080".
    plan.CdsTaksit->setData(plan.CdsTaksit->index(0, 1), 150.0);
    QCOMPARE(renk(plan), QStringLiteral("#800080"));
    (*m_ts)->clear();
    (*m_ts)->answer({vkMrNo});
    plan.aaTaksitAktar->trigger();
    QCOMPARE(
        (*m_ts)->last().text,
        QStringLiteral("Eksik/Fazla Taksitlendirme işlemi !\r\n devam etmek istiyor musunuz?"));
    QVERIFY(plan.isVisible());
    // HAYIR at the mismatch question leaves the window open and unmarked.
    QVERIFY(!plan.TaksitlerAktarilacakMi);
    // EVET to the close question is the decision: the total is not asked about again.
    (*m_ts)->clear();
    (*m_ts)->answer({vkMrYes});
    QTest::keyClick(&plan, Qt::Key_Escape);
    // Only the close question is shown; after EVET there is no second mismatch question.
    QCOMPARE((*m_ts)->shown.size(), 1);
    QCOMPARE((*m_ts)->last().text,
             QStringLiteral("Tamamlanmamış işleminiz var, Tamamlamak istiyor musunuz?"));
    QVERIFY(!plan.isVisible());
    QVERIFY(plan.TaksitlerAktarilacakMi);
    QCOMPARE(onizleme.kapatilan, 0);
}

void TestCards::transferRefusesUnwritablePlan_data()
{
    QTest::addColumn<QString>("pesinat");
    QTest::addColumn<double>("satir");
    QTest::addColumn<bool>("kapatarak");
    QTest::addColumn<QString>("alan");
    // Each row gives the down payment typed after Uygula, the value put into grid row 1, whether
    // the transfer is started by Escape and EVET instead of the action, and the field whose
    // balloon is expected.
    QTest::newRow("down payment above the amount, Taksitleri Aktar")
        << "400" << 100.0 << false << "cePesinatTutari";
    QTest::newRow("down payment above the amount, EVET at close")
        << "400" << 100.0 << true << "cePesinatTutari";
    QTest::newRow("negative down payment, Taksitleri Aktar")
        << "-5" << 100.0 << false << "cePesinatTutari";
    QTest::newRow("row edited to 0,00, Taksitleri Aktar")
        << "0" << 0.0 << false << "cxTaksitlendirme";
    QTest::newRow("row edited below 0, EVET at close")
        << "0" << -0.01 << true << "cxTaksitlendirme";
}

// A down payment typed after "Uygula" (or a row edited in the grid) is checked before the
// transfer as "Uygula" checks it; the window stays open with nothing decided.
void TestCards::transferRefusesUnwritablePlan()
{
    QFETCH(QString, pesinat);
    QFETCH(double, satir);
    QFETCH(bool, kapatarak);
    QFETCH(QString, alan);
    OPEN_WINDOW_DATABASE(dbSQLite);
    OnizlemeKapatici onizleme;
    TTopluSenetEkrani plan;
    plan.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plan));
    tutarYaz(plan.arayuz()->ceBolunecekTutar, QStringLiteral("300"));
    plan.arayuz()->SpEdtTaksitSayisi->setValue(3);
    QTest::mouseClick(plan.arayuz()->btnUygula, Qt::LeftButton);
    QCOMPARE(plan.CdsTaksit->recordCount(), 3);
    tutarYaz(plan.arayuz()->cePesinatTutari, pesinat);
    // Rows with a bad down payment put 100 into row 1, the value it already holds after 300 in 3,
    // so only the down payment is off. Values of 0 and -0.01 make that note unwritable.
    plan.CdsTaksit->setData(plan.CdsTaksit->index(1, 1), satir);
    (*m_ts)->clear();
    (*m_ts)->answer({vkMrYes, vkMrYes});
    if (kapatarak)
        QTest::keyClick(&plan, Qt::Key_Escape);
    else
        plan.aaTaksitAktar->trigger();
    QCOMPARE((*m_ts)->last().channel, ShownMessage::Channel::Balloon);
    QCOMPARE((*m_ts)->last().control, alan);
    QVERIFY((*m_ts)->last().text.contains(QStringLiteral("olamaz")));
    QVERIFY(plan.isVisible());
    QVERIFY(!plan.TaksitlerAktarilacakMi);
    QCOMPARE(onizleme.kapatilan, 0);
}

void TestCards::printPlanToPdf()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    vkRaporlariKur();
    const int a = cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    TTopluSenetEkrani plan;
    plan.setProperty("Tag", a);
    plan.show();
    // The tag selects the customer, so qryCari holds exactly that one row.
    QCOMPARE(plan.qryCari->recordCount(), 1);
    tutarYaz(plan.arayuz()->ceBolunecekTutar, QStringLiteral("1000"));
    tutarYaz(plan.arayuz()->cePesinatTutari, QStringLiteral("100"));
    plan.arayuz()->SpEdtTaksitSayisi->setValue(3);
    plan.aaUygula->trigger();
    const QString pdf = vkRaporPdfYolu(QStringLiteral("Toplu Senet"));
    // The old file is removed first, so the existence check proves a new PDF was written.
    // openedFiles shows it was also opened, and the size check requires more than 1000 bytes.
    QFile::remove(pdf);
    plan.raporCalistir(vkPtPDF);
    QVERIFY(QFile::exists(pdf));
    QCOMPARE((*m_ts)->openedFiles.value(0), pdf);
    QVERIFY(QFileInfo(pdf).size() > 1000);
    QFile::copy(pdf, QStringLiteral("/tmp/toplu-senet.pdf"));
}

void TestCards::enterMovesFocus()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    TTopluSenetEkrani plan;
    plan.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plan));
    // Makes the plan the active window so setFocus takes effect and focusWidget() can be compared.
    QApplication::setActiveWindow(&plan);
    plan.arayuz()->ceBolunecekTutar->setFocus();
    // Return in the amount field moves focus to the down-payment field without closing the window.
    QTest::keyClick(plan.arayuz()->ceBolunecekTutar, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), plan.arayuz()->cePesinatTutari);
    QVERIFY(plan.isVisible());
}

// With a note's ID the window adds that note as its only row and previews it while shown.
void TestCards::singleNote()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    const int a = cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    // A note written with no IslemTuru or IslemTipi, due 30 April 2027, with a description longer
    // than 20 characters.
    const int n = vkKayitYaz(
        QStringLiteral("tblOdeme"), QStringLiteral("ID"), 0,
        {QStringLiteral("CariID"), QStringLiteral("Borc"), QStringLiteral("Alacak"),
         QStringLiteral("VadeTarihi"), QStringLiteral("Aciklama1"), QStringLiteral("Odendi")},
        {a, 150.0, 0.0, QDateTime(QDate(2027, 4, 30), QTime(0, 0)),
         QStringLiteral("Mağaza alışverişi, nisan taksidi"), QStringLiteral("H")});
    OnizlemeKapatici onizleme;
    TTopluSenetEkrani plan;
    plan.setProperty("Tag", a);
    plan.ceOdemeID()->setValue(n);
    plan.show();
    // The count is 1 right after show(), so the preview came up and was closed before show()
    // returned.
    QCOMPARE(onizleme.kapatilan, 1);
    const auto satirlar = plan.plan();
    QCOMPARE(satirlar.size(), 1);
    QCOMPARE(satirlar.first().vade, QDate(2027, 4, 30));
    // 150,00 is held as 15000 hundredths, and the description keeps its first 20 characters.
    QCOMPARE(satirlar.first().tutarKurus, 15000);
    QCOMPARE(satirlar.first().aciklama, QStringLiteral("Mağaza alışverişi, n"));
    // Closing asks nothing in this use.
    (*m_ts)->clear();
    plan.close();
    QVERIFY(!plan.isVisible());
    QVERIFY((*m_ts)->shown.isEmpty());
}

// The notes grid runs from the latest due date down; a note without one comes last, on
// both engines.
void TestCards::notesWithoutDueDateLast()
{
    QFETCH(int, kind);
    OPEN_WINDOW_DATABASE(TvkKeyDB(kind));
    if (QTest::currentTestFailed() || !m_data)
        return;
    const int a = cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    // Each note has only an amount of 100, an "H" flag and a due date; vadesiz's due date is null.
    const auto not_ = [a](const QVariant &vade) {
        return vkKayitYaz(QStringLiteral("tblOdeme"), QStringLiteral("ID"), 0,
                          {QStringLiteral("CariID"), QStringLiteral("Borc"),
                           QStringLiteral("VadeTarihi"), QStringLiteral("Odendi")},
                          {a, 100.0, vade, QStringLiteral("H")});
    };
    const int ocak = not_(QDateTime(QDate(2027, 1, 10), QTime(0, 0)));
    const int vadesiz = not_(QVariant());
    const int mart = not_(QDateTime(QDate(2027, 3, 10), QTime(0, 0)));
    TCariKartlari kart;
    kart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kart));
    DataGrid *grid = kart.odemeGrid();
    QAbstractItemModel *model = grid->presentationModel();
    QList<int> sira;
    // Collects the IDs in the order shown, mapping each presented row back to its source row.
    for (int r = 0; r < model->rowCount(); ++r)
        sira << grid->value(model->index(r, 0).data(GridRole::SourceRow).toInt(),
                            QStringLiteral("ID"))
                    .toInt();
    // Latest due date first (March, then January) with the null last. PostgreSQL puts NULL first
    // in a descending order by default and SQLite puts it last, so both engines are run.
    QCOMPARE(sira, (QList<int>{mart, ocak, vadesiz}));
}

// Pictures of both windows with data for a look by eye (SENET_SCREENSHOTS=folder).
void TestCards::screenshots()
{
    const QString klasor = qEnvironmentVariable("SENET_SCREENSHOTS");
    if (klasor.isEmpty())
        QSKIP("SENET_SCREENSHOTS not set");
    OPEN_WINDOW_DATABASE(dbSQLite);
    const int a = cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    cariEkle(QStringLiteral("Ali"), QStringLiteral("Kaya"));
    TaksitPlani::Girdi g;
    g.bolunecekTutar = 1000;
    g.pesinatTutari = 100;
    g.taksitSayisi = 3;
    g.ilkTaksitTarihi = QDateTime(QDate(2027, 1, 10), QTime(0, 0));
    QString hata;
    QVERIFY(vkTaksitleriAktar(a, TaksitPlani::hesapla(g), TaksitPlani::kurus(100), &hata));
    // The row with ID 1 is marked paid so paid and open notes both appear in the picture.
    vkAnaBaglanti->execute(QStringLiteral("update tblOdeme set Odendi='E' where ID=1"));
    TCariKartlari kart;
    kart.resize(1500, 800);
    kart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kart));
    // Source row 1 is Ayşe, written before Ali, so the shot shows her notes. The short wait lets
    // the grid repaint before grab().
    kart.cariGrid()->setCurrentSourceRow(1);
    QTest::qWait(50);
    QVERIFY(kart.grab().save(klasor + QStringLiteral("/cari-kartlari.png")));

    TTopluSenetEkrani plan;
    plan.setProperty("Tag", a);
    plan.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plan));
    tutarYaz(plan.arayuz()->ceBolunecekTutar, QStringLiteral("1000"));
    tutarYaz(plan.arayuz()->cePesinatTutari, QStringLiteral("100"));
    plan.arayuz()->SpEdtTaksitSayisi->setValue(3);
    plan.aaUygula->trigger();
    QTest::qWait(50);
    QVERIFY(plan.grab().save(klasor + QStringLiteral("/toplu-senet.png")));
}

// Every caption of the command buttons shows whole (Qt cuts a line that does not fit).
void TestCards::buttonCaptionsFit()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    TCariKartlari kart;
    kart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kart));
    const QStringList adlar{"btnCariEkle",          "btnCariDuzelt",  "btnCariSil",
                            "btnCariListesiYazdir", "btnSenetDuzelt", "btnSenetSil",
                            "btnSenetYazdir",       "btnTopluSenet"};
    QSize ilk;
    for (const QString &ad : adlar) {
        auto *dugme = kart.findChild<QToolButton *>(ad);
        QVERIFY2(dugme, qPrintable(ad));
        // Each button must be at least its size hint, every caption line narrower than the button,
        // and its geometry inside its parent.
        const QSize gereken = dugme->sizeHint();
        QVERIFY2(dugme->width() >= gereken.width() && dugme->height() >= gereken.height(),
                 qPrintable(QStringLiteral("%1: %2x%3 < %4x%5")
                                .arg(ad)
                                .arg(dugme->width())
                                .arg(dugme->height())
                                .arg(gereken.width())
                                .arg(gereken.height())));
        const QFontMetrics fm(dugme->font());
        // A caption may span several lines split at '\n'; each line is measured alone with the
        // button's font.
        for (const QString &satir : dugme->text().split(QLatin1Char('\n')))
            QVERIFY2(fm.horizontalAdvance(satir) < dugme->width(), qPrintable(satir));
        // Its column holds it whole.
        QVERIFY2(dugme->parentWidget()->rect().contains(dugme->geometry()), qPrintable(ad));
        if (!ilk.isValid())
            ilk = dugme->size();
        // Every button is compared with the first one's size.
        QCOMPARE(dugme->size(), ilk); // one column of equal buttons
    }
}

// Dates typed into the plan's date fields are read by "Uygula" and "Ekle" without leaving
// the field; text that is no date stops them with a message at the field.
void TestCards::typedPlanDates_data()
{
    QTest::addColumn<bool>("elle"); // the hand-made note's date, else the first instalment's
    QTest::addColumn<QString>("yazi");
    QTest::addColumn<QDate>("vade"); // null: refused
    // The digits "15012027" and the dotted form both read as 15 January 2027. Seven digits, or a
    // day and month alone, are refused.
    QTest::newRow("first instalment, digits") << false << "15012027" << QDate(2027, 1, 15);
    QTest::newRow("first instalment, dotted") << false << "15.01.2027" << QDate(2027, 1, 15);
    QTest::newRow("first instalment, no date") << false << "1501202" << QDate();
    QTest::newRow("by hand, digits") << true << "01062027" << QDate(2027, 6, 1);
    QTest::newRow("by hand, no date") << true << "0106" << QDate();
}

void TestCards::typedPlanDates()
{
    QFETCH(bool, elle);
    QFETCH(QString, yazi);
    QFETCH(QDate, vade);
    OPEN_WINDOW_DATABASE(dbSQLite);
    TTopluSenetEkrani plan;
    plan.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plan));
    auto *ui = plan.arayuz();
    tutarYaz(ui->ceBolunecekTutar, QStringLiteral("1000"));
    // The hand-made amount is filled in every row so that only the date can make Ekle refuse.
    tutarYaz(ui->ceManTutar, QStringLiteral("50"));
    ui->SpEdtTaksitSayisi->setValue(2);
    DateEdit *tarih = elle ? ui->DtpManTarih : ui->DtpIlkTaksitTarihi;
    tarih->setFocus();
    tarih->selectAll();
    // The text is typed while the field keeps focus and the action is triggered at once, so the
    // date is read without a focus change.
    QTest::keyClicks(tarih, yazi);
    (*m_ts)->clear();
    (elle ? plan.aaElleEkle : plan.aaUygula)->trigger();
    if (vade.isValid()) {
        QVERIFY(!plan.plan().isEmpty());
        // On success the first plan row carries the typed date. For Uygula that is the first
        // instalment; for Ekle it is the hand-made note, the only row then.
        QCOMPARE(plan.plan().first().vade, vade);
        return;
    }
    QVERIFY(plan.plan().isEmpty());
    QCOMPARE((*m_ts)->last().channel, ShownMessage::Channel::Balloon);
    QCOMPARE((*m_ts)->last().control, tarih->objectName());
    QVERIFY2((*m_ts)->last().text.contains(QStringLiteral("bir tarih değil")),
             qPrintable((*m_ts)->last().text));
    // The refused text stays in the field as typed rather than being replaced.
    QCOMPARE(tarih->text(), yazi);
}

SENET_TEST_MAIN(TestCards)
#include "tst_cards.moc"
