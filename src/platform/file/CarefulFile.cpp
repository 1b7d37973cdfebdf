#include "CarefulFile.h"

#include "SpaceFault.h"
#include "WorkingFile.h"
#include "WriteCounter.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace

CarefulFile::CarefulFile(const QString &path) : m_path(path) {}

CarefulFile::~CarefulFile()
{
    cancel();
}

bool CarefulFile::open()
{
    if (m_file.isOpen())
        return !m_failed;
    m_failed = false;
    m_noSpace = false;
    m_error.clear();
    // The file a symbolic link points to is replaced; the link stays.
    const QFileInfo info(m_path);
    m_target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    m_working = WorkingFile::nameFor(m_target);
    struct stat old = {};
    const bool exists = ::stat(encoded(m_target).constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return fail(EISDIR);
    // A new file gets what the user's umask allows; one that replaces another its
    // permissions, and nobody else may read the new content before.
    const mode_t mode = exists ? 0600 : 0666;
    const QByteArray folder = encoded(QFileInfo(m_target).absolutePath());
    int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    m_unnamed = fd >= 0;
    if (!m_unnamed) {
        // Not every file system has files without a name; a missing folder or a refusal
        // shows up here again.
        WorkingFile::record(m_working);
        ::unlink(encoded(m_working).constData());
        fd = ::open(encoded(m_working).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
        if (fd < 0)
            return fail(errno);
    }
    if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (!m_unnamed)
            ::unlink(encoded(m_working).constData());
        return fail(EBADF);
    }
    if (exists && ::fchmod(fd, old.st_mode & 07777) != 0)
        return fail(errno);
    return true;
}

bool CarefulFile::write(QByteArrayView data)
{
    if (m_failed || !m_file.isOpen())
        return false;
    WriteCounter::countWrite();
    errno = 0;
    if (m_file.write(data.data(), data.size()) != data.size())
        return fail(errno);
    return true;
}

bool CarefulFile::commit()
{
    if (m_failed || !m_file.isOpen())
        return false;
    errno = 0;
    // A writer on device() may have failed without telling: its error stays on the file.
    if (m_file.error() != QFileDevice::NoError)
        return fail(errno);
    if (!m_file.flush())
        return fail(errno);
    WriteCounter::countWrite();
    if (::fsync(m_file.handle()) != 0)
        return fail(errno);
    if (!place())
        return fail(errno);
    m_file.close();
    // The new name is on the disk with the data.
    WorkingFile::syncFolder(QFileInfo(m_target).absolutePath());
    return true;
}

bool CarefulFile::place()
{
    if (m_unnamed) {
        // The content gets the working name for the moment of the rename.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_file.handle());
        ::unlink(encoded(m_working).constData());
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, encoded(m_working).constData(),
                     AT_SYMLINK_FOLLOW) != 0)
            return false;
        m_unnamed = false;
    }
    return std::rename(encoded(m_working).constData(), encoded(m_target).constData()) == 0;
}

void CarefulFile::cancel()
{
    if (!m_file.isOpen())
        return;
    m_file.close();
    if (!m_unnamed)
        ::unlink(encoded(m_working).constData());
}

bool CarefulFile::fail(int systemError)
{
    if (!m_failed) {
        m_failed = true;
        m_error = m_file.error() != QFileDevice::NoError ? m_file.errorString() : QString();
        if (m_error.isEmpty())
            m_error = systemError != 0 ? qt_error_string(systemError) : m_file.errorString();
        // A writer on device() may have failed long before commit(), when errno told more:
        // the file's error text was made from it then.
        m_noSpace = isSpaceFault(systemError) || isSpaceFaultText(m_error);
    }
    cancel();
    return false;
}

bool writeFileCarefully(const QString &path, QByteArrayView data, QString *error, bool *noSpace)
{
    CarefulFile file(path);
    const bool ok = file.open() && file.write(data) && file.commit();
    if (error)
        *error = ok ? QString() : file.errorString();
    if (noSpace)
        *noSpace = !ok && file.noSpace();
    return ok;
}

bool copyFileCarefully(const QString &from, const QString &to, QString *error, bool *noSpace)
{
    if (noSpace)
        *noSpace = false;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        if (error)
            *error = source.errorString();
        return false;
    }
    CarefulFile target(to);
    bool ok = target.open();
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    while (ok) {
        const qint64 n = source.read(chunk.data(), chunk.size());
        if (n < 0) {
            if (error)
                *error = source.errorString();
            return false;
        }
        if (n == 0)
            break;
        ok = target.write(QByteArrayView(chunk.constData(), n));
    }
    ok = ok && target.commit();
    if (error)
        *error = ok ? QString() : target.errorString();
    if (noSpace)
        *noSpace = !ok && target.noSpace();
    return ok;
}
