#pragma once
// Writing a file that must never be torn or emptied. Every write and the flush are checked,
// the data is synced to the disk before it takes the file's place, and on any failure the
// old file stays as it was. (QSaveFile is not enough: its commit() ignores a failed flush of
// buffered data, a full disk, and renames the cut file over the good one.)
//
// The new content is written to a file without a name where the file system has them, named
// only for the moment of the rename; elsewhere to the working name of WorkingFile. A killed
// run leaves nothing, or a name the sign-in clean-up knows. The file keeps the permissions
// of the one it replaces; a symbolic link is followed, the link stays.
//
//   CarefulFile file(path);
//   if (!file.open() || !file.write(data) || !file.commit())
//       report(file.errorString());

#include <QByteArrayView>
#include <QFile>
#include <QString>

class CarefulFile
{
public:
    explicit CarefulFile(const QString &path);
    ~CarefulFile(); // not committed: the old file stays
    CarefulFile(const CarefulFile &) = delete;
    CarefulFile &operator=(const CarefulFile &) = delete;

    bool open();
    // false once any write failed; later writes do nothing.
    bool write(QByteArrayView data);
    // For writers that take a device (QPdfWriter); their faults are caught by commit().
    QIODevice *device() { return &m_file; }
    // Flushes, syncs and replaces the file; false (old file kept) on any fault so far.
    bool commit();
    // Gives up: the old file stays, the new content goes.
    void cancel();

    QString path() const { return m_path; }
    // The system's words for the first fault.
    QString errorString() const { return m_error; }
    // The fault was a full disk, a quota or the file size limit.
    bool noSpace() const { return m_noSpace; }

private:
    bool fail(int systemError);
    bool place();

    QString m_path;
    QString m_target;  // m_path with a symbolic link followed
    QString m_working; // the working name (named from the start when the system has no other)
    QFile m_file;
    bool m_unnamed = false;
    QString m_error;
    bool m_failed = false;
    bool m_noSpace = false;
};

// The whole of data as the file's new content; error (when given) gets the system's words.
bool writeFileCarefully(const QString &path, QByteArrayView data, QString *error = nullptr,
                        bool *noSpace = nullptr);

// A copy of from as to's new content, written as above; the old to stays on any fault.
bool copyFileCarefully(const QString &from, const QString &to, QString *error = nullptr,
                       bool *noSpace = nullptr);
