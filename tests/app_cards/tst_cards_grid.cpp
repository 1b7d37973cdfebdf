// The customer grid of "Cari Kartları" as the user shapes it: the commands act on the
// customer the find panel leaves in sight, and the user's column order and widths outlive
// the refresh after each customer command and are what is saved at close.

#include "CariDetayU.h"
#include "CariKartlariU.h"
#include "DataGrid.h"
#include "FindPanel.h"
#include "GridView.h"
#include "SenetDetayU.h"
#include "TestHome.h"
#include "TopluSenetEkraniU.h"
#include "WindowTestFixture.h"
#include "ui_CariKartlariU.h"
#include "vkFormlar.h"
#include "vkKayit.h"
#include "vkMessages.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace {

int cariEkle(const QString &adi, const QString &soyadi)
{
    return vkKayitYaz(QStringLiteral("tblCari"), QStringLiteral("ID"), 0,
                      {QStringLiteral("Adi"), QStringLiteral("Soyadi")}, {adi, soyadi});
}

int notEkle(int cariId)
{
    return vkKayitYaz(QStringLiteral("tblOdeme"), QStringLiteral("ID"), 0,
                      {QStringLiteral("CariID"), QStringLiteral("IslemTipi"),
                       QStringLiteral("Aciklama1"), QStringLiteral("Borc"),
                       QStringLiteral("Alacak"), QStringLiteral("Odendi")},
                      {cariId, QStringLiteral("Senet"), QStringLiteral("not %1").arg(cariId), 100.0,
                       0.0, QStringLiteral("E")});
}

// Runs f once the next modal window of class T is up and counts the windows it saw, for as
// long as the returned watcher lives.
template <class T> std::unique_ptr<QTimer> modaldaCalistir(int &gorulen, std::function<void(T *)> f)
{
    auto zamanlayici = std::make_unique<QTimer>();
    QTimer *z = zamanlayici.get();
    z->setInterval(10);
    QObject::connect(z, &QTimer::timeout, [z, f, &gorulen] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *t = qobject_cast<T *>(w); t && t->isVisible()) {
                z->stop();
                ++gorulen;
                f(t);
                return;
            }
        }
    });
    z->start();
    return zamanlayici;
}

// Types into the grid's find panel as the user does, Enter applying it at once.
void bul(DataGrid *grid, const QString &metin)
{
    QLineEdit *kutu = grid->findPanel()->editor();
    kutu->setFocus();
    kutu->selectAll();
    QTest::keyClick(kutu, Qt::Key_Delete);
    // Key by key with the text each key gives (keyClicks takes only ASCII).
    for (const QChar ch : metin) {
        QTest::sendKeyEvent(QTest::Press, kutu, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, kutu, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    QTest::keyClick(kutu, Qt::Key_Return);
}

QString gorunenAdlar(DataGrid *grid)
{
    QStringList adlar;
    for (int r = 0; r < grid->rowCount(); ++r)
        adlar << grid->displayText(grid->sourceRowAt(r), QStringLiteral("Adi"));
    return adlar.join(u',');
}

} // namespace

class TestCardsGrid : public QObject, private WindowTestFixture
{
    Q_OBJECT

public:
    TestCardsGrid() : WindowTestFixture(QDateTime()) {}

private slots:
    void initTestCase() { startRun(); }
    void cleanupTestCase() { endRun(); }
    void init() { OPEN_WINDOW_DATABASE(dbSQLite); }
    void cleanup();

    void commandsActOnShownCustomer_data();
    void commandsActOnShownCustomer();
    void nothingShownNothingDone();
    void notesFindActsOnShownNote();
    void layoutOutlivesCommands();
};

void TestCardsGrid::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TvkPencere *>(w))
            delete w;
    closeDatabase();
}

void TestCardsGrid::commandsActOnShownCustomer_data()
{
    QTest::addColumn<QString>("bulunan");
    QTest::addColumn<QString>("gorunen");
    QTest::addColumn<QString>("adi");
    // Newest first: Can Öztürk (current at the start), Veli Kılıç, Ayşe Demir.
    QTest::newRow("current hidden") << "ayşe"
                                    << "Ayşe"
                                    << "Ayşe";
    QTest::newRow("Turkish I rule") << "VELİ"
                                    << "Veli"
                                    << "Veli";
    QTest::newRow("current stays in sight") << "a"
                                            << "Can,Ayşe"
                                            << "Can";
    QTest::newRow("first shown becomes current") << "e"
                                                 << "Veli,Ayşe"
                                                 << "Veli";
}

void TestCardsGrid::commandsActOnShownCustomer()
{
    QFETCH(QString, bulunan);
    QFETCH(QString, gorunen);
    QFETCH(QString, adi);
    QHash<QString, int> idler;
    const std::pair<const char *, const char *> kisiler[] = {
        {"Ayşe", "Demir"}, {"Veli", "Kılıç"}, {"Can", "Öztürk"}};
    for (const auto &[ad, soyad] : kisiler) {
        const QString metin = QString::fromUtf8(ad);
        idler.insert(metin, cariEkle(metin, QString::fromUtf8(soyad)));
        notEkle(idler.value(metin));
    }
    TCariKartlari kart;
    kart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kart));
    DataGrid *grid = kart.cariGrid();
    QCOMPARE(kart.arayuz()->edtAdi->text(), QStringLiteral("Can"));

    bul(grid, bulunan);
    QCOMPARE(gorunenAdlar(grid), gorunen);
    const int id = idler.value(adi);
    int gorulen = 0;
    int acilan = -1;
    auto izle = modaldaCalistir<TCariDetay>(gorulen, [&](TCariDetay *pencere) {
        acilan = vkFormTag(pencere);
        pencere->close();
    });
    kart.aaCariDuzelt->trigger();
    QCOMPARE(gorulen, 1);
    QCOMPARE(acilan, id);

    // BORÇLU of the plan's notes is the plan's customer.
    QString borclu;
    izle = modaldaCalistir<TTopluSenetEkrani>(gorulen, [&](TTopluSenetEkrani *plan) {
        acilan = vkFormTag(plan);
        borclu = plan->qryCari->text(QStringLiteral("Adi"));
        plan->close();
    });
    kart.aaTopluSenet->trigger();
    QCOMPARE(gorulen, 2);
    QCOMPARE(acilan, id);
    QCOMPARE(borclu, adi);

    // The grid's current row, the panel beside it and the notes below are the one customer.
    QCOMPARE(grid->value(grid->currentSourceRow(), QStringLiteral("ID")).toInt(), id);
    QCOMPARE(kart.arayuz()->edtAdi->text(), adi);
    QCOMPARE(kart.odemeGrid()->rowCount(), 1);
    QCOMPARE(kart.odemeGrid()->displayText(kart.odemeGrid()->sourceRowAt(0),
                                           QStringLiteral("Aciklama1")),
             QStringLiteral("not %1").arg(id));

    // "Cari Sil" takes the customer in sight.
    (*m_ts)->answer({vkMrYes, vkMrOk});
    kart.aaCariSil->trigger();
    QCOMPARE(
        vkAnaBaglanti->scalar(QStringLiteral("select count(*) from tblCari where ID=:ID"), {id})
            .toInt(),
        0);
    QCOMPARE(vkAnaBaglanti->scalar(QStringLiteral("select count(*) from tblCari")).toInt(), 2);
}

// A find that leaves no customer: no current customer, no data beside it, and the row
// commands do nothing; widening the find brings the first customer shown back.
void TestCardsGrid::nothingShownNothingDone()
{
    const int ayse = cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    notEkle(ayse);
    TCariKartlari kart;
    kart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kart));
    DataGrid *grid = kart.cariGrid();
    bul(grid, QStringLiteral("zzz"));
    QCOMPARE(grid->rowCount(), 0);
    QCOMPARE(grid->currentSourceRow(), -1);
    QCOMPARE(kart.arayuz()->edtAdi->text(), QString());
    QCOMPARE(kart.odemeGrid()->rowCount(), 0);
    for (QAction *a : {kart.aaCariDuzelt, kart.aaCariSil, kart.aaTopluSenet})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(kart.aaCariEkle->isEnabled());

    int gorulen = 0;
    auto izle = modaldaCalistir<TCariDetay>(gorulen, [](TCariDetay *p) { p->close(); });
    kart.aaCariDuzeltExecute();
    izle = modaldaCalistir<TTopluSenetEkrani>(gorulen, [](TTopluSenetEkrani *p) { p->close(); });
    kart.aaTopluSenetExecute();
    QCOMPARE(gorulen, 0);

    bul(grid, QString());
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->value(grid->currentSourceRow(), QStringLiteral("ID")).toInt(), ayse);
    QCOMPARE(kart.arayuz()->edtAdi->text(), QStringLiteral("Ayşe"));
    QVERIFY(kart.aaCariDuzelt->isEnabled());
}

// The notes grid has its own find panel: "Senet Düzelt" opens the note in sight.
void TestCardsGrid::notesFindActsOnShownNote()
{
    const int ayse = cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    QList<int> notlar;
    for (const char *aciklama : {"buzdolabı", "çamaşır makinesi", "fırın"}) {
        notlar << vkKayitYaz(QStringLiteral("tblOdeme"), QStringLiteral("ID"), 0,
                             {QStringLiteral("CariID"), QStringLiteral("Aciklama1"),
                              QStringLiteral("Borc"), QStringLiteral("Alacak"),
                              QStringLiteral("Odendi")},
                             {ayse, QString::fromUtf8(aciklama), 100.0, 0.0, QStringLiteral("H")});
    }
    TCariKartlari kart;
    kart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kart));
    DataGrid *grid = kart.odemeGrid();
    QCOMPARE(grid->rowCount(), 3);
    QVERIFY(grid->setCurrentSourceRow(grid->sourceRowAt(0)));
    const int ilk = grid->value(grid->currentSourceRow(), QStringLiteral("ID")).toInt();
    const int aranan = ilk == notlar.at(1) ? notlar.at(2) : notlar.at(1);
    bul(grid, aranan == notlar.at(1) ? QStringLiteral("ÇAMAŞIR") : QStringLiteral("fırın"));
    QCOMPARE(grid->rowCount(), 1);

    int gorulen = 0;
    int acilan = -1;
    auto izle = modaldaCalistir<TSenetDetay>(gorulen, [&](TSenetDetay *pencere) {
        acilan = vkFormTag(pencere);
        pencere->close();
    });
    kart.aaSenetDuzelt->trigger();
    QCOMPARE(gorulen, 1);
    QCOMPARE(acilan, aranan);

    bul(grid, QStringLiteral("zzz"));
    QVERIFY(!kart.aaSenetDuzelt->isEnabled());
    izle = modaldaCalistir<TSenetDetay>(gorulen, [](TSenetDetay *p) { p->close(); });
    kart.aaSenetDuzeltExecute();
    QCOMPARE(gorulen, 1);
}

// Order and widths set by the user survive "Cari Ekle", "Cari Düzelt" and "Cari Sil", and
// the layout saved at close is the user's: the next window opens with it.
void TestCardsGrid::layoutOutlivesCommands()
{
    cariEkle(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    cariEkle(QStringLiteral("Veli"), QStringLiteral("Kaya"));
    cariEkle(QStringLiteral("Can"), QStringLiteral("Demir"));
    auto *kart = new TCariKartlari;
    kart->show();
    QVERIFY(QTest::qWaitForWindowExposed(kart));
    DataGrid *grid = kart->cariGrid();
    const QString ilkDuzen = grid->layoutText();
    // As the user does it: drag a header, pull an edge.
    QHeaderView *baslik = grid->view()->header();
    baslik->moveSection(baslik->visualIndex(grid->column(QStringLiteral("Soyadi"))), 0);
    baslik->resizeSection(grid->column(QStringLiteral("Adi")), 187);
    baslik->resizeSection(grid->column(QStringLiteral("Meslek")), 45);
    const QString duzen = grid->layoutText();
    QVERIFY(duzen != ilkDuzen);
    QCOMPARE(grid->fields().first(), QStringLiteral("Soyadi"));

    int gorulen = 0;
    auto izle = modaldaCalistir<TCariDetay>(gorulen, [](TCariDetay *p) { p->close(); });
    kart->aaCariEkle->trigger();
    QCOMPARE(gorulen, 1);
    QCOMPARE(grid->layoutText(), duzen);

    izle = modaldaCalistir<TCariDetay>(gorulen, [](TCariDetay *p) { p->close(); });
    kart->aaCariDuzelt->trigger();
    QCOMPARE(gorulen, 2);
    QCOMPARE(grid->layoutText(), duzen);

    grid->clearSelection();
    grid->selectSourceRows({grid->currentSourceRow()});
    (*m_ts)->answer({vkMrYes, vkMrOk});
    kart->aaCariSil->trigger();
    QCOMPARE(vkAnaBaglanti->scalar(QStringLiteral("select count(*) from tblCari")).toInt(), 2);
    QCOMPARE(grid->layoutText(), duzen);
    QCOMPARE(grid->columnWidth(QStringLiteral("Adi")), 187);

    kart->reject();
    delete kart;
    TCariKartlari sonraki;
    sonraki.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sonraki));
    QCOMPARE(sonraki.cariGrid()->layoutText(), duzen);
}

SENET_TEST_MAIN(TestCardsGrid)
#include "tst_cards_grid.moc"
