// The list screens of the main window driven as the user drives them, on fresh databases of
// both engines: criteria, searches against real rows, details, the card and the picker.

#include "AnaFormU.h"
#include "CariDetayU.h"
#include "Connection.h"
#include "CoreDataFixture.h"
#include "DMu.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "GenelListeKriter.h"
#include "GenelListeU.h"
#include "GridView.h"
#include "ModalWindow.h"
#include "OpenCursors.h"
#include "PgTestServer.h"
#include "TestHome.h"
#include "TestServices.h"
#include "TvkPencere.h"
#include "WindowTestFixture.h"
#include "vkBaglanti.h"
#include "vkDurum.h"
#include "vkFormlar.h"
#include "vkKayit.h"
#include "vkParametreler.h"
#include "vkSql.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest>
#include <memory>
#include <tuple>

namespace {

// Writes one customer row through vkKayitYaz with a key value of 0 and returns its result. The
// tests use that result as the customer's ID: they pass it as CariID and compare it with card
// tags. The surname defaults to "Kaya". The default invalid QVariant leaves Meslek without a
// value, so "Bora", added without one, is the customer the "only empty" filter finds.
int cariEkle(const QString &adi, const QString &soyadi = QStringLiteral("Kaya"),
             const QVariant &meslek = QVariant())
{
    return vkKayitYaz(QStringLiteral("tblCari"), QStringLiteral("ID"), 0,
                      {QStringLiteral("Adi"), QStringLiteral("Soyadi"), QStringLiteral("Meslek")},
                      {adi, soyadi, meslek});
}

// One payment row whose date goes into both IslemTarihi and VadeTarihi, with Alacak 0 and Odendi
// "H". The returned value is compared with the tblOdemeID column of the report. A null QDateTime
// variant gives the dateless rows the sorting and range tests rely on.
int odemeEkle(int cari, const QVariant &islemTarihi, double borc, const QString &aciklama = {})
{
    return vkKayitYaz(QStringLiteral("tblOdeme"), QStringLiteral("ID"), 0,
                      {QStringLiteral("CariID"), QStringLiteral("IslemTarihi"),
                       QStringLiteral("VadeTarihi"), QStringLiteral("Borc"),
                       QStringLiteral("Alacak"), QStringLiteral("Odendi"),
                       QStringLiteral("Aciklama1")},
                      {cari, islemTarihi, islemTarihi, borc, 0.0, QStringLiteral("H"), aciklama});
}

// Walks the grid's visible rows and maps each to its source row. The list therefore follows the
// grid's current sort and column filters rather than the dataset's own order, which is what the
// order checks need.
QStringList satirlar(TGenelListe *liste, const QString &alan)
{
    QStringList out;
    DataGrid *g = liste->GrdViewListe;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->value(g->sourceRowAt(r), alan).toString();
    return out;
}

// Matches a criterion on both HelpKeyword and HelpContext, so hc 1 picks the upper control of a
// range pair. Returns nullptr when nothing matches or when the match is not of type T.
// escClosesOnlyThePopup uses that nullptr to tell a date criterion from a combo.
template <class T> T *kriter(TGenelListe *liste, const QString &alan, int hc = 0)
{
    for (QWidget *w : liste->kriterler())
        if (vkKriterOrtak(w)->HelpKeyword == alan && vkKriterOrtak(w)->HelpContext == hc)
            return qobject_cast<T *>(w);
    return nullptr;
}

// nullptr when the criterion has no header bar or the bar holds no filter button;
// groupedSqlTextScreen expects exactly that for an SQL-parameter criterion.
TFltButton *filtreDugmesi(TGenelListe *liste, QWidget *kriterKontrolu)
{
    QWidget *bar = liste->kriterBasligi(kriterKontrolu);
    return bar ? bar->findChild<TFltButton *>() : nullptr;
}

// Keyboard tests need the screen to be the active window, or QApplication::focusWidget and the
// simulated keys would land elsewhere.
bool aktif(QWidget *w)
{
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Where the keyboard goes: the open popup, else the focused control.
QWidget *tusHedefi()
{
    // An open popup grabs the keyboard, so keys sent to the screen's focused control would bypass
    // it. The popup's own focused child is preferred, and the popup itself is the fallback.
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

// The criterion a widget belongs to ("Adi", "IslemTarihi:1" for an upper bound), or its class.
QString kriterAdi(TGenelListe *liste, QWidget *w)
{
    // Focus usually sits on an inner child of a criterion, such as the line edit of a combo or
    // date picker. The loop therefore climbs parents until it reaches a widget listed in
    // kriterler().
    for (QWidget *k = w; k; k = k->parentWidget()) {
        if (liste->kriterler().contains(k)) {
            const TFltOrtak *o = vkKriterOrtak(k);
            return o->HelpContext ? o->HelpKeyword + QStringLiteral(":1") : o->HelpKeyword;
        }
    }
    // Widgets outside any criterion are named by class. This is how "QCheckBox" and "QToolButton"
    // appear in the expected tab orders.
    return w ? QString::fromLatin1(w->metaObject()->className()) : QString();
}

// A wheel notch down over the middle of a widget.
void tekerlekAsagi(QWidget *w)
{
    // An angle delta of -120 on the vertical axis is one standard notch downward; the pixel delta
    // is left empty and the event is not inverted.
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers synchronously, so the assertions right after the call already see the
    // scroll.
    QApplication::sendEvent(w, &event);
}

} // namespace

// Each slot opens its own database through OPEN_WINDOW_DATABASE, and cleanup closes it again. The
// data-driven slots run once per engine kind and return early when no database was opened for that
// kind.
class TestGenelListe : public QObject, private WindowTestFixture
{
    Q_OBJECT

public:
    // The fixture clock is fixed at 2027-03-15 14:30:15. The date criteria's defaults (2027-01-01
    // to 2027-12-31) and every "this year" expectation below follow from it.
    TestGenelListe() : WindowTestFixture(QDateTime(QDate(2027, 3, 15), QTime(14, 30, 15)), true) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Runs after every slot, so each test starts from a fresh database with no rows carried over.
    void cleanup();

    void customerListScreen();
    void paymentReportScreen();
    void textCriteria_data();
    void textCriteria();
    // addKindRows adds one data row per engine kind; the slot then reads it with QFETCH(int,
    // kind).
    void namesInTurkishOrder_data() { addKindRows(); }
    void namesInTurkishOrder();
    void filterDetails_data() { addKindRows(); }
    void filterDetails();
    void paymentsNewestFirst_data() { addKindRows(); }
    void paymentsNewestFirst();
    void detailRows_data() { addKindRows(); }
    void detailRows();
    void fastListClosesItsRows_data() { addKindRows(); }
    void fastListClosesItsRows();
    void cardRefusals();
    void cardOpensCustomer();
    void cardOpensRowInSight();
    void pickerReturnsIds();
    void pickerEnterAnywhere_data();
    void pickerEnterAnywhere();
    void escClosesOnlyThePopup_data();
    void escClosesOnlyThePopup();
    void wheelScrollsCriteria();
    void firstFocusAndTabOrder_data();
    void firstFocusAndTabOrder();
    void filterMenuByKey();
    void ownedByMainWindow();
    void criteriaIconsShowOnWhite();
    void layoutSurvivesSearch();
    void groupedSqlTextScreen();
    void typedCharactersMatchAlike_data();
    void typedCharactersMatchAlike();
    void emptyValuesSortLowest_data();
    void emptyValuesSortLowest();
    void textCriterionOnNumbersAndDates_data();
    void textCriterionOnNumbersAndDates();
    void detailRowsInEntryOrder_data() { addKindRows(); }
    void detailRowsInEntryOrder();

private:
    // Shared by textCriteria and typedCharactersMatchAlike. It reads their common
    // kind/typed/haric/found columns.
    void nameSearch(std::initializer_list<const char *> names);
    TGenelListe *cariListesi(); // opened from the tile
    TGenelListe *odemeRaporu();
};

void TestGenelListe::initTestCase()
{
    startRun();
}

void TestGenelListe::cleanupTestCase()
{
    endRun();
}

void TestGenelListe::cleanup()
{
    closeDatabase();
}

TGenelListe *TestGenelListe::cariListesi()
{
    // Each trigger opens a new screen (customerListScreen checks that two differ). The newest is
    // taken as the last TGenelListe child of the main window, and nullptr is returned when none
    // exists.
    m_ana->eylem(QStringLiteral("aCariListesi"))->trigger();
    const QList<TGenelListe *> acik = m_ana->findChildren<TGenelListe *>();
    return acik.isEmpty() ? nullptr : acik.last();
}

TGenelListe *TestGenelListe::odemeRaporu()
{
    // Same lookup as cariListesi, for the payment report's tile.
    m_ana->eylem(QStringLiteral("aOdemeRaporu"))->trigger();
    const QList<TGenelListe *> acik = m_ana->findChildren<TGenelListe *>();
    return acik.isEmpty() ? nullptr : acik.last();
}

// The customer list's definition on the screen: criteria by kind, key, details, card.
void TestGenelListe::customerListScreen()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    TGenelListe *liste = cariListesi();
    QVERIFY(liste);
    QVERIFY(liste->isVisible());
    QVERIFY(!liste->isModal());
    QCOMPARE(liste->windowTitle(), QStringLiteral("Cari Listesi Raporu"));
    // FrmAsID names the key column that "Kart Aç" and the picker read from a grid row; the
    // customer list uses ID directly and needs no extra join.
    QCOMPARE(liste->FrmAsID, QStringLiteral("ID"));
    QCOMPARE(liste->FrmLeftJoin, QString());
    QStringList kinds;
    // Records each criterion as "Keyword:Class" in kriterler() order, so both the set of criteria
    // and their control kinds are compared in one go.
    for (QWidget *w : liste->kriterler())
        kinds << vkKriterOrtak(w)->HelpKeyword + QLatin1Char(':') +
                     QString::fromLatin1(w->metaObject()->className());
    QCOMPARE(kinds, (QStringList{"Adi:TFltEdit", "Soyadi:TFltEdit", "Meslek:TFltComboBox",
                                 "CepTelefonu1:TFltComboBox", "CepTelefonu2:TFltComboBox",
                                 "SabitTelefon:TFltComboBox", "EMail:TFltEdit",
                                 "KefilAdiSoyadi:TFltComboBox", "KefilTcVd:TFltComboBox",
                                 "DovizBirimi:TFltComboBox"}));
    QVERIFY(liste->pnlSol->isVisibleTo(liste));
    QVERIFY(liste->gbDetay->isVisibleTo(liste));
    QVERIFY(liste->aaKartAc->isVisible());
    QCOMPARE(liste->aaKartAc->toolTip(), QStringLiteral("Cari Kayıt"));
    QVERIFY(!liste->aaSecKapat->isVisible());
    QVERIFY(!liste->btnSecKapat->isVisibleTo(liste));
    // The customer list opens in fast mode, while the picker opened by CariAra does not (see
    // pickerReturnsIds).
    QVERIFY(liste->GrdViewListe->isFastMode());
    // Combos read their values at the first opening only.
    cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Kaya"), QStringLiteral("Öğretmen"));
    auto *meslek = kriter<TFltComboBox>(liste, QStringLiteral("Meslek"));
    // The customer was added after the screen opened, and the combo is still empty: values are
    // read on the first popup only.
    QCOMPARE(meslek->count(), 0);
    meslek->showPopup();
    meslek->hidePopup();
    // One distinct profession yields two items: a blank entry at index 0 and "Öğretmen" at index
    // 1. wheelScrollsCriteria relies on that blank first item.
    QCOMPARE(meslek->count(), 2);
    QCOMPARE(meslek->itemText(1), QStringLiteral("Öğretmen"));
    // Two screens of one definition live side by side.
    TGenelListe *ikinci = cariListesi();
    QVERIFY(ikinci != liste);
    QVERIFY(liste->isVisible() && ikinci->isVisible());
    // The QPointer shows that close() hides the screen without deleting it; fastListClosesItsRows
    // shows the same screen again after closing.
    QPointer<TGenelListe> izle(liste);
    liste->close();
    QVERIFY(izle);
    QVERIFY(!liste->isVisible());
}

void TestGenelListe::paymentReportScreen()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    TGenelListe *liste = odemeRaporu();
    QVERIFY(liste);
    // The report's key column is aliased as tblOdemeID, so grid rows are read by that name rather
    // than by ID.
    QCOMPARE(liste->FrmAsID, QStringLiteral("tblOdemeID"));
    QVERIFY(!liste->aaKartAc->isVisible());
    QVERIFY(!liste->gbDetay->isVisibleTo(liste));
    QVERIFY(kriter<TFltEdit>(liste, QStringLiteral("tblOdeme.Aciklama1")));
    QVERIFY(kriter<TFltComboBox>(liste, QStringLiteral("tblOdeme.Aciklama2")));
    // Borc has a lower and an upper calc edit; the upper one (hc 1) is checked here.
    QVERIFY(kriter<TFltJvCalcEdit>(liste, QStringLiteral("Borc"), 1));
    const auto tarih = [&](const char *alan, int hc) {
        return kriter<TFltDateTimePicker>(liste, QLatin1String(alan), hc)->dateTime().value();
    };
    // With the clock at 2027-03-15, the transaction-date range defaults to the first and last day
    // of 2027. The due-date upper bound is 2029-12-31, two years further on.
    QCOMPARE(tarih("IslemTarihi", 0), QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    QCOMPARE(tarih("IslemTarihi", 1), QDateTime(QDate(2027, 12, 31), QTime(0, 0)));
    QCOMPARE(tarih("VadeTarihi", 1), QDateTime(QDate(2029, 12, 31), QTime(0, 0)));
    // The reset puts the defaults back and clears options.
    kriter<TFltDateTimePicker>(liste, QStringLiteral("IslemTarihi"))
        ->setDateTime(QDateTime(QDate(2020, 5, 5), QTime(1, 2)));
    auto *adi = kriter<TFltEdit>(liste, QStringLiteral("Adi"));
    adi->setText(QStringLiteral("x"));
    adi->fEkSql << QStringLiteral("YOK=E");
    liste->aaKriterBosalt->trigger();
    QCOMPARE(tarih("IslemTarihi", 0), QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    QVERIFY(adi->text().isEmpty());
    QVERIFY(adi->fEkSql.isEmpty());
}

void TestGenelListe::textCriteria_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("haric");
    QTest::addColumn<QStringList>("found");
    for (int kind : {int(dbSQLite), int(dbPostgreSQL)}) {
        // Case is folded by Turkish rules: "ali" finds "ALİ" but not "ALI", while "alı" finds
        // "ALI". Without a wildcard the whole name must match, so "alim" and "Veli Ali" stay out.
        addKindRow(kind, "exact") << "ali" << false << QStringList{"ALİ"};
        addKindRow(kind, "dotless") << "alı" << false << QStringList{"ALI"};
        addKindRow(kind, "contains") << "%ali%" << false << QStringList{"ALİ", "alim", "Veli Ali"};
        // A quote inside the typed text must still match literally, which only works if it reaches
        // the engine as a value.
        addKindRow(kind, "quote") << "o'neil" << false << QStringList{"O'Neil"};
        // "_" stands for any one character, so "a_b" finds "AXB" as well as "A_B".
        addKindRow(kind, "underscore") << "a_b" << false << QStringList{"A_B", "AXB"};
        // HARİÇ=E turns the criterion around: the seven names minus the three "%ali%" finds leaves
        // these four.
        addKindRow(kind, "except") << "%ali%" << true << QStringList{"A_B", "ALI", "AXB", "O'Neil"};
        // An empty criterion adds no condition, so all seven names come back.
        addKindRow(kind, "nothing typed")
            << "" << false << QStringList{"A_B", "ALI", "ALİ", "alim", "AXB", "O'Neil", "Veli Ali"};
    }
}

// What a text criterion finds among real names.
void TestGenelListe::textCriteria()
{
    nameSearch({"ALİ", "ALI", "alim", "Veli Ali", "O'Neil", "A_B", "AXB"});
}

// The "Adı" criterion of the customer list among the names: the columns kind, typed, haric
// and found of the test's table. The typed text never enters the statement.
void TestGenelListe::nameSearch(std::initializer_list<const char *> names)
{
    // nameSearch reads the caller's data row. A row whose engine could not be opened leaves m_data
    // null and ends quietly.
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(bool, haric);
    QFETCH(QStringList, found);
    OPEN_WINDOW_DATABASE(TvkKeyDB(kind));
    if (!m_data)
        return;
    for (const char *ad : names)
        cariEkle(QString::fromUtf8(ad));
    TGenelListe *liste = cariListesi();
    // AramaNesneBul fills the criterion bound to the named field and returns whether one was
    // found, so a renamed criterion fails here rather than later.
    QVERIFY(liste->AramaNesneBul(QStringLiteral("Adi"), typed));
    if (haric)
        kriter<TFltEdit>(liste, QStringLiteral("Adi"))->fEkSql << QStringLiteral("HARİÇ=E");
    liste->aaAra->trigger();
    // A search leaves the list's dataset open and its grid enabled.
    QVERIFY(liste->qrListe->isOpen());
    QVERIFY(liste->GrdViewListe->isEnabled());
    QStringList got = satirlar(liste, QStringLiteral("Adi"));
    QStringList expected = found;
    // Both lists are sorted because only membership is checked here; namesInTurkishOrder and
    // paymentsNewestFirst cover the order.
    got.sort();
    expected.sort();
    QCOMPARE(got, expected);
    // (A lone wildcard is part of the statement's own words.)
    if (typed.size() > 1)
        QVERIFY(!liste->qrListe->sql().contains(typed, Qt::CaseInsensitive));
}

// The customer list comes back in the Turkish alphabet's order on both engines.
void TestGenelListe::namesInTurkishOrder()
{
    QFETCH(int, kind);
    OPEN_WINDOW_DATABASE(TvkKeyDB(kind));
    if (!m_data)
        return;
    for (const char *ad : {"Zeynep", "Şule", "İsmail", "Çağla", "Ilgın", "Cem", "Öykü", "Onur"})
        cariEkle(QString::fromUtf8(ad));
    TGenelListe *liste = cariListesi();
    liste->aaAra->trigger();
    QVERIFY(liste->qrListe->isOpen());
    QCOMPARE(satirlar(liste, QStringLiteral("Adi")),
             (QStringList{"Cem", "Çağla", "Ilgın", "İsmail", "Onur", "Öykü", "Şule", "Zeynep"}));
}

// The filter-detail menu: captions, option lines and their effect on a search.
void TestGenelListe::filterDetails()
{
    QFETCH(int, kind);
    OPEN_WINDOW_DATABASE(TvkKeyDB(kind));
    if (!m_data)
        return;
    // Ayşe has a profession and a dated payment of 100. Bora has neither, and his payment is
    // dateless with amount 0. The numeric and date filters of the report use that pair later.
    const int a =
        cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Kaya"), QStringLiteral("Öğretmen"));
    const int b = cariEkle(QStringLiteral("Bora"));
    odemeEkle(a, QDateTime(QDate(2027, 2, 1), QTime(0, 0)), 100);
    odemeEkle(b, QVariant(QMetaType(QMetaType::QDateTime)), 0);

    TGenelListe *liste = cariListesi();
    auto *meslek = kriter<TFltComboBox>(liste, QStringLiteral("Meslek"));
    TFltButton *btn = filtreDugmesi(liste, meslek);
    QVERIFY(btn);
    // Prepares the menu for one criterion's button. The item clicks that follow act on that
    // criterion, so the call must come first.
    liste->pmFiltreDetayHazirla(btn);
    // "Hariç Tut" is offered on this text combo but hidden on the report's numeric Borc criterion.
    QVERIFY(liste->itmHaricTut->isVisible());
    QCOMPARE(liste->itmBosOlanlar->text(), QStringLiteral("Sedece Boş Olanlar"));
    // For a text column, "empty" means NULL or '', hence COALESCE with '', while the numeric
    // version below compares with 0.
    liste->itmBosOlanlarClick(liste->itmBosOlanlar);
    QCOMPARE(meslek->fEkSql, QStringList{QStringLiteral("BOSLAR=COALESCE(Meslek,'')=''")});
    auto *bar = static_cast<TFltPanel *>(liste->kriterBasligi(meslek));
    // The header turns yellow while any option line is set and white again once fEkSql is empty.
    QVERIFY(bar->isSari());
    liste->aaAra->trigger();
    QCOMPARE(satirlar(liste, QStringLiteral("Adi")), QStringList{QStringLiteral("Bora")});
    // Reopening shows the stored state. Clicking the other item replaces the line, so fEkSql holds
    // DOLULAR alone and never both lines.
    liste->pmFiltreDetayHazirla(btn);
    QVERIFY(liste->itmBosOlanlar->isChecked());
    liste->itmBosOlanlarClick(liste->itmBosOlmayanlar);
    QCOMPARE(meslek->fEkSql, QStringList{QStringLiteral("DOLULAR=COALESCE(Meslek,'')<>''")});
    liste->aaAra->trigger();
    QCOMPARE(satirlar(liste, QStringLiteral("Adi")), QStringList{QStringLiteral("Ayşe")});
    // "Dikkate Alma" and "Hariç Tut" both checked, then both removed: white again.
    liste->pmFiltreDetayHazirla(btn);
    // Clicking the checked "not empty" item again removes DOLULAR; the two clicks after it add
    // YOK=E and HARİÇ=E, which are then the only lines.
    liste->itmBosOlanlarClick(liste->itmBosOlmayanlar);
    liste->itmDikkateAlmaClick(liste->itmDikkateAlma);
    liste->itmDikkateAlmaClick(liste->itmHaricTut);
    QCOMPARE(meslek->fEkSql, (QStringList{QStringLiteral("YOK=E"), QStringLiteral("HARİÇ=E")}));
    liste->pmFiltreDetayHazirla(btn);
    QVERIFY(liste->itmDikkateAlma->isChecked() && liste->itmHaricTut->isChecked());
    // A second click on each checked item removes its line, leaving fEkSql empty.
    liste->itmDikkateAlmaClick(liste->itmDikkateAlma);
    liste->itmDikkateAlmaClick(liste->itmHaricTut);
    QVERIFY(meslek->fEkSql.isEmpty());
    QVERIFY(!bar->isSari());

    // Numeric and date criteria of the payment report.
    TGenelListe *rapor = odemeRaporu();
    auto *borc = kriter<TFltJvCalcEdit>(rapor, QStringLiteral("Borc"));
    rapor->pmFiltreDetayHazirla(filtreDugmesi(rapor, borc));
    QVERIFY(!rapor->itmHaricTut->isVisible());
    // Numeric criteria count zero as empty too, and the captions say so.
    QCOMPARE(rapor->itmBosOlanlar->text(), QStringLiteral("Sedece Boş veya \"0\" Sıfır Olanlar"));
    QCOMPARE(rapor->itmBosOlmayanlar->text(), QStringLiteral("Boş veya \"0\" Sıfır Olmayanlar"));
    rapor->itmBosOlanlarClick(rapor->itmBosOlanlar);
    // Borc 0 counts as empty, so Bora's payment is found and Ayşe's 100 is not. Bora's row has no
    // date, and undated rows are not dropped by the year range.
    QCOMPARE(borc->fEkSql, QStringList{QStringLiteral("BOSLAR=COALESCE(Borc,0)=0")});
    rapor->aaAra->trigger();
    QCOMPARE(satirlar(rapor, QStringLiteral("Adi")), QStringList{QStringLiteral("Bora")});
    // Clears the Borc option first, so only the date option below narrows the next search.
    rapor->aaKriterBosalt->trigger();
    auto *islem = kriter<TFltDateTimePicker>(rapor, QStringLiteral("IslemTarihi"));
    rapor->pmFiltreDetayHazirla(filtreDugmesi(rapor, islem));
    // "Not empty" on the transaction date keeps Ayşe's dated payment and drops Bora's undated one.
    rapor->itmBosOlanlarClick(rapor->itmBosOlmayanlar);
    rapor->aaAra->trigger();
    QCOMPARE(satirlar(rapor, QStringLiteral("Adi")), QStringList{QStringLiteral("Ayşe")});
}

// A customer with three payments is listed three times, newest first; rows outside the
// year's dates drop out, rows without a date stay.
void TestGenelListe::paymentsNewestFirst()
{
    QFETCH(int, kind);
    OPEN_WINDOW_DATABASE(TvkKeyDB(kind));
    if (!m_data)
        return;
    const int a = cariEkle(QStringLiteral("Ayşe"));
    const int b = cariEkle(QStringLiteral("Bora"));
    // p3 at 23:00 on 31 December is expected in the results although the upper picker shows
    // 2027-12-31 00:00, so the upper bound takes in the whole day. The 2026 payment is left
    // unnamed because the default range drops it.
    const int p1 = odemeEkle(a, QDateTime(QDate(2027, 1, 10), QTime(9, 0)), 100, "bir");
    const int p2 = odemeEkle(a, QDateTime(QDate(2027, 6, 1), QTime(0, 0)), 200, "iki");
    const int p3 = odemeEkle(a, QDateTime(QDate(2027, 12, 31), QTime(23, 0)), 300, "üç");
    odemeEkle(b, QDateTime(QDate(2026, 12, 31), QTime(12, 0)), 400, "geçen yıl");
    const int p5 = odemeEkle(b, QVariant(QMetaType(QMetaType::QDateTime)), 500, "tarihsiz");
    TGenelListe *liste = odemeRaporu();
    liste->aaAra->trigger();
    QStringList ids;
    for (const QString &id : satirlar(liste, QStringLiteral("tblOdemeID")))
        ids << id;
    // Newest first; the row without a date is the lowest, so it comes last on both engines.
    QCOMPARE(ids, (QStringList{QString::number(p3), QString::number(p2), QString::number(p1),
                               QString::number(p5)}));
    // Only Ayşe's, by a name criterion.
    liste->AramaNesneBul(QStringLiteral("Adi"), QStringLiteral("ayşe"));
    liste->aaAra->trigger();
    QCOMPARE(satirlar(liste, QStringLiteral("tblOdemeID")),
             (QStringList{QString::number(p3), QString::number(p2), QString::number(p1)}));
    // A lower bound on the amount.
    liste->AramaNesneBul(QStringLiteral("Borc"), 150);
    liste->aaAra->trigger();
    QCOMPARE(satirlar(liste, QStringLiteral("tblOdemeID")),
             (QStringList{QString::number(p3), QString::number(p2)}));
    // The amount reaches the statement as a bound parameter named after the field and the bound's
    // index.
    QVERIFY(liste->qrListe->parameterNames().contains(QStringLiteral("Borc0")));
}

// The customer list's detail pane shows the focused customer's notes.
void TestGenelListe::detailRows()
{
    QFETCH(int, kind);
    OPEN_WINDOW_DATABASE(TvkKeyDB(kind));
    if (!m_data)
        return;
    const int a = cariEkle(QStringLiteral("Ayşe"));
    const int b = cariEkle(QStringLiteral("Bora"));
    // Ayşe gets three payments (10, 11, 12 on 1–3 January) and Bora one of 99, so the detail
    // counts differ per customer.
    for (int i = 0; i < 3; ++i)
        odemeEkle(a, QDateTime(QDate(2027, 1, 1 + i), QTime(0, 0)), 10 + i);
    odemeEkle(b, QDateTime(QDate(2027, 1, 9), QTime(0, 0)), 99);
    TGenelListe *liste = cariListesi();
    liste->aaAra->trigger();
    // A search starts the scroll timer rather than loading the detail at once. The QTRY wait below
    // gives the one-second interval room to fire.
    QVERIFY(liste->tmrListeScroll->isActive());
    QCOMPARE(liste->tmrListeScroll->interval(), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(liste->qrListeDetayi->isOpen(), 3000);
    QCOMPARE(liste->qrListeDetayi->recordCount(), 3);
    QVERIFY(liste->grdDetay->hasColumn(QStringLiteral("Tutar")));
    QCOMPARE(liste->grdDetay->titleHeight(), 17);
    // Source row 1 is Bora, who follows Ayşe in the list. Moving the current row closes the detail
    // at once; calling the timer's slot directly then loads Bora's single payment of 99 without
    // waiting.
    liste->GrdViewListe->setCurrentSourceRow(1);
    QVERIFY(!liste->qrListeDetayi->isOpen());
    liste->tmrListeScrollTimer();
    QCOMPARE(liste->qrListeDetayi->recordCount(), 1);
    QCOMPARE(liste->qrListeDetayi->value(QStringLiteral("Tutar")).toDouble(), 99.0);
}

// A fast list with more rows than it has read keeps them waiting in the engine until the
// window closes.
void TestGenelListe::fastListClosesItsRows()
{
    QFETCH(int, kind);
    OPEN_WINDOW_DATABASE(TvkKeyDB(kind));
    if (!m_data)
        return;
    const int a = cariEkle(QStringLiteral("Ayşe"));
    // More rows than four fetch batches, so a fast list stops short of the end. They are written
    // in one committed transaction, ten minutes apart, with rising amounts.
    const int toplam = 4 * Dataset::FetchBatch + 44;
    {
        Transaction t(m_data->ana);
        for (int i = 0; i < toplam; ++i)
            odemeEkle(a, QDateTime(QDate(2027, 1, 1), QTime(0, 0)).addSecs(600 * i), 10 + i);
        t.commit();
    }
    TGenelListe *liste = odemeRaporu();
    QVERIFY(liste->GrdViewListe->isFastMode());
    liste->aaAra->trigger();
    // Only part of the result has been read, more can be fetched, and exactly one read cursor
    // stays open on the connection.
    QVERIFY(liste->qrListe->recordCount() < toplam);
    QVERIFY(liste->qrListe->canFetchMore({}));
    QCOMPARE(openReadCursors(m_data->ana), 1);
    // Closing the screen closes its dataset and releases that cursor.
    liste->close();
    QVERIFY(!liste->qrListe->isOpen());
    QCOMPARE(openReadCursors(m_data->ana), 0);
    // Shown and searched again, it reads every row anew.
    liste->show();
    liste->aaAra->trigger();
    QCOMPARE(openReadCursors(m_data->ana), 1);
    // Reading to the end gives every row, after which no read cursor is left open.
    liste->qrListe->fetchAll();
    QCOMPARE(liste->qrListe->recordCount(), toplam);
    QCOMPARE(openReadCursors(m_data->ana), 0);
}

void TestGenelListe::cardRefusals()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    TGenelListe *liste = cariListesi();
    // Without a search, the card refuses with a message in the window channel.
    liste->aaKartAc->trigger();
    QCOMPARE((*m_ts)->last().text, QStringLiteral("Arama yapmadan kartı açamazsınız !"));
    QCOMPARE((*m_ts)->last().channel, ShownMessage::Channel::Window);
    // Hiding the "Cari Kayıt" action stands for lacking the right to it. The screen is still
    // unsearched here, yet the permission message is the one shown, so that check comes first.
    m_ana->eylem(QStringLiteral("aCariKayit"))->setVisible(false);
    liste->aaKartAc->trigger();
    QCOMPARE((*m_ts)->last().text, QStringLiteral("\"Cari Kayıt\" İçin Yetkiniz Yoktur !"));
    QCOMPARE((*m_ts)->last().control, QStringLiteral("BtnKartAc"));
}

// "Kart Aç" (and a double click) opens the focused customer; an empty list opens key 0.
void TestGenelListe::cardOpensCustomer()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    cariEkle(QStringLiteral("Ayşe"));
    const int b = cariEkle(QStringLiteral("Bora"));
    TGenelListe *liste = cariListesi();
    liste->aaAra->trigger();
    // Source row 1 is Bora. The callback is registered before the trigger, which opens the card
    // modally and returns after it closes.
    liste->GrdViewListe->setCurrentSourceRow(1);
    int tag = -1;
    int aksiyonTag = -1;
    QString adi;
    modaldaCalistir<TCariDetay>([&](TCariDetay *kart) {
        tag = vkFormTag(kart);
        // While the card is open, the action's Tag carries the customer's ID; after it closes the
        // Tag is back at 0.
        aksiyonTag = m_ana->eylem(QStringLiteral("aCariKayit"))->property("Tag").toInt();
        adi = kart->windowTitle();
        kart->close();
    });
    liste->aaKartAc->trigger();
    QCOMPARE(tag, b);
    QCOMPARE(aksiyonTag, b);
    QCOMPARE(m_ana->eylem(QStringLiteral("aCariKayit"))->property("Tag").toInt(), 0);
    // A name that matches nobody leaves the list empty, and the card then opens with key 0.
    liste->AramaNesneBul(QStringLiteral("Adi"), QStringLiteral("yok böyle"));
    liste->aaAra->trigger();
    tag = -1;
    modaldaCalistir<TCariDetay>([&](TCariDetay *kart) {
        tag = vkFormTag(kart);
        kart->close();
    });
    liste->aaKartAc->trigger();
    QCOMPARE(tag, 0);
}

// With the grid's filters narrowing the list, "Kart Aç" and "Seç Kapat" take the row in
// sight; when the filters leave none, "Kart Aç" opens nothing and says so.
void TestGenelListe::cardOpensRowInSight()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    const int a = cariEkle(QStringLiteral("Ayşe"));
    cariEkle(QStringLiteral("Bora"));
    const int c = cariEkle(QStringLiteral("Cem"));
    TGenelListe *liste = cariListesi();
    DataGrid *grid = liste->GrdViewListe;
    // Fast mode is turned off before the search; the rest of this test works on the grid in normal
    // mode with column filters.
    grid->setFastMode(false);
    liste->aaAra->trigger();
    QCOMPARE(grid->rowCount(), 3);
    QVERIFY(grid->currentSourceRow() >= 0);
    const int ilk = grid->value(grid->currentSourceRow(), liste->FrmAsID).toInt();
    // Filters to a customer other than the one already current. Opening the right card then proves
    // the filtered row was taken rather than the old focus: if Ayşe is current, the filter is Cem.
    const int aranan = ilk == a ? c : a;
    grid->setColumnFilter(QStringLiteral("Adi"),
                          {aranan == a ? QStringLiteral("Ayşe") : QStringLiteral("Cem")});
    QCOMPARE(grid->rowCount(), 1);

    int acilan = 0;
    int tag = -1;
    // Polls every 10 ms for a visible card, counts it, records its tag and closes it, so the modal
    // card cannot hold the trigger forever.
    QTimer izle;
    connect(&izle, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *kart = qobject_cast<TCariDetay *>(w); kart && kart->isVisible()) {
                ++acilan;
                tag = vkFormTag(kart);
                kart->close();
            }
        }
    });
    izle.start(10);
    liste->aaKartAc->trigger();
    QCOMPARE(acilan, 1);
    QCOMPARE(tag, aranan);

    // On top of the first filter, one that leaves no row.
    grid->setColumnFilter(QStringLiteral("Soyadi"), {QStringLiteral("yok")});
    QCOMPARE(grid->rowCount(), 0);
    QCOMPARE(grid->currentSourceRow(), -1);
    (*m_ts)->clear();
    liste->aaKartAc->trigger();
    QCOMPARE(acilan, 1);
    // Not silently: the user is told there is no row to open.
    QCOMPARE((*m_ts)->shown.size(), 1);
    QCOMPARE((*m_ts)->last().text, QStringLiteral("Listede açılacak bir kayıt görünmüyor !"));
    QCOMPARE((*m_ts)->last().control, QStringLiteral("BtnKartAc"));
}

// CariAra(true): the picker returns the focused row's ID, the chosen rows' IDs, or 0.
void TestGenelListe::pickerReturnsIds()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    const int a = cariEkle(QStringLiteral("Ayşe"));
    const int b = cariEkle(QStringLiteral("Bora"));
    const int c = cariEkle(QStringLiteral("Cem"));
    // Lets the test see that the picker was deleted once CariAra returned.
    QPointer<TGenelListe> picker;
    modaldaCalistir<TGenelListe>([&](TGenelListe *liste) {
        picker = liste;
        QVERIFY(liste->aaSecKapat->isVisible());
        QVERIFY(liste->btnSecKapat->isVisible());
        // While the picker is open, the main window points at it through AcikAramaFormu; the
        // pointer is cleared once the picker closes.
        QCOMPARE(m_ana->AcikAramaFormu, liste);
        QVERIFY(!liste->GrdViewListe->isFastMode());
        liste->aaAra->trigger();
        liste->GrdViewListe->setCurrentSourceRow(1);
        // Enter in the grid chooses the current row (Bora, at source row 1), closes the picker and
        // makes CariAra return his ID.
        QTest::keyClick(liste->GrdViewListe->view(), Qt::Key_Return);
    });
    QCOMPARE(m_ana->CariAra(true), b);
    QVERIFY(!picker);
    QVERIFY(!m_ana->AcikAramaFormu);

    modaldaCalistir<TGenelListe>([&](TGenelListe *liste) {
        liste->aaAra->trigger();
        // A multiple selection goes to FrmAramaIDler. The IDs are sorted before comparing because
        // only the set is checked.
        liste->GrdViewListe->selectSourceRows({2, 0, 1});
        liste->aaSecKapat->trigger();
    });
    m_ana->CariAra(true);
    QList<int> ids = m_ana->FrmAramaIDler;
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QList<int>{a, b, c}));

    modaldaCalistir<TGenelListe>([&](TGenelListe *liste) {
        liste->aaAra->trigger();
        // Closing without a choice makes CariAra return 0 and leaves the ID list empty.
        liste->aaClose->trigger();
    });
    QCOMPARE(m_ana->CariAra(true), 0);
    QVERIFY(m_ana->FrmAramaIDler.isEmpty());
}

void TestGenelListe::pickerEnterAnywhere_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("detail grid") << "grdDetay";
    QTest::newRow("criterion") << "Adi";
    QTest::newRow("search button") << "btnAra";
}

// In the picker Enter chooses the highlighted row wherever the focus stands.
void TestGenelListe::pickerEnterAnywhere()
{
    QFETCH(QString, where);
    OPEN_WINDOW_DATABASE(dbSQLite);
    cariEkle(QStringLiteral("Ayşe"));
    const int b = cariEkle(QStringLiteral("Bora"));
    modaldaCalistir<TGenelListe>([&](TGenelListe *liste) {
        liste->aaAra->trigger();
        liste->GrdViewListe->setCurrentSourceRow(1);
        // The data row picks where Enter is pressed: the detail grid's view, the search tool
        // button found by object name, or the Adi criterion.
        QWidget *hedef = where == QLatin1String("grdDetay") ? liste->grdDetay->view()
                         : where == QLatin1String("btnAra")
                             ? static_cast<QWidget *>(liste->findChild<QToolButton *>(where))
                             : kriter<TFltEdit>(liste, where);
        QTest::keyClick(hedef, Qt::Key_Return);
        // A picker that did not close must not hold the test up.
        if (liste->isVisible())
            liste->aaClose->trigger();
    });
    QCOMPARE(m_ana->CariAra(true), b);
}

void TestGenelListe::escClosesOnlyThePopup_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("criterion");
    QTest::newRow("Meslek") << "aCariListesi"
                            << "Meslek";
    QTest::newRow("Ödendi") << "aOdemeRaporu"
                            << "tblOdeme.Odendi";
    QTest::newRow("date calendar") << "aOdemeRaporu"
                                   << "IslemTarihi";
}

// Esc on an open drop-down list (or calendar) of the criteria closes that popup only: the
// screen stays with its criteria and results, and the next Esc closes it.
void TestGenelListe::escClosesOnlyThePopup()
{
    QFETCH(QString, tile);
    QFETCH(QString, criterion);
    OPEN_WINDOW_DATABASE(dbSQLite);
    // The profession gives the Meslek combo a value to show. The payment falls inside 2027's
    // default range, so the report also lists one row for Ayşe.
    const int a =
        cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Kaya"), QStringLiteral("Emekli"));
    odemeEkle(a, QDateTime(QDate(2027, 1, 5), QTime(0, 0)), 100);
    m_ana->eylem(tile)->trigger();
    TGenelListe *liste = m_ana->findChildren<TGenelListe *>().last();
    QVERIFY(aktif(liste));
    liste->AramaNesneBul(QStringLiteral("Adi"), QStringLiteral("ayşe"));
    liste->aaAra->trigger();
    QCOMPARE(liste->GrdViewListe->rowCount(), 1);

    QPointer<QWidget> popup;
    // Combo criteria take the first branch. For IslemTarihi, kriter<TFltComboBox> returns nullptr,
    // so the date picker's calendar is opened instead.
    if (auto *c = kriter<TFltComboBox>(liste, criterion)) {
        c->setFocus();
        c->showPopup();
        popup = c->view();
    } else {
        auto *d = kriter<TFltDateTimePicker>(liste, criterion);
        d->setFocus();
        d->showCalendar();
        popup = d->calendar();
    }
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(tusHedefi(), Qt::Key_Escape);
    // The popup may be destroyed rather than hidden; a null QPointer counts as closed.
    QTRY_VERIFY(!popup || !popup->isVisible());
    QVERIFY(liste->isVisible());
    QCOMPARE(kriter<TFltEdit>(liste, QStringLiteral("Adi"))->text(), QStringLiteral("ayşe"));
    QVERIFY(liste->qrListe->isOpen());
    QCOMPARE(liste->GrdViewListe->rowCount(), 1);
    // With no popup left, the second Esc goes to the screen itself and closes it.
    QTest::keyClick(tusHedefi(), Qt::Key_Escape);
    QVERIFY(!liste->isVisible());
}

// The wheel over the criteria pane scrolls it and leaves the drop-down values it passes over
// as they are.
void TestGenelListe::wheelScrollsCriteria()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Kaya"), QStringLiteral("Emekli"));
    TGenelListe *liste = cariListesi();
    // The fixed size keeps the criteria pane shorter than its content, so its scroll bar has a
    // range to move through.
    liste->resize(911, 512);
    QVERIFY(aktif(liste));
    auto *meslek = kriter<TFltComboBox>(liste, QStringLiteral("Meslek"));
    // Opening the popup once loads the values; index 0 is the blank item, so the combo shows an
    // empty text.
    meslek->showPopup();
    meslek->hidePopup();
    QCOMPARE(meslek->count(), 2);
    meslek->setCurrentIndex(0);
    // Focus goes to another criterion so the combo is not focused before the wheel event.
    kriter<TFltEdit>(liste, QStringLiteral("Adi"))->setFocus();
    QScrollBar *kaydirma = liste->scbKriterler->verticalScrollBar();
    QVERIFY(kaydirma->maximum() > 0);
    QCOMPARE(kaydirma->value(), 0);
    QVERIFY(meslek->focusPolicy() != Qt::WheelFocus);
    // The wheel over the combo must scroll the pane while the combo's empty value stays, and it
    // must not pull focus onto the combo.
    tekerlekAsagi(meslek);
    QCOMPARE(meslek->currentText(), QString());
    QVERIFY(kaydirma->value() > 0);
    QVERIFY(!meslek->hasFocus());
}

void TestGenelListe::firstFocusAndTabOrder_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QStringList>("order");
    // Ten criteria, then the check box and tool button below them, named by class through
    // kriterAdi.
    QTest::newRow("Cari Listesi Raporu")
        << "aCariListesi"
        << QStringList{"Adi",          "Soyadi",       "Meslek",    "CepTelefonu1",
                       "CepTelefonu2", "SabitTelefon", "EMail",     "KefilAdiSoyadi",
                       "KefilTcVd",    "DovizBirimi",  "QCheckBox", "QToolButton"};
    // Range criteria appear as a pair, with ":1" marking the upper control. The list ends at the
    // check box because the loop tabs only as many times as the list is long.
    QTest::newRow("Ödeme Raporu") << "aOdemeRaporu"
                                  << QStringList{"IslemTarihi",
                                                 "IslemTarihi:1",
                                                 "VadeTarihi",
                                                 "VadeTarihi:1",
                                                 "Adi",
                                                 "Soyadi",
                                                 "Borc",
                                                 "Borc:1",
                                                 "Alacak",
                                                 "Alacak:1",
                                                 "tblOdeme.Aciklama1",
                                                 "tblOdeme.Aciklama2",
                                                 "tblOdeme.Odendi",
                                                 "QCheckBox"};
}

// A screen opens with the focus in its first criterion; Tab goes from field to field (the
// filter buttons are not in the way), then to the search.
void TestGenelListe::firstFocusAndTabOrder()
{
    QFETCH(QString, tile);
    QFETCH(QStringList, order);
    OPEN_WINDOW_DATABASE(dbSQLite);
    m_ana->eylem(tile)->trigger();
    TGenelListe *liste = m_ana->findChildren<TGenelListe *>().last();
    QVERIFY(aktif(liste));
    // Starts from the focus the screen gives on opening; each Tab adds one more entry until the
    // expected length is reached.
    QStringList sira{kriterAdi(liste, QApplication::focusWidget())};
    while (sira.size() < order.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        sira << kriterAdi(liste, QApplication::focusWidget());
    }
    QCOMPARE(sira, order);
    // The first key typed after opening goes into the first criterion.
    if (tile == QLatin1String("aCariListesi")) {
        liste->close();
        TGenelListe *yeni = cariListesi();
        QVERIFY(aktif(yeni));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ali"));
        QCOMPARE(kriter<TFltEdit>(yeni, QStringLiteral("Adi"))->text(), QStringLiteral("ali"));
    }
}

// The filter-detail menu of the criterion in the focus opens by the context-menu key.
void TestGenelListe::filterMenuByKey()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    TGenelListe *liste = cariListesi();
    QVERIFY(aktif(liste));
    auto *meslek = kriter<TFltComboBox>(liste, QStringLiteral("Meslek"));
    meslek->setFocus();
    QObject *acilan = nullptr;
    // The timer runs while the menu is open. It records which filter button the menu was prepared
    // for, from the menu's "button" property, and closes the menu so the key click can return.
    QTimer::singleShot(50, liste, [&] {
        if (liste->pmFiltreDetay->isVisible())
            acilan = liste->pmFiltreDetay->property("button").value<QObject *>();
        liste->pmFiltreDetay->close();
    });
    // Shift+F10 is the standard context-menu key combination.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(acilan, filtreDugmesi(liste, meslek));
}

// List screens belong to the main window as its dialogs, so the desktop keeps them above it;
// a second screen of the same tile opens where both are seen.
void TestGenelListe::ownedByMainWindow()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    // Showing the main window and waiting for it to be exposed gives it a window handle to compare
    // the transient parents against.
    m_ana->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_ana.get()));
    TGenelListe *ilk = cariListesi();
    TGenelListe *ikinci = cariListesi();
    TGenelListe *rapor = odemeRaporu();
    for (TGenelListe *liste : {ilk, ikinci, rapor}) {
        QVERIFY(liste->isVisible() && !liste->isModal());
        QCOMPARE(liste->parentWidget(), m_ana.get());
        QCOMPARE(liste->windowType(), Qt::Dialog);
        QVERIFY(liste->windowFlags() & Qt::WindowMaximizeButtonHint);
        QCOMPARE(liste->windowHandle()->transientParent(), m_ana->windowHandle());
    }
    // Each pair of the three screens must differ in position by at least 32 pixels.
    QVERIFY((ilk->pos() - ikinci->pos()).manhattanLength() >= 32);
    QVERIFY((rapor->pos() - ikinci->pos()).manhattanLength() >= 32);
    QVERIFY((rapor->pos() - ilk->pos()).manhattanLength() >= 32);
}

// The pictures of the criteria panel's buttons stand out from its white: dark strokes, as the
// light ones of the dark bars would all but vanish there.
void TestGenelListe::criteriaIconsShowOnWhite()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    TGenelListe *liste = cariListesi();
    // Average lightness of the icon's mostly opaque pixels (alpha over 128) at 32 pixels. An icon
    // with no such pixel scores 255 and fails the check below.
    auto aydinlik = [](const QIcon &icon) {
        const QImage image = icon.pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32);
        double toplam = 0;
        int sayi = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const QColor c = image.pixelColor(x, y); c.alpha() > 128) {
                    toplam += c.lightness();
                    ++sayi;
                }
        return sayi > 0 ? toplam / sayi : 255.0;
    };
    const QList<QPair<QString, QIcon>> resimler{
        {QStringLiteral("Kriterleri Boşalt"), liste->aaKriterBosalt->icon()},
        {QStringLiteral("Arama Yap"), liste->aaAra->icon()},
        {QStringLiteral("Filtreleme detayları"),
         filtreDugmesi(liste, kriter<TFltEdit>(liste, QStringLiteral("Adi")))->icon()}};
    // Each picture must average below mid lightness, 128; its caption is the failure message.
    for (const auto &[ad, resim] : resimler)
        QVERIFY2(aydinlik(resim) < 128, qPrintable(ad));
}

void TestGenelListe::layoutSurvivesSearch()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    cariEkle(QStringLiteral("Ayşe"));
    TGenelListe *liste = cariListesi();
    liste->aaAra->trigger();
    // A column width set by the user must survive the next search unchanged at 222.
    liste->GrdViewListe->setColumnWidth(QStringLiteral("Soyadi"), 222);
    liste->aaAra->trigger();
    QCOMPARE(liste->GrdViewListe->columnWidth(QStringLiteral("Soyadi")), 222);
}

// A screen over an SQL text: a criterion per parameter, which the search only fills.
void TestGenelListe::groupedSqlTextScreen()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    cariEkle(QStringLiteral("Ayşe"));
    cariEkle(QStringLiteral("Bora"));
    // The action is passed to ListeFormOlusturGrup as its first argument. The statement has one
    // parameter, :Ad, and the screen builds exactly one criterion for it, which has no filter
    // button.
    QAction sender(QStringLiteral("Adlar"));
    TGenelListe *liste = TGenelListe::ListeFormOlusturGrup(
        &sender, QStringLiteral("ID"), QString(),
        QStringLiteral("select ID, Adi from tblCari where Adi like :Ad order by ID"), {}, nullptr,
        nullptr, false, QString());
    QCOMPARE(liste->kriterler().size(), 1);
    auto *e = qobject_cast<TFltEdit *>(liste->kriterler().first());
    QVERIFY(e);
    QVERIFY(!filtreDugmesi(liste, e));
    // With the criterion empty, both customers are listed; "Bo%" then narrows the list to Bora.
    liste->aaAra->trigger();
    QCOMPARE(satirlar(liste, QStringLiteral("Adi")).size(), 2);
    e->setText(QStringLiteral("Bo%"));
    liste->aaAra->trigger();
    QCOMPARE(satirlar(liste, QStringLiteral("Adi")), QStringList{QStringLiteral("Bora")});
    delete liste;
}

void TestGenelListe::typedCharactersMatchAlike_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("haric");
    QTest::addColumn<QStringList>("found");
    for (int kind : {int(dbSQLite), int(dbPostgreSQL)}) {
        // A trailing backslash is matched literally: "ali\" finds only "ali\", not "ali".
        addKindRow(kind, "backslash at the end") << "ali\\" << false << QStringList{"ali\\"};
        addKindRow(kind, "backslash inside") << "a\\li" << false << QStringList{"a\\li"};
        // "%100\%" is read as any text, then "100\", then any text; of the names only "%100\%"
        // contains "100\".
        addKindRow(kind, "backslash before a wildcard")
            << "%100\\%" << false << QStringList{"%100\\%"};
        // "100%" means "100" followed by anything, and only "100%" starts with 100.
        addKindRow(kind, "percent") << "100%" << false << QStringList{"100%"};
        // "_" matches any single character, so it finds the one-letter name "Ş".
        addKindRow(kind, "one character") << "_" << false << QStringList{"Ş"};
        addKindRow(kind, "quote") << "o'brien" << false << QStringList{"O'Brien"};
        addKindRow(kind, "dotted i") << "ismail" << false << QStringList{"İsmail"};
        addKindRow(kind, "dotless i") << "IŞIK" << false << QStringList{"ışık"};
        // "%\%" finds every name holding a backslash; with HARİÇ=E the other six remain.
        addKindRow(kind, "except backslashes")
            << "%\\%" << true << QStringList{"100%", "ali", "İsmail", "ışık", "O'Brien", "Ş"};
    }
}

// A backslash is an ordinary character on both engines; "%" and "_" are the only wildcards.
void TestGenelListe::typedCharactersMatchAlike()
{
    nameSearch({"ali\\", "a\\li", "ali", "%100\\%", "100%", "Ş", "O'Brien", "İsmail", "ışık"});
}

void TestGenelListe::emptyValuesSortLowest_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("descriptions");
    for (int kind : {int(dbSQLite), int(dbPostgreSQL)}) {
        // ocak is dated January, haziran June, and tarihsiz has no date. Descending puts the empty
        // date last and ascending puts it first.
        addKindRow(kind, "date descending")
            << "IslemTarihi Desc" << QStringList{"haziran", "ocak", "tarihsiz"};
        addKindRow(kind, "date ascending")
            << "IslemTarihi" << QStringList{"tarihsiz", "ocak", "haziran"};
        // Aciklama2 is "şubat" for ocak, "çarşamba" for haziran and empty for tarihsiz. Ascending
        // gives empty, then çarşamba, then şubat, as ç comes before ş.
        addKindRow(kind, "text ascending")
            << "Aciklama2, ID" << QStringList{"tarihsiz", "haziran", "ocak"};
        addKindRow(kind, "text descending")
            << "Aciklama2 desc, ID" << QStringList{"ocak", "haziran", "tarihsiz"};
        // KarsiIslemID is 2 for ocak, 1 for haziran and empty for tarihsiz, so descending ends
        // with the empty one.
        addKindRow(kind, "number descending")
            << "KarsiIslemID Desc" << QStringList{"ocak", "haziran", "tarihsiz"};
    }
}

// Empty dates, texts and numbers are the lowest values on both engines.
void TestGenelListe::emptyValuesSortLowest()
{
    QFETCH(int, kind);
    QFETCH(QString, order);
    OPEN_WINDOW_DATABASE(TvkKeyDB(kind));
    if (!m_data)
        return;
    const int a = cariEkle(QStringLiteral("Ayşe"));
    const int ocak = odemeEkle(a, QDateTime(QDate(2027, 1, 10), QTime(9, 0)), 1, "ocak");
    const int haziran = odemeEkle(a, QDateTime(QDate(2027, 6, 1), QTime(0, 0)), 2, "haziran");
    odemeEkle(a, QVariant(QMetaType(QMetaType::QDateTime)), 3, "tarihsiz");
    // odemeEkle leaves Aciklama2 and KarsiIslemID unset, so only these two rows get values and the
    // undated row keeps none.
    for (const auto &[id, aciklama, karsi] :
         {std::tuple{ocak, "şubat", 2}, std::tuple{haziran, "çarşamba", 1}}) {
        QString hata;
        vkSqlParametreliCalistir(
            nullptr,
            QStringLiteral("Update tblOdeme Set Aciklama2=:A, KarsiIslemID=:K Where ID=:ID"),
            {QString::fromUtf8(aciklama), karsi, id}, hata);
        // The error text returned by vkSqlParametreliCalistir becomes the failure message.
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
    }
    QAction sender(QStringLiteral("Hareketler"));
    // A screen over tblOdeme whose four fields all use fdKriterYok, so it has no criteria and a
    // search lists all three rows in the data row's order. The unique_ptr deletes it when the test
    // ends.
    std::unique_ptr<TGenelListe> liste(TGenelListe::ListeFormOlustur(
        &sender, QStringLiteral("ID"), {QStringLiteral("tblOdeme")}, {QString()},
        {QStringLiteral("IslemTarihi"), QStringLiteral("Aciklama1"), QStringLiteral("Aciklama2"),
         QStringLiteral("KarsiIslemID")},
        {fdKriterYok, fdKriterYok, fdKriterYok, fdKriterYok}, nullptr, nullptr, QString(), false,
        order, QString(), QString(), QString(), QString(), QString()));
    liste->aaAra->trigger();
    // QTEST compares with the data row's "descriptions" column.
    QTEST(satirlar(liste.get(), QStringLiteral("Aciklama1")), "descriptions");
}

void TestGenelListe::textCriterionOnNumbersAndDates_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("descriptions");
    for (int kind : {int(dbSQLite), int(dbPostgreSQL)}) {
        // The text form of 100 is "100", so the exact match finds it and not 1250.
        addKindRow(kind, "whole amount") << "Borc"
                                         << "100" << QStringList{"bir"};
        // 12.5 is written with a dot and no trailing zeros, so "12.5" matches it exactly.
        addKindRow(kind, "amount with a fraction") << "Borc"
                                                   << "12.5" << QStringList{"iki"};
        // "%5%" finds the digit 5 in both "12.5" and "1250".
        addKindRow(kind, "amounts by a digit") << "Borc"
                                               << "%5%" << QStringList{"iki", "üç"};
        addKindRow(kind, "key") << "CariID"
                                << "%" << QStringList{"bir", "iki", "üç"};
        // Dates compare in the "dd.MM.yyyy hh:mm:ss" form, so a day prefix followed by "%" finds
        // that day's rows.
        addKindRow(kind, "day") << "IslemTarihi"
                                << "10.01.2027%" << QStringList{"bir"};
        addKindRow(kind, "day and time") << "IslemTarihi"
                                         << "01.06.2027 00:00:00" << QStringList{"iki"};
        // "%.2027 %" matches the year followed by the time, so the undated payment (üç) is left
        // out.
        addKindRow(kind, "year") << "IslemTarihi"
                                 << "%.2027 %" << QStringList{"bir", "iki"};
        // Every payment has Alacak 0, whose text form is "0", so the combo criterion finds all
        // three.
        addKindRow(kind, "combo amount") << "Alacak"
                                         << "0" << QStringList{"bir", "iki", "üç"};
    }
}

// A text or combo criterion on a number or date column compares the column's text form,
// the same on both engines.
void TestGenelListe::textCriterionOnNumbersAndDates()
{
    QFETCH(int, kind);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QStringList, descriptions);
    OPEN_WINDOW_DATABASE(TvkKeyDB(kind));
    if (!m_data)
        return;
    const int a = cariEkle(QStringLiteral("Ayşe"));
    const int b = cariEkle(QStringLiteral("Bora"));
    odemeEkle(a, QDateTime(QDate(2027, 1, 10), QTime(9, 0)), 100, "bir");
    odemeEkle(a, QDateTime(QDate(2027, 6, 1), QTime(0, 0)), 12.5, "iki");
    odemeEkle(b, QVariant(QMetaType(QMetaType::QDateTime)), 1250, "üç");
    QAction sender(QStringLiteral("Hareketler"));
    // A screen over tblOdeme with edit criteria on CariID, Borc and IslemTarihi and a combo on
    // Alacak. It is sorted by ID, so the descriptions come in the order they were written.
    std::unique_ptr<TGenelListe> liste(TGenelListe::ListeFormOlustur(
        &sender, QStringLiteral("ID"), {QStringLiteral("tblOdeme")}, {QString()},
        {QStringLiteral("Aciklama1"), QStringLiteral("CariID"), QStringLiteral("Borc"),
         QStringLiteral("IslemTarihi"), QStringLiteral("Alacak")},
        {fdKriterYok, fdEdit, fdEdit, fdEdit, fdCombo}, nullptr, nullptr, QString(), false,
        QStringLiteral("ID"), QString(), QString(), QString(), QString(), QString()));
    // The field column chooses which criterion gets the typed text.
    QVERIFY(liste->AramaNesneBul(field, typed));
    liste->aaAra->trigger();
    QVERIFY(liste->qrListe->isOpen());
    QTEST(satirlar(liste.get(), QStringLiteral("Aciklama1")), "descriptions");
}

// The detail pane lists a customer's movements in the order they were entered on both
// engines, whatever index an engine reads them through.
void TestGenelListe::detailRowsInEntryOrder()
{
    QFETCH(int, kind);
    OPEN_WINDOW_DATABASE(TvkKeyDB(kind));
    if (!m_data)
        return;
    const int a = cariEkle(QStringLiteral("Ayşe"));
    // The dates run June, none, January. No date order gives amounts 1, 2, 3 with the undated row
    // in the middle, so that result shows the entry order.
    odemeEkle(a, QDateTime(QDate(2027, 6, 1), QTime(0, 0)), 1);
    odemeEkle(a, QVariant(QMetaType(QMetaType::QDateTime)), 2);
    odemeEkle(a, QDateTime(QDate(2027, 1, 10), QTime(0, 0)), 3);
    TGenelListe *liste = cariListesi();
    liste->aaAra->trigger();
    // Calls the scroll timer's slot directly so the detail loads without waiting for the timer.
    liste->tmrListeScrollTimer();
    QStringList tutarlar;
    Dataset *detay = liste->qrListeDetayi;
    // Reads the detail rows from first to last through the dataset's own cursor, taking each
    // amount's text.
    for (detay->first(); !detay->eof(); detay->next())
        tutarlar << detay->text(QStringLiteral("Tutar"));
    QCOMPARE(tutarlar, (QStringList{"1", "2", "3"}));
}

// Creates the application object and runs the private slots in their declared order.
QTEST_MAIN(TestGenelListe)
#include "tst_genelliste.moc"
