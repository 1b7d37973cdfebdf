#pragma once
// The system's table of running processes (Linux: /proc), for the shell services.

#include <QList>
#include <QString>

struct RunningProcess
{
    qint64 pid = 0;
    uint userId = 0;
    QString executable; // full path of the program file; empty when the system hides it
};

namespace ProcessTable {

// Every process whose program file this user may see.
QList<RunningProcess> list();
uint currentUserId();
// Whether a process with that id runs on this machine, another user's included.
bool running(qint64 pid);
// Asks the process to end (SIGTERM); false when it cannot be signalled.
bool end(qint64 pid);

} // namespace ProcessTable
