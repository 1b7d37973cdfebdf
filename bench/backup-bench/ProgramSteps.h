#pragma once
// The program's side of the bench: its connection state set up as the sign-in does, and one
// backup (vkYedekAl) and one restore (vkYedektenYukle) timed, split into steps by the
// moments of their tray balloons.

#include "BenchServices.h"
#include "Connection.h"
#include "Dataset.h"
#include "vkBaglanti.h"

#include <QString>
#include <memory>

class ProgramState
{
public:
    ProgramState();
    ~ProgramState();
    ProgramState(const ProgramState &) = delete;
    ProgramState &operator=(const ProgramState &) = delete;

    // Prepares and connects the existing database; the reason in *why on failure. Backups are
    // allowed, as for a database in the program's folder (the throwaway server stands in for
    // the private one).
    bool connect(TvkKeyDB kind, const QString &server, const QString &database, QString *why);
    // Opens the main connection again after a restore closed it.
    bool reconnect(QString *why);
    qint64 rowCount(const QString &table);

    Connection ana;
    Connection master;

private:
    std::unique_ptr<Dataset> m_sorgu;
    std::unique_ptr<Dataset> m_sorgu2;
    std::unique_ptr<Dataset> m_masterSorgu;
    TvkKeyDB m_kind = dbSQLite;
    QString m_server;
    QString m_database;
};

struct StepTimes
{
    bool ok = false;
    QString why;
    double first = -1;  // backup: raw copy; restore: archive read and the backup checked
    double second = -1; // backup: zip and its read-back; restore: load and swap
    double total = -1;
    QString archive; // backup: the archive written
};

// One backup into the folder (emptied first); the archive is the only zip it leaves there.
StepTimes programBackup(ProgramState &state, BenchServices &bench, const QString &database,
                        const QString &folder);
// One restore of the database from the archive.
StepTimes programRestore(ProgramState &state, BenchServices &bench, const QString &database,
                         const QString &archive);
