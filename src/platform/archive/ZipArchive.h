#pragma once
// Zip archives through libzip. Files are stored under their base names (UTF-8 names),
// deflated. Every function reports faults in its result and never throws.
//
// A typical backup: create(), then verifyHolds() on the same files, and only then delete
// the raw files. A restore: extract() alone, which reads the entry once and checks it.

#include "ArchiveResult.h"

#include <QFileDevice>
#include <QList>
#include <QString>
#include <QStringList>

struct ArchiveEntry
{
    QString name;
    qint64 size = 0; // uncompressed
    qint64 compressedSize = 0;
    quint32 crc = 0;
    bool isDirectory = false;
};

struct ArchiveListing
{
    ArchiveResult result;
    QList<ArchiveEntry> entries;

    bool ok() const { return result.ok(); }
    // The first entry whose name ends with the suffix (case-insensitive), or -1.
    qsizetype findSuffix(const QString &suffix) const;
};

enum class ExistingTarget
{
    Refuse,
    Replace
};

namespace ZipArchive {

// Writes a new archive holding the files, with the permissions (by default the owner's
// alone: an archive holds data). The archive is written under its working name beside it
// (WorkingFile) and renamed at the end, so a failure leaves no partial archive (and an
// existing one, with Replace, untouched). A full disk is NoSpace.
ArchiveResult create(const QString &archivePath, const QStringList &files,
                     ExistingTarget existing = ExistingTarget::Refuse,
                     QFileDevice::Permissions permissions = QFileDevice::ReadOwner |
                                                            QFileDevice::WriteOwner);

// The entries with their sizes, from the central directory (no data is read).
ArchiveListing list(const QString &archivePath);

// Reads the whole archive: opened with consistency checks, every entry read to its end,
// byte count and CRC-32 compared with the directory. Each required entry must be present.
// An archive with no entries is refused too: nothing of ours is ever an empty archive.
ArchiveResult verify(const QString &archivePath, const QStringList &requiredEntries = {});

// verify(), and each file's entry (by base name) has the size and CRC-32 of the file on
// disk: the archive really holds these files.
ArchiveResult verifyHolds(const QString &archivePath, const QStringList &files);

// Extracts one entry to targetPath through a temporary file that replaces the target only
// when the entry was read whole; on any fault the target is left as it was.
ArchiveResult extract(const QString &archivePath, const QString &entryName,
                      const QString &targetPath, ExistingTarget existing = ExistingTarget::Refuse);

} // namespace ZipArchive
