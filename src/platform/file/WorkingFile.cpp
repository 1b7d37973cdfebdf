#include "WorkingFile.h"

#include "SpaceFault.h"
#include "WriteCounter.h"

#include "CarefulFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// fsync of a file or a folder; errno is kept for the caller on failure.
bool sync(const QString &path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

QString &recordFile()
{
    static QString path;
    return path;
}

bool failed(int systemError, QString *error, bool *noSpace)
{
    if (error)
        *error = qt_error_string(systemError);
    if (noSpace)
        *noSpace = isSpaceFault(systemError);
    return false;
}

// A new empty file with the permissions; false with the system's words in *error.
bool createEmpty(const QString &path, QFileDevice::Permissions permissions, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

namespace WorkingFile {

QString nameFor(const QString &target)
{
    return target + QStringLiteral(".%1").arg(QCoreApplication::applicationPid()) +
           QLatin1String(suffix);
}

qint64 ownerOf(const QString &fileName)
{
    static const QRegularExpression form(
        QStringLiteral("\\.(\\d+)%1(?:[-.]\\w+)?$")
            .arg(QRegularExpression::escape(QLatin1String(suffix))));
    const QRegularExpressionMatch m = form.match(fileName);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

bool prepare(const QString &working, QFileDevice::Permissions permissions, QString *error)
{
    record(working);
    QFile::remove(working);
    return createEmpty(working, permissions, error);
}

bool commit(const QString &working, const QString &target, bool replace, QString *error,
            bool *noSpace)
{
    if (noSpace)
        *noSpace = false;
    if (!sync(working, false))
        return failed(errno, error, noSpace);
    WriteCounter::countWrite();
    if (!replace && QFileInfo::exists(target))
        return failed(EEXIST, error, noSpace);
    if (std::rename(QFile::encodeName(working).constData(),
                    QFile::encodeName(target).constData()) != 0)
        return failed(errno, error, noSpace);
    // The new name is on the disk with the data.
    syncFolder(QFileInfo(target).absolutePath());
    return true;
}

bool syncFolder(const QString &folder)
{
    return sync(folder, true);
}

void setRecord(const QString &file)
{
    recordFile() = file;
}

void record(const QString &working)
{
    const QString &file = recordFile();
    if (file.isEmpty())
        return;
    const QByteArray line = QFile::encodeName(QFileInfo(working).absoluteFilePath()) + '\n';
    const int fd = ::open(QFile::encodeName(file).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // A whole line in one appending write: lines of several running copies do not mix.
    [[maybe_unused]] const ssize_t written = ::write(fd, line.constData(), size_t(line.size()));
    ::close(fd);
}

QStringList sweepRecorded(const std::function<bool(qint64 pid)> &running)
{
    QStringList removed;
    const QString file = recordFile();
    QFile in(file);
    if (file.isEmpty() || !in.open(QIODevice::ReadOnly))
        return removed;
    const QList<QByteArray> lines = in.readAll().split('\n');
    in.close();
    QByteArray kept;
    QSet<QByteArray> seen;
    for (const QByteArray &line : lines) {
        if (line.isEmpty() || seen.contains(line))
            continue;
        seen.insert(line);
        const QFileInfo working(QFile::decodeName(line));
        const qint64 pid = ownerOf(working.fileName());
        if (pid <= 0)
            continue;
        if (running(pid)) {
            kept += line + '\n';
            continue;
        }
        removed << sweepFolder(working.absolutePath(), running, working.fileName());
    }
    if (kept.isEmpty())
        QFile::remove(file);
    else
        writeFileCarefully(file, kept);
    return removed;
}

QStringList sweepFolder(const QString &folder, const std::function<bool(qint64 pid)> &running,
                        const QString &prefix)
{
    QStringList removed;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.startsWith(prefix))
            continue;
        const qint64 pid = ownerOf(name);
        if (pid <= 0 || running(pid))
            continue;
        if (QFile::remove(dir.filePath(name)))
            removed << dir.filePath(name);
    }
    return removed;
}

Writing::Writing(const QString &target) : m_target(target), m_working(nameFor(target))
{
    record(m_working);
    QFile::remove(m_working);
}

Writing::~Writing()
{
    if (!m_committed)
        QFile::remove(m_working);
}

bool Writing::prepare(QFileDevice::Permissions permissions, QString *error)
{
    return createEmpty(m_working, permissions, error);
}

bool Writing::commit(bool replace, QString *error, bool *noSpace)
{
    m_committed = WorkingFile::commit(m_working, m_target, replace, error, noSpace);
    return m_committed;
}

} // namespace WorkingFile
