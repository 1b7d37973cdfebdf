/*
 * Keeps a private PostgreSQL server for the program in one data folder. It finds the server
 * binaries, creates the cluster with initdb on first use, appends settings that limit the server
 * to a Unix socket inside that folder, and starts it with pg_ctl. Ownership is recorded in
 * program.pid as the owner's pid plus its start time, so a server left by a run that was killed
 * can be recognised and taken over. The destructor stops the server only when this object started
 * it or took it over. ensureRunning must come first, since it sets the binaries path that run and
 * stop need.
 */
#include "LocalServer.h"

#include "CarefulFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QVersionNumber>
#include <csignal>
#include <unistd.h>

namespace {

// When the process started (clock ticks after boot, /proc/<pid>/stat field 22); empty when
// there is no such process. With the id it names one process, whatever reuses the id later.
QByteArray processStart(qint64 pid)
{
    // /proc/<pid>/stat is read in one piece, and a failed open yields the empty identity.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    // The program name in parentheses may hold spaces: count the fields after it.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 19 ? fields.at(19) : QByteArray();
}

QByteArray processIdentity(qint64 pid)
{
    const QByteArray start = processStart(pid);
    // Yields a line such as "1234 56789\n". A missing process yields empty text, which never
    // equals a recorded line.
    return start.isEmpty() ? QByteArray() : QByteArray::number(pid) + ' ' + start + '\n';
}

QString quoteSetting(const QString &value)
{
    // Doubles single quotes for a postgresql.conf string value, so a folder named O'Brien stays
    // one value.
    QString v = value;
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

} // namespace

// The path is made absolute and clean once, so the same form is passed to every tool and compared
// in every check.
LocalServer::LocalServer(const QString &dataFolder, QObject *parent)
    : QObject(parent), m_dataFolder(QDir::cleanPath(QDir(dataFolder).absolutePath()))
{
}

LocalServer::~LocalServer()
{
    if (m_startedHere)
        stop();
}

QString LocalServer::findBinaries()
{
    // When the variable is set but its folder lacks an executable pg_ctl, the result is empty,
    // with no fallback to the other searches.
    const QString fromEnv = qEnvironmentVariable("SENET_PG_BINDIR");
    if (!fromEnv.isEmpty())
        return QFileInfo(fromEnv + QStringLiteral("/pg_ctl")).isExecutable() ? fromEnv : QString();
    QDir lib(QStringLiteral("/usr/lib/postgresql"));
    QVersionNumber best;
    QString bestPath;
    for (const QString &v : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString bin = lib.filePath(v) + QStringLiteral("/bin");
        // The comparison is by version number, so "16" beats "9". A name that is no version yields
        // a null number, which never beats the best found.
        const QVersionNumber n = QVersionNumber::fromString(v);
        if (QFileInfo(bin + QStringLiteral("/pg_ctl")).isExecutable() &&
            QFileInfo(bin + QStringLiteral("/initdb")).isExecutable() && n > best) {
            best = n;
            bestPath = bin;
        }
    }
    if (!bestPath.isEmpty())
        return bestPath;
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("pg_ctl"));
    // The PATH fallback checks only pg_ctl, not initdb.
    return onPath.isEmpty() ? QString() : QFileInfo(onPath).absolutePath();
}

bool LocalServer::run(const QString &tool, const QStringList &arguments, int timeoutMs,
                      int *exitCode)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Removing PGDATA leaves the -D argument as the only way a tool learns the data folder.
    env.remove(QStringLiteral("PGDATA"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(m_binaries + QLatin1Char('/') + tool, arguments);
    if (!process.waitForStarted(10000)) {
        m_details = process.errorString();
        return false;
    }
    // On timeout the tool is killed and given 2 s to exit. Its output is kept in m_details for the
    // caller's error report.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(2000);
        m_details = QString::fromLocal8Bit(process.readAll());
        return false;
    }
    m_details = QString::fromLocal8Bit(process.readAll()).trimmed();
    if (exitCode)
        *exitCode = process.exitCode();
    // True means the tool exited on its own rather than crashing. Callers check the exit code
    // separately.
    return process.exitStatus() == QProcess::NormalExit;
}

bool LocalServer::isRunning() const
{
    // As a const method it cannot store the found binaries, so it searches again when
    // ensureRunning has not run yet.
    const QString binaries = m_binaries.isEmpty() ? findBinaries() : m_binaries;
    if (binaries.isEmpty())
        return false;
    QProcess process;
    process.start(binaries + QStringLiteral("/pg_ctl"),
                  {QStringLiteral("status"), QStringLiteral("-D"), m_dataFolder});
    if (!process.waitForFinished(10000))
        return false;
    // pg_ctl status exits with 0 only when a server is running on the folder.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool LocalServer::writeSettings()
{
    QFile conf(m_dataFolder + QStringLiteral("/postgresql.conf"));
    // The file is appended to, so the defaults written by initdb stay and these later lines
    // override them.
    if (!conf.open(QIODevice::Append | QIODevice::Text))
        return false;
    const QString text = QStringLiteral("\n# private server of the program: socket only\n"
                                        "listen_addresses = ''\n"
                                        "unix_socket_directories = %1\n"
                                        "unix_socket_permissions = 0700\n")
                             .arg(quoteSetting(m_dataFolder));
    return conf.write(text.toUtf8()) > 0;
}

void LocalServer::clearStalePidFile()
{
    QFile pidFile(m_dataFolder + QStringLiteral("/postmaster.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return;
    const qint64 pid = pidFile.readLine().trimmed().toLongLong();
    pidFile.close();
    // Signal 0 delivers nothing and only tests whether the pid exists and can be signalled.
    bool alive = pid > 0 && ::kill(pid_t(pid), 0) == 0;
    if (alive) {
        // A reused pid of some other program does not count.
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        alive = comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed().startsWith("postgres");
    }
    // Without a live server, the pid file and the socket lock files are deleted so that pg_ctl
    // start is not blocked by them.
    if (!alive) {
        QFile::remove(pidFile.fileName());
        const QDir dir(m_dataFolder);
        for (const QString &lock : dir.entryList({QStringLiteral(".s.PGSQL.*")},
                                                 QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(dir.filePath(lock));
    }
}

LocalServer::Result LocalServer::ensureRunning()
{
    m_details.clear();
    m_binaries = findBinaries();
    if (m_binaries.isEmpty())
        return Result::BinariesMissing;
    if (::geteuid() == 0)
        return Result::RunningAsRoot;
    // PG_VERSION is present only in a folder where initdb has already run.
    if (!QFileInfo::exists(m_dataFolder + QStringLiteral("/PG_VERSION"))) {
        QDir().mkpath(m_dataFolder);
        // Owner-only permissions, which PostgreSQL demands of its data folder.
        QFile::setPermissions(m_dataFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        int code = -1;
        const QStringList args{QStringLiteral("-D"),
                               m_dataFolder,
                               QStringLiteral("-E"),
                               QStringLiteral("UTF8"),
                               QStringLiteral("--locale=C.UTF-8"),
                               QStringLiteral("--locale-provider=icu"),
                               QStringLiteral("--icu-locale=") + m_icuLocale,
                               QStringLiteral("--auth-local=peer"),
                               QStringLiteral("--auth-host=reject")};
        // A failure in initdb, a non-zero exit or a failed settings write all give InitFailed.
        if (!run(QStringLiteral("initdb"), args, 180000, &code) || code != 0 || !writeSettings())
            return Result::InitFailed;
    }
    if (isRunning()) {
        // Left running by a run of ours that was killed: nobody else would stop it.
        if (ownerGone()) {
            m_startedHere = true;
            writeOwner();
        }
        return Result::Ok;
    }
    // A Unix socket path has room for 107 bytes.
    if (QFile::encodeName(m_dataFolder + QStringLiteral("/.s.PGSQL.5432")).size() > 107) {
        m_details = QStringLiteral("socket path too long: %1").arg(m_dataFolder);
        return Result::StartFailed;
    }
    clearStalePidFile();
    int code = -1;
    // -w waits until the server accepts connections, for at most 60 s. The 90 s limit passed to
    // run leaves room beyond that.
    const QStringList args{QStringLiteral("start"),
                           QStringLiteral("-D"),
                           m_dataFolder,
                           QStringLiteral("-w"),
                           QStringLiteral("-t"),
                           QStringLiteral("60"),
                           QStringLiteral("-l"),
                           m_dataFolder + QStringLiteral("/server.log")};
    if (!run(QStringLiteral("pg_ctl"), args, 90000, &code) || code != 0) {
        QFile log(m_dataFolder + QStringLiteral("/server.log"));
        if (log.open(QIODevice::ReadOnly))
            m_details += QLatin1Char('\n') + QString::fromLocal8Bit(log.readAll().right(2000));
        return Result::StartFailed;
    }
    // Only after a successful start is the server marked as ours, so the destructor stops it.
    m_startedHere = true;
    writeOwner();
    return Result::Ok;
}

QString LocalServer::ownerFile() const
{
    return m_dataFolder + QStringLiteral("/program.pid");
}

bool LocalServer::writeOwner()
{
    return writeFileCarefully(ownerFile(), processIdentity(QCoreApplication::applicationPid()));
}

bool LocalServer::ownerGone() const
{
    // Only a server of this user in this folder is ours to take over.
    QFile pidFile(m_dataFolder + QStringLiteral("/postmaster.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return false;
    const qint64 postmaster = pidFile.readLine().trimmed().toLongLong();
    const QFileInfo process(QStringLiteral("/proc/%1").arg(postmaster));
    // A missing postmaster pid, a dead process or a process owned by another user means the server
    // is not taken over.
    if (postmaster <= 0 || !process.exists() || process.ownerId() != ::geteuid())
        return false;
    QFile owner(ownerFile());
    if (!owner.open(QIODevice::ReadOnly))
        return true; // started before owners were recorded, or by hand
    const QByteArray recorded = owner.readAll();
    const qint64 pid = recorded.left(recorded.indexOf(' ')).toLongLong();
    // A mismatch means the recorded owner has exited or its pid now belongs to another process. An
    // exact match means the owning run is still alive.
    return processIdentity(pid) != recorded;
}

void LocalServer::stop()
{
    if (m_binaries.isEmpty())
        return;
    int code = -1;
    // Fast mode ends client sessions instead of waiting for them to disconnect.
    run(QStringLiteral("pg_ctl"),
        {QStringLiteral("stop"), QStringLiteral("-D"), m_dataFolder, QStringLiteral("-m"),
         QStringLiteral("fast"), QStringLiteral("-w")},
        60000, &code);
    // code stays -1 when run fails, so the owner record is removed only after a confirmed stop.
    if (code == 0)
        QFile::remove(ownerFile());
    // Cleared either way, so the destructor does not try to stop the server again.
    m_startedHere = false;
}
