// Opening screens, the active screen, closing the host's windows and the shell helper.

#include "TestHome.h"
#include "TestServices.h"
#include "vkDurum.h"
#include "vkFormlar.h"
#include "vkGenelFormU.h"

#include <QDialog>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {

int gorulenTag = -1;
int kapanmaSayisi = 0;

// A modal screen that notes its tag when shown and closes itself.
class KendiKapananEkran : public QDialog
{
public:
    explicit KendiKapananEkran(QWidget *parent) : QDialog(parent)
    {
        QTimer::singleShot(0, this, [this] {
            gorulenTag = vkFormTag(this);
            accept();
        });
    }
};

// A modal screen that notes its window's transient parent when shown and closes itself.
QWindow *gorulenSahip = nullptr;
class SahibiniNotEdenEkran : public QDialog
{
public:
    explicit SahibiniNotEdenEkran(QWidget *parent) : QDialog(parent)
    {
        QTimer::singleShot(0, this, [this] {
            gorulenSahip = windowHandle() ? windowHandle()->transientParent() : nullptr;
            reject();
        });
    }
};

// A plain widget screen, run modally until it hides.
class DuzEkran : public QWidget
{
public:
    explicit DuzEkran(QWidget *parent) : QWidget(parent)
    {
        QTimer::singleShot(0, this, [this] {
            gorulenTag = vkFormTag(this);
            hide();
        });
    }
};

class Ekran : public QWidget
{
public:
    explicit Ekran(QWidget *parent) : QWidget(parent) {}

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++kapanmaSayisi;
        QWidget::closeEvent(event);
    }
};

} // namespace

class TestFormlar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void modalAcilirVeSerbestBirakilir();
    void duzPencereModalAcilir();
    void modalEkranAcanEkranaDoner();
    void modalOlmayanGosterilirVeYasar();
    void gosterilmedenAcilir();
    void aktifFormYoksaAnaPencere();
    void aktifForm();
    void formlariKapat();
    void dosyaAc_data();
    void dosyaAc();

private:
    QMainWindow *ana = nullptr;
    std::unique_ptr<ScopedTestServices> scoped;
};

void TestFormlar::initTestCase()
{
    ana = new QMainWindow;
    vkAnaPencereAyarla(ana);
    ana->show();
    QVERIFY(QTest::qWaitForWindowExposed(ana));
}

void TestFormlar::cleanupTestCase()
{
    delete ana;
}

void TestFormlar::init()
{
    scoped.reset(); // the previous one puts back what it replaced
    scoped = std::make_unique<ScopedTestServices>();
    gorulenTag = -1;
    kapanmaSayisi = 0;
}

void TestFormlar::modalAcilirVeSerbestBirakilir()
{
    const int once = int(ana->findChildren<KendiKapananEkran *>().size());
    QCOMPARE(vkFormAc<KendiKapananEkran>(42, true), nullptr);
    QCOMPARE(gorulenTag, 42);
    QCOMPARE(int(ana->findChildren<KendiKapananEkran *>().size()), once);
}

void TestFormlar::duzPencereModalAcilir()
{
    QCOMPARE(vkFormAc<DuzEkran>(7, true), nullptr);
    QCOMPARE(gorulenTag, 7);
    QVERIFY(ana->findChildren<DuzEkran *>().isEmpty());
}

void TestFormlar::modalEkranAcanEkranaDoner()
{
    // A modal screen opened from another screen stands for it: the window manager is told
    // so, and the opener is the active window again when it closes, not the main window.
    std::unique_ptr<Ekran> acan(vkFormAc<Ekran>(0, false));
    QApplication::setActiveWindow(acan.get());
    QVERIFY(QTest::qWaitForWindowActive(acan.get()));
    gorulenSahip = nullptr;
    QCOMPARE(vkFormAc<SahibiniNotEdenEkran>(0, true), nullptr);
    QCOMPARE(gorulenSahip, acan->windowHandle());
    QTRY_COMPARE(QApplication::activeWindow(), acan.get());
}

void TestFormlar::modalOlmayanGosterilirVeYasar()
{
    QPointer<Ekran> e = vkFormAc<Ekran>(3, false);
    QVERIFY(e);
    QCOMPARE(e->parentWidget(), ana);
    QVERIFY(e->isWindow());
    QVERIFY(e->isVisible());
    QCOMPARE(vkFormTag(e), 3);
    QCOMPARE(e->palette().color(QPalette::Window), QColor(Qt::white));
    // A second opening makes a new screen.
    QPointer<Ekran> ikinci = vkFormAc<Ekran>(0, false);
    QVERIFY(ikinci != e);
    delete e;
    delete ikinci;
}

void TestFormlar::gosterilmedenAcilir()
{
    std::unique_ptr<Ekran> e(vkFormAc<Ekran>(11, false, true));
    QVERIFY(e);
    QVERIFY(!e->isVisible());
    QCOMPARE(vkFormTag(e.get()), 11);
}

void TestFormlar::aktifFormYoksaAnaPencere()
{
    QWidget yabanci; // not owned by the main window
    yabanci.show();
    yabanci.activateWindow();
    QApplication::setActiveWindow(&yabanci);
    QCOMPARE(vkAktifForm(), ana);
}

void TestFormlar::aktifForm()
{
    std::unique_ptr<Ekran> e(vkFormAc<Ekran>(0, false));
    QApplication::setActiveWindow(e.get());
    QVERIFY(QTest::qWaitForWindowActive(e.get()));
    QCOMPARE(vkAktifForm(), e.get());
}

void TestFormlar::formlariKapat()
{
    TvkGenelForm host;
    vkGenelForm = &host;
    QPointer<Ekran> a = new Ekran(&host);
    a->setWindowFlag(Qt::Window);
    QPointer<Ekran> giris = new Ekran(&host);
    giris->setWindowFlag(Qt::Window);
    giris->setObjectName(QStringLiteral("KullaniciGirisi"));
    QPointer<QWidget> cocuk = new QWidget(&host); // a control, not a window
    QPointer<Ekran> b = new Ekran(&host);
    b->setWindowFlag(Qt::Window);
    b->show();
    vkFormlariKapat();
    QVERIFY(!a);
    QVERIFY(!b);
    QVERIFY(giris);
    QVERIFY(cocuk);
    QCOMPARE(kapanmaSayisi, 0); // close handlers detached
    vkGenelForm = nullptr;
    vkFormlariKapat(); // no host: nothing to do
}

void TestFormlar::dosyaAc_data()
{
    QTest::addColumn<bool>("program");
    QTest::addColumn<QString>("parametreler");
    QTest::addColumn<QString>("baslatilan");
    QTest::newRow("document") << false << ""
                              << "";
    QTest::newRow("program") << true << ""
                             << "%1";
    QTest::newRow("program with parameters") << true << "-a \"iki kelime\""
                                             << "%1 -a iki kelime";
}

void TestFormlar::dosyaAc()
{
    QFETCH(bool, program);
    QFETCH(QString, parametreler);
    QFETCH(QString, baslatilan);
    const QString yol = testHome() + (program ? QStringLiteral("/arac.sh")
                                              : QStringLiteral("/Reports/Cari Listesi.pdf"));
    QDir().mkpath(QFileInfo(yol).path());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    if (program)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    vkDosyaAc(yol, parametreler);
    TestServices &ts = scoped->get();
    if (program) {
        QCOMPARE(ts.startedPrograms, QStringList{baslatilan.arg(yol)});
        QVERIFY(ts.openedFiles.isEmpty());
    } else {
        QCOMPARE(ts.openedFiles, QStringList{yol});
        QVERIFY(ts.startedPrograms.isEmpty());
    }
}

SENET_TEST_MAIN(TestFormlar)
#include "tst_formlar.moc"
