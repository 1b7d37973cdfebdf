#pragma once
// The one name form of files in the making. A file that is not written through CarefulFile
// (whose temporary file has no name at all) is written beside its target under
// "<target>.<process id>.yaziliyor" and renamed over the target once whole. A killed run
// leaves only names of this form, and the process id in them tells whether their writer is
// still at work. Users meet these names in their folders: the suffix is in their language.

#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <functional>

namespace WorkingFile {

inline constexpr char suffix[] = ".yaziliyor";

// "<target>.<this process's id>.yaziliyor"
QString nameFor(const QString &target);

// The process id a file name of that form carries, also with what a tool adds beside or
// instead of it (SQLite's "-journal", libzip's ".XXXXXX" temporary); 0 for other names.
qint64 ownerOf(const QString &fileName);

// Creates the working file empty with the permissions, so that what a tool then writes into
// it keeps them (an old working file of this process is replaced). False with the system's
// words in *error.
bool prepare(const QString &working, QFileDevice::Permissions permissions, QString *error);

// Puts the finished working file in the target's place in one rename, after syncing it to the
// disk: until then the old target stays whole. replace false: refused when the target exists.
// On failure the working file stays for the caller to remove; the system's words in *error,
// and *noSpace tells a full disk.
bool commit(const QString &working, const QString &target, bool replace, QString *error,
            bool *noSpace = nullptr);

// fsync of a folder, so that a rename in it is on the disk; false when the system refused.
bool syncFolder(const QString &folder);

// Working files in folders nobody sweeps (one the user chose for an export) are found again
// through a record: once a record file is set, every working name is noted in it before its
// file is made (prepare, Writing, CarefulFile's named form), a line per name.
void setRecord(const QString &recordFile);
// Notes a working name in the record; nothing when no record is set or it cannot be written.
void record(const QString &working);
// Removes the recorded working files, and what a tool put beside them under a longer name,
// of writers that are no longer running; lines of writers still at work stay. Only names of
// the working form are ever removed, whatever the record holds. Gives the removed paths.
QStringList sweepRecorded(const std::function<bool(qint64 pid)> &running);
// Removes the files of the folder under a working name (also with what a tool added to it)
// whose writer is no longer running; with a prefix only those whose name begins with it.
// Gives the removed paths.
QStringList sweepFolder(const QString &folder, const std::function<bool(qint64 pid)> &running,
                        const QString &prefix = QString());

// A file a library writes by name under the working name of its target: the working file goes
// unless it was committed.
//
//   WorkingFile::Writing work(path);
//   write(work.path());
//   if (!written || !work.commit(true, &error, &noSpace))
//       report(error);
class Writing
{
public:
    explicit Writing(const QString &target);
    ~Writing();
    Writing(const Writing &) = delete;
    Writing &operator=(const Writing &) = delete;

    const QString &path() const { return m_working; }
    // Creates the working file empty with the permissions, as the free prepare() does.
    bool prepare(QFileDevice::Permissions permissions, QString *error);
    bool commit(bool replace, QString *error, bool *noSpace = nullptr);

private:
    QString m_target;
    QString m_working;
    bool m_committed = false;
};

} // namespace WorkingFile
