// The download window against a local HTTPS support server: what reaches the Download
// folder, what is opened, what the user is told; its size texts, speed ring, place and the
// ending of running copies of the file it writes.

#include "DownloadU.h"
#include "LocalHttpsServer.h"
#include "TestHome.h"
#include "TestServices.h"
#include "vkDurum.h"
#include "vkHttp.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Returns the SHA-256 of the data as 64 lowercase hex characters. Checks compare that against the
// first 64 bytes of a digest file, which is where a line in sha256sum form ("<hex>  <name>") keeps
// its hash.
QByteArray digestOf(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

// Builds repeatable bytes that cycle through 26 letters starting at seed. For example, size 3 with
// seed 'a' gives "abc", and byte 27 is 'b' again. A seed of 'b' shifts every byte by one, which
// gives a file of the same size with different content.
QByteArray content(int size, char seed = 'a')
{
    // Left uninitialised because the loop overwrites every byte.
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = static_cast<char>(seed + i % 26);
    return data;
}

// A failing QVERIFY here returns only from this helper; the calling test goes on, with the failure
// already recorded.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// A missing or unreadable file reads as an empty array. Tables here use an empty expected content
// to mean "no file", which cannot be told apart from an existing empty file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The support server: one tool, its published digest, and the faults a test asks for.
struct SupportServer
{
    // The handler installed by start() reads the fields below each time a request arrives, not
    // once.
    LocalHttpsServer server;
    QByteArray body = content(30000);
    QByteArray digestText; // empty: the right digest
    // Status for HEAD requests to the tool; getStatus is for GET of the tool and digestStatus is
    // for any path ending in ".sha256".
    int headStatus = 200;
    int getStatus = 200;
    int digestStatus = 200;
    // When false, the tool's reply carries no Content-Length, so the client cannot know the total
    // size.
    bool withLength = true;
    qint64 announced = -1; // a wrong Content-Length of its own
    // Passed unchanged into the reply plan together with chunkDelayMs, to spread the body over
    // time so a test can watch the transfer while it runs.
    int chunkSize = 0;
    int chunkDelayMs = 0;
    qsizetype stallAfter = -1; // the body stops after so many bytes, the connection stays open

    bool start()
    {
        // The lambda captures this, so the SupportServer must stay in place for as long as the
        // server can call it.
        server.setHandler([this](const HttpRequestRecord &request) {
            HttpReplyPlan plan;
            // The digest reply is decided by the path ending alone, whatever the method. It never
            // gets the chunking, stall or length settings, so it always arrives in one piece.
            if (request.path.endsWith(".sha256")) {
                plan.status = digestStatus;
                // By default this publishes the correct hash of body in sha256sum form; a test
                // sets digestText to publish a wrong hash or text that is not a hash.
                plan.body = digestText.isEmpty() ? digestOf(body) + "  AnyDesk.exe\n" : digestText;
                return plan;
            }
            // HEAD and GET of the tool send the same body and differ only in status. Any status
            // other than 200 gets the reason text "Fault".
            plan.status = request.method == "HEAD" ? headStatus : getStatus;
            plan.reason = plan.status == 200 ? "OK" : "Fault";
            plan.body = body;
            // Only one Content-Length is ever sent. A forced length turns off the automatic header
            // and adds its own, so a row with announced 40000 and a 30000-byte body looks like a
            // cut-short transfer.
            plan.sendContentLength = withLength && announced < 0;
            if (announced >= 0)
                plan.headers.append({"Content-Length", QByteArray::number(announced)});
            plan.chunkSize = chunkSize;
            plan.chunkDelayMs = chunkDelayMs;
            plan.stallAfter = stallAfter;
            return plan;
        });
        return server.start();
    }
    // Every request goes to one fixed path on the local server, and its last segment is the file
    // name the window expects.
    QString address() const
    {
        return server.url(QStringLiteral("/Download/Destek/AnyDesk.exe")).toString();
    }
    // Shortens each recorded request to "METHOD lastSegment", e.g. "GET <name>.sha256", so tests
    // can compare both the order and the kind of the requests.
    QList<QByteArray> requests() const
    {
        QList<QByteArray> list;
        for (const HttpRequestRecord &r : server.requests())
            list << r.method + ' ' + r.path.mid(r.path.lastIndexOf('/') + 1);
        return list;
    }
};

// Returns the first visible top-level TDownload. A hidden one is skipped, so after cleanup deletes
// windows this returns null.
TDownload *openWindow()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (auto *window = qobject_cast<TDownload *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

QString label(TDownload *window, const char *name)
{
    auto *l = window->findChild<QLabel *>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("<none>");
}

} // namespace

// The same fixture serves every test. init and cleanup give each test function and each data row
// its own service set, temporary Download folder and cleared tray hint.
class TestDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sizeText_data();
    void sizeText();
    void speedRing();
    void names_data();
    void names();
    void caseInsensitiveLookup();
    void corner_data();
    void corner();
    void runningCopiesRule_data();
    void runningCopiesRule();
    void runningCopyEndedOtherSurvives();

    void fetchesChecksAndOpens();
    void existingFile_data();
    void existingFile();
    void failedHeadKeepsWindowOpen();
    void failures_data();
    void failures();
    void wrongDigestDeletesAndSays();
    void noLengthShowsBytesAndBusyBar();
    void cancelQuestion_data();
    void cancelQuestion();
    void cancelBeforeStart();
    void exitDuringTransfer();
    void openerCannotStartIt();
    void runningCopiesEndedFirst();

private:
    // Opens the window and waits until it has gone (or the time runs out).
    bool runWindow(const QString &address, int ms = 15000);

    // Replaced in init for every test function or row. The tests read what the download code did
    // through (*services), for example shown messages, opened files and ended processes.
    std::unique_ptr<ScopedTestServices> services;
    std::unique_ptr<QTemporaryDir> folder;
    // Created once for the whole run. init hands it to the download code through vkTepsiSimgesi,
    // and cleanup takes it back.
    QSystemTrayIcon *tray = nullptr;
};

void TestDownload::initTestCase()
{
    // Done once before any test, so every HTTPS connection in this process accepts the local
    // server.
    LocalHttpsServer::trustForThisProcess();
    tray = new QSystemTrayIcon(this);
}

void TestDownload::init()
{
    // QtTest calls init before each data row as well, so no recorded call carries over from one
    // row to the next.
    services = std::make_unique<ScopedTestServices>();
    folder = std::make_unique<QTemporaryDir>();
    vkTepsiSimgesi = tray;
    // Cleared so that the tooltip checks see only what the current test's window wrote.
    tray->setToolTip(QString());
}

void TestDownload::cleanup()
{
    // Windows are deleted while the services and folder they may use still exist. The loop ends
    // because openWindow never returns a deleted window.
    while (TDownload *window = openWindow())
        delete window;
    vkTepsiSimgesi = nullptr;
    folder.reset();
    services.reset();
}

// Returns false at once if no visible window appeared. Otherwise it returns true only when the
// window object is destroyed within ms, which QPointer shows by becoming null; a window that is
// only hidden counts as still open.
bool TestDownload::runWindow(const QString &address, int ms)
{
    vkDosyaIndir(address, folder->path(), true);
    QPointer<TDownload> window = openWindow();
    if (!window)
        return false;
    return QTest::qWaitFor([&] { return window.isNull(); }, ms);
}

// Sizes show in Byte up to and including 1024, then switch unit. For example, 1025/1024 ≈ 1.001 is
// shown as "1 Kb" and 1100/1024 ≈ 1.074 as "1,07 Kb": two decimals with a comma, and trailing
// zeros dropped.
void TestDownload::sizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << qint64(0) << "0 Byte";
    QTest::newRow("one") << qint64(1) << "1 Byte";
    QTest::newRow("1024") << qint64(1024) << "1024 Byte";
    QTest::newRow("1025") << qint64(1025) << "1 Kb";
    QTest::newRow("1100") << qint64(1100) << "1,07 Kb";
    QTest::newRow("1536") << qint64(1536) << "1,5 Kb";
    // 1048576 is exactly 1024 Kb and stays in Kb; one byte more switches to Mb.
    QTest::newRow("1048576") << qint64(1048576) << "1024 Kb";
    QTest::newRow("1048577") << qint64(1048577) << "1 Mb";
    QTest::newRow("1572864") << qint64(1572864) << "1,5 Mb";
    // 3 << 29 is 1610612736, which is 1.5 GiB.
    QTest::newRow("1,5 Gb") << (qint64(3) << 29) << "1,5 Gb";
    // 5 << 30 does not fit in 32 bits, so the size must travel as qint64 all the way to the text.
    QTest::newRow("above 2 GiB") << (qint64(5) << 30) << "5 Gb";
    // Gb is the largest unit: 5 << 40 is 5 TiB, and it is shown as 5120 Gb.
    QTest::newRow("5 TiB") << (qint64(5) << 40) << "5120 Gb";
}

void TestDownload::sizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(DosyaBoyutuMetni(bytes), text);
}

void TestDownload::speedRing()
{
    // ekle takes the total bytes so far and the current time in ms. It returns the sum of ten
    // speed slots divided by ten, and slots never written count as 0.
    THizHalkasi ring;
    // Time 10000 ms is the reference point; the first sample measures from here with 0 bytes.
    ring.basla(10000);
    // First transfer: positions not yet written count as 0.
    QCOMPARE(ring.ekle(1000, 11000), qint64(100)); // 1000 B/s
    // 2000 bytes more in 1 s gives 2000 B/s, so the slots sum to 3000 and the result is 300.
    QCOMPARE(ring.ekle(3000, 12000), qint64(300)); // + 2000 B/s
    // A call at the same ms adds no sample. It still takes 3500 bytes as the new reference: the
    // next call's 500 only works out from 1000 bytes in 0.5 s, not from 1500 bytes.
    QCOMPARE(ring.ekle(3500, 12000), qint64(300)); // same tick: no sample
    // yazmaYeri reports the next slot counted from 1, while ornekler() is indexed from 0. After
    // two samples it is 3.
    QCOMPARE(ring.yazmaYeri(), 3);
    // (1000 + 2000 + 2000) / 10 = 500.
    QCOMPARE(ring.ekle(4500, 12500), qint64(500)); // 1000 B in 0.5 s: + 2000 B/s
    // Each step adds 1000 bytes in 1000 ms, giving 1000 B/s. Seven such samples plus the three
    // above fill all ten slots.
    for (int i = 0; i < 7; ++i)
        ring.ekle(4500 + (i + 1) * 1000, 13500 + i * 1000); // seven samples of 1000 B/s
    QCOMPARE(ring.yazmaYeri(), 1);                          // wrapped after ten
    // 12000 / 10 = 1200. Every slot now holds a real sample.
    QCOMPARE(ring.hiz(), qint64((1000 + 2000 + 2000 + 7 * 1000) / 10));

    // A later transfer starts at the first position; the other nine keep the earlier samples.
    ring.basla(50000);
    // basla only resets the time and byte reference; the write position and the old samples stay.
    QCOMPARE(ring.yazmaYeri(), 1);
    // 6000 bytes in the 2 s since 50000 gives 3000 B/s, which replaces the 1000 in the first slot:
    // (3000 + 2000 + 2000 + 7000) / 10 = 1400.
    QCOMPARE(ring.ekle(6000, 52000), qint64((3000 + 2000 + 2000 + 7 * 1000) / 10));
    QCOMPARE(ring.ornekler()[0], qint64(3000));
    QCOMPARE(ring.yazmaYeri(), 2);
}

// The name is the last path segment of the address, with the query dropped and percent escapes
// decoded. An address ending in "/" gives an empty name.
void TestDownload::names_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::newRow("tool") << "https://destek.example/Download/Destek/AnyDesk.exe"
                          << "AnyDesk.exe";
    QTest::newRow("query left out") << "https://h/a/Ammyy.exe?v=2"
                                    << "Ammyy.exe";
    QTest::newRow("folder") << "https://h/a/"
                            << "";
    QTest::newRow("escaped") << "https://h/a/Alpemix%20Kur.exe"
                             << "Alpemix Kur.exe";
}

void TestDownload::names()
{
    QFETCH(QString, address);
    QFETCH(QString, name);
    QCOMPARE(TDownload::UrlDosyaAdi(address), name);
    // DosyaAdiAl takes what follows the last separator, with "/" and "\" both counted. On the
    // "folder" row it returns the empty name from a path ending in a separator.
    QCOMPARE(DosyaAdiAl(QStringLiteral("/x/y/") + name), name);
    QCOMPARE(DosyaAdiAl(QStringLiteral("C:\\x\\") + name), name);
}

void TestDownload::caseInsensitiveLookup()
{
    const QString dir = folder->path();
    writeFile(dir + "/TeamViewerQS.exe", "x");
    // A file found without regard to letter case is returned in its on-disk spelling. A file that
    // is not there still gets a path built from the requested name.
    QCOMPARE(vkKlasordekiDosya(dir, "TeamviewerQs.exe"), dir + "/TeamViewerQS.exe");
    QCOMPARE(vkKlasordekiDosya(dir, "AnyDesk.exe"), dir + "/AnyDesk.exe");
    QCOMPARE(DosyaBoyutu(dir + "/TeamViewerQS.exe"), qint64(1));
    // A missing file has size 0, so a caller cannot tell it apart from an empty file by size
    // alone.
    QCOMPARE(DosyaBoyutu(dir + "/AnyDesk.exe"), qint64(0));
}

void TestDownload::corner_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");
    // 1366 x 768 with a 40 px panel on each edge in turn.
    QTest::newRow("panel below") << QRect(0, 0, 1366, 728) << QPoint(741, 522);
    QTest::newRow("panel above") << QRect(0, 40, 1366, 728) << QPoint(741, 562);
    QTest::newRow("panel left") << QRect(40, 0, 1326, 768) << QPoint(741, 562);
    QTest::newRow("panel right") << QRect(0, 0, 1326, 768) << QPoint(701, 562);
    // Coordinates on a second screen keep its offset: x = 1366 + 1920 - 625 = 2661 and y = 1040 -
    // 206 = 834.
    QTest::newRow("second screen") << QRect(1366, 0, 1920, 1040) << QPoint(2661, 834);
}

void TestDownload::corner()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QCOMPARE(TDownload::KoseKonumu(available, QSize(625, 206)), place);
}

// ProgramiKapat ends a process only when it belongs to the current user and its executable path
// equals the canonical path of the given file, letter case included.
void TestDownload::runningCopiesRule_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<bool>("sameUser");
    QTest::addColumn<bool>("ended");
    QTest::newRow("the file itself") << "%1/AnyDesk.exe" << true << true;
    QTest::newRow("same name elsewhere") << "%1/other/AnyDesk.exe" << true << false;
    QTest::newRow("other letter case") << "%1/anydesk.exe" << true << false;
    QTest::newRow("another user's copy") << "%1/AnyDesk.exe" << false << false;
    // The " (deleted)" suffix is how Linux shows the executable of a process whose file was
    // removed; such an entry does not count as a match.
    QTest::newRow("deleted file") << "%1/AnyDesk.exe (deleted)" << true << false;
    QTest::newRow("unrelated") << "/usr/bin/AnyDesk.exe" << true << false;
}

void TestDownload::runningCopiesRule()
{
    QFETCH(QString, executable);
    QFETCH(bool, sameUser);
    QFETCH(bool, ended);
    // The process table is filled with the canonical form, while ProgramiKapat gets the plain
    // folder path. The rows therefore show that the file path is resolved before it is compared.
    const QString dir = QFileInfo(folder->path()).canonicalFilePath();
    writeFile(dir + "/AnyDesk.exe", "x");
    const uint me = ProcessTable::currentUserId();
    // The "unrelated" row has no placeholder, and calling arg on it would only produce a Qt
    // warning.
    if (executable.contains(QLatin1String("%1")))
        executable = executable.arg(dir);
    (*services)->processes = {{101, sameUser ? me : me + 1, executable},
                              {102, me, QStringLiteral("/usr/bin/bash")}};
    TDownload::ProgramiKapat(folder->path() + "/AnyDesk.exe");
    // Process 102 runs another program under the same user and is never ended.
    QCOMPARE((*services)->endedProcesses, ended ? QList<qint64>{101} : QList<qint64>{});
    // An empty path ends nothing, so the count stays as it was.
    TDownload::ProgramiKapat(QString());
    QCOMPARE((*services)->endedProcesses.size(), ended ? 1 : 0);
}

void TestDownload::runningCopyEndedOtherSurvives()
{
    // Two running copies of one program under the same name in two folders.
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    QVERIFY(!sleep.isEmpty());
    const QString mine = folder->path() + "/AnyDesk.exe";
    QVERIFY(QDir(folder->path()).mkdir("other"));
    const QString other = folder->path() + "/other/AnyDesk.exe";
    QVERIFY(QFile::copy(sleep, mine));
    QVERIFY(QFile::copy(sleep, other));
    QProcess first;
    QProcess second;
    first.start(mine, {"60"});
    second.start(other, {"60"});
    QVERIFY(first.waitForStarted());
    QVERIFY(second.waitForStarted());

    // The real process table and signals.
    auto previous = setServices(std::make_unique<Services>());
    TDownload::ProgramiKapat(mine);
    setServices(std::move(previous));

    QVERIFY(first.waitForFinished(5000));
    // The copy in the other folder must still be running half a second later; it is then killed so
    // that nothing outlives the test.
    QVERIFY(!second.waitForFinished(500));
    QCOMPARE(second.state(), QProcess::Running);
    second.kill();
    second.waitForFinished();
}

void TestDownload::fetchesChecksAndOpens()
{
    SupportServer support;
    // Ten chunks of 3000 bytes at least 20 ms apart keep the transfer running long enough for its
    // labels to be read.
    support.chunkSize = 3000;
    support.chunkDelayMs = 20;
    QVERIFY(support.start());
    vkDosyaIndir(support.address(), folder->path(), true);
    QPointer<TDownload> window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->size(), QSize(625, 206));
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    // The placement rule tested in corner() is applied to the primary screen's available area.
    QCOMPARE(window->pos(),
             TDownload::KoseKonumu(QGuiApplication::primaryScreen()->availableGeometry(),
                                   window->size()));
    // The program's name, not the executable's.
    QCOMPARE(tray->toolTip(), QStringLiteral("Tenvar Senet(Çalışıyor)"));
    // Idle for a second, then the transfer shows its progress.
    QTest::qWait(300);
    // Nothing has reached the server after 300 ms, because the transfer starts only after its idle
    // second.
    QVERIFY(support.requests().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(label(window, "lblSpeed").startsWith(QStringLiteral("Hız: ")), 5000);
    QVERIFY(label(window, "lblSpeed").endsWith(QStringLiteral("/sn")));
    // The total is the server's 30000 bytes: 30000 / 1024 ≈ 29.3.
    QVERIFY(label(window, "lblInfo").endsWith(QStringLiteral(" / 29,3 Kb")));
    QCOMPARE(label(window, "lblFileName"), QStringLiteral("AnyDesk.exe"));
    QCOMPARE(label(window, "lblUrl"), support.address());
    QVERIFY(window->windowTitle().startsWith(QStringLiteral("AnyDesk.exe - ")));
    QVERIFY(window->findChild<QProgressBar *>("ProgressBar1")->maximum() > 0);
    QVERIFY(QTest::qWaitFor([&] { return window.isNull(); }, 10000));

    const QString file = folder->path() + "/AnyDesk.exe";
    QCOMPARE(readFile(file), support.body);
    QCOMPARE(readFile(vkOzetDosyasi(file)).left(64), digestOf(support.body));
    QCOMPARE((*services)->openedFiles, QStringList{file});
    // Order matters: the published digest is fetched after HEAD and before the file itself.
    QCOMPARE(support.requests(),
             (QList<QByteArray>{"HEAD AnyDesk.exe", "GET AnyDesk.exe.sha256", "GET AnyDesk.exe"}));
    // The file's own GET is the last request, and it carries this user-agent.
    QCOMPARE(support.server.requests().last().headers.value("user-agent"),
             QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
    // The tray hint keeps the last caption.
    QCOMPARE(tray->toolTip(), QStringLiteral("AnyDesk.exe - 29,3 Kb / 29,3 Kb"));
    // A successful run that opens the file shows no message at all.
    QVERIFY((*services)->shown.isEmpty());
}

// Each row gives what is in the folder, how the server answers, the requests expected (each
// without the file name, joined by ","), whether the file is opened, what it holds afterwards and
// the message shown.
void TestDownload::existingFile_data()
{
    QTest::addColumn<QByteArray>("local"); // what is in the folder
    QTest::addColumn<bool>("keptDigest");  // the digest of the local file beside it
    QTest::addColumn<int>("headStatus");
    QTest::addColumn<int>("getStatus");
    QTest::addColumn<QByteArray>("digestText"); // the server's; empty: the right one
    QTest::addColumn<QByteArray>("requests");   // what reached the server, joined by ","
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QByteArray>("left"); // the file's content afterwards; empty: no file
    QTest::addColumn<QString>("message"); // start of the Turkish message; empty: none
    const QByteArray body = content(30000);
    const QByteArray sameSize = content(30000, 'b');
    const QByteArray small = content(100);
    const QString unverified = QStringLiteral("\"AnyDesk.exe\" doğrulanamadı: Download "
                                              "klasöründeki bu dosyayı program indirmedi");
    // The local file matches the published digest, so the request for the file itself is never
    // sent.
    QTest::newRow("same size, matches: not fetched again")
        << body << false << 200 << 200 << QByteArray() << QByteArray("HEAD,GET .sha256") << true
        << body << QString();
    // With HEAD failing, the digest kept beside the local file is enough to open it, and the
    // published digest is never asked for.
    QTest::newRow("same size, no answer: the kept digest")
        << body << true << 500 << 200 << QByteArray() << QByteArray("HEAD") << true << body
        << QString();
    // A file the program did not fetch is never run unchecked, and never deleted.
    QTest::newRow("same size, no answer, nothing to check with")
        << body << false << 500 << 200 << QByteArray() << QByteArray("HEAD") << false << body
        << unverified;
    // The text "yok" is not a usable digest, so a local file of the right size is kept but not
    // opened.
    QTest::newRow("same size, no digest published")
        << sameSize << false << 200 << 200 << QByteArray("yok") << QByteArray("HEAD,GET .sha256")
        << false << sameSize << unverified;
    // A correct published digest that the local file fails to match leads to a full fetch. The
    // checked copy then replaces the old file.
    QTest::newRow("same size, other content: a checked copy takes its place")
        << sameSize << false << 200 << 200 << QByteArray() << QByteArray("HEAD,GET .sha256,GET")
        << true << body << QString();
    QTest::newRow("other size: fetched again")
        << small << false << 200 << 200 << QByteArray() << QByteArray("HEAD,GET .sha256,GET")
        << true << body << QString();
    // A failed GET leaves the earlier small file untouched, and only the failure message is shown.
    QTest::newRow("other size, the transfer fails: the file stays")
        << small << false << 200 << 500 << QByteArray() << QByteArray("HEAD,GET .sha256,GET")
        << false << small << "\"AnyDesk.exe\" indirilemedi.";
}

void TestDownload::existingFile()
{
    QFETCH(QByteArray, local);
    QFETCH(bool, keptDigest);
    QFETCH(int, headStatus);
    QFETCH(int, getStatus);
    QFETCH(QByteArray, digestText);
    QFETCH(QByteArray, requests);
    QFETCH(bool, opened);
    QFETCH(QByteArray, left);
    QFETCH(QString, message);
    SupportServer support;
    support.headStatus = headStatus;
    support.getStatus = getStatus;
    support.digestText = digestText;
    QVERIFY(support.start());
    const QString file = folder->path() + "/AnyDesk.exe";
    writeFile(file, local);
    // Writes a digest that matches the local file beside it, in the same line form the server
    // publishes.
    if (keptDigest)
        writeFile(vkOzetDosyasi(file), digestOf(local) + "  AnyDesk.exe\n");

    QVERIFY(runWindow(support.address()));
    QStringList seen;
    for (const QByteArray &r : support.requests())
        seen << QString::fromLatin1(r).replace(QStringLiteral("AnyDesk.exe"), QString()).trimmed();
    QCOMPARE(seen.join(','), QString::fromLatin1(requests));
    QCOMPARE((*services)->openedFiles, opened ? QStringList{file} : QStringList{});
    QCOMPARE(readFile(file), left);
    // A digest is kept only beside a file it matches.
    if (QFile::exists(vkOzetDosyasi(file)))
        QCOMPARE(readFile(vkOzetDosyasi(file)).left(64), digestOf(left));
    if (message.isEmpty()) {
        QVERIFY((*services)->shown.isEmpty());
    } else {
        QCOMPARE((*services)->shown.size(), 1);
        QVERIFY2((*services)->shown.first().text.startsWith(message),
                 qPrintable((*services)->shown.first().text));
    }
    // Only the "cannot be verified" message is also required to end with the advice on how to get
    // a checked copy.
    if (message == QStringLiteral("\"AnyDesk.exe\" doğrulanamadı: Download klasöründeki bu "
                                  "dosyayı program indirmedi")) {
        // It says what to do.
        QVERIFY((*services)->shown.first().text.endsWith(
            QStringLiteral("Destek sunucusuna ulaşılabildiğinde aracı yeniden seçin: doğrulanmış "
                           "bir kopyası indirilip açılır.")));
    }
}

void TestDownload::failedHeadKeepsWindowOpen()
{
    SupportServer support;
    // HEAD fails with 404, so the transfer never starts and the window stays open to show the
    // failure.
    support.headStatus = 404;
    QVERIFY(support.start());
    vkDosyaIndir(support.address(), folder->path(), true);
    QPointer<TDownload> window = openWindow();
    QVERIFY(window);
    QTRY_COMPARE_WITH_TIMEOUT((*services)->shown.size(), 1, 5000);
    const ShownMessage balloon = (*services)->shown.first();
    QCOMPARE(balloon.channel, ShownMessage::Channel::Tray);
    QCOMPARE(balloon.title, QStringLiteral("Download Hata !"));
    QCOMPARE(balloon.text, QStringLiteral("\"AnyDesk.exe\" indirilemedi.\r\nSunucuda bulunamadı "
                                          "(HTTP 404)."));
    // Besides title and text, the tray balloon records kind 2 and a display time of 5000 ms.
    QCOMPARE(balloon.kind, 2);
    QCOMPARE(balloon.timeMs, 5000);
    QTest::qWait(200);
    QVERIFY(window);
    QCOMPARE(label(window, "lblFileName"), QStringLiteral("AnyDesk.exe"));
    QCOMPARE(label(window, "lblUrl"), support.address());

    (*services)->answer({QDialog::Accepted});
    QTest::mouseClick(window->findChild<QToolButton *>("btnCopy"), Qt::LeftButton);
    QCOMPARE((*services)->clipboard, support.address());
    QCOMPARE((*services)->last().text, QStringLiteral("Link Kopyalandı"));
    QCOMPARE((*services)->last().title, QStringLiteral("Tenvar Senet"));

    (*services)->answer({1}); // TAMAM
    QTest::mouseClick(window->findChild<QToolButton *>("SpeedButton1"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return window.isNull(); }, 2000));
    QCOMPARE((*services)->shown.at(2).text,
             QStringLiteral("\"AnyDesk.exe\" Dosya indirme işlemi iptal edilecek ?"));
    // Hidden files are listed as well, so a partial file or a digest file would also fail this
    // check.
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // After a failed HEAD, neither the digest nor the file is requested.
    QCOMPARE(support.requests().size(), 1);
}

// Each row names one way for the transfer to fail and the second line of the tray balloon it must
// produce. "%1" in the stalled row stands for the server's port, which is known only at run time.
void TestDownload::failures_data()
{
    QTest::addColumn<int>("getStatus");
    QTest::addColumn<int>("digestStatus");
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<qsizetype>("stallAfter");
    QTest::addColumn<QString>("reason"); // the balloon's second line
    QTest::newRow("not found") << 404 << 200 << qint64(-1) << qsizetype(-1)
                               << "Sunucuda bulunamadı (HTTP 404).";
    QTest::newRow("GET fails") << 500 << 200 << qint64(-1) << qsizetype(-1)
                               << "Sunucuda bir hata oluştu (HTTP 500).";
    QTest::newRow("no digest published")
        << 200 << 404 << qint64(-1) << qsizetype(-1)
        << "Dosyanın SHA-256 özeti alınamadı: Sunucuda bulunamadı (HTTP 404).";
    // Content-Length announces 40000 but only 30000 bytes arrive, so the file is thrown away.
    QTest::newRow("short transfer") << 200 << 200 << qint64(40000) << qsizetype(-1)
                                    << "Dosyanın tamamı gelmedi (30000 / 40000 bayt); dosya "
                                       "kaydedilmedi.";
    // Given up for its silence: a time-out, not a cancel nobody asked for.
    QTest::newRow("stalled") << 200 << 200 << qint64(-1) << qsizetype(12000)
                             << "Sunucu yanıt vermedi; bağlantı zaman aşımına uğradı "
                                "(127.0.0.1:%1).";
}

// Every failure ends the same way: the window closes, the folder stays empty, nothing is opened,
// and exactly one tray balloon is shown.
void TestDownload::failures()
{
    QFETCH(int, getStatus);
    QFETCH(int, digestStatus);
    QFETCH(qint64, announced);
    QFETCH(qsizetype, stallAfter);
    QFETCH(QString, reason);
    SupportServer support;
    support.getStatus = getStatus;
    support.digestStatus = digestStatus;
    support.announced = announced;
    support.stallAfter = stallAfter;
    QVERIFY(support.start());
    // A 500 ms time-out lets the stalled row finish quickly. The scope guard puts back 30000 ms
    // even when a check returns early.
    vkHttpZamanAsimi = 500;
    const auto restore = qScopeGuard([] { vkHttpZamanAsimi = 30000; });
    QVERIFY(runWindow(support.address()));
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY((*services)->openedFiles.isEmpty());
    QCOMPARE((*services)->shown.size(), 1);
    QCOMPARE((*services)->shown.first().channel, ShownMessage::Channel::Tray);
    QVERIFY((*services)->shown.first().title.endsWith(QStringLiteral(" Hata !")));
    QCOMPARE((*services)->shown.first().text,
             QStringLiteral("\"AnyDesk.exe\" indirilemedi.\r\n") +
                 reason.replace(QStringLiteral("%1"), QString::number(support.server.port())));
}

void TestDownload::wrongDigestDeletesAndSays()
{
    SupportServer support;
    // A correct line form with the hash of other data: the file arrives whole but fails the check.
    support.digestText = digestOf("another file") + "  AnyDesk.exe\n";
    QVERIFY(support.start());
    QVERIFY(runWindow(support.address()));
    QCOMPARE(support.requests().size(), 3); // the whole file came...
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList()); // ...and went
    QVERIFY((*services)->openedFiles.isEmpty());
    QCOMPARE((*services)->shown.size(), 1);
    const ShownMessage said = (*services)->shown.first();
    // Unlike transfer failures, a digest mismatch is reported in a window rather than as a tray
    // balloon.
    QCOMPARE(said.channel, ShownMessage::Channel::Window);
    QCOMPARE(said.text, QStringLiteral("\"AnyDesk.exe\" doğrulanamadı: indirilen dosya sunucunun "
                                       "yayımladığı SHA-256 özetiyle uyuşmuyor. Dosya silindi ve "
                                       "açılmadı."));
}

void TestDownload::noLengthShowsBytesAndBusyBar()
{
    SupportServer support;
    // Without a length, the window knows no total. Fifteen 2000-byte chunks 40 ms apart still give
    // the labels time to update.
    support.withLength = false;
    support.chunkSize = 2000;
    support.chunkDelayMs = 40;
    QVERIFY(support.start());
    vkDosyaIndir(support.address(), folder->path(), true);
    QPointer<TDownload> window = openWindow();
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(label(window, "lblInfo").endsWith(QStringLiteral("Kb")), 5000);
    // Only the amount received is shown, with no "/ total" part.
    QVERIFY2(!label(window, "lblInfo").contains(QLatin1Char('/')),
             qPrintable(label(window, "lblInfo")));
    auto *bar = window->findChild<QProgressBar *>("ProgressBar1");
    QCOMPARE(bar->minimum(), 0);
    // Minimum and maximum both 0 make a QProgressBar show a busy indicator instead of a
    // percentage.
    QCOMPARE(bar->maximum(), 0);
    QVERIFY(QTest::qWaitFor([&] { return window.isNull(); }, 10000));
    QCOMPARE(readFile(folder->path() + "/AnyDesk.exe"), support.body);
    QCOMPARE((*services)->openedFiles.size(), 1);
}

void TestDownload::cancelQuestion_data()
{
    QTest::addColumn<int>("answer");
    // 1 confirms the cancel question; 2 keeps the transfer going.
    QTest::newRow("cancel") << 1;
    QTest::newRow("go on") << 2;
}

void TestDownload::cancelQuestion()
{
    QFETCH(int, answer);
    SupportServer support;
    // Ten 3000-byte chunks 30 ms apart would finish well within the 800 ms the question is held
    // open.
    support.chunkSize = 3000;
    support.chunkDelayMs = 30;
    QVERIFY(support.start());
    vkDosyaIndir(support.address(), folder->path(), true);
    QPointer<TDownload> window = openWindow();
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(label(window, "lblSpeed").startsWith(QStringLiteral("Hız")), 5000);
    // The user thinks long enough for the whole file to arrive: the question holds it.
    QString infoDuringQuestion;
    (*services)->onModal = [&](QDialog &) {
        infoDuringQuestion = label(window, "lblInfo");
        QTest::qWait(800);
        QCOMPARE(label(window, "lblInfo"), infoDuringQuestion);
        QVERIFY(!QFile::exists(folder->path() + "/AnyDesk.exe"));
    };
    (*services)->answer({answer});
    QTest::mouseClick(window->findChild<QToolButton *>("SpeedButton1"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return window.isNull(); }, 10000));
    const bool cancelled = answer == 1;
    QCOMPARE(QFile::exists(folder->path() + "/AnyDesk.exe"), !cancelled);
    // Going on leaves two files: the tool and the digest file kept beside it.
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden).size(), cancelled ? 0 : 2);
    QCOMPARE((*services)->openedFiles.size(), cancelled ? 0 : 1);
    // Nothing is reported beyond the question itself.
    QCOMPARE((*services)->shown.size(), 1);
}

void TestDownload::cancelBeforeStart()
{
    SupportServer support;
    QVERIFY(support.start());
    vkDosyaIndir(support.address(), folder->path(), true);
    QPointer<TDownload> window = openWindow();
    QVERIFY(window);
    (*services)->answer({1});
    QTest::mouseClick(window->findChild<QToolButton *>("SpeedButton1"), Qt::LeftButton);
    // The question answered before the transfer starts closes the window almost at once.
    QVERIFY(QTest::qWaitFor([&] { return window.isNull(); }, 500));
    // Waiting past the start delay proves that a cancelled window sends no late request.
    QTest::qWait(1200); // past the second at which the transfer would have started
    QVERIFY(support.requests().isEmpty());
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestDownload::exitDuringTransfer()
{
    // The user leaves the program while a tool is coming in.
    SupportServer support;
    support.chunkSize = 1000;
    // Thirty 1000-byte chunks 200 ms apart take about six seconds, which is longer than the 5 s
    // fallback below.
    support.chunkDelayMs = 200; // six seconds in all
    QVERIFY(support.start());
    QWidget anaPencere;
    anaPencere.show();
    vkDosyaIndir(support.address(), folder->path(), true);
    QPointer<TDownload> window = openWindow();
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(label(window, "lblSpeed").startsWith(QStringLiteral("Hız")), 5000);

    // The program's loop as main() runs it: closing the main window must end it.
    bool bitmedi = false;
    // The close runs only once the event loop has started, so the window closes the way it would
    // in the running program.
    QTimer::singleShot(0, &anaPencere, [&] { anaPencere.close(); });
    // Ends the loop after 5 s if closing the main window did not, and sets bitmedi to mark the
    // failure.
    QTimer::singleShot(5000, qApp, [&] {
        bitmedi = true;
        QCoreApplication::quit();
    });
    QApplication::exec();
    QVERIFY2(!bitmedi, "the program went on after its main window closed");
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // A count taken after the loop ends. Half a second later it must be the same: no request is
    // sent after the exit.
    const qsizetype istekler = support.server.requests().size();
    QTest::qWait(500);
    // The window may either be deleted or only hidden by then; both pass.
    QVERIFY(window.isNull() || !window->isVisible());
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(support.server.requests().size(), istekler);
    QVERIFY((*services)->openedFiles.isEmpty());
    // Neither the tool nor any other program is opened or started during the exit.
    QVERIFY((*services)->startedPrograms.isEmpty());
}

void TestDownload::openerCannotStartIt()
{
    SupportServer support;
    QVERIFY(support.start());
    (*services)->shellFails = true;
    QVERIFY(runWindow(support.address()));
    // A file that could not be opened stays in the folder, and only the "could not open" message
    // is shown.
    QVERIFY(QFile::exists(folder->path() + "/AnyDesk.exe"));
    QCOMPARE((*services)->shown.size(), 1);
    QCOMPARE((*services)->shown.first().text,
             QStringLiteral("\"AnyDesk.exe\" açılamadı.\r\nBu bir Windows programıdır; masaüstünüz "
                            "onu başlatabilecek bir program bulamadı."));
}

void TestDownload::runningCopiesEndedFirst()
{
    // Also when the file turns out complete already.
    SupportServer support;
    QVERIFY(support.start());
    const QString file = folder->path() + "/AnyDesk.exe";
    // The local file already equals the server's body, so no fresh GET of the file is needed.
    writeFile(file, support.body);
    const uint me = ProcessTable::currentUserId();
    (*services)->processes = {{4242, me, QFileInfo(file).canonicalFilePath()}};
    bool endedBeforeRequests = false;
    // Assigned on every request, so the value left shows whether process 4242 had already been
    // ended by the latest request.
    connect(&support.server, &LocalHttpsServer::requestReceived, this,
            [&] { endedBeforeRequests = (*services)->endedProcesses == QList<qint64>{4242}; });
    QVERIFY(runWindow(support.address()));
    QVERIFY(endedBeforeRequests);
    // After the running copy is ended, the complete existing file is opened as it is.
    QCOMPARE((*services)->openedFiles, QStringList{file});
}

SENET_TEST_MAIN(TestDownload)
#include "tst_download.moc"
