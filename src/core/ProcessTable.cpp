#include "ProcessTable.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace ProcessTable {

QList<RunningProcess> list()
{
    QList<RunningProcess> processes;
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        const QFileInfo folder(proc.filePath(entry));
        const QString executable =
            QFileInfo(folder.filePath() + QStringLiteral("/exe")).symLinkTarget();
        if (executable.isEmpty())
            continue; // another user's process, or a kernel thread
        processes.append({pid, folder.ownerId(), executable});
    }
    return processes;
}

uint currentUserId()
{
    return ::getuid();
}

bool running(qint64 pid)
{
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

bool end(qint64 pid)
{
    return pid > 0 && ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
}

} // namespace ProcessTable
