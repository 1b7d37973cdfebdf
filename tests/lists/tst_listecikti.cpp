// The list screens' output driven as the user drives it, on fresh databases of both engines:
// prints and their reports, exports, column copy, SQL display, sub-totals, row stepping, the
// bulk SMS hand-over and the fast listing switch with its stored state.

#include "AnaFormU.h"
#include "CariDetayU.h"
#include "CoreDataFixture.h"
#include "DMu.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "FileSizeLimit.h"
#include "FindPanel.h"
#include "FooterBar.h"
#include "GenelListeKriter.h"
#include "GenelListeU.h"
#include "GridView.h"
#include "GroupByBox.h"
#include "ModalWindow.h"
#include "PgTestServer.h"
#include "ReportDesigner.h"
#include "ReportPreview.h"
#include "TestHome.h"
#include "TestServices.h"
#include "TvkPencere.h"
#include "WindowTestFixture.h"
#include "ZipEntry.h"
#include "vkBaglanti.h"
#include "vkDurum.h"
#include "vkFormlar.h"
#include "vkKayit.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkParametre.h"
#include "vkParametreler.h"
#include "vkRapor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Writes a new tblCari row through vkKayitYaz with key 0 and the surname always set to "Kaya", so
// the printed names read as "Ayşe Kaya" and "Bora Kaya". The returned int is used by the tests as
// the customer's key: it goes into odemeEkle as CariID and is compared with the card's form tag. A
// phone or occupation that is left out is written as a null QVariant, which columnCopy relies on
// to check that empty values are skipped.
int cariEkle(const QString &adi, const QVariant &cep = QVariant(),
             const QVariant &meslek = QVariant())
{
    return vkKayitYaz(QStringLiteral("tblCari"), QStringLiteral("ID"), 0,
                      {QStringLiteral("Adi"), QStringLiteral("Soyadi"),
                       QStringLiteral("CepTelefonu1"), QStringLiteral("Meslek")},
                      {adi, QStringLiteral("Kaya"), cep, meslek});
}

// Adds an unpaid ("H") debt row for one customer, with the same timestamp as both transaction and
// due date and Alacak 0. In fastListing the Borc values 100 and 250 of one customer sum to the
// footer text "350,00".
int odemeEkle(int cari, const QDateTime &tarih, double borc, const QString &aciklama)
{
    return vkKayitYaz(QStringLiteral("tblOdeme"), QStringLiteral("ID"), 0,
                      {QStringLiteral("CariID"), QStringLiteral("IslemTarihi"),
                       QStringLiteral("VadeTarihi"), QStringLiteral("Borc"),
                       QStringLiteral("Alacak"), QStringLiteral("Odendi"),
                       QStringLiteral("Aciklama1")},
                      {cari, tarih, tarih, borc, 0.0, QStringLiteral("H"), aciklama});
}

// What a modal window showed before it was closed.
struct Goruldu
{
    // "preview" or "designer" once a report window was seen. It stays empty when none came, and
    // the tests read that as "nothing opened".
    QString sinif;
    QString baslik;
    QStringList metinler; // preview: the texts of every page; designer: its datasets
    QString dosya;        // designer: the template file
    // Stays -1 unless a report window was caught, so a value of 10 proves the interval was read
    // while the window was up.
    int aralik = -1;      // the detail timer's interval while the window was up
};

// Ends the watcher below when the test leaves the scope, whether a window came or not.
struct Gozcu
{
    // A QPointer, because the timer may already have deleted itself through deleteLater. In that
    // case data() is null and the delete does nothing.
    QPointer<QTimer> zamanlayici;
    ~Gozcu() { delete zamanlayici.data(); }
};

// Closes the next modal report window (preview or designer) and tells what it showed.
[[nodiscard]] Gozcu raporPenceresiniKapat(Goruldu &g, TGenelListe *liste)
{
    // The timer has no parent; it is ended either by its own deleteLater after a catch or by the
    // Gozcu destructor.
    auto *zamanlayici = new QTimer;
    // It polls every 10 ms. The report window runs its own modal loop, so the timer fires inside
    // that loop while the triggering call is still blocked.
    zamanlayici->setInterval(10);
    // The lambda captures g and liste by reference, so both must outlive the returned Gozcu.
    QObject::connect(zamanlayici, &QTimer::timeout, [zamanlayici, &g, liste] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // Only windows that are both visible and modal are considered, so the list screen
            // itself and hidden leftovers are passed over.
            if (!w->isVisible() || !w->isModal())
                continue;
            if (auto *p = qobject_cast<ReportPreview *>(w)) {
                g.sinif = QStringLiteral("preview");
                g.baslik = p->document().title();
                // Collects the rendered text of every page in page order, which is the order
                // printStarts checks its expected texts in.
                for (int i = 0; i < p->document().pageCount(); ++i)
                    for (const RenderedItem &item : p->document().page(i).items)
                        g.metinler << item.text;
            } else if (auto *d = qobject_cast<ReportDesigner *>(w)) {
                g.sinif = QStringLiteral("designer");
                g.dosya = d->filePath();
                // Takes the designer's top-level field tree entries: the datasets handed over come
                // first and the report's own variables follow.
                for (int i = 0; i < d->fieldTree()->topLevelItemCount(); ++i)
                    g.metinler << d->fieldTree()->topLevelItem(i)->text(0);
            } else {
                // Any other modal window, such as a message, is left alone and polling goes on.
                continue;
            }
            // The list's scroll timer interval is sampled while the report is still showing.
            // printStarts expects 10 here and 1000 once the report is closed.
            g.aralik = liste->tmrListeScroll->interval();
            // The timer is stopped and deleted before the window is closed, so at most one window
            // is recorded per watcher.
            zamanlayici->stop();
            zamanlayici->deleteLater();
            w->close();
            return;
        }
    });
    zamanlayici->start();
    // A discarded result would be a temporary destroyed at the end of the statement, deleting the
    // timer before the print starts; that is why the function is [[nodiscard]].
    return Gozcu{zamanlayici};
}

// Sends the press and the release separately, each with Control held, so the button sees a
// Ctrl-click with either mouse button.
void ctrlTikla(QWidget *w, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(w, button, Qt::ControlModifier);
    QTest::mouseRelease(w, button, Qt::ControlModifier);
}

} // namespace

class TestListeCikti : public QObject, private WindowTestFixture
{
    Q_OBJECT

public:
    // The fixture runs on a fixed clock of 2027-03-15 14:30:15. The date bounds expected in
    // sqlDisplay fall in that year.
    TestListeCikti() : WindowTestFixture(QDateTime(QDate(2027, 3, 15), QTime(14, 30, 15)), true) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Unbinds the SMS composer after each test. Composers bound in the tests capture that test's
    // locals by reference and would otherwise outlive them. The database is closed as well.
    void cleanup();

    void actionsAndShortcuts_data();
    void actionsAndShortcuts();
    void printStarts_data();
    void printStarts();
    void ctrlBeforeSearch();
    void printingModeOffWhenReportFails();
    void hiddenActions_data();
    void hiddenActions();
    void columnCopy_data();
    void columnCopy();
    void sqlDisplay_data() { addKindRows(); }
    void sqlDisplay();
    void subTotalSwitch();
    void priorNext();
    void xlsxExport_data();
    void xlsxExport();
    void bulkSmsHandOver();
    void walkersKeepTheRow_data();
    void walkersKeepTheRow();
    void fastListing_data() { addKindRows(); }
    void fastListing();
    void pickerForcesFullGrid();

private:
    // Opens a list screen through a main-window action and returns it, or null if none opened.
    TGenelListe *ac(const char *eylem);
};

void TestListeCikti::initTestCase()
{
    startRun();
}

void TestListeCikti::cleanupTestCase()
{
    endRun();
}

void TestListeCikti::cleanup()
{
    TGenelListe::TopluSmsBagla(nullptr);
    closeDatabase();
}

TGenelListe *TestListeCikti::ac(const char *eylem)
{
    // Triggering runs the main window's handler synchronously, so the screen exists when the
    // search below runs.
    m_ana->eylem(QLatin1String(eylem))->trigger();
    // Relies on the newest list screen being the last one findChildren returns, since earlier
    // screens of a test stay open.
    const QList<TGenelListe *> acik = m_ana->findChildren<TGenelListe *>();
    return acik.isEmpty() ? nullptr : acik.last();
}

void TestListeCikti::actionsAndShortcuts_data()
{
    // An empty hint skips the tooltip check, and an empty shortcut string becomes an empty
    // QKeySequence, meaning "no shortcut".
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("shortcut");
    // Each row names an action by its objectName and gives its expected caption, tooltip and
    // shortcut.
    QTest::newRow("print") << "aaYazdir"
                           << "Yazdır"
                           << ""
                           << "";
    QTest::newRow("detailed print") << "aaYazdirDetayli"
                                    << "Detaylı Yazdır"
                                    << ""
                                    << "";
    QTest::newRow("export menu") << "aaDisaAktar"
                                 << ""
                                 << "Gösterilen verileri dışarıya aktarmak için kullanılır"
                                 << "";
    QTest::newRow("bulk sms") << "aaTopluSmsGonder"
                              << ""
                              << "Listedeki kişilere mesaj göndermek için kullanılır"
                              << "";
    QTest::newRow("pdf") << "aaPDF"
                         << "Yazdırma ekranını PDF olarak göster"
                         << ""
                         << "";
    QTest::newRow("xls") << "aaXLS"
                         << "Yazdırma ekranını Excelde göster"
                         << ""
                         << "";
    QTest::newRow("pdf detailed") << "aaPDFDetayli"
                                  << "Detaylı Listenin Yazdırma ekranını PDF olarak göster"
                                  << ""
                                  << "";
    QTest::newRow("xls detailed") << "aaXLSDetayli"
                                  << "Detaylı Listenin Yazdırma ekranını Excelde göster"
                                  << ""
                                  << "";
    QTest::newRow("grid to xlsx") << "aaXLSListe"
                                  << "Listeyi Excel Olarak Kaydet"
                                  << ""
                                  << "";
    // Only the last three rows carry shortcuts, so only they go on to the typed-key part of the
    // test.
    QTest::newRow("column copy") << "aaSutunKopyala"
                                 << "Sütun Kopyala"
                                 << ""
                                 << "Ctrl+Alt+C";
    QTest::newRow("sql display") << "aaSqlKodGoster"
                                 << "SQL Kod göster"
                                 << ""
                                 << "Ctrl+Alt+Q";
    QTest::newRow("sub-totals") << "aaAltToplamGoster"
                                << ""
                                << "Alt toplamları Göster/Gizle"
                                << "Ctrl+Alt+T";
}

// Captions, hints and shortcuts; the export menu's order; a shortcut typed on the screen
// runs its command.
void TestListeCikti::actionsAndShortcuts()
{
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(QString, shortcut);
    OPEN_WINDOW_DATABASE(dbSQLite);
    TGenelListe *liste = ac("aCariListesi");
    // Actions are looked up by objectName among the screen's children.
    auto *a = liste->findChild<QAction *>(action);
    QVERIFY(a);
    QCOMPARE(a->text(), text);
    // Rows with an empty hint leave the tooltip unchecked.
    if (!hint.isEmpty())
        QCOMPARE(a->toolTip(), hint);
    QCOMPARE(a->shortcut(), QKeySequence(shortcut));
    QStringList menu;
    // Separators are recorded as "-" so the grouping of the export menu is compared along with the
    // order of its entries.
    for (QAction *m : liste->pmDisaAktar->actions())
        menu << (m->isSeparator() ? QStringLiteral("-") : m->objectName());
    QCOMPARE(menu, (QStringList{"aaPDF", "aaXLS", "-", "aaPDFDetayli", "aaXLSDetayli", "-",
                                "aaXLSListe"}));
    QCOMPARE(liste->CbxGridMode->text(), QStringLiteral("Hızlı listelemeyi aktif et"));
    QVERIFY(liste->CbxGridMode->toolTip().startsWith(QStringLiteral("Bu seçenek listedeki")));
    // Rows without a shortcut end here.
    if (shortcut.isEmpty())
        return;
    // The shortcut reaches the command: on an open list each leaves its trace.
    cariEkle(QStringLiteral("Ayşe"), QStringLiteral("5321112233"));
    liste->aaAra->trigger();
    // Column copy acts on the current field, so one is set before the key is typed.
    liste->GrdViewListe->setCurrentField(QStringLiteral("Adi"));
    // The shortcut is sent only after the screen has become the active window.
    liste->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(liste));
    int modal = 0;
    (*m_ts)->onModal = [&modal](QDialog &) { ++modal; };
    QTest::keySequence(liste->GrdViewListe->view(), QKeySequence(shortcut));
    // The sub-total shortcut opens no dialog. Its trace is the checked state of its checkable
    // action.
    if (action == QLatin1String("aaAltToplamGoster"))
        QVERIFY(liste->aaAltToplamGoster->isChecked());
    else
        QCOMPARE(modal, 1);
}

void TestListeCikti::printStarts_data()
{
    // A "start" is either an action's objectName or "ctrl <left|right> <button objectName>" for a
    // Ctrl-click.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("shows");
    for (int kind : {int(dbSQLite), int(dbPostgreSQL)}) {
        // Each name is followed by the surname "Kaya" that cariEkle always writes.
        const QStringList liste{"Ayşe Kaya", "Bora Kaya"};
        // Each customer followed by its own notes.
        const QStringList detayli{"Ayşe Kaya", "bir", "iki", "Bora Kaya", "üç"};
        addKindRow(kind, "Yazdır") << "aaYazdir"
                                   << "preview"
                                   << "Cari Listesi Raporu" << liste;
        addKindRow(kind, "Detaylı Yazdır") << "aaYazdirDetayli"
                                           << "preview"
                                           << "Cari Listesi Raporu_Detayli" << detayli;
        // PDF and Excel go straight to a file that the desktop opens, so no window and no page
        // texts are expected.
        addKindRow(kind, "PDF") << "aaPDF"
                                << "pdf"
                                << "Cari Listesi Raporu" << QStringList();
        addKindRow(kind, "Excel") << "aaXLS"
                                  << "xlsx"
                                  << "Cari Listesi Raporu" << QStringList();
        // The detailed PDF and Excel rows are expected to bring up a preview window, with the same
        // texts as the detailed print.
        addKindRow(kind, "PDF detailed") << "aaPDFDetayli"
                                         << "preview"
                                         << "Cari Listesi Raporu_Detayli" << detayli;
        addKindRow(kind, "Excel detailed") << "aaXLSDetayli"
                                           << "preview"
                                           << "Cari Listesi Raporu_Detayli" << detayli;
        // A Ctrl-click with either button opens the designer on the report template, listing the
        // names of the datasets it is given.
        addKindRow(kind, "Ctrl Yazdır")
            << "ctrl left btnYazdir"
            << "designer"
            << "Cari Listesi Raporu" << QStringList{"Liste", "Parametreler"};
        addKindRow(kind, "Ctrl right Yazdır")
            << "ctrl right btnYazdir"
            << "designer"
            << "Cari Listesi Raporu" << QStringList{"Liste", "Parametreler"};
        addKindRow(kind, "Ctrl Detaylı Yazdır")
            << "ctrl left btnYazdirDetayli"
            << "designer"
            << "Cari Listesi Raporu_Detayli" << QStringList{"Liste", "ListeDetayi", "Parametreler"};
    }
}

// Each start of a print: the report it runs, how, with which datasets; the detailed report
// finds every customer's notes; the details load at once while the report runs.
void TestListeCikti::printStarts()
{
    QFETCH(int, kind);
    QFETCH(QString, start);
    QFETCH(QString, window);
    QFETCH(QString, report);
    QFETCH(QStringList, shows);
    OPEN_WINDOW_DATABASE(TvkKeyDB(kind));
    // Without m_data this row ends here and checks nothing.
    if (!m_data)
        return;
    const int a = cariEkle(QStringLiteral("Ayşe"));
    const int b = cariEkle(QStringLiteral("Bora"));
    // Ayşe gets two notes and Bora one, so the detailed report must pair each customer with their
    // own notes.
    odemeEkle(a, QDateTime(QDate(2027, 1, 5), QTime(0, 0)), 100, QStringLiteral("bir"));
    odemeEkle(a, QDateTime(QDate(2027, 2, 5), QTime(0, 0)), 200, QStringLiteral("iki"));
    odemeEkle(b, QDateTime(QDate(2027, 3, 5), QTime(0, 0)), 300, QStringLiteral("üç"));
    TGenelListe *liste = ac("aCariListesi");
    // Printing needs a finished search; see ctrlBeforeSearch.
    liste->aaAra->trigger();
    Goruldu g;
    // The watcher is set up before the trigger, because the trigger blocks until the modal report
    // window closes.
    const Gozcu izle = raporPenceresiniKapat(g, liste);
    if (start.startsWith(QLatin1String("ctrl"))) {
        // section(' ', 2) takes the third word; for example "ctrl right btnYazdir" gives
        // "btnYazdir".
        auto *btn = liste->findChild<QToolButton *>(start.section(QLatin1Char(' '), 2));
        ctrlTikla(btn, start.contains(QLatin1String("right")) ? Qt::RightButton : Qt::LeftButton);
    } else {
        liste->findChild<QAction *>(start)->trigger();
    }
    // No message may have been shown; on failure the last message's text is printed.
    QVERIFY2((*m_ts)->shown.isEmpty(), qPrintable((*m_ts)->last().text));
    if (window == QLatin1String("pdf") || window == QLatin1String("xlsx")) {
        const QString dosya =
            window == QLatin1String("pdf") ? vkRaporPdfYolu(report) : vkRaporXlsYolu(report);
        // Exactly one file was handed to the desktop, and it is the report's PDF or xlsx path.
        QCOMPARE((*m_ts)->openedFiles, QStringList{dosya});
        QVERIFY(QFileInfo(dosya).size() > 0);
        // A direct export must not open a preview or designer window.
        QVERIFY(g.sinif.isEmpty());
    } else {
        QCOMPARE(g.sinif, window);
        if (window == QLatin1String("preview")) {
            QCOMPARE(g.baslik, report);
            // In this order on the pages.
            const QString sayfalar = g.metinler.join(QLatin1Char('|'));
            qsizetype at = 0;
            for (const QString &s : shows) {
                at = sayfalar.indexOf(s, at);
                QVERIFY2(at >= 0, qPrintable(s + QStringLiteral(": ") + sayfalar));
            }
        } else {
            // The designer opens the template named after the report with the ".rapor" extension.
            QCOMPARE(QFileInfo(g.dosya).fileName(), report + QStringLiteral(".rapor"));
            QVERIFY2(g.metinler.size() >= shows.size(), qPrintable(g.metinler.join('|')));
            // The datasets first, in the order handed over; the report's own variables after.
            QCOMPARE(g.metinler.mid(0, shows.size()), shows);
        }
        // While the report is up the detail timer is down to 10 ms, so the details load at once.
        QCOMPARE(g.aralik, 10);
    }
    // After the report the interval is back to 1000 and the Tag property is back to 0, and no
    // designer request is left pending.
    QCOMPARE(liste->tmrListeScroll->interval(), 1000);
    QCOMPARE(liste->tmrListeScroll->property("Tag").toInt(), 0);
    QVERIFY(!liste->dizaynIstegi());
}

// Ctrl on "Yazdır" before any search prints nothing and leaves no designer request behind.
void TestListeCikti::ctrlBeforeSearch()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    cariEkle(QStringLiteral("Ayşe"));
    TGenelListe *liste = ac("aCariListesi");
    // g is reused across the three prints below. Each inner block destroys its watcher before the
    // next one starts.
    Goruldu g;
    {
        // A report window would be modal: the click returns only after it closed.
        const Gozcu izle = raporPenceresiniKapat(g, liste);
        ctrlTikla(liste->btnYazdir);
        // A Ctrl-click before any search opens no window.
        QVERIFY(g.sinif.isEmpty());
    }
    // The Ctrl-click must also leave no designer request behind for the next print to pick up.
    QVERIFY(!liste->dizaynIstegi());
    liste->aaAra->trigger();
    {
        const Gozcu izle = raporPenceresiniKapat(g, liste);
        // A plain click after the search prints through the preview.
        QTest::mouseClick(liste->btnYazdir, Qt::LeftButton);
    }
    QCOMPARE(g.sinif, QStringLiteral("preview"));
    // An empty list prints nothing either.
    liste->AramaNesneBul(QStringLiteral("Adi"), QStringLiteral("yok böyle"));
    liste->aaAra->trigger();
    // The earlier record is cleared so the emptiness check below is not fooled by the previous
    // preview.
    g = Goruldu();
    // This watcher lives until the end of the test.
    const Gozcu izle = raporPenceresiniKapat(g, liste);
    liste->aaYazdir->trigger();
    // An empty list opens no report window.
    QVERIFY(g.sinif.isEmpty());
}

// A report that fails (a template that cannot be read) still ends the printing mode.
void TestListeCikti::printingModeOffWhenReportFails()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    cariEkle(QStringLiteral("Ayşe"));
    TGenelListe *liste = ac("aCariListesi");
    liste->aaAra->trigger();
    // The report template file is overwritten with truncated XML, so the report cannot load it.
    QFile bozuk(vkRaporSablonYolu(QStringLiteral("Cari Listesi Raporu")));
    QVERIFY(bozuk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bozuk.write("<report version=\"1\"><band");
    bozuk.close();
    // The print fails; the test expects an error message titled "Hata".
    liste->aaYazdir->trigger();
    QCOMPARE((*m_ts)->last().title, QStringLiteral("Hata"));
    // Even after the failure, the timer interval, the Tag property and the designer request are
    // back to their idle values.
    QCOMPARE(liste->tmrListeScroll->interval(), 1000);
    QCOMPARE(liste->tmrListeScroll->property("Tag").toInt(), 0);
    QVERIFY(!liste->dizaynIstegi());
    // The shipped template comes back at the next print.
    QFile::remove(bozuk.fileName());
    // The shipped template comes back at the next print.
    QFile::remove(bozuk.fileName());
}

void TestListeCikti::hiddenActions_data()
{
    // dtSQL is the detail statement and rapor is the report name given to the form.
    QTest::addColumn<QString>("dtSQL");
    QTest::addColumn<QString>("rapor");
    QTest::addColumn<bool>("print");
    QTest::addColumn<bool>("detail");
    const QString dt = QStringLiteral("select Borc from tblOdeme Where ID>0");
    // A detail statement shows both the plain and the detailed prints.
    QTest::newRow("detail statement") << dt << "" << true << true;
    // Without a detail statement only the plain prints show, and the detail pane is hidden.
    QTest::newRow("no detail statement") << ""
                                         << "" << true << false;
    // "YOK" as the report name hides every print action, even when a detail statement is present.
    QTest::newRow("YOK with detail statement") << dt << "YOK" << false << false;
    // Lower-case "yok" does not hide anything, so the check is case-sensitive.
    QTest::newRow("yok in lower case") << dt << "yok" << true << true;
}

// Printing and the detail pane follow the definition; the menu follows the print buttons.
void TestListeCikti::hiddenActions()
{
    QFETCH(QString, dtSQL);
    QFETCH(QString, rapor);
    QFETCH(bool, print);
    QFETCH(bool, detail);
    OPEN_WINDOW_DATABASE(dbSQLite);
    // The sender's text becomes the form caption, as the last check of this test shows.
    QAction sender(QStringLiteral("Deneme Listesi"));
    // The form is built directly rather than through the main window, and unique_ptr deletes it at
    // the end of the test.
    std::unique_ptr<TGenelListe> liste(TGenelListe::ListeFormOlustur(
        &sender, QStringLiteral("ID"), {QStringLiteral("tblCari")}, {QString()},
        {QStringLiteral("Adi")}, {fdEdit}, nullptr, nullptr, QString(), false, QString(), dtSQL,
        QStringLiteral("CariID"), rapor, QString(), QString()));
    // Actions report their own visibility. Buttons and the pane are checked with isVisibleTo
    // because the form itself is never shown.
    QCOMPARE(liste->aaYazdir->isVisible(), print);
    QCOMPARE(liste->btnYazdir->isVisibleTo(liste.get()), print);
    QCOMPARE(liste->aaPDF->isVisible(), print);
    QCOMPARE(liste->aaXLS->isVisible(), print);
    QCOMPARE(liste->aaYazdirDetayli->isVisible(), detail);
    QCOMPARE(liste->btnYazdirDetayli->isVisibleTo(liste.get()), detail);
    QCOMPARE(liste->aaPDFDetayli->isVisible(), detail);
    QCOMPARE(liste->aaXLSDetayli->isVisible(), detail);
    QCOMPARE(liste->gbDetay->isVisibleTo(liste.get()), detail);
    // Saving the grid as xlsx stays visible in every row.
    QVERIFY(liste->aaXLSListe->isVisible());
    QCOMPARE(liste->lblFormIsmi->text(), QStringLiteral("Deneme Listesi"));
}

void TestListeCikti::columnCopy_data()
{
    // typed is the text put into the separator dialog, cancel says whether Ok is left unanswered,
    // and copied is the expected clipboard content.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("copied");
    for (int kind : {int(dbSQLite), int(dbPostgreSQL)}) {
        addKindRow(kind, ";") << "Meslek"
                              << ";" << false << "a;b";
        // "ENTER" and "enter" (in the phone rows) both mean CRLF, so the keyword matches
        // regardless of case.
        addKindRow(kind, "ENTER") << "Meslek"
                                  << "ENTER" << false << "a\r\nb";
        // An empty separator joins the values directly: "a" and "b" give "ab".
        addKindRow(kind, "empty separator") << "Meslek"
                                            << "" << false << "ab";
        addKindRow(kind, "phones, enter") << "CepTelefonu1"
                                          << "enter" << false << "5321112233\r\n5334445566";
        // A cancelled question leaves the clipboard as it was ("önceki").
        addKindRow(kind, "cancel") << "Meslek"
                                   << ";" << true << "önceki";
    }
}

// Column copy: the separator question, the stored values without the empty ones, the balloon;
// cancel leaves the copy buffer alone.
void TestListeCikti::columnCopy()
{
    QFETCH(int, kind);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, cancel);
    QFETCH(QString, copied);
    OPEN_WINDOW_DATABASE(TvkKeyDB(kind));
    if (!m_data)
        return;
    cariEkle(QStringLiteral("Ayşe"), QStringLiteral("5321112233"), QStringLiteral("a"));
    // Bora has null phone and occupation, and the expected "a;b" rather than "a;;b" shows that
    // empty values are dropped.
    cariEkle(QStringLiteral("Bora"), QVariant(), QVariant());
    cariEkle(QStringLiteral("Cem"), QStringLiteral("5334445566"), QStringLiteral("b"));
    TGenelListe *liste = ac("aCariListesi");
    (*m_ts)->clipboard = QStringLiteral("önceki");
    // Nothing before a search.
    liste->aaSutunKopyala->trigger();
    QVERIFY((*m_ts)->shown.isEmpty());
    liste->aaAra->trigger();
    // The current field chooses the column to copy.
    liste->GrdViewListe->setCurrentField(field);
    if (field == QLatin1String("CepTelefonu1"))
        QCOMPARE(liste->GrdViewListe->displayText(0, field), QStringLiteral("(532) 111 22 33"));
    QString baslik;
    QString istem;
    (*m_ts)->onModal = [&](QDialog &d) {
        baslik = d.windowTitle();
        if (auto *e = d.findChild<QLineEdit *>())
            e->setText(typed);
    };
    // Only rows that are not cancelled queue an Ok answer for the question.
    if (!cancel)
        (*m_ts)->answer({vkMrOk});
    liste->aaSutunKopyala->trigger();
    QCOMPARE(baslik, QStringLiteral("Kayıtlar Arası Ayraç"));
    QCOMPARE((*m_ts)->clipboard, copied);
    if (cancel) {
        QVERIFY((*m_ts)->shown.isEmpty());
        return;
    }
    // On success a balloon names the column's caption in quotes and stays for 5000 ms, with kind
    // 4.
    const ShownMessage balon = (*m_ts)->last();
    QCOMPARE(balon.channel, ShownMessage::Channel::Balloon);
    QCOMPARE(balon.text, QLatin1Char('"') + liste->GrdViewListe->caption(field) +
                             QStringLiteral("\" Sütunundaki değerler yapıştırılmak üzere "
                                            "hafızaya kopyalandı."));
    QCOMPARE(balon.timeMs, 5000);
    QCOMPARE(balon.kind, 4);
    // The copy reads every row and leaves the list on the highlighted one.
    QCOMPARE(liste->qrListe->currentRow(), 0);
    QCOMPARE(liste->GrdViewListe->currentSourceRow(), 0);
}

// The SQL display shows each open query with its duration and its parameters with values.
void TestListeCikti::sqlDisplay()
{
    QFETCH(int, kind);
    OPEN_WINDOW_DATABASE(TvkKeyDB(kind));
    if (!m_data)
        return;
    const int a = cariEkle(QStringLiteral("Ayşe"));
    odemeEkle(a, QDateTime(QDate(2027, 1, 5), QTime(0, 0)), 100, QStringLiteral("bir"));
    QStringList metinler;
    QStringList gosterilen;
    QList<QWidget *> sahipler;
    // Records the text of each SQL dialog and the widget the dialog stands over.
    auto kaydet = [&](QDialog &d) {
        if (auto *e = d.findChild<QPlainTextEdit *>())
            gosterilen << e->toPlainText();
        sahipler << d.parentWidget();
    };

    TGenelListe *rapor = ac("aOdemeRaporu");
    (*m_ts)->onModal = kaydet;
    // Before a search no SQL is shown.
    rapor->aaSqlKodGoster->trigger();
    QVERIFY((*m_ts)->shown.isEmpty());
    // A Borc criterion of 50 becomes the bound parameter Borc0=50, which comes last in the text.
    rapor->AramaNesneBul(QStringLiteral("Borc"), 50);
    rapor->aaAra->trigger();
    rapor->aaSqlKodGoster->trigger();
    for (const ShownMessage &m : (*m_ts)->shown)
        metinler << m.text;
    QCOMPARE(metinler.size(), 1);
    // The duration in the header is the screen's SonuclanmaMS, in milliseconds.
    const QString ms = QString::number(rapor->SonuclanmaMS);
    QVERIFY(metinler[0].startsWith(QStringLiteral("--------qrListe SQL ---(") + ms +
                                   QStringLiteral("ms)-----\r\nSelect IslemTarihi,")));
    // The two date parameters cover the whole of 2027, from 01-01 00:00:00.000 to 12-31 23:59:59.
    QVERIFY(metinler[0].contains(QStringLiteral("\r\n\r\nqrListe PARAMETRES-------------------\r\n"
                                                " | IslemTarihi0=2027-01-01 00:00:00.000 | "
                                                "IslemTarihi1=2027-12-31 23:59:59")));
    QVERIFY(metinler[0].endsWith(QStringLiteral(" | Borc0=50")));
    QVERIFY(gosterilen.value(0).contains(QStringLiteral("Borc0=50")));

    // The customer list with its details loaded: a second window without parameters.
    (*m_ts)->clear();
    // The main window is reactivated before the next screen opens.
    m_ana->activateWindow();
    TGenelListe *liste = ac("aCariListesi");
    liste->aaAra->trigger();
    // Calling the timer slot directly loads the details without waiting for the interval.
    liste->tmrListeScrollTimer();
    QVERIFY(liste->qrListeDetayi->isOpen());
    liste->aaSqlKodGoster->trigger();
    metinler.clear();
    for (const ShownMessage &m : (*m_ts)->shown)
        metinler << m.text;
    // One message per open query: the list's query and its detail query.
    QCOMPARE(metinler.size(), 2);
    // Both windows stand over the list, the second as much as the first.
    QCOMPARE(sahipler.mid(1), (QList<QWidget *>{liste, liste}));
    QVERIFY(metinler[0].startsWith(QStringLiteral("--------qrListe SQL ---(")));
    QVERIFY(metinler[1].startsWith(QStringLiteral("--------qrListeDetayi SQL ---(") +
                                   QString::number(liste->SonuclanmaMS) + QStringLiteral("ms)")));
    QVERIFY(metinler[1].contains(QStringLiteral("select Odendi, IslemTarihi")));
    // The key of the focused customer is bound, and shown with its value.
    QVERIFY2(
        metinler[1].endsWith(
            QStringLiteral("\r\n\r\nqrListeDetayi PARAMETRES-------------------\r\n | CariID=") +
            QString::number(a)),
        qPrintable(metinler[1]));
}

// Ctrl+Alt+T switches only on an open list with rows; a print switches it off first.
void TestListeCikti::subTotalSwitch()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    cariEkle(QStringLiteral("Ayşe"));
    TGenelListe *liste = ac("aCariListesi");
    // Before a search the switch stays off.
    liste->aaAltToplamGoster->trigger();
    QVERIFY(!liste->aaAltToplamGoster->isChecked());
    liste->aaAra->trigger();
    liste->aaAltToplamGoster->trigger();
    QVERIFY(liste->aaAltToplamGoster->isChecked());
    // Switching on leaves the info label empty.
    QVERIFY(liste->lblBilgi->text().isEmpty());
    liste->aaAltToplamGoster->trigger();
    QVERIFY(!liste->aaAltToplamGoster->isChecked());
    liste->aaAltToplamGoster->trigger();
    QVERIFY(liste->aaAltToplamGoster->isChecked());
    Goruldu g;
    const Gozcu izle = raporPenceresiniKapat(g, liste);
    // The print switches the sub-totals off before the preview.
    liste->aaYazdir->trigger();
    QVERIFY2((*m_ts)->shown.isEmpty(), qPrintable((*m_ts)->last().text));
    QCOMPARE(g.sinif, QStringLiteral("preview"));
    QVERIFY(!liste->aaAltToplamGoster->isChecked());
}

void TestListeCikti::priorNext()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    for (const char *ad : {"Ayşe", "Bora", "Cem"})
        cariEkle(QString::fromUtf8(ad));
    TGenelListe *liste = ac("aCariListesi");
    // Stepping before a search must not fail.
    liste->aaNext->trigger();
    liste->aaAra->trigger();
    liste->GrdViewListe->setCurrentSourceRow(0);
    liste->aaNext->trigger();
    QCOMPARE(liste->qrListe->currentRow(), 1);
    liste->aaNext->trigger();
    // A second step past the last row stays on row 2.
    liste->aaNext->trigger();
    QCOMPARE(liste->qrListe->currentRow(), 2);
    liste->aaPrior->trigger();
    QCOMPARE(liste->qrListe->currentRow(), 1);
    liste->aaPrior->trigger();
    // A step before the first row stays on row 0.
    liste->aaPrior->trigger();
    QCOMPARE(liste->qrListe->currentRow(), 0);
}

void TestListeCikti::xlsxExport_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("how");
    for (int kind : {int(dbSQLite), int(dbPostgreSQL)}) {
        // "written" saves and opens the file. "refused" puts a folder at the file's path. "no
        // opener" makes the desktop fail to open the saved file.
        addKindRow(kind, "written") << "written";
        addKindRow(kind, "refused") << "refused";
        addKindRow(kind, "no opener") << "no opener";
    }
    // The export reads no database; the child of the full disk only writes the file (a
    // forked child must not talk to the parent's server connection).
    addKindRow(int(dbSQLite), "full disk") << "full disk";
}

// "Listeyi Excel Olarak Kaydet": the grid as .xlsx in the exchange folder, replacing an old
// file whole; a file that cannot be written leaves nothing behind and says why in Turkish,
// as a fault of the disk, not of the program; a file the desktop cannot open is named with
// its folder in a balloon at the export button.
void TestListeCikti::xlsxExport()
{
    QFETCH(int, kind);
    QFETCH(QString, how);
    OPEN_WINDOW_DATABASE(TvkKeyDB(kind));
    if (!m_data)
        return;
    cariEkle(QStringLiteral("Ayşe"), QStringLiteral("5321112233"));
    cariEkle(QStringLiteral("Bora"));
    TGenelListe *liste = ac("aCariListesi");
    const QString dosya = vkTakasKlasoru() + QStringLiteral("Cari Listesi Raporu.xlsx");
    // The crash log is removed first, so its absence at the end shows that no run crashed.
    const QString crashLog = vkProgramKlasoru() + QStringLiteral("HataRaporu.log");
    QFile::remove(crashLog);
    // removeRecursively clears a folder left at the path by a refused run, and remove clears a
    // plain file.
    QDir(dosya).removeRecursively();
    QFile::remove(dosya);
    if (how == QLatin1String("refused")) {
        // A non-empty folder takes the file's name, so the save is refused.
        QVERIFY(QDir().mkpath(dosya + QStringLiteral("/dolu")));
    } else {
        // An old file holding "eski" is there to check that a save replaces it whole and that a
        // failed one leaves it untouched.
        QFile eski(dosya);
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("eski");
    }
    // A snapshot of the exchange folder's files, hidden ones included, to show later that no
    // temporary file is left behind.
    const QStringList takas = QDir(vkTakasKlasoru()).entryList(QDir::Files | QDir::Hidden);
    // Before a search the grid export opens nothing.
    liste->aaXLSListe->trigger();
    QVERIFY((*m_ts)->openedFiles.isEmpty());
    liste->aaAra->trigger();
    (*m_ts)->shellFails = how == QLatin1String("no opener");
    if (how == QLatin1String("full disk")) {
        // The message's picture is drawn here first: a forked child has none of the painting
        // threads a large picture waits for.
        vkMsgFormGoster(QStringLiteral("-"), 0, QStringLiteral("Hata"), 3);
        (*m_ts)->clear();
        // Runs the export in a forked child under a file size limit of 2048, returning the last
        // message as "title|text".
        const LimitedRun run = runWithFileSizeLimit(2048, [&] {
            liste->aaXLSListe->trigger();
            return QStringLiteral("%1|%2").arg((*m_ts)->last().title, (*m_ts)->last().text);
        });
        // The child has to exit by itself rather than die from the limit.
        QVERIFY(run.exited);
        QCOMPARE(run.text, QStringLiteral("Hata|Liste \"%1\" dosyasına kaydedilemedi.\r\n"
                                          "Diskte yeterli boş yer yok.")
                               .arg(QDir::toNativeSeparators(dosya)));
        // After the failed write the old file still holds exactly "eski".
        QFile eski(dosya);
        QVERIFY(eski.open(QIODevice::ReadOnly));
        QCOMPARE(eski.readAll(), QByteArray("eski"));
    } else {
        liste->aaXLSListe->trigger();
    }
    // Nothing half-written beside the file, whatever became of it.
    QCOMPARE(QDir(vkTakasKlasoru()).entryList(QDir::Files | QDir::Hidden), takas);
    QVERIFY(!QFileInfo::exists(crashLog));
    if (how == QLatin1String("refused")) {
        QVERIFY((*m_ts)->openedFiles.isEmpty());
        QCOMPARE((*m_ts)->last().title, QStringLiteral("Hata"));
        QCOMPARE((*m_ts)->last().text,
                 QStringLiteral("Liste \"%1\" dosyasına kaydedilemedi.\r\nBu adda bir klasör var.")
                     .arg(QDir::toNativeSeparators(dosya)));
        return;
    }
    // For the full-disk row everything else happened in the child, so there is nothing more to
    // check here.
    if (how == QLatin1String("full disk"))
        return;
    // Both "written" and "no opener" hand the saved file to the desktop once.
    QCOMPARE((*m_ts)->openedFiles, QStringList{dosya});
    if (how == QLatin1String("no opener")) {
        const ShownMessage balon = (*m_ts)->last();
        QCOMPARE(balon.channel, ShownMessage::Channel::Balloon);
        QCOMPARE(balon.control, QStringLiteral("btnDisaAktar"));
        QCOMPARE(balon.text,
                 QStringLiteral("\"Cari Listesi Raporu.xlsx\" dosyası kaydedildi, ancak "
                                "bilgisayarda bu tür dosyaları açacak bir program "
                                "bulunamadı.\r\nDosyanın klasörü: %1")
                     .arg(QDir::toNativeSeparators(QDir::cleanPath(vkTakasKlasoru()))));
    } else {
        QVERIFY2((*m_ts)->shown.isEmpty(), qPrintable((*m_ts)->last().text));
    }
    // The workbook is read as a zip. Names may sit in the shared strings and numbers in the sheet,
    // so both parts are searched together.
    const QByteArray strings = readZipEntry(dosya, "xl/sharedStrings.xml");
    const QByteArray sheet = readZipEntry(dosya, "xl/worksheets/sheet1.xml");
    QVERIFY2(!sheet.isEmpty(), "not a spreadsheet");
    const QString metin = QString::fromUtf8(strings + sheet);
    for (const char *s : {"Ayşe", "Bora", "5321112233"})
        QVERIFY2(metin.contains(QString::fromUtf8(s)), s);
}

// The bulk SMS button: hidden until a composer is connected, and on lists without mobile
// numbers; the hand-over gives the list and the screen caption the composer is named after.
void TestListeCikti::bulkSmsHandOver()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    cariEkle(QStringLiteral("Ayşe"), QStringLiteral("5321112233"));
    // The main window connects the program's composer.
    TGenelListe *liste = ac("aCariListesi");
    // The main window connects a composer, so the button shows on the customer list.
    QVERIFY(liste->aaTopluSmsGonder->isVisible());
    // Visibility is decided when a screen opens, so a new screen is opened after each change of
    // binding.
    TGenelListe::TopluSmsBagla(nullptr);
    liste = ac("aCariListesi");
    QVERIFY(!liste->aaTopluSmsGonder->isVisible());
    QVERIFY(!liste->btnTopluSms->isVisibleTo(liste));
    Dataset *verilen = nullptr;
    QString baslik;
    int cagri = 0;
    // The bound lambda captures this test's locals by reference; cleanup unbinds it.
    TGenelListe::TopluSmsBagla([&](Dataset *kaynak, const QString &b) {
        ++cagri;
        verilen = kaynak;
        baslik = b;
    });
    liste = ac("aCariListesi");
    QVERIFY(liste->aaTopluSmsGonder->isVisible());
    QVERIFY(liste->btnTopluSms->isVisibleTo(liste));
    // Before a search the composer is not called.
    liste->aaTopluSmsGonder->trigger();
    QCOMPARE(cagri, 0);
    liste->aaAra->trigger();
    liste->aaTopluSmsGonder->trigger();
    QCOMPARE(cagri, 1);
    // The composer receives the list's own dataset and the screen caption.
    QCOMPARE(verilen, liste->qrListe);
    QCOMPARE(baslik, QStringLiteral("Cari Listesi Raporu"));
    TGenelListe *rapor = ac("aOdemeRaporu");
    // The payment report has no mobile numbers, so the button stays hidden even after a search.
    QVERIFY(!rapor->aaTopluSmsGonder->isVisible());
    rapor->aaAra->trigger();
    QVERIFY(!rapor->aaTopluSmsGonder->isVisible());
}

void TestListeCikti::walkersKeepTheRow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("walk");
    // One row for each engine and each row walker.
    for (int kind : {int(dbSQLite), int(dbPostgreSQL)})
        for (const char *walk : {"column copy", "bulk sms", "detailed print"})
            addKindRow(kind, walk) << QString::fromLatin1(walk);
}

// What walks the list's rows (the column copy, the composer's bulk send, a detailed report)
// leaves it where the user left it: the highlighted row, the details shown and the card
// "Kart Aç" opens are the same customer's.
void TestListeCikti::walkersKeepTheRow()
{
    QFETCH(int, kind);
    QFETCH(QString, walk);
    OPEN_WINDOW_DATABASE(TvkKeyDB(kind));
    if (!m_data)
        return;
    const int a = cariEkle(QStringLiteral("Ayşe"), QStringLiteral("5321112233"));
    const int b = cariEkle(QStringLiteral("Bora"), QStringLiteral("5334445566"));
    cariEkle(QStringLiteral("Cem"), QStringLiteral("5357778899"));
    odemeEkle(a, QDateTime(QDate(2027, 1, 5), QTime(0, 0)), 100, QStringLiteral("bir"));
    odemeEkle(b, QDateTime(QDate(2027, 3, 5), QTime(0, 0)), 300, QStringLiteral("üç"));
    // The composer sends to every row of the list, the last one last.
    int gonderilen = 0;
    // Walks every row of the handed dataset with its controls disabled, counting them.
    TGenelListe::TopluSmsBagla([&](Dataset *kaynak, const QString &) {
        const ControlsDisabled kapali(*kaynak);
        for (kaynak->first(); !kaynak->eof(); kaynak->next())
            ++gonderilen;
    });
    TGenelListe *liste = ac("aCariListesi");
    liste->aaAra->trigger();
    DataGrid *grid = liste->GrdViewListe;
    QCOMPARE(grid->rowCount(), 3);
    // Row 1 is Bora, who has exactly one payment, "üç".
    grid->setCurrentSourceRow(1);
    grid->setCurrentField(QStringLiteral("Adi"));
    QCOMPARE(liste->qrListe->text(QStringLiteral("Adi")), QStringLiteral("Bora"));

    if (walk == QLatin1String("column copy")) {
        (*m_ts)->answer({vkMrOk});
        liste->aaSutunKopyala->trigger();
        QCOMPARE((*m_ts)->clipboard, QStringLiteral("AyşeBoraCem"));
    } else if (walk == QLatin1String("bulk sms")) {
        liste->aaTopluSmsGonder->trigger();
        QCOMPARE(gonderilen, 3);
    } else {
        Goruldu g;
        const Gozcu izle = raporPenceresiniKapat(g, liste);
        liste->aaYazdirDetayli->trigger();
        QCOMPARE(g.sinif, QStringLiteral("preview"));
        // The detailed preview reached Bora's note, so the walk covered the rows past the
        // highlighted one.
        QVERIFY2(g.metinler.contains(QStringLiteral("üç")), qPrintable(g.metinler.join('|')));
    }

    // Grid and dataset are both back on row 1.
    QCOMPARE(grid->currentSourceRow(), 1);
    QCOMPARE(liste->qrListe->currentRow(), 1);
    // Forces the detail load, which must be Bora's single payment.
    liste->tmrListeScrollTimer();
    QCOMPARE(liste->qrListeDetayi->recordCount(), 1);
    QCOMPARE(liste->qrListeDetayi->value(QStringLiteral("Aciklama1")).toString(),
             QStringLiteral("üç"));
    int tag = -1;
    // Catches the card when it opens modally, reads its form tag and closes it.
    modaldaCalistir<TCariDetay>([&](TCariDetay *kart) {
        tag = vkFormTag(kart);
        kart->close();
    });
    liste->aaKartAc->trigger();
    // "Kart Aç" opens Bora's card.
    QCOMPARE(tag, b);
}

// The fast listing box: the question when the user unchecks it, the grid's two modes, and
// its state kept per screen caption from close to the next show.
void TestListeCikti::fastListing()
{
    QFETCH(int, kind);
    OPEN_WINDOW_DATABASE(TvkKeyDB(kind));
    if (!m_data)
        return;
    const int a = cariEkle(QStringLiteral("Ayşe"));
    odemeEkle(a, QDateTime(QDate(2027, 1, 5), QTime(0, 0)), 100, QStringLiteral("bir"));
    odemeEkle(a, QDateTime(QDate(2027, 2, 5), QTime(0, 0)), 250, QStringLiteral("iki"));
    TGenelListe *liste = ac("aOdemeRaporu");
    // The state is stored under the screen caption, an underscore and the checkbox text.
    const QString durum = QStringLiteral("Ödeme Raporu_Hızlı listelemeyi aktif et");
    // With the screen open the stored value reads "-1" while the box is checked; "x" would mean
    // that nothing is stored.
    QCOMPARE(vkParametreOku(durum, QStringLiteral("x")), QStringLiteral("-1"));
    DataGrid *g = liste->GrdViewListe;
    QVERIFY(liste->CbxGridMode->isChecked());
    QVERIFY(liste->CbxGridMode->isVisibleTo(liste));
    QVERIFY(g->isFastMode());
    liste->aaAra->trigger();

    // No: the box stays checked, the grid fast.
    (*m_ts)->answer({vkMrNo});
    // Clicking at x=5, half-way down, hits the check box itself.
    QTest::mouseClick(liste->CbxGridMode, Qt::LeftButton, {},
                      QPoint(5, liste->CbxGridMode->height() / 2));
    QCOMPARE((*m_ts)->last().text,
             QStringLiteral("Bu seçenek pasif olduğunda kayıt sayısına oranla listelemelerde "
                            "yavaşlamalar olacaktır !\r\nDevam etmek istiyor musunuz ?"));
    // The question uses image 6, and a No leaves the box checked and the grid fast.
    QCOMPARE((*m_ts)->last().image, 6);
    QVERIFY(liste->CbxGridMode->isChecked());
    QVERIFY(g->isFastMode());
    // In fast mode the find panel is hidden.
    QVERIFY(!g->findPanel()->isVisibleTo(g));

    // Yes: full grid with find panel, footers, grouping.
    (*m_ts)->answer({vkMrYes});
    QTest::mouseClick(liste->CbxGridMode, Qt::LeftButton, {},
                      QPoint(5, liste->CbxGridMode->height() / 2));
    QVERIFY(!liste->CbxGridMode->isChecked());
    QVERIFY(!g->isFastMode());
    QVERIFY(g->findPanel()->isVisibleTo(g));
    QVERIFY(g->footer()->isVisibleTo(g));
    QVERIFY(g->groupByBox()->isVisibleTo(g));
    // Only Borc gets a summary; the ID column does not.
    QCOMPARE(g->summaries(QStringLiteral("Borc")).size(), 1);
    QVERIFY(g->summaries(QStringLiteral("tblOdemeID")).isEmpty());
    // 100 + 250 = 350, shown with a decimal comma as "350,00".
    QCOMPARE(g->footerTexts(QStringLiteral("Borc")).value(0), QStringLiteral("350,00"));
    g->groupBy({QStringLiteral("Adi")});
    QCOMPARE(g->groupedFields(), QStringList{QStringLiteral("Adi")});
    // A new search in full mode keeps the footers.
    liste->aaAra->trigger();
    QCOMPARE(g->footerTexts(QStringLiteral("Borc")).value(0), QStringLiteral("350,00"));
    // The number of messages so far, kept to show that nothing more is asked later.
    const int sorular = (*m_ts)->shown.size();
    liste->close();
    // Closing the screen while unchecked stores "0".
    QCOMPARE(vkParametreOku(durum, QStringLiteral("x")), QStringLiteral("0"));

    // The next screen of this caption opens unchecked, in full mode, asking nothing.
    TGenelListe *ikinci = ac("aOdemeRaporu");
    // The reopened screen takes the stored "0": unchecked, full grid, no question.
    QCOMPARE((*m_ts)->shown.size(), sorular);
    QVERIFY(!ikinci->CbxGridMode->isChecked());
    QVERIFY(!ikinci->GrdViewListe->isFastMode());
    QVERIFY(ikinci->GrdViewListe->findPanel()->isVisibleTo(ikinci->GrdViewListe));
    QVERIFY(ikinci->GrdViewListe->footer()->isVisibleTo(ikinci->GrdViewListe));
    // Another caption keeps its own state.
    TGenelListe *cari = ac("aCariListesi");
    // The customer list has its own key and stays checked.
    QVERIFY(cari->CbxGridMode->isChecked());
    // Checking asks nothing.
    QTest::mouseClick(ikinci->CbxGridMode, Qt::LeftButton, {},
                      QPoint(5, ikinci->CbxGridMode->height() / 2));
    QCOMPARE((*m_ts)->shown.size(), sorular);
    QVERIFY(ikinci->GrdViewListe->isFastMode());
    ikinci->close();
    // Closing the screen while checked stores "-1" again.
    QCOMPARE(vkParametreOku(durum, QStringLiteral("x")), QStringLiteral("-1"));
}

// A picker works on the full grid whatever the hidden box says.
void TestListeCikti::pickerForcesFullGrid()
{
    OPEN_WINDOW_DATABASE(dbSQLite);
    cariEkle(QStringLiteral("Ayşe"));
    bool kutu = false;
    bool gorunur = true;
    bool hizli = true;
    // Catches the list screen that CariAra(true) opens modally and reads the box and the grid's
    // mode after a search.
    modaldaCalistir<TGenelListe>([&](TGenelListe *liste) {
        kutu = liste->CbxGridMode->isChecked();
        gorunur = liste->CbxGridMode->isVisibleTo(liste);
        liste->aaAra->trigger();
        hizli = liste->GrdViewListe->isFastMode();
        // Closing through aaClose ends the modal run, so CariAra returns.
        liste->aaClose->trigger();
    });
    m_ana->CariAra(true);
    // The stored box state still reads checked, but the box is hidden and the grid runs in full
    // mode.
    QVERIFY(kutu);
    QVERIFY(!gorunur);
    QVERIFY(!hizli);
}

SENET_TEST_MAIN(TestListeCikti)
#include "tst_listecikti.moc"
