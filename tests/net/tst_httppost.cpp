// The HTTPS POST of the SMS gateways against the local peer: body and headers as sent, the
// reply of an HTTP error status, refusals (plain http, an untrusted certificate, a closed
// port), the read time-out, and the event loop running while a request is out.

#include "HttpPost.h"
#include "LocalHttpsServer.h"

#include <QTcpServer>
#include <QTimer>
#include <QtTest>

class TestHttpPost : public QObject
{
    Q_OBJECT

private slots:
    // Runs first: until the peer's certificate is trusted, nothing may reach it.
    void untrustedCertificateSendsNothing()
    {
        LocalHttpsServer server;
        QVERIFY(server.start());
        const HttpPostResult r =
            HttpPost::post(server.url(QStringLiteral("/x")), "gizli", "text/xml", 5000);
        QVERIFY(!r.finished);
        QVERIFY(!r.error.isEmpty());
        QVERIFY(server.requests().isEmpty());
        LocalHttpsServer::trustForThisProcess();
    }

    void postsBodyAndReadsReply()
    {
        LocalHttpsServer server;
        QVERIFY(server.start());
        server.setHandler([](const HttpRequestRecord &) {
            HttpReplyPlan plan;
            plan.body = "00 12345";
            plan.headers = {{"Content-Type", "text/plain; charset=ISO-8859-9"}};
            return plan;
        });
        const HttpPostResult r = HttpPost::post(server.url(QStringLiteral("/xmlbulkhttppost.asp")),
                                                "<a>b\nc</a>", "application/x-www-form-urlencoded");
        QVERIFY(r.finished);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body, QByteArray("00 12345"));
        QCOMPARE(r.contentType, QByteArray("text/plain; charset=ISO-8859-9"));
        QCOMPARE(server.requests().size(), 1);
        const HttpRequestRecord req = server.requests().first();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.path, QByteArray("/xmlbulkhttppost.asp"));
        QCOMPARE(req.body, QByteArray("<a>b\nc</a>"));
        QCOMPARE(req.headers.value("content-type"),
                 QByteArray("application/x-www-form-urlencoded"));
    }

    void errorStatusKeepsItsBody()
    {
        LocalHttpsServer server;
        QVERIFY(server.start());
        server.setHandler([](const HttpRequestRecord &) {
            HttpReplyPlan plan;
            plan.status = 401;
            plan.reason = "Unauthorized";
            plan.body = "<response><status><code>401</code></status></response>";
            return plan;
        });
        const HttpPostResult r = HttpPost::post(server.url(), "x", "text/xml");
        QVERIFY(r.finished);
        QCOMPARE(r.status, 401);
        QCOMPARE(r.body, QByteArray("<response><status><code>401</code></status></response>"));
    }

    void plainHttpIsNeverSent()
    {
        QTcpServer plain;
        QVERIFY(plain.listen(QHostAddress::LocalHost));
        const HttpPostResult r = HttpPost::post(
            QUrl(QStringLiteral("http://konto:gizli@127.0.0.1:%1/").arg(plain.serverPort())),
            "sifre=1", "text/xml");
        QVERIFY(!r.finished);
        QVERIFY(r.error.contains(QStringLiteral("https")));
        QVERIFY(r.error.contains(QStringLiteral("http://127.0.0.1")));
        QVERIFY(!r.error.contains(QStringLiteral("konto")));
        QVERIFY(!plain.hasPendingConnections());
        QVERIFY(!plain.waitForNewConnection(200));
    }

    void refusedConnection()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        const HttpPostResult r = HttpPost::post(
            QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(port)), "x", "text/xml", 5000);
        QVERIFY(!r.finished);
        QVERIFY(!r.timedOut);
        QVERIFY(r.body.isEmpty());
    }

    void silentPeerTimesOut()
    {
        LocalHttpsServer server;
        QVERIFY(server.start());
        server.setHandler([](const HttpRequestRecord &) {
            HttpReplyPlan plan;
            plan.noReply = true;
            return plan;
        });
        const HttpPostResult r = HttpPost::post(server.url(), "x", "text/xml", 300);
        QVERIFY(!r.finished);
        QVERIFY(r.timedOut);
        QCOMPARE(server.requests().size(), 1);
    }

    void peerClosingWithoutAnswerGetsOneRequest()
    {
        // A POST may cost money at the peer: it is never sent a second time on its own.
        LocalHttpsServer server;
        QVERIFY(server.start());
        server.setHandler([](const HttpRequestRecord &) {
            HttpReplyPlan plan;
            plan.closeWithoutReply = true;
            return plan;
        });
        const HttpPostResult r = HttpPost::post(server.url(), "<sms/>", "text/xml", 5000);
        QVERIFY(!r.finished);
        QVERIFY(!r.timedOut);
        QCOMPARE(r.fault, NetFault::ClosedWithoutReply);
        QTest::qWait(300); // a resend would come now
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().body, QByteArray("<sms/>"));
    }

    void slowButSteadyReplyIsNoTimeOut()
    {
        // The time-out counts silence, not the whole transfer.
        LocalHttpsServer server;
        QVERIFY(server.start());
        server.setHandler([](const HttpRequestRecord &) {
            HttpReplyPlan plan;
            plan.body = "OK:1234567890";
            plan.chunkSize = 2;
            plan.chunkDelayMs = 100;
            return plan;
        });
        const HttpPostResult r = HttpPost::post(server.url(), "x", "text/xml", 400);
        QVERIFY(r.finished);
        QCOMPARE(r.body, QByteArray("OK:1234567890"));
    }

    void eventLoopRunsWhileWaiting()
    {
        LocalHttpsServer server;
        QVERIFY(server.start());
        server.setHandler([](const HttpRequestRecord &) {
            HttpReplyPlan plan;
            plan.body = "00";
            plan.chunkSize = 1;
            plan.chunkDelayMs = 150;
            return plan;
        });
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start(20);
        HttpPost post;
        post.start(server.url(), "x", "text/xml");
        QVERIFY(post.isRunning());
        const HttpPostResult &r = post.wait();
        QVERIFY(r.finished);
        QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
    }
};

QTEST_GUILESS_MAIN(TestHttpPost)
#include "tst_httppost.moc"
