#pragma once
// HTTPS transfers for downloads, one request at a time: a HEAD request, a small text, or a
// file streamed to disk. Only https:// addresses are accepted, redirects never lead to a
// less safe address, and the peer's certificate is always verified (no TLS error is ever
// ignored). Nothing blocks: every request ends with finished().
//
// A file is written to a temporary file beside the target and put in its place only when it
// is complete: the byte count equals the announced length and, when a SHA-256 digest is
// given, the content matches it. A cancelled, failed, short or mismatching transfer leaves
// neither the target nor a temporary file behind.

#include "NetFault.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;

enum class TransferError
{
    None,
    InsecureAddress, // not an https:// address
    Network,         // connection, TLS, time-out or HTTP status fault (fault says which)
    Incomplete,      // fewer or more bytes than the reply announced
    TooLarge,        // a text reply above the asked limit
    DigestMismatch,  // the content does not match the expected SHA-256 digest
    File,            // the target folder or file cannot be written
    Cancelled,       // ended by abort()
};

struct TransferResult
{
    TransferError error = TransferError::None;
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    NetFault fault = NetFault::None; // Network and InsecureAddress: the kind of the fault
    int httpStatus = 0;
    QString message;           // description of the fault (Qt's own text for network faults)
    bool noSpace = false;      // File: the disk (or the quota) was full
    qint64 contentLength = -1; // the announced length; -1 when the reply gave none
    qint64 received = 0;       // body bytes received
    QByteArray body;           // text(): the body

    bool ok() const { return error == TransferError::None; }
};

class HttpTransfer : public QObject
{
    Q_OBJECT
public:
    explicit HttpTransfer(QObject *parent = nullptr);
    ~HttpTransfer() override;

    // Longest time without any data before a request fails (0: no limit).
    void setTransferTimeout(int ms) { m_timeoutMs = ms; }
    // A header sent with every request (user agent, accepted types).
    void setRawHeader(const QByteArray &name, const QByteArray &value);
    bool isRunning() const { return m_job != nullptr; }

    // Each request returns false, and does nothing, while another one is running.
    bool head(const QUrl &url);
    // A small body held in memory (digest files); at most maxBytes.
    bool text(const QUrl &url, qint64 maxBytes);
    // Streams the body to targetPath; sha256 (hex) may be empty for no content check.
    bool download(const QUrl &url, const QString &targetPath, const QByteArray &sha256);
    // Ends the running request; its finished() reports Cancelled.
    void abort();
    // While held, nothing is read, written or reported (a question is open); a release goes
    // on where the request stood. A held request may still run into the time-out.
    void hold(bool on);

signals:
    // total is -1 while the length is unknown.
    void progress(qint64 received, qint64 total);
    void finished(const TransferResult &result);

private:
    enum class Kind
    {
        Head,
        Text,
        Download
    };
    struct Job;

    bool begin(std::unique_ptr<Job> job, const QUrl &url);
    void onReadyRead();
    void onFinished();
    // Reports the result from the event loop, so a receiver may delete this object.
    void finish(TransferResult result);

    QNetworkAccessManager *m_manager;
    QNetworkReply *m_reply = nullptr;
    std::unique_ptr<Job> m_job;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    int m_timeoutMs = 30000;
    bool m_held = false;
    bool m_finishHeld = false;                    // the reply ended while held
    std::unique_ptr<TransferResult> m_heldResult; // a result that came while held
};
