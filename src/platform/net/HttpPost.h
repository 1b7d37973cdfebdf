#pragma once
// One HTTPS POST with a read time-out, on Qt Network. Each request gets a client of its own
// and closes its connection afterwards. A request goes out at most once: a peer that closes
// the connection without an answer is a failure, never a reason to send it again. Only https URLs
// are sent: a body may hold an account's password, so nothing ever goes out in clear text.
// Certificates are checked by Qt's default configuration and no certificate error is ever ignored.
//
// The request runs on the event loop: start() returns at once and finished() follows. wait()
// runs a local event loop until then, so the window that waits stays painted and answers
// (it must itself disable what must not start again meanwhile).

#include "NetFault.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

struct HttpPostResult
{
    bool finished = false;           // a reply came to its end (any HTTP status)
    int status = 0;                  // HTTP status code; 0 when no reply came
    QByteArray body;                 // the reply body, also of an HTTP error status
    QByteArray contentType;          // the reply's Content-Type header
    bool timedOut = false;           // no byte moved within the read time-out
    QString error;                   // why no reply came (empty when one did)
    NetFault fault = NetFault::None; // the kind of that fault
};

class HttpPost : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultReadTimeoutMs = 30000;

    explicit HttpPost(QObject *parent = nullptr);
    ~HttpPost() override;

    // Longest silence (no byte sent or received) before the request is given up.
    void setReadTimeout(int ms) { m_timeoutMs = ms; }
    int readTimeout() const { return m_timeoutMs; }

    // Starts the request; a URL other than https ends at once with an error.
    void start(const QUrl &url, const QByteArray &body, const QByteArray &contentType);
    bool isRunning() const { return m_reply != nullptr || m_pendingFinish; }
    // Gives the request up; finished() follows with an error.
    void abort();
    // Runs the event loop until the request has finished; returns the result.
    const HttpPostResult &wait();
    const HttpPostResult &result() const { return m_result; }

    // Sends one request and waits for it (see wait()).
    static HttpPostResult post(const QUrl &url, const QByteArray &body,
                               const QByteArray &contentType,
                               int readTimeoutMs = DefaultReadTimeoutMs);

signals:
    void finished();

private:
    void onFinished();
    void finish();

    QNetworkAccessManager *m_manager = nullptr;
    QNetworkReply *m_reply = nullptr;
    int m_timeoutMs = DefaultReadTimeoutMs;
    bool m_pendingFinish = false;
    bool m_aborted = false;
    HttpPostResult m_result;
};
