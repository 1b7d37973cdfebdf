#include "ZipArchive.h"
#include "ZipSupport.h"

#include "SpaceFault.h"
#include "WorkingFile.h"
#include "WriteCounter.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// Called by libzip while it writes the archive at close: the crash tests can kill the process
// halfway through.
void countProgress(zip_t *, double, void *)
{
    WriteCounter::countWrite();
}

} // namespace

namespace ZipArchive {

ArchiveResult create(const QString &archivePath, const QStringList &files, ExistingTarget existing,
                     QFileDevice::Permissions permissions)
{
    if (files.isEmpty())
        return ArchiveResult::failure(
            ArchiveError::Invalid, QStringLiteral("No files to put into \"%1\"").arg(archivePath),
            archivePath);

    QSet<QString> names;
    for (const QString &file : files) {
        const QFileInfo info(file);
        if (!info.isFile())
            return ArchiveResult::failure(ArchiveError::NoSource,
                                          QStringLiteral("\"%1\" is not a file").arg(file), file);
        if (names.contains(info.fileName()))
            return ArchiveResult::failure(
                ArchiveError::Invalid,
                QStringLiteral("Two files named \"%1\" cannot share one archive")
                    .arg(info.fileName()),
                file);
        names.insert(info.fileName());
    }

    if (existing == ExistingTarget::Refuse && QFileInfo::exists(archivePath))
        return ArchiveResult::failure(ArchiveError::TargetExists,
                                      QStringLiteral("\"%1\" exists").arg(archivePath),
                                      archivePath);

    // Written under the working name (libzip adds a temporary file of its own beside that) and
    // renamed into place once whole. The working file is made first with the permissions:
    // libzip gives its temporary file those of the file it replaces.
    WorkingFile::Writing work(archivePath);
    const auto writeFault = [&](const QString &what, bool noSpace) {
        return ArchiveResult::failure(
            noSpace ? ArchiveError::NoSpace : ArchiveError::Write,
            QStringLiteral("Cannot write archive \"%1\": %2").arg(archivePath, what), archivePath);
    };
    QString error;
    if (!work.prepare(permissions, &error))
        return writeFault(error, false);

    ArchiveResult result;
    ZipSupport::ArchivePtr archive =
        ZipSupport::open(work.path(), ZIP_CREATE | ZIP_TRUNCATE, &result);
    if (!archive)
        return ArchiveResult::failure(ArchiveError::Write, result.message(), archivePath);
    const auto libzipFault = [&] {
        zip_error_t *e = zip_get_error(archive.get());
        return writeFault(ZipSupport::errorText(e), zip_error_system_type(e) == ZIP_ET_SYS &&
                                                        isSpaceFault(zip_error_code_system(e)));
    };

    for (const QString &file : files) {
        const QFileInfo info(file);
        zip_source_t *source =
            zip_source_file(archive.get(), QFile::encodeName(info.absoluteFilePath()).constData(),
                            0, -1); // -1: to the end
        if (!source)
            return libzipFault();
        const zip_int64_t index = zip_file_add(archive.get(), info.fileName().toUtf8().constData(),
                                               source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source); // not taken over on failure
            return libzipFault();
        }
        // Level 6, as the zip tool uses: libzip's default (9) takes about four times as long
        // on a database file for a couple of percent of size.
        if (zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 6) != 0)
            return libzipFault();
    }

    // The files are read here; a failure discards libzip's temporary file.
    zip_register_progress_callback_with_state(archive.get(), 0.5, countProgress, nullptr, nullptr);
    if (zip_close(archive.get()) != 0)
        return libzipFault();
    archive.release(); // closed and freed by zip_close
    bool noSpace = false;
    if (!work.commit(existing == ExistingTarget::Replace, &error, &noSpace)) {
        if (!noSpace && QFileInfo::exists(archivePath) && existing == ExistingTarget::Refuse)
            return ArchiveResult::failure(ArchiveError::TargetExists,
                                          QStringLiteral("\"%1\" exists").arg(archivePath),
                                          archivePath);
        return writeFault(error, noSpace);
    }
    return {};
}

} // namespace ZipArchive
