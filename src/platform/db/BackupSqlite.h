#pragma once
// Backup, check and restore of SQLite database files. The copy is made by the engine itself
// (VACUUM INTO), so it is consistent even while other connections use the database. Refusals
// and engine faults are thrown as BackupError.

#include <QString>
#include <QStringList>

class Connection;

namespace SqliteBackup {

// Writes a compact copy of the database file `source` to `target`, reading the source through
// a read-only connection of its own, or through the connection of this process that holds it
// exclusively (ExclusiveUse). The target must not exist.
void vacuumInto(const QString &source, const QString &target);

// Opens the file read-only and checks it: an SQLite database, the integrity check passes and
// each required table is present. Never throws.
struct FileCheck
{
    bool ok = false;
    QString error;        // engine error or integrity report
    QString missingTable; // the first required table that is absent
};
FileCheck checkFile(const QString &path, const QStringList &requiredTables);

// The database file and the files the engine keeps beside it: the write-ahead log, its
// shared-memory index and the rollback journal.
QStringList databaseFiles(const QString &database);

// Removes the rollback journal beside the database file when it holds nothing to roll back
// (a journal kept in exclusive locking mode has its header cleared after the commit); a hot
// journal stays for the engine to use.
void removeSpentJournal(const QString &database);

// Syncs the database file `source` (on the same file system) and puts it in place as
// `target`, a name no database file has yet, by renaming it.
void placeFile(const QString &source, const QString &target);

// Sole use of the database of an open SQLite connection: the connection takes the file's
// exclusive lock and keeps it while the object lives, so no other connection, of this process
// or another, reads or writes the file meanwhile. A connection of another process that has the
// database open (in WAL mode it holds its shared lock as long as it is open) makes the
// constructor throw BackupError InUse, after opening the connection anew (a refused attempt
// would otherwise keep new connections out); what was bound to it must be opened again. The
// destructor gives the lock up and puts the connection back in its normal locking and journal
// modes. The connection must have no transaction open.
class ExclusiveUse
{
public:
    explicit ExclusiveUse(Connection &connection);
    ~ExclusiveUse();
    ExclusiveUse(const ExclusiveUse &) = delete;
    ExclusiveUse &operator=(const ExclusiveUse &) = delete;

    // Syncs the database file `source` (on the same file system) and puts it in the
    // place of the database file by renaming it, and closes the connection; the lock goes with
    // it. The old file is first put in rollback journal mode: a connection that opened it
    // earlier and takes it up later finds it moved and cannot write (SQLITE_READONLY_DBMOVED),
    // and never reaches the new file's "-wal" through the shared name. On failure the old file
    // stays in place.
    void swapFile(const QString &source);

private:
    void release() noexcept;

    Connection *m_connection = nullptr;
    void *m_db = nullptr; // sqlite3 *
    QString m_file;
    int m_busyTimeout = 0;
    bool m_wal = false;
};

} // namespace SqliteBackup
