#include "CarefulFile.h"

#include "SpaceFault.h"
#include "WriteCounter.h"

#include <QFile>

#include <cerrno>
#include <unistd.h>

CarefulFile::CarefulFile(const QString &path) : m_path(path), m_file(path) {}

CarefulFile::~CarefulFile()
{
    cancel();
}

bool CarefulFile::open()
{
    if (!m_file.open(QIODevice::WriteOnly))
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
    errno = 0;
    if (!m_file.commit()) {
        const int systemError = errno;
        m_failed = true;
        m_error = m_file.errorString();
        m_noSpace = isSpaceFault(systemError);
        return false;
    }
    return true;
}

void CarefulFile::cancel()
{
    if (!m_file.isOpen())
        return;
    // commit() after cancelWriting() removes the temporary file and keeps the old one.
    m_file.cancelWriting();
    m_file.commit();
}

bool CarefulFile::fail(int systemError)
{
    if (!m_failed) {
        m_failed = true;
        m_error = m_file.errorString();
        if (systemError != 0 && (m_error.isEmpty() || m_file.error() == QFileDevice::NoError))
            m_error = qt_error_string(systemError);
        // A writer on device() may have failed long before commit(), when errno told more:
        // the file's error text was made from it then.
        m_noSpace = isSpaceFault(systemError);
        for (const int code : {ENOSPC, EFBIG, EDQUOT})
            m_noSpace = m_noSpace || m_error == qt_error_string(code);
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
