// The main window's remote-help menu: its four tools, a tool already in the Download folder
// opened without the network, a missing one fetched from the support server.

#include "AnaFormU.h"
#include "DMu.h"
#include "DownloadU.h"
#include "ImageList.h"
#include "LocalHttpsServer.h"
#include "TestHome.h"
#include "TestServices.h"
#include "TileMenu.h"
#include "UzakDestek.h"
#include "vkAyar.h"
#include "vkDurum.h"
#include "vkKlasor.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QWindow>
#include <QtTest>

namespace {

QByteArray digestOf(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

TDownload *openWindow()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (auto *window = qobject_cast<TDownload *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

void setServer(const QString &address)
{
    vkAyarYaz(QStringLiteral("Sunucu"), address, QStringLiteral("UzakDestek"), false);
}

} // namespace

class TestRemoteHelp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { LocalHttpsServer::trustForThisProcess(); }
    void init();
    void cleanup();

    void menuItems();
    void tileShowsMenu();
    void addresses();
    void toolInFolderOpensAtOnce_data();
    void toolInFolderOpensAtOnce();
    void alteredToolIsDeleted();
    void toolPlacedByHandIsKeptAndExplained();
    void missingToolIsFetched();
    void noServerSaysSo_data();
    void noServerSaysSo();

private:
    std::unique_ptr<ScopedTestServices> services;
    std::unique_ptr<TDm> dm;
    std::unique_ptr<TAnaForm> form;
    QString download;
};

void TestRemoteHelp::init()
{
    services = std::make_unique<ScopedTestServices>();
    dm = std::make_unique<TDm>();
    form = std::make_unique<TAnaForm>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    download = vkDownloadKlasoru();
    QDir(download).removeRecursively();
    download = vkDownloadKlasoru();
    setServer(QString());
}

void TestRemoteHelp::cleanup()
{
    while (TDownload *window = openWindow())
        delete window;
    form.reset();
    dm.reset();
    services.reset();
}

void TestRemoteHelp::menuItems()
{
    QMenu *menu = form->pmUzakYardim();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("pmUzakYardim"));
    const QList<QAction *> items = menu->actions();
    QCOMPARE(items.size(), 4);
    const QStringList names = {"eamviewer1", "Alpemix1", "AnyDesk1", "AmmyyDesk1"};
    const QStringList captions = {"Teamviewer", "Alpemix", "AnyDesk", "Ammyy"};
    const int pictures[] = {13, 10, 12, 11};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(items[i]->objectName(), names[i]);
        QCOMPARE(items[i]->text(), captions[i]);
        QVERIFY(!items[i]->icon().isNull());
        QCOMPARE(items[i]->icon().pixmap(48).toImage(),
                 dm->img48->icon(pictures[i]).pixmap(48).toImage());
    }
    // Four pictures of their own, none the same.
    for (int i = 10; i <= 13; ++i)
        for (int j = i + 1; j <= 13; ++j)
            QVERIFY(dm->img48->pixmap(i).toImage() != dm->img48->pixmap(j).toImage());
}

void TestRemoteHelp::tileShowsMenu()
{
    form->eylem(QStringLiteral("aaUzakYardim"))->trigger();
    QMenu *menu = form->pmUzakYardim();
    QTRY_VERIFY(menu->isVisible());
    menu->close();
}

void TestRemoteHelp::addresses()
{
    QCOMPARE(vkUzakDestekAdresleri(), QStringList(4, QString()));
    setServer(QStringLiteral(" https://destek.example.com.tr/ "));
    QCOMPARE(vkUzakDestekAdresleri(),
             (QStringList{"https://destek.example.com.tr/Download/Destek/TeamViewerQS.exe",
                          "https://destek.example.com.tr/Download/Destek/Alpemix.exe",
                          "https://destek.example.com.tr/Download/Destek/AnyDesk.exe",
                          "https://destek.example.com.tr/Download/Destek/Ammyy.exe"}));
}

void TestRemoteHelp::toolInFolderOpensAtOnce_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");
    QTest::newRow("TeamViewer as the server names it") << "eamviewer1"
                                                       << "TeamViewerQS.exe";
    QTest::newRow("TeamViewer as the menu names it") << "eamviewer1"
                                                     << "TeamviewerQs.exe";
    QTest::newRow("Ammyy") << "AmmyyDesk1"
                           << "Ammyy.exe";
}

void TestRemoteHelp::toolInFolderOpensAtOnce()
{
    QFETCH(QString, item);
    QFETCH(QString, file);
    // No server at all: the network is never asked.
    const QString path = download + file;
    writeFile(path, "tool");
    writeFile(vkOzetDosyasi(path), digestOf("tool") + "  " + file.toUtf8() + "\n");
    QAction *action = nullptr;
    for (QAction *a : form->pmUzakYardim()->actions())
        if (a->objectName() == item)
            action = a;
    QVERIFY(action);
    action->trigger();
    QCOMPARE((*services)->openedFiles, QStringList{path});
    QVERIFY(!openWindow());
    QVERIFY((*services)->shown.isEmpty());
}

void TestRemoteHelp::alteredToolIsDeleted()
{
    const QString path = download + "AnyDesk.exe";
    writeFile(path, "changed since");
    writeFile(vkOzetDosyasi(path), digestOf("tool") + "  AnyDesk.exe\n");
    form->AnyDesk1Click();
    QVERIFY((*services)->openedFiles.isEmpty());
    QVERIFY(!QFile::exists(path));
    QVERIFY(!QFile::exists(vkOzetDosyasi(path)));
    QVERIFY(!openWindow());
    QCOMPARE((*services)->shown.size(), 1);
    QVERIFY((*services)->shown.first().text.startsWith(
        QStringLiteral("\"AnyDesk.exe\" doğrulanamadı: dosya indirildiği haliyle değil")));
}

void TestRemoteHelp::toolPlacedByHandIsKeptAndExplained()
{
    // Copied into Download by the user: no digest beside it, no server to check it with.
    const QString path = download + "AnyDesk.exe";
    writeFile(path, "from a colleague's stick");
    form->AnyDesk1Click();
    QVERIFY((*services)->openedFiles.isEmpty());
    QVERIFY(!openWindow());
    QCOMPARE((*services)->shown.size(), 1);
    const QString said = (*services)->shown.first().text;
    QVERIFY2(said.startsWith(QStringLiteral("\"AnyDesk.exe\" doğrulanamadı: Download klasöründeki "
                                            "bu dosyayı program indirmedi")),
             qPrintable(said));
    QVERIFY2(said.endsWith(QStringLiteral("Sets/Ayarlar.ini dosyasının [UzakDestek] bölümüne "
                                          "Sunucu=https://... yazıp aracı yeniden seçin.")),
             qPrintable(said));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("from a colleague's stick"));
}

void TestRemoteHelp::missingToolIsFetched()
{
    const QByteArray tool = "the Alpemix tool";
    LocalHttpsServer server;
    QVERIFY(server.start());
    server.setHandler([&](const HttpRequestRecord &request) {
        HttpReplyPlan plan;
        if (request.path == "/Download/Destek/Alpemix.exe")
            plan.body = tool;
        else if (request.path == "/Download/Destek/Alpemix.exe.sha256")
            plan.body = digestOf(tool) + "  Alpemix.exe\n";
        else
            plan.status = 404;
        return plan;
    });
    setServer(server.url(QStringLiteral("/")).toString());
    form->Alpemix1Click();
    QPointer<TDownload> window = openWindow();
    QVERIFY(window);
    // A dialog of the main window: the desktop keeps it above the main window.
    QCOMPARE(window->parentWidget(), form.get());
    QCOMPARE(window->windowType(), Qt::Dialog);
    QCOMPARE(window->windowHandle()->transientParent(), form->windowHandle());
    QCOMPARE(window->IndirmeDosyasi, server.url("/Download/Destek/Alpemix.exe").toString());
    QCOMPARE(QDir(window->IndirilecekKlasor), QDir(download));
    QVERIFY(window->DosyayiAc);
    QVERIFY(QTest::qWaitFor([&] { return window.isNull(); }, 10000));
    QCOMPARE((*services)->openedFiles, QStringList{download + "Alpemix.exe"});
    QVERIFY((*services)->shown.isEmpty());

    // The next time it is in the folder: opened at once.
    server.clearRequests();
    form->Alpemix1Click();
    QVERIFY(!openWindow());
    QCOMPARE((*services)->openedFiles.size(), 2);
    QVERIFY(server.requests().isEmpty());
}

void TestRemoteHelp::noServerSaysSo_data()
{
    QTest::addColumn<QString>("server");
    QTest::newRow("not set") << "";
    QTest::newRow("plain http") << "http://destek.example.com.tr";
}

void TestRemoteHelp::noServerSaysSo()
{
    QFETCH(QString, server);
    setServer(server);
    form->AnyDesk1Click();
    QVERIFY(!openWindow());
    QCOMPARE((*services)->shown.size(), 1);
    QVERIFY((*services)->shown.first().text.startsWith(QStringLiteral(
        "Uzak destek sunucusunun adresi ayarlanmamış ya da güvenli (https://) değil.")));
}

SENET_TEST_MAIN(TestRemoteHelp)
#include "tst_uzakyardim.moc"
