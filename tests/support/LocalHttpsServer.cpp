#include "LocalHttpsServer.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Qt's network thread goes on ending after its manager has waited for it, and OpenSSL frees
// a thread's own state (its random generators, its error queue) only as the thread ends. A
// test process that leaves main while such a thread is still ending has that state counted
// as leaked by the leak checker: wait (a few seconds at most) until none is left.
bool networkThreadRunning()
{
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind("QNetworkAccess", 0) == 0)
            return true;
    }
    return false;
}

struct NetworkThreadsEnded
{
    ~NetworkThreadsEnded()
    {
        for (int i = 0; i < 500 && networkThreadRunning(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
} networkThreadsEnded;

QByteArray readTlsFile(const char *name)
{
    QFile f(QStringLiteral(SENET_TEST_TLS_DIR "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("test TLS file missing: %s", name);
    return f.readAll();
}

} // namespace

LocalHttpsServer::LocalHttpsServer(QObject *parent) : QObject(parent)
{
    m_handler = [](const HttpRequestRecord &) {
        HttpReplyPlan plan;
        plan.status = 404;
        plan.reason = "Not Found";
        return plan;
    };
}

LocalHttpsServer::~LocalHttpsServer() = default;

QSslCertificate LocalHttpsServer::certificate()
{
    return QSslCertificate(readTlsFile("localhost.crt"), QSsl::Pem);
}

void LocalHttpsServer::trustForThisProcess()
{
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.addCaCertificate(certificate());
    QSslConfiguration::setDefaultConfiguration(conf);
}

bool LocalHttpsServer::start()
{
    m_server = new QSslServer(this);
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(certificate());
    conf.setPrivateKey(QSslKey(readTlsFile("localhost.key"), QSsl::Rsa, QSsl::Pem));
    conf.setPeerVerifyMode(QSslSocket::VerifyNone); // clients show no certificate
    m_server->setSslConfiguration(conf);
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (m_server->hasPendingConnections()) {
            auto *socket = qobject_cast<QSslSocket *>(m_server->nextPendingConnection());
            if (!socket)
                continue;
            socket->setParent(this);
            connect(socket, &QSslSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QSslSocket::disconnected, this, [this, socket] {
                m_buffers.remove(socket);
                socket->deleteLater();
            });
            if (socket->bytesAvailable() > 0)
                onReadyRead(socket);
        }
    });
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 LocalHttpsServer::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

QUrl LocalHttpsServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port()).arg(path));
}

void LocalHttpsServer::setHandler(Handler handler)
{
    m_handler = std::move(handler);
}

void LocalHttpsServer::onReadyRead(QSslSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    HttpRequestRecord request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    if (buffer.size() < headEnd + 4 + length)
        return;
    request.body = buffer.mid(headEnd + 4, length);
    buffer.remove(0, headEnd + 4 + length);
    m_requests.append(request);
    emit requestReceived(request);
    reply(socket, request);
}

void LocalHttpsServer::reply(QSslSocket *socket, const HttpRequestRecord &request)
{
    const HttpReplyPlan plan = m_handler(request);
    if (plan.noReply)
        return;
    if (plan.closeWithoutReply) {
        socket->disconnectFromHost();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(plan.status) + ' ' + plan.reason + "\r\n";
    for (const auto &[name, value] : plan.headers)
        head += name + ": " + value + "\r\n";
    if (plan.sendContentLength)
        head += "Content-Length: " + QByteArray::number(plan.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    const bool withBody = request.method != "HEAD";
    if (withBody && plan.stallAfter >= 0) {
        // The connection stays open and silent: only a time-out ends the transfer.
        socket->write(plan.body.left(plan.stallAfter));
        return;
    }
    if (!withBody || plan.chunkSize <= 0) {
        if (withBody)
            socket->write(plan.body);
        socket->disconnectFromHost();
        return;
    }
    // Slow body: one piece per tick, so a client can cancel half-way.
    auto *timer = new QTimer(socket);
    auto offset = std::make_shared<qsizetype>(0);
    QPointer<QSslSocket> guarded(socket);
    connect(timer, &QTimer::timeout, socket, [guarded, timer, offset, plan] {
        if (!guarded || guarded->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        guarded->write(plan.body.mid(*offset, plan.chunkSize));
        *offset += plan.chunkSize;
        if (*offset >= plan.body.size()) {
            timer->stop();
            guarded->disconnectFromHost();
        }
    });
    timer->start(plan.chunkDelayMs);
}
