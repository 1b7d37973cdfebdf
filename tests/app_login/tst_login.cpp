// The login window as the user meets it: stored choices, the field rules, required fields,
// the sign-in on both engines, the status bar and the exit question.

#include "AnaFormU.h"
#include "Connection.h"
#include "DMu.h"
#include "FileSizeLimit.h"
#include "GirisFormU.h"
#include "IniFile.h"
#include "PgTestServer.h"
#include "TestHome.h"
#include "TestServices.h"
#include "TileMenu.h"
#include "TvkPencere.h"
#include "ui_GirisFormU.h"
#include "vkAyar.h"
#include "vkBaglanti.h"
#include "vkDurum.h"
#include "vkKlasor.h"
#include "vkKontrol.h"
#include "vkMessages.h"
#include "vkParametre.h"
#include "vkParametreler.h"
#include "vkTileDuzen.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

// Tests of the login window, TGirisForm, built together with a real TDm data module and a shown
// TAnaForm main window, and with ScopedTestServices, whose log (shown, last) and scripted replies
// (answer) the tests read and fill. init deletes the settings file and resets the global sign-in
// and shutdown flags before building fresh objects, and cleanup destroys them in reverse order, so
// each test starts as a first launch. The tests set fields directly or by keys, trigger aaGirisYap
// and then check GirisYapildi, the database file, the keys stored in Ayarlar.ini and the main
// form's status panels. The PostgreSQL cases skip when no test server is available.
class TestLogin : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstStart();
    void storedPostgresWithOsIdentity();
    void storedFlagThatIsNoNumberReadsChecked();
    void requiredFields_data();
    void requiredFields();
    void sqliteSignInCreatesAndStores();
    void cancelAtCreationStoresNothing();
    void enterInPasswordFieldSignsIn();
    void badNameIsRefused();
    void tileLayoutRestoredAfterSignIn();
    void exitQuestion();
    void messagesOpenInFrontOfLogin_data();
    void messagesOpenInFrontOfLogin();
    void enterInKindListOnlyChooses();
    void escInKindListOnlyClosesIt();
    void hoveredSignInStaysReadable();
    void postgresSignIn();
    void fullDiskDoesNotKeepOut_data();
    void fullDiskDoesNotKeepOut();
    void closeTable_data();
    void closeTable();

private:
    void writeSettings(const QString &kind, const QString &server, const QString &database,
                       const QString &osIdentity, const QString &localDb);
    void signIn(const QString &name);
    // Returns the text of status panel i of the main form; a sign-in fills panels 0 and 2.
    QString panel(int i) const { return form->durumPaneli(i)->text(); }
    TestServices &t() const { return s->get(); }

    // Created in init in this order and reset in cleanup in reverse, so the login and main form
    // are gone before the data module and services they were built on.
    std::unique_ptr<ScopedTestServices> s;
    std::unique_ptr<TDm> dm;
    std::unique_ptr<TAnaForm> form;
    std::unique_ptr<TGirisForm> login;
};

void TestLogin::init()
{
    // Removing Ayarlar.ini makes each test a first start; several tests then check that a failed
    // sign-in did not create it again.
    QFile::remove(vkSetsKlasoru() + "Ayarlar.ini");
    // Both flags are globals; resetting them keeps one test's sign-in or exit from carrying into
    // the next.
    GirisYapildi = false;
    vkUygulamaSonlaniyor = false;
    s = std::make_unique<ScopedTestServices>();
    dm = std::make_unique<TDm>();
    form = std::make_unique<TAnaForm>();
    // The main form is shown before the login is built, because the status panels and tile menu
    // checked after a sign-in belong to it.
    form->show();
    login = std::make_unique<TGirisForm>();
}

void TestLogin::cleanup()
{
    login.reset();
    form.reset();
    dm.reset();
    s.reset();
}

void TestLogin::writeSettings(const QString &kind, const QString &server, const QString &database,
                              const QString &osIdentity, const QString &localDb)
{
    // Writes the six SunucuAyarlari choices a previous sign-in would leave, with an empty
    // KullaniciAdi and no password.
    const QString section = "SunucuAyarlari";
    vkAyarYaz("VeritabaniTuru", kind, section, true);
    vkAyarYaz("SunucuAdi", server, section, true);
    vkAyarYaz("VeriTabaniAdi", database, section, true);
    vkAyarYaz("KullaniciAdi", "", section, true);
    vkAyarYaz("WindowsKimligi", osIdentity, section, false);
    vkAyarYaz("LocalDb", localDb, section, false);
}

void TestLogin::firstStart()
{
    // With no stored settings the kind is SQLite, the server and user fields are disabled and
    // grey, the OS-identity box is off, the local box is hidden and focus goes to the empty
    // database name.
    login->show();
    QVERIFY(QTest::qWaitForWindowExposed(login.get()));
    Ui::TGirisForm *ui = login->arayuz();
    QCOMPARE(login->windowTitle(), QStringLiteral("Tenvar Senet - Giriş Formu"));
    QCOMPARE(ui->cbVeritabaniTuru->currentText(), QStringLiteral("SQLite (Dosya)"));
    QCOMPARE(ui->cbVeritabaniTuru->itemText(1), QStringLiteral("PostgreSQL"));
    QCOMPARE(login->SeciliDB, dbSQLite);
    for (QWidget *w : {static_cast<QWidget *>(ui->edt_SunucuAdi),
                       static_cast<QWidget *>(ui->edt_VeriTabaniKullaniciAdi),
                       static_cast<QWidget *>(ui->edt_VeriTabaniKullaniciSifre)}) {
        QVERIFY(!w->isEnabled());
        QCOMPARE(vkNesneRengi(w), vkRenkGriYazi);
    }
    QVERIFY(!ui->cbx_WindowsKimligi->isEnabled());
    QVERIFY(!ui->cbx_WindowsKimligi->isChecked());
    QVERIFY(!ui->cbxLocalDb->isVisibleTo(login.get()));
    QVERIFY(ui->edt_VeriTabaniAdi->text().isEmpty());
    // QTRY because focus is given through the event loop after the window is shown.
    QTRY_VERIFY(ui->edt_VeriTabaniAdi->hasFocus());

    // Choosing PostgreSQL enables the fields again with the info background.
    ui->cbVeritabaniTuru->setCurrentIndex(1);
    // SeciliDB follows the combo index: 0 is SQLite and 1 is PostgreSQL.
    QCOMPARE(login->SeciliDB, dbPostgreSQL);
    QVERIFY(ui->edt_SunucuAdi->isEnabled());
    QCOMPARE(vkNesneRengi(ui->edt_SunucuAdi), vkRenkBilgiZemini());
    QTRY_VERIFY(ui->edt_SunucuAdi->hasFocus());
}

void TestLogin::storedPostgresWithOsIdentity()
{
    // Kind "1" is PostgreSQL, and "-1" in both flag fields reads as checked, so the OS identity
    // disables user and password and the local box shows, checked.
    writeSettings("1", "/run/postgresql", "senet", "-1", "-1");
    login->show();
    Ui::TGirisForm *ui = login->arayuz();
    QCOMPARE(ui->cbVeritabaniTuru->currentIndex(), 1);
    QCOMPARE(ui->edt_SunucuAdi->text(), QStringLiteral("/run/postgresql"));
    QCOMPARE(ui->edt_VeriTabaniAdi->text(), QStringLiteral("senet"));
    QVERIFY(ui->cbx_WindowsKimligi->isChecked());
    QVERIFY(!ui->edt_VeriTabaniKullaniciAdi->isEnabled());
    QVERIFY(!ui->edt_VeriTabaniKullaniciSifre->isEnabled());
    QVERIFY(ui->cbxLocalDb->isVisibleTo(login.get()));
    QVERIFY(ui->cbxLocalDb->isChecked());
}

void TestLogin::storedFlagThatIsNoNumberReadsChecked()
{
    // A flag that is not a number, "evet", reads checked, while "false" reads unchecked.
    writeSettings("1", "h", "d", "evet", "false");
    login->show();
    QVERIFY(login->arayuz()->cbx_WindowsKimligi->isChecked());
    QVERIFY(!login->arayuz()->cbxLocalDb->isChecked());
}

void TestLogin::requiredFields_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("database");
    QTest::addColumn<bool>("osIdentity");
    QTest::addColumn<QString>("field");
    // Each row names the field the balloon must point at: the name field for SQLite, and the
    // server field in every PostgreSQL case, even when only the database name is missing.
    QTest::newRow("sqlite without name") << 0 << ""
                                         << "" << false << "edt_VeriTabaniAdi";
    QTest::newRow("postgres without database") << 1 << "host"
                                               << "" << false << "edt_SunucuAdi";
    QTest::newRow("postgres login without server") << 1 << ""
                                                   << "senet" << false << "edt_SunucuAdi";
    QTest::newRow("postgres OS identity without database") << 1 << ""
                                                           << "" << true << "edt_SunucuAdi";
}

void TestLogin::requiredFields()
{
    QFETCH(int, kind);
    QFETCH(QString, server);
    QFETCH(QString, database);
    QFETCH(bool, osIdentity);
    QFETCH(QString, field);
    login->show();
    Ui::TGirisForm *ui = login->arayuz();
    ui->cbVeritabaniTuru->setCurrentIndex(kind);
    ui->edt_SunucuAdi->setText(server);
    ui->edt_VeriTabaniAdi->setText(database);
    ui->cbx_WindowsKimligi->setChecked(osIdentity);
    // A refused sign-in shows a balloon rather than a dialog, leaves GirisYapildi false and writes
    // no settings file.
    ui->aaGirisYap->trigger();
    QCOMPARE(t().last().channel, ShownMessage::Channel::Balloon);
    QCOMPARE(t().last().text, QStringLiteral("Lütfen gerekli bilgileri giriniz."));
    QCOMPARE(t().last().control, field);
    QVERIFY(!GirisYapildi);
    QVERIFY(!QFile::exists(vkSetsKlasoru() + "Ayarlar.ini"));
}

void TestLogin::sqliteSignInCreatesAndStores()
{
    login->show();
    Ui::TGirisForm *ui = login->arayuz();
    ui->edt_VeriTabaniAdi->setText(QStringLiteral("şenet"));
    t().answer({vkMrOk, vkMrYes}); // create the database, run the update
    ui->aaGirisYap->trigger();
    QVERIFY2(GirisYapildi, qPrintable(vkSonHata));
    QVERIFY(vkAnaBaglanti->isOpen());
    // A name with a Turkish letter gets a file of that name, and panel 0 shows it uppercased, Ş
    // included.
    QVERIFY(QFile::exists(vkDatabaseKlasoru() + QStringLiteral("şenet.sqlite")));
    QCOMPARE(panel(0), QStringLiteral("Veritabanı Adı: ŞENET"));
    QCOMPARE(panel(2), QStringLiteral("Program Versiyonu: 1.02.15"));
    QVERIFY(panel(1).isEmpty());
    QVERIFY(panel(3).isEmpty());
    // All six choices stored, the password never.
    const IniFile &ini = vkAyarlarIni();
    // VeriTabaniAdi and VeritabaniTuru are read back through vkAyarOku with the same true argument
    // they were written with, while WindowsKimligi is read raw and must be "0" for the unchecked
    // box; "x" would mean the key is missing.
    QCOMPARE(ini.keys("SunucuAyarlari").size(), 6);
    QString value;
    vkAyarOku("VeriTabaniAdi", "", "SunucuAyarlari", true, value);
    QCOMPARE(value, QStringLiteral("şenet"));
    vkAyarOku("VeritabaniTuru", "", "SunucuAyarlari", true, value);
    QCOMPARE(value, QStringLiteral("0"));
    QCOMPARE(ini.value("SunucuAyarlari", "WindowsKimligi", "x"), QStringLiteral("0"));
    // unanswered 0 proves both queued replies were used, so both questions were asked.
    QCOMPARE(t().unanswered, 0);
}

void TestLogin::cancelAtCreationStoresNothing()
{
    login->show();
    login->arayuz()->edt_VeriTabaniAdi->setText(QStringLiteral("iptal"));
    // Cancel at the creation question stops everything: a balloon at the server field, no database
    // file and no settings file.
    t().answer({vkMrCancel});
    login->arayuz()->aaGirisYap->trigger();
    QVERIFY(!GirisYapildi);
    QCOMPARE(t().last().channel, ShownMessage::Channel::Balloon);
    QCOMPARE(t().last().text, QStringLiteral("İşlem iptal edildi"));
    QCOMPARE(t().last().control, QStringLiteral("edt_SunucuAdi"));
    QVERIFY(!QFile::exists(vkDatabaseKlasoru() + "iptal.sqlite"));
    QVERIFY(!QFile::exists(vkSetsKlasoru() + "Ayarlar.ini"));
}

void TestLogin::enterInPasswordFieldSignsIn()
{
    login->show();
    QVERIFY(QTest::qWaitForWindowExposed(login.get()));
    Ui::TGirisForm *ui = login->arayuz();
    ui->edt_VeriTabaniAdi->setText(QStringLiteral("enter"));
    ui->edt_VeriTabaniAdi->setFocus();
    t().answer({vkMrOk, vkMrYes});
    // Return in the database name field starts the sign-in without the button.
    QTest::keyClick(ui->edt_VeriTabaniAdi, Qt::Key_Return);
    QVERIFY2(GirisYapildi, qPrintable(vkSonHata));
}

void TestLogin::badNameIsRefused()
{
    login->show();
    // A name that climbs out of the database folder is refused with a message at the server field,
    // and no file appears outside.
    login->arayuz()->edt_VeriTabaniAdi->setText(QStringLiteral("../dışarı"));
    login->arayuz()->aaGirisYap->trigger();
    QVERIFY(!GirisYapildi);
    QCOMPARE(t().last().control, QStringLiteral("edt_SunucuAdi"));
    QVERIFY(!t().last().text.isEmpty());
    QVERIFY(!QFile::exists(vkDatabaseKlasoru() + "../dışarı.sqlite"));
}

void TestLogin::tileLayoutRestoredAfterSignIn()
{
    // A first sign-in creates the database; the layout saved at close is applied at the next.
    login->show();
    login->arayuz()->edt_VeriTabaniAdi->setText(QStringLiteral("duzen"));
    t().answer({vkMrOk, vkMrYes});
    login->arayuz()->aaGirisYap->trigger();
    QVERIFY(GirisYapildi);
    // Moving the close tile and renaming the Raporlar group, then saving, stores the layout as a
    // database parameter.
    form->dxtcAnaMenu()->moveTile("dxtciKapat", 0, 0);
    form->dxtcAnaMenu()->setGroupCaption("dxtcgRaporlar", "Listeler");
    vkTileDuzenKaydet(form->dxtcAnaMenu());
    QVERIFY(!vkParametreOku("Tenvar Senet_dxtcAnaMenu_Items", "").isEmpty());

    // cleanup and init act as a restart: the settings file is deleted but the duzen database
    // remains, so the second sign-in queues no replies and must apply the saved layout.
    cleanup();
    init();
    login->show();
    login->arayuz()->edt_VeriTabaniAdi->setText(QStringLiteral("duzen"));
    login->arayuz()->aaGirisYap->trigger();
    QVERIFY2(GirisYapildi, qPrintable(vkSonHata));
    QCOMPARE(form->dxtcAnaMenu()->tilesOfGroup("dxtcgOgrenciIslemleri").first(),
             QStringLiteral("dxtciKapat"));
    QCOMPARE(form->dxtcAnaMenu()->groupCaption("dxtcgRaporlar"), QStringLiteral("Listeler"));
}

void TestLogin::exitQuestion()
{
    login->show();
    QVERIFY(QTest::qWaitForWindowExposed(login.get()));
    // Esc asks the exit question; No keeps the login open with the shutdown flag off, while Yes on
    // a later close hides it and sets vkUygulamaSonlaniyor.
    t().answer({vkMrNo});
    QTest::keyClick(login.get(), Qt::Key_Escape);
    QVERIFY(login->isVisible());
    QCOMPARE(t().last().text,
             QStringLiteral("Tenvar Senet kapanacaktır, kapatmak istediğinden emin misiniz?"));
    QCOMPARE(t().last().image, 7);
    QVERIFY(!vkUygulamaSonlaniyor);
    t().answer({vkMrYes});
    login->close();
    QVERIFY(!login->isVisible());
    QVERIFY(vkUygulamaSonlaniyor);
}

void TestLogin::messagesOpenInFrontOfLogin_data()
{
    QTest::addColumn<bool>("exitQuestion"); // else the creation question of a new database
    QTest::newRow("database not found") << false;
    QTest::newRow("exit question") << true;
}

// The login stays on top: a message without it as its parent would open behind it.
void TestLogin::messagesOpenInFrontOfLogin()
{
    QFETCH(bool, exitQuestion);
    // The hook receives the dialog about to run modally, shows it and records its text, parent,
    // transient parent, modality and stay-on-top flag while it is open.
    login->setWindowModality(Qt::ApplicationModal); // as the program shows it
    login->show();
    QVERIFY(QTest::qWaitForWindowActive(login.get()));
    QString text;
    QWidget *parent = nullptr;
    QWindow *transientParent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    bool onTop = false;
    t().onModal = [&](QDialog &dialog) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        text = t().last().text;
        parent = dialog.parentWidget();
        transientParent = dialog.windowHandle()->transientParent();
        modality = dialog.windowModality();
        onTop = dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    };
    // No to the exit question or Cancel to the not-found question; either way the login stays and
    // no sign-in happens.
    t().answer({exitQuestion ? vkMrNo : vkMrCancel});
    if (exitQuestion) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
        login->arayuz()->edt_VeriTabaniAdi->setText(QStringLiteral("olmayan"));
        login->arayuz()->aaGirisYap->trigger();
    }
    QVERIFY(text.startsWith(exitQuestion ? QStringLiteral("Tenvar Senet kapanacaktır")
                                         : QStringLiteral("Veritabanı bulunamadı !")));
    // The message must belong to the login, be transient to its window, be application modal and
    // stay on top, so it cannot open behind the login.
    QCOMPARE(parent, login.get());
    QCOMPARE(transientParent, login->windowHandle());
    QCOMPARE(modality, Qt::ApplicationModal);
    QVERIFY(onTop);
    QVERIFY(login->isVisible());
    QVERIFY(!GirisYapildi);
}

void TestLogin::enterInKindListOnlyChooses()
{
    login->show();
    QVERIFY(QTest::qWaitForWindowActive(login.get()));
    Ui::TGirisForm *ui = login->arayuz();
    ui->edt_VeriTabaniAdi->setText(QStringLiteral("secim"));
    ui->cbVeritabaniTuru->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), ui->cbVeritabaniTuru);
    // Return and Enter on the closed kind combo neither sign in nor change the kind.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QVERIFY(t().shown.isEmpty());
    QCOMPARE(ui->cbVeritabaniTuru->currentIndex(), 0);

    // With the list open, Enter takes the highlighted kind and closes the list.
    ui->cbVeritabaniTuru->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    // Down highlights PostgreSQL and Return selects it and closes the popup, still with no
    // message, no sign-in and no settings file.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(ui->cbVeritabaniTuru->currentIndex(), 1);
    QCOMPARE(login->SeciliDB, dbPostgreSQL);
    QVERIFY(t().shown.isEmpty());
    QVERIFY(!GirisYapildi);
    QVERIFY(!QFile::exists(vkSetsKlasoru() + "Ayarlar.ini"));
}

// Esc with the kind list open closes the list only: the sign-in stays, without the question
// of leaving the program; the next Esc asks it.
void TestLogin::escInKindListOnlyClosesIt()
{
    login->show();
    QVERIFY(QTest::qWaitForWindowActive(login.get()));
    Ui::TGirisForm *ui = login->arayuz();
    ui->cbVeritabaniTuru->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), ui->cbVeritabaniTuru);
    ui->cbVeritabaniTuru->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(t().shown.isEmpty());
    QVERIFY(login->isVisible());
    QVERIFY(!vkUygulamaSonlaniyor);

    // With the popup gone, the second Esc reaches the window and asks the exit question; No keeps
    // the login open.
    t().answer({vkMrNo});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(t().last().text,
             QStringLiteral("Tenvar Senet kapanacaktır, kapatmak istediğinden emin misiniz?"));
    QVERIFY(login->isVisible());
}

// White text on the blue bar: the hovered button must not turn white behind it.
void TestLogin::hoveredSignInStaysReadable()
{
    vkStilSayfasiniYukle();
    login->show();
    QVERIFY(QTest::qWaitForWindowExposed(login.get()));
    QToolButton *button = login->arayuz()->btnGirisYap;
    // WA_UnderMouse makes the button paint its hover look without moving the real pointer;
    // afterwards the flag and the style sheet are cleared so later tests run unstyled.
    button->setAttribute(Qt::WA_UnderMouse, true);
    const QImage hovered = button->grab().toImage();
    button->setAttribute(Qt::WA_UnderMouse, false);
    qApp->setStyleSheet(QString());
    // The background at the button's left edge, away from the icon and the caption, is dark
    // enough for the white caption, which is there.
    const QColor background = hovered.pixelColor(2, hovered.height() / 2);
    // Gray below 190 at x 2 counts as dark, and more than 20 pixels brighter than 245 show the
    // white caption is drawn.
    QVERIFY2(qGray(background.rgb()) < 190, qPrintable(background.name()));
    int white = 0;
    for (int y = 0; y < hovered.height(); ++y)
        for (int x = 0; x < hovered.width(); ++x)
            white += qGray(hovered.pixel(x, y)) > 245 ? 1 : 0;
    QVERIFY(white > 20);
}

void TestLogin::postgresSignIn()
{
    // Skips without a PostgreSQL test server; the database is dropped first so the sign-in must
    // create it.
    PG_TEST_SERVER_OR_SKIP();
    PgTestServer &pg = PgTestServer::instance();
    pg.dropDatabase("senet_giris");
    login->show();
    Ui::TGirisForm *ui = login->arayuz();
    ui->cbVeritabaniTuru->setCurrentIndex(1);
    // The server field takes the server's socket folder, and with OS identity on no user or
    // password is typed.
    ui->edt_SunucuAdi->setText(pg.socketFolder());
    ui->edt_VeriTabaniAdi->setText(QStringLiteral("senet_giris"));
    ui->cbx_WindowsKimligi->setChecked(true);
    t().answer({vkMrOk, vkMrYes});
    ui->aaGirisYap->trigger();
    QVERIFY2(GirisYapildi, qPrintable(vkSonHata));
    QCOMPARE(vkAnaBaglanti->engine(), DbEngine::PostgreSQL);
    QCOMPARE(panel(0), QStringLiteral("Veritabanı Adı: SENET_GİRİS"));
    // After creation and the update, the highest version in tblVKUpdates must be 4.
    QCOMPARE(vkAnaBaglanti->scalar("select max(Versiyon) from tblVKUpdates").toInt(), 4);
    vkAnaBaglanti->close();
    dm->MasterDB->close();
}

void TestLogin::fullDiskDoesNotKeepOut_data()
{
    QTest::addColumn<bool>("postgres");
    QTest::addColumn<bool>("sameValues");
    QTest::newRow("sqlite, same values") << false << true;
    QTest::newRow("sqlite, other values") << false << false;
    QTest::newRow("postgresql, same values") << true << true;
    QTest::newRow("postgresql, other values") << true << false;
}

// A disk too full for the settings file must not keep the user out: that is when a backup or
// a clean-up is needed. Values the file holds already are not written again; new ones that
// cannot be written are a warning, and the sign-in goes on. (The full disk is a file size
// limit below the settings file's size, in a child process.)
void TestLogin::fullDiskDoesNotKeepOut()
{
    QFETCH(bool, postgres);
    QFETCH(bool, sameValues);
    const QString database = postgres ? QStringLiteral("senet_dolu") : QStringLiteral("dolu");
    QString server;
    if (postgres) {
        PG_TEST_SERVER_OR_SKIP();
        server = PgTestServer::instance().socketFolder();
        PgTestServer::instance().dropDatabase(database);
    } else {
        QFile::remove(vkDatabaseKlasoru() + database + QStringLiteral(".sqlite"));
    }
    // Fills the same choices into whichever login window it is given, so the first and the second
    // sign-in match.
    const auto fill = [&](TGirisForm &form) {
        Ui::TGirisForm *ui = form.arayuz();
        ui->cbVeritabaniTuru->setCurrentIndex(postgres ? 1 : 0);
        ui->edt_SunucuAdi->setText(server);
        ui->edt_VeriTabaniAdi->setText(database);
        ui->cbx_WindowsKimligi->setChecked(postgres);
    };
    // The database is made by a first sign-in, which stores its values.
    login->show();
    fill(*login);
    t().answer({vkMrOk, vkMrYes});
    login->arayuz()->aaGirisYap->trigger();
    QVERIFY2(GirisYapildi, qPrintable(vkSonHata));
    vkAnaBaglanti->close();
    dm->MasterDB->close();
    // The flag and the log are reset so the second sign-in is judged on its own.
    GirisYapildi = false;
    t().clear();
    // For the other-values rows the stored database name no longer matches what is typed, so the
    // second sign-in has a new value to write.
    if (!sameValues)
        vkAyarYaz("VeriTabaniAdi", "başka", "SunucuAyarlari", true);
    // 1 << 20 is 1048576 'x' characters in another section, so the settings file becomes far
    // larger than the limit and any rewrite of it must fail.
    vkAyarYaz("Dolgu", QString(1 << 20, u'x'), "Deneme", false);
    QFile file(vkSetsKlasoru() + "Ayarlar.ini");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    login = std::make_unique<TGirisForm>();
    login->show();
    fill(*login);
    // The warning's picture is drawn here first: a forked child has none of the painting
    // threads a large picture waits for.
    vkMsgFormGoster(QStringLiteral("-"), 0, QStringLiteral("Uyarı"), 7);
    t().clear();
    // Room for the database's files, not for the settings file.
    const rlim_t limit = 512 * 1024;
    // The file must exceed the 512 KiB limit by more than 1 KiB, which the 1 MiB padding ensures.
    QVERIFY(before.size() > qsizetype(limit) + 1024);
    // The lambda runs in the limited child and returns its report: "signed in" or "kept out", then
    // one title|text line for each message shown.
    const LimitedRun run = runWithFileSizeLimit(limit, [&] {
        login->arayuz()->aaGirisYap->trigger();
        QStringList out{GirisYapildi ? QStringLiteral("signed in") : QStringLiteral("kept out")};
        for (const ShownMessage &m : t().shown)
            out << m.title + QLatin1Char('|') + m.text;
        return out.join(QLatin1Char('\n'));
    });
    QVERIFY(run.exited);
    // Same values need no write and show nothing; other values give one warning that the file kept
    // its earlier content, yet the sign-in still succeeds.
    QStringList expected{QStringLiteral("signed in")};
    if (!sameValues)
        expected << QStringLiteral("Uyarı|\"Ayarlar.ini\" dosyasına yazılamadı: Diskte yeterli "
                                   "boş yer yok.\r\nDosyanın önceki hali korundu.\r\nGiriş "
                                   "bilgileri bir sonraki açılış için saklanamadı.");
    QCOMPARE(run.text, expected.join(QLatin1Char('\n')));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Back in this process, the file must be byte for byte what it was before the run.
    QCOMPARE(file.readAll(), before);
}

// Signs in to a new SQLite database of the given name, answering both questions, then clears the
// log so the caller sees only its own messages.
void TestLogin::signIn(const QString &name)
{
    login->show();
    login->arayuz()->edt_VeriTabaniAdi->setText(name);
    t().answer({vkMrOk, vkMrYes});
    login->arayuz()->aaGirisYap->trigger();
    QVERIFY2(GirisYapildi, qPrintable(vkSonHata));
    t().clear();
}

void TestLogin::closeTable_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("inFolder");
    QTest::addColumn<bool>("setting");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<bool>("closed");
    // A close with a connection, the database file in its folder and the backup setting on asks
    // the backup question: Yes backs up and closes, No closes without a backup and Cancel keeps
    // the form; every other row asks the exit question instead.
    const QString backupQ = "Tenvar Senet Kapatılacak\r\nVerilerinizin yedeği alınsın mı ?";
    const QString exitQ = "Tenvar Senet kapanacaktır, kapatmak istediğinden emin misiniz?";
    QTest::newRow("backup question, yes")
        << true << true << true << int(vkMrYes) << backupQ << true << true;
    QTest::newRow("backup question, no")
        << true << true << true << int(vkMrNo) << backupQ << false << true;
    QTest::newRow("backup question, cancel")
        << true << true << true << int(vkMrCancel) << backupQ << false << false;
    QTest::newRow("setting off") << true << true << false << int(vkMrYes) << exitQ << false << true;
    QTest::newRow("file not in the folder")
        << true << false << true << int(vkMrNo) << exitQ << false << false;
    QTest::newRow("not connected")
        << false << true << true << int(vkMrYes) << exitQ << false << true;
}

void TestLogin::closeTable()
{
    QFETCH(bool, connected);
    QFETCH(bool, inFolder);
    QFETCH(bool, setting);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, backup);
    QFETCH(bool, closed);
    // Each row gets its own database named from the data tag with spaces and commas turned to
    // underscores, so "backup question, yes" becomes kapanis_backup_question__yes.
    const QString name = QStringLiteral("kapanis_%1")
                             .arg(QTest::currentDataTag())
                             .replace(' ', '_')
                             .replace(',', '_');
    signIn(name);
    if (!connected)
        vkAnaBaglanti->close();
    // The two globals are set directly to choose the case, and the tile move gives the close a
    // layout to save.
    vkVeritabaniDosyasiVar = inFolder;
    vkParametreler.Genel_KapanistaYedek = setting;
    form->dxtcAnaMenu()->moveTile("dxtciKapat", 0, 0);

    t().answer({answer});
    form->close();
    QCOMPARE(t().shown.first().text, question);
    QCOMPARE(form->isVisible(), !closed);
    // Backups go to Backups/<name>_vs10215 under the database folder, where one zip means a backup
    // was made.
    const QDir folder(vkDatabaseKlasoru() + "Backups/" + name + "_vs10215");
    QCOMPARE(folder.entryList({"*.zip"}, QDir::Files).size(), backup ? 1 : 0);
    // The layout is saved before any question, also when the close is abandoned.
    if (connected)
        QVERIFY(vkParametreOku("Tenvar Senet_dxtcAnaMenu_Items", "")
                    .contains("dxtciKapat_GroupIndex=0"));
}

// SENET_TEST_MAIN supplies main for this class; the moc include is needed because a Q_OBJECT class
// is declared inside this .cpp.
SENET_TEST_MAIN(TestLogin)
#include "tst_login.moc"
