#include "WorkingFile.h"

#include "SpaceFault.h"
#include "WriteCounter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

bool failed(int systemError, QString *error, bool *noSpace)
{
    if (error)
        *error = qt_error_string(systemError);
    if (noSpace)
        *noSpace = isSpaceFault(systemError);
    return false;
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
    QFile::remove(working);
    QFile file(working);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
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

Writing::Writing(const QString &target) : m_target(target), m_working(nameFor(target))
{
    QFile::remove(m_working);
}

Writing::~Writing()
{
    if (!m_committed)
        QFile::remove(m_working);
}

bool Writing::commit(bool replace, QString *error, bool *noSpace)
{
    m_committed = WorkingFile::commit(m_working, m_target, replace, error, noSpace);
    return m_committed;
}

} // namespace WorkingFile
