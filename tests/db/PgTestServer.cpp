#include "PgTestServer.h"

#include "Dialect.h"
#include "LocalServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>
#include <pwd.h>
#include <unistd.h>

PgTestServer &PgTestServer::instance()
{
    static PgTestServer server;
    return server;
}

PgTestServer::~PgTestServer()
{
    stop();
}

QString PgTestServer::socketFolder() const
{
    return m_dir ? m_dir->path() + QStringLiteral("/sock") : QString();
}

bool PgTestServer::runTool(const QString &tool, const QStringList &arguments, QString *output)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("PGDATA"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = m_bin + QLatin1Char('/') + tool;
    if (m_asRoot)
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                  QStringLiteral("--"), program} +
                          arguments);
    else
        process.start(program, arguments);
    const bool finished = process.waitForStarted(10000) && process.waitForFinished(120000);
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void PgTestServer::stopOrphans()
{
    // Servers of test runs that died without stopping them (a crash, a kill).
    const QDir temp(QDir::tempPath());
    for (const QString &name :
         temp.entryList({QStringLiteral("senet-pg-*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = temp.filePath(name);
        QFile owner(folder + QStringLiteral("/owner.pid"));
        if (!owner.open(QIODevice::ReadOnly))
            continue;
        const qint64 pid = owner.readAll().trimmed().toLongLong();
        owner.close();
        if (pid <= 0 || ::kill(pid_t(pid), 0) == 0)
            continue;
        if (QFile::exists(folder + QStringLiteral("/data/postmaster.pid")))
            runTool(QStringLiteral("pg_ctl"),
                    {QStringLiteral("stop"), QStringLiteral("-D"), folder + QStringLiteral("/data"),
                     QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w")},
                    nullptr);
        QDir(folder).removeRecursively();
    }
}

QString PgTestServer::dataFolder() const
{
    return m_dir ? m_dir->path() + QStringLiteral("/data") : QString();
}

bool PgTestServer::startServer(QString *output)
{
    QString options = QStringLiteral("-c listen_addresses= -k %1 -c fsync=off "
                                     "-c synchronous_commit=off -c full_page_writes=off")
                          .arg(socketFolder());
    if (m_port > 0)
        options += QStringLiteral(" -c port=%1").arg(m_port);
    return runTool(QStringLiteral("pg_ctl"),
                   {QStringLiteral("start"), QStringLiteral("-D"), dataFolder(),
                    QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                    QStringLiteral("-l"), m_dir->path() + QStringLiteral("/server.log"),
                    QStringLiteral("-o"), options},
                   output);
}

bool PgTestServer::start(QString *error)
{
    if (m_running)
        return true;
    auto failWith = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (m_dir && QFile::exists(dataFolder() + QStringLiteral("/PG_VERSION"))) {
        QString out;
        if (!startServer(&out))
            return failWith(QStringLiteral("pg_ctl start failed: ") + out);
        m_running = true;
        return true;
    }
    m_bin = LocalServer::findBinaries();
    if (m_bin.isEmpty())
        return failWith(QStringLiteral("PostgreSQL binaries not found"));
    m_asRoot = ::geteuid() == 0;
    const passwd *pw = ::getpwuid(::geteuid());
    m_osUser = pw ? QString::fromLocal8Bit(pw->pw_name) : QStringLiteral("postgres");

    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/senet-pg-XXXXXX"));
    if (!m_dir->isValid())
        return failWith(QStringLiteral("no temporary folder"));
    {
        QFile owner(m_dir->path() + QStringLiteral("/owner.pid"));
        if (owner.open(QIODevice::WriteOnly))
            owner.write(QByteArray::number(qint64(::getpid())));
    }
    stopOrphans();
    QDir().mkpath(socketFolder());
    if (m_asRoot) {
        const passwd *pg = ::getpwnam("postgres");
        if (!pg)
            return failWith(QStringLiteral("running as root and no user 'postgres'"));
        for (const QString &p : {m_dir->path(), socketFolder()}) {
            if (::chown(QFile::encodeName(p).constData(), pg->pw_uid, pg->pw_gid) != 0)
                return failWith(QStringLiteral("chown failed"));
        }
    }
    const QString data = dataFolder();
    QString out;
    if (!runTool(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), data, QStringLiteral("-E"), QStringLiteral("UTF8"),
                  QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--locale-provider=icu"),
                  QStringLiteral("--icu-locale=tr-TR"), QStringLiteral("-A"),
                  QStringLiteral("trust"), QStringLiteral("-U"), QStringLiteral("postgres")},
                 &out))
        return failWith(QStringLiteral("initdb failed: ") + out);
    if (!startServer(&out))
        return failWith(QStringLiteral("pg_ctl start failed: ") + out);
    m_running = true;
    if (m_osUser != QLatin1String("postgres")) {
        Connection c;
        ConnectionSettings s = settings(QStringLiteral("postgres"));
        s.user = QStringLiteral("postgres");
        c.open(s);
        c.executeScript(QStringLiteral("CREATE ROLE %1 SUPERUSER LOGIN")
                            .arg(Dialect::quoteIdentifier(m_osUser)));
    }
    return true;
}

void PgTestServer::stop()
{
    if (m_running)
        runTool(QStringLiteral("pg_ctl"),
                {QStringLiteral("stop"), QStringLiteral("-D"), dataFolder(), QStringLiteral("-m"),
                 QStringLiteral("immediate"), QStringLiteral("-w")},
                nullptr);
    m_running = false;
    m_dir.reset();
}

void PgTestServer::stopKeepingData()
{
    if (!m_running)
        return;
    m_running = false;
    runTool(QStringLiteral("pg_ctl"),
            {QStringLiteral("stop"), QStringLiteral("-D"), dataFolder(), QStringLiteral("-m"),
             QStringLiteral("fast"), QStringLiteral("-w")},
            nullptr);
}

ConnectionSettings PgTestServer::settings(const QString &database) const
{
    ConnectionSettings s;
    s.engine = DbEngine::PostgreSQL;
    s.database = database;
    s.host = socketFolder();
    s.port = m_port;
    s.sslPrefer = false;
    return s;
}

void PgTestServer::createDatabase(const QString &name)
{
    Connection c;
    c.open(settings(QStringLiteral("postgres")));
    c.executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                        .arg(Dialect::quoteIdentifier(name)));
    c.executeScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                   "LOCALE_PROVIDER icu ICU_LOCALE 'tr-TR'")
                        .arg(Dialect::quoteIdentifier(name)));
}

void PgTestServer::dropDatabase(const QString &name)
{
    Connection c;
    c.open(settings(QStringLiteral("postgres")));
    c.executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                        .arg(Dialect::quoteIdentifier(name)));
}

QString testCopyForPostgresUser(const QString &folder)
{
    const passwd *pg = ::getpwnam("postgres");
    if (!pg)
        return {};
    const QString copy = QDir(folder).filePath(QStringLiteral("test_as_postgres"));
    QFile::remove(copy);
    if (!QFile::copy(QCoreApplication::applicationFilePath(), copy) ||
        ::chown(QFile::encodeName(copy).constData(), pg->pw_uid, pg->pw_gid) != 0 ||
        !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadOther | QFile::ExeOther))
        return {};
    return copy;
}
