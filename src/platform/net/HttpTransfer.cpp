#include "HttpTransfer.h"

#include "CarefulFile.h"
#include "SecureUrl.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <utility>

struct HttpTransfer::Job
{
    Kind kind = Kind::Head;
    qint64 maxBytes = 0;
    QByteArray body;
    std::unique_ptr<CarefulFile> file;
    QCryptographicHash hash{QCryptographicHash::Sha256};
    QByteArray expectedSha256;
    qint64 received = 0;
    bool cancelled = false;
    TransferError error = TransferError::None; // a fault met while the body arrived
    QString message;
    bool noSpace = false;
};

HttpTransfer::HttpTransfer(QObject *parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

HttpTransfer::~HttpTransfer()
{
    // A reply still running is ended here; its temporary file goes with the job.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void HttpTransfer::setRawHeader(const QByteArray &name, const QByteArray &value)
{
    m_headers.append({name, value});
}

bool HttpTransfer::head(const QUrl &url)
{
    if (isRunning())
        return false;
    auto job = std::make_unique<Job>();
    job->kind = Kind::Head;
    return begin(std::move(job), url);
}

bool HttpTransfer::text(const QUrl &url, qint64 maxBytes)
{
    if (isRunning())
        return false;
    auto job = std::make_unique<Job>();
    job->kind = Kind::Text;
    job->maxBytes = maxBytes;
    return begin(std::move(job), url);
}

bool HttpTransfer::download(const QUrl &url, const QString &targetPath, const QByteArray &sha256)
{
    if (isRunning())
        return false;
    auto job = std::make_unique<Job>();
    job->kind = Kind::Download;
    job->expectedSha256 = sha256.toLower();
    job->file = std::make_unique<CarefulFile>(targetPath);
    return begin(std::move(job), url);
}

bool HttpTransfer::begin(std::unique_ptr<Job> job, const QUrl &url)
{
    m_job = std::move(job);
    if (!isSecureUrl(url)) {
        TransferResult result;
        result.error = TransferError::InsecureAddress;
        result.fault = NetFault::InsecureAddress;
        result.message = insecureUrlMessage(url);
        finish(result);
        return true;
    }
    if (m_job->file && !m_job->file->open()) {
        TransferResult result;
        result.error = TransferError::File;
        result.message = m_job->file->errorString();
        result.noSpace = m_job->file->noSpace();
        m_job->file.reset();
        finish(result);
        return true;
    }

    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    // The body is counted and hashed as it arrives: it must come as the server stores it.
    request.setRawHeader("Accept-Encoding", "identity");
    for (const auto &[name, value] : std::as_const(m_headers))
        request.setRawHeader(name, value);
    m_reply = m_job->kind == Kind::Head ? m_manager->head(request) : m_manager->get(request);
    if (m_job->kind == Kind::Download)
        m_reply->setReadBufferSize(256 * 1024);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpTransfer::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &HttpTransfer::onFinished);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (m_job && m_job->kind == Kind::Download && !m_job->cancelled && !m_held)
            emit progress(received, total);
    });
    return true;
}

void HttpTransfer::abort()
{
    if (!m_job || m_job->cancelled)
        return;
    m_job->cancelled = true;
    m_held = false;
    if (m_finishHeld) {
        m_finishHeld = false;
        onFinished();
    } else if (m_reply) {
        m_reply->abort();
    } else if (m_heldResult) {
        // The request had ended already: its result stands.
        finish(*std::exchange(m_heldResult, nullptr));
    }
}

void HttpTransfer::hold(bool on)
{
    if (m_held == on)
        return;
    m_held = on;
    if (on)
        return;
    if (m_finishHeld) {
        m_finishHeld = false;
        onFinished();
    } else if (m_reply) {
        onReadyRead();
    }
    if (m_heldResult)
        finish(*std::exchange(m_heldResult, nullptr));
}

void HttpTransfer::onReadyRead()
{
    if (!m_reply || !m_job || m_held || m_job->error != TransferError::None || m_job->cancelled)
        return;
    const QByteArray data = m_reply->readAll();
    // The body of an error reply is no content: the status reports the fault.
    if (m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400)
        return;
    m_job->received += data.size();
    if (m_job->kind == Kind::Text) {
        if (m_job->received > m_job->maxBytes) {
            m_job->error = TransferError::TooLarge;
            m_job->message =
                QStringLiteral("The reply is larger than %1 bytes").arg(m_job->maxBytes);
            m_reply->abort();
            return;
        }
        m_job->body += data;
    } else if (m_job->kind == Kind::Download) {
        m_job->hash.addData(data);
        if (!m_job->file->write(data)) {
            m_job->error = TransferError::File;
            m_job->message = m_job->file->errorString();
            m_job->noSpace = m_job->file->noSpace();
            m_reply->abort();
        }
    }
}

void HttpTransfer::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply || !m_job)
        return;
    if (m_held) {
        m_finishHeld = true;
        return;
    }
    onReadyRead(); // what is left in the buffer
    m_reply = nullptr;
    reply->deleteLater();

    TransferResult result;
    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    result.contentLength = length.isValid() ? length.toLongLong() : -1;
    result.received = m_job->received;
    if (m_job->cancelled) {
        result.error = TransferError::Cancelled;
        result.message = QStringLiteral("Cancelled");
    } else if (m_job->error != TransferError::None) {
        result.error = m_job->error;
        result.message = m_job->message;
        result.noSpace = m_job->noSpace;
    } else if (reply->error() == QNetworkReply::RemoteHostClosedError && result.received > 0) {
        // The body had begun: the peer ended it early.
        result.error = TransferError::Incomplete;
        result.message = QStringLiteral("%1 of %2 bytes received")
                             .arg(result.received)
                             .arg(result.contentLength);
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = TransferError::Network;
        result.networkError = reply->error();
        // Not cancelled here: a cancel of Qt's own is its transfer time-out.
        result.fault = netFaultOf(reply->error(), false);
        result.message = reply->errorString();
    } else if (m_job->kind != Kind::Head && result.contentLength >= 0 &&
               result.received != result.contentLength) {
        result.error = TransferError::Incomplete;
        result.message = QStringLiteral("%1 of %2 bytes received")
                             .arg(result.received)
                             .arg(result.contentLength);
    } else if (m_job->kind == Kind::Download && !m_job->expectedSha256.isEmpty() &&
               m_job->hash.result().toHex() != m_job->expectedSha256) {
        result.error = TransferError::DigestMismatch;
        result.message = QStringLiteral("The SHA-256 digest of the content does not match");
    } else if (m_job->kind == Kind::Download && !m_job->file->commit()) {
        result.error = TransferError::File;
        result.message = m_job->file->errorString();
        result.noSpace = m_job->file->noSpace();
    }
    if (m_job->kind == Kind::Text && result.ok())
        result.body = m_job->body;
    if (m_job->file && !result.ok())
        m_job->file->cancel();
    m_job->file.reset(); // an uncommitted temporary file is removed here
    finish(result);
}

void HttpTransfer::finish(TransferResult result)
{
    QMetaObject::invokeMethod(
        this,
        [this, result] {
            if (m_held) {
                m_heldResult = std::make_unique<TransferResult>(result);
                return;
            }
            m_job.reset();
            emit finished(result);
        },
        Qt::QueuedConnection);
}
