#pragma once
// Helpers shared by the zip functions: owning handles and error texts for libzip.

#include "ArchiveResult.h"
#include "ZipArchive.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <zip.h>

namespace ZipSupport {

struct ArchiveDiscard
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveDiscard>;

// Opens with libzip's flags; on failure returns null and fills result.
ArchivePtr open(const QString &path, int flags, ArchiveResult *result);

QString errorText(zip_error_t *error);
QString archiveErrorText(zip_t *archive);

ArchiveEntry entryAt(zip_t *archive, zip_uint64_t index, bool *ok);

// Reads the entry to its end, handing each chunk to the sink (which may return false to
// stop with a write fault), and checks byte count and CRC-32 against the directory.
using ChunkSink = std::function<bool(QByteArrayView chunk)>;
ArchiveResult readEntry(zip_t *archive, zip_uint64_t index, const QString &archivePath,
                        const ChunkSink &sink);

quint32 crc32Update(quint32 crc, QByteArrayView chunk);

} // namespace ZipSupport
