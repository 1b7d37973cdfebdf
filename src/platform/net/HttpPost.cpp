#include "HttpPost.h"

#include "SecureUrl.h"
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

// The body of one request, readable once. Qt's HTTP layer sends a request again by itself
// when the peer closes the connection before its answer; it must wind the body back to do so,
// and this body cannot be wound back: the request fails instead of going out twice.
class OneTimeBody : public QIODevice
{
public:
    OneTimeBody(const QByteArray &data, QObject *parent) : QIODevice(parent), m_data(data)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override
    {
        return m_data.size() - m_read + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min(maxSize, qint64(m_data.size()) - m_read);
        std::memcpy(data, m_data.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_read = 0;
};

} // namespace

HttpPost::HttpPost(QObject *parent) : QObject(parent) {}

HttpPost::~HttpPost()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
    }
}

void HttpPost::start(const QUrl &url, const QByteArray &body, const QByteArray &contentType)
{
    if (isRunning())
        return;
    m_result = HttpPostResult();
    m_aborted = false;
    if (!isSecureUrl(url)) {
        m_result.error = insecureUrlMessage(url);
        m_result.fault = NetFault::InsecureAddress;
        // Finished on the next turn of the loop, as a real request would.
        m_pendingFinish = true;
        QTimer::singleShot(0, this, [this] {
            m_pendingFinish = false;
            finish();
        });
        return;
    }
    // A client per request: its connection closes with it, and no cookie outlives it.
    delete m_manager;
    m_manager = new QNetworkAccessManager(this);
    m_manager->setAutoDeleteReplies(false);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    request.setTransferTimeout(m_timeoutMs);
    // Streamed as it is, not copied into a buffer Qt could send again.
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    m_reply = m_manager->post(request, new OneTimeBody(body, m_manager));
    connect(m_reply, &QNetworkReply::finished, this, &HttpPost::onFinished);
}

void HttpPost::abort()
{
    if (m_reply) {
        m_aborted = true;
        m_reply->abort();
    }
}

void HttpPost::onFinished()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    m_result.status = status.isValid() ? status.toInt() : 0;
    m_result.body = reply->readAll();
    m_result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    // An HTTP error status still carries the peer's answer; only a reply that did not come
    // to its end (network, TLS, time-out) is a failure.
    const int error = reply->error();
    const bool httpStatusError =
        (error >= QNetworkReply::ContentAccessDenied &&
         error <= QNetworkReply::UnknownContentError) ||
        (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    m_result.finished = m_result.status > 0 && (error == QNetworkReply::NoError || httpStatusError);
    if (!m_result.finished) {
        m_result.timedOut = !m_aborted && (error == QNetworkReply::OperationCanceledError ||
                                           error == QNetworkReply::TimeoutError);
        m_result.error = reply->errorString();
        m_result.fault = netFaultOf(reply->error(), m_aborted);
        m_result.body.clear();
    }
    reply->deleteLater();
    m_manager->deleteLater();
    m_manager = nullptr;
    finish();
}

void HttpPost::finish()
{
    emit finished();
}

const HttpPostResult &HttpPost::wait()
{
    if (isRunning()) {
        QEventLoop loop;
        connect(this, &HttpPost::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::AllEvents);
    }
    return m_result;
}

HttpPostResult HttpPost::post(const QUrl &url, const QByteArray &body,
                              const QByteArray &contentType, int readTimeoutMs)
{
    HttpPost request;
    request.setReadTimeout(readTimeoutMs);
    request.start(url, body, contentType);
    return request.wait();
}
