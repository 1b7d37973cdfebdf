// HTTPS transfers against the local peer: what reaches the disk, and what never does.

#include "HttpTransfer.h"
#include "LocalHttpsServer.h"
#include "Sha256.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray digestOf(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

QByteArray content(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = static_cast<char>('a' + i % 26);
    return data;
}

TransferResult waitFor(HttpTransfer &transfer)
{
    QSignalSpy done(&transfer, &HttpTransfer::finished);
    if (!done.wait(15000)) {
        TransferResult ranOut;
        ranOut.error = TransferError::Network;
        ranOut.networkError = QNetworkReply::TimeoutError;
        ranOut.message = QStringLiteral("test wait ran out");
        return ranOut;
    }
    return done.first().first().value<TransferResult>();
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LocalHttpsServer::trustForThisProcess(); }

    void digestText_data();
    void digestText();
    void head_data();
    void head();
    void download_data();
    void download();
    void cancelLeavesNothing();
    void stallIsATimeOutNotACancel();
    void failureKeepsEarlierFile();
    void plainHttpIsRefused();
    void untrustedPeerIsRefused();
    void textHasALimit();
    void oneRequestAtATime();
    void holdKeepsTheResultBack_data();
    void holdKeepsTheResultBack();
};

void TestTransfer::digestText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("digest");
    const QByteArray d = digestOf("x");
    QTest::newRow("bare") << d << d;
    QTest::newRow("sha256sum line") << d + "  AnyDesk.exe\n" << d;
    QTest::newRow("upper case") << d.toUpper() << d;
    QTest::newRow("tab and name") << d + "\tAnyDesk.exe" << d;
    QTest::newRow("leading blanks") << "\n  " + d << d;
    QTest::newRow("too short") << d.left(63) << QByteArray();
    QTest::newRow("too long") << d + "0" << QByteArray();
    QTest::newRow("not hex") << "g" + d.mid(1) << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("html page") << QByteArray("<html>404</html>") << QByteArray();
}

void TestTransfer::digestText()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, digest);
    QCOMPARE(Sha256::fromText(text), digest);
}

void TestTransfer::head_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("withLength");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("length");
    QTest::newRow("with length") << 200 << true << true << qint64(1000);
    QTest::newRow("without length") << 200 << false << true << qint64(-1);
    QTest::newRow("missing") << 404 << true << false << qint64(-1);
    QTest::newRow("server fault") << 500 << true << false << qint64(-1);
}

void TestTransfer::head()
{
    QFETCH(int, status);
    QFETCH(bool, withLength);
    QFETCH(bool, ok);
    QFETCH(qint64, length);
    LocalHttpsServer server;
    QVERIFY(server.start());
    server.setHandler([&](const HttpRequestRecord &) {
        HttpReplyPlan plan;
        plan.status = status;
        plan.body = content(1000);
        plan.sendContentLength = withLength;
        return plan;
    });
    HttpTransfer transfer;
    QVERIFY(transfer.head(server.url(QStringLiteral("/Destek/AnyDesk.exe"))));
    const TransferResult result = waitFor(transfer);
    QCOMPARE(result.ok(), ok);
    if (ok)
        QCOMPARE(result.contentLength, length);
    else
        QCOMPARE(result.error, TransferError::Network);
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().first().method, QByteArray("HEAD"));
}

void TestTransfer::download_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("withLength");
    QTest::addColumn<qint64>("announced"); // a Content-Length of our own; -1: none
    QTest::addColumn<bool>("rightDigest");
    QTest::addColumn<int>("error");
    const int none = int(TransferError::None);
    QTest::newRow("complete") << 200 << true << qint64(-1) << true << none;
    QTest::newRow("no length") << 200 << false << qint64(-1) << true << none;
    QTest::newRow("wrong digest") << 200 << true << qint64(-1) << false
                                  << int(TransferError::DigestMismatch);
    QTest::newRow("short body") << 200 << false << qint64(70000) << true
                                << int(TransferError::Incomplete);
    QTest::newRow("missing") << 404 << true << qint64(-1) << true << int(TransferError::Network);
}

void TestTransfer::download()
{
    QFETCH(int, status);
    QFETCH(bool, withLength);
    QFETCH(qint64, announced);
    QFETCH(bool, rightDigest);
    QFETCH(int, error);
    const QByteArray body = content(50000);
    LocalHttpsServer server;
    QVERIFY(server.start());
    server.setHandler([&](const HttpRequestRecord &) {
        HttpReplyPlan plan;
        plan.status = status;
        plan.body = body;
        plan.sendContentLength = withLength;
        if (announced >= 0)
            plan.headers.append({"Content-Length", QByteArray::number(announced)});
        plan.chunkSize = 8192;
        plan.chunkDelayMs = 15;
        return plan;
    });
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("AnyDesk.exe"));
    HttpTransfer transfer;
    QSignalSpy progress(&transfer, &HttpTransfer::progress);
    QVERIFY(transfer.download(server.url(QStringLiteral("/Destek/AnyDesk.exe")), target,
                              rightDigest ? digestOf(body) : digestOf("other")));
    const TransferResult result = waitFor(transfer);
    QCOMPARE(int(result.error), error);
    if (status == 404) {
        QCOMPARE(result.fault, NetFault::HttpStatus);
        QCOMPARE(result.httpStatus, 404);
    }
    if (result.ok()) {
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("AnyDesk.exe")});
        QVERIFY(Sha256::matches(target, digestOf(body)));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toLongLong(), qint64(body.size()));
        // Without a length the total stays unknown while the body arrives.
        QCOMPARE(progress.first().at(1).toLongLong(), withLength ? qint64(body.size()) : -1);
    } else {
        QCOMPARE(filesIn(dir.path()), QStringList());
    }
}

void TestTransfer::cancelLeavesNothing()
{
    LocalHttpsServer server;
    QVERIFY(server.start());
    server.setHandler([](const HttpRequestRecord &) {
        HttpReplyPlan plan;
        plan.body = content(200000);
        plan.chunkSize = 1000;
        plan.chunkDelayMs = 20;
        return plan;
    });
    QTemporaryDir dir;
    HttpTransfer transfer;
    QSignalSpy done(&transfer, &HttpTransfer::finished);
    QSignalSpy progress(&transfer, &HttpTransfer::progress);
    QVERIFY(transfer.download(server.url(QStringLiteral("/a.exe")), dir.filePath("a.exe"), {}));
    QVERIFY(progress.wait(10000));
    // Half-way the target does not exist yet.
    QVERIFY(!QFile::exists(dir.filePath("a.exe")));
    transfer.abort();
    QVERIFY(done.wait(10000));
    QCOMPARE(done.first().first().value<TransferResult>().error, TransferError::Cancelled);
    QCOMPARE(filesIn(dir.path()), QStringList());
}

void TestTransfer::stallIsATimeOutNotACancel()
{
    LocalHttpsServer server;
    QVERIFY(server.start());
    server.setHandler([](const HttpRequestRecord &) {
        HttpReplyPlan plan;
        plan.body = content(20000);
        plan.stallAfter = 5000;
        return plan;
    });
    QTemporaryDir dir;
    HttpTransfer transfer;
    transfer.setTransferTimeout(300);
    QVERIFY(transfer.download(server.url(QStringLiteral("/a.exe")), dir.filePath("a.exe"), {}));
    const TransferResult result = waitFor(transfer);
    QCOMPARE(result.error, TransferError::Network);
    QCOMPARE(result.fault, NetFault::TimedOut);
    QCOMPARE(filesIn(dir.path()), QStringList());
}

void TestTransfer::failureKeepsEarlierFile()
{
    LocalHttpsServer server;
    QVERIFY(server.start());
    server.setHandler([](const HttpRequestRecord &) {
        HttpReplyPlan plan;
        plan.body = "new content";
        return plan;
    });
    QTemporaryDir dir;
    const QString target = dir.filePath("a.exe");
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    HttpTransfer transfer;
    QVERIFY(transfer.download(server.url(QStringLiteral("/a.exe")), target, digestOf("other")));
    QCOMPARE(waitFor(transfer).error, TransferError::DigestMismatch);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("a.exe")});
}

void TestTransfer::plainHttpIsRefused()
{
    LocalHttpsServer server;
    QVERIFY(server.start());
    server.setHandler([&](const HttpRequestRecord &request) {
        HttpReplyPlan plan;
        // A redirect that leads to a plain address is not followed either.
        plan.status = 302;
        plan.reason = "Found";
        plan.headers.append({"Location", "http://127.0.0.1:1" + request.path});
        return plan;
    });
    QTemporaryDir dir;
    HttpTransfer transfer;
    QUrl plain = server.url(QStringLiteral("/a.exe"));
    plain.setScheme(QStringLiteral("http"));
    plain.setUserInfo(QStringLiteral("konto:gizli"));
    QVERIFY(transfer.download(plain, dir.filePath("a.exe"), {}));
    const TransferResult refused = waitFor(transfer);
    QCOMPARE(refused.error, TransferError::InsecureAddress);
    QCOMPARE(refused.fault, NetFault::InsecureAddress);
    // The refusal names the address without its account part.
    QVERIFY(refused.message.contains(QStringLiteral("http://127.0.0.1")));
    QVERIFY(!refused.message.contains(QStringLiteral("konto")));
    QVERIFY(server.requests().isEmpty());

    QVERIFY(transfer.download(server.url(QStringLiteral("/a.exe")), dir.filePath("a.exe"), {}));
    const TransferResult redirected = waitFor(transfer);
    QCOMPARE(redirected.error, TransferError::Network);
    QCOMPARE(redirected.networkError, QNetworkReply::InsecureRedirectError);
    QCOMPARE(filesIn(dir.path()), QStringList());
}

void TestTransfer::untrustedPeerIsRefused()
{
    // Only the system's authorities: the local peer's own certificate is not among them.
    const QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
    QSslConfiguration plain = trusted;
    plain.setCaCertificates(QSslConfiguration::systemCaCertificates());
    QSslConfiguration::setDefaultConfiguration(plain);
    LocalHttpsServer server;
    QVERIFY(server.start());
    QTemporaryDir dir;
    HttpTransfer transfer;
    QVERIFY(transfer.download(server.url(QStringLiteral("/a.exe")), dir.filePath("a.exe"), {}));
    const TransferResult result = waitFor(transfer);
    QSslConfiguration::setDefaultConfiguration(trusted);
    QCOMPARE(result.networkError, QNetworkReply::SslHandshakeFailedError);
    QCOMPARE(result.fault, NetFault::Certificate);
    QVERIFY(server.requests().isEmpty());
    QCOMPARE(filesIn(dir.path()), QStringList());
}

void TestTransfer::textHasALimit()
{
    LocalHttpsServer server;
    QVERIFY(server.start());
    server.setHandler([](const HttpRequestRecord &request) {
        HttpReplyPlan plan;
        plan.body = request.path.endsWith("big") ? content(5000) : QByteArray("abc  a.exe\n");
        return plan;
    });
    HttpTransfer transfer;
    QVERIFY(transfer.text(server.url(QStringLiteral("/small")), 4096));
    const TransferResult small = waitFor(transfer);
    QVERIFY(small.ok());
    QCOMPARE(small.body, QByteArray("abc  a.exe\n"));
    QVERIFY(transfer.text(server.url(QStringLiteral("/big")), 4096));
    const TransferResult big = waitFor(transfer);
    QCOMPARE(big.error, TransferError::TooLarge);
    QVERIFY(big.body.isEmpty());
}

void TestTransfer::oneRequestAtATime()
{
    LocalHttpsServer server;
    QVERIFY(server.start());
    server.setHandler([](const HttpRequestRecord &) {
        HttpReplyPlan plan;
        plan.body = "x";
        return plan;
    });
    HttpTransfer transfer;
    QVERIFY(transfer.head(server.url()));
    QVERIFY(transfer.isRunning());
    QVERIFY(!transfer.text(server.url(), 10));
    QVERIFY(waitFor(transfer).ok());
    QVERIFY(!transfer.isRunning());
    QCOMPARE(server.requests().size(), 1);
}

void TestTransfer::holdKeepsTheResultBack_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("released") << false;
    QTest::newRow("cancelled while held") << true;
}

void TestTransfer::holdKeepsTheResultBack()
{
    QFETCH(bool, cancel);
    const QByteArray body = content(20000);
    LocalHttpsServer server;
    QVERIFY(server.start());
    server.setHandler([&](const HttpRequestRecord &) {
        HttpReplyPlan plan;
        plan.body = body;
        plan.chunkSize = 5000;
        plan.chunkDelayMs = 10;
        return plan;
    });
    QTemporaryDir dir;
    const QString target = dir.filePath("a.exe");
    HttpTransfer transfer;
    QSignalSpy done(&transfer, &HttpTransfer::finished);
    QVERIFY(transfer.download(server.url(QStringLiteral("/a.exe")), target, digestOf(body)));
    transfer.hold(true);
    // Long enough for the peer to send everything: nothing is written or reported.
    QTest::qWait(400);
    QVERIFY(done.isEmpty());
    QVERIFY(!QFile::exists(target));
    if (cancel)
        transfer.abort();
    else
        transfer.hold(false);
    QVERIFY(done.wait(10000));
    const TransferResult result = done.first().first().value<TransferResult>();
    QCOMPARE(result.error, cancel ? TransferError::Cancelled : TransferError::None);
    QCOMPARE(QFile::exists(target), !cancel);
    QCOMPARE(filesIn(dir.path()).size(), cancel ? 0 : 1);
}

QTEST_GUILESS_MAIN(TestTransfer)
#include "tst_transfer.moc"
