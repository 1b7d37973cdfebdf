#pragma once
// A local HTTPS peer for tests: listens on 127.0.0.1 with a self-signed certificate that only
// the test process trusts, records every request and answers with what the test plans.
// Nothing here ever leaves the loopback address.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QUrl>
#include <functional>

class QSslServer;
class QSslSocket;

struct HttpRequestRecord
{
    QByteArray method;
    QByteArray path;                      // with the query string
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

struct HttpReplyPlan
{
    int status = 200;
    QByteArray reason = "OK";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    bool sendContentLength = true;  // false: the body ends with the connection
    int chunkSize = 0;              // > 0: the body goes out in pieces of this size...
    int chunkDelayMs = 0;           // ...one piece every chunkDelayMs
    bool noReply = false;           // keep the connection open and never answer (time-outs)
    bool closeWithoutReply = false; // read the whole request, then close without an answer
    qsizetype stallAfter = -1;      // >= 0: send the head and this much body, then nothing more
};

class LocalHttpsServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<HttpReplyPlan(const HttpRequestRecord &)>;

    explicit LocalHttpsServer(QObject *parent = nullptr);
    ~LocalHttpsServer() override;

    bool start();
    quint16 port() const;
    QUrl url(const QString &path = QStringLiteral("/")) const; // https://127.0.0.1:port/path

    // Default handler: 404 for everything.
    void setHandler(Handler handler);
    QList<HttpRequestRecord> requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

    static QSslCertificate certificate();
    // Adds the certificate to this process's default TLS configuration; verification stays on.
    static void trustForThisProcess();

signals:
    void requestReceived(const HttpRequestRecord &request);

private:
    void onReadyRead(QSslSocket *socket);
    void reply(QSslSocket *socket, const HttpRequestRecord &request);

    QSslServer *m_server = nullptr;
    Handler m_handler;
    QList<HttpRequestRecord> m_requests;
    QMap<QSslSocket *, QByteArray> m_buffers;
};
