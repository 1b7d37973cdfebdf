#include "FileSizeLimit.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(ArchiveError)
Q_DECLARE_METATYPE(ExistingTarget)

class tst_ZipArchive : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir *dir = nullptr;

    QString path(const QString &name) const { return dir->filePath(name); }

    static QByteArray readAll(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeAll(const QString &file, const QByteArray &data)
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(data), data.size());
    }

    // Text that deflates well but not to nothing, so flipped bytes land in real data.
    static QByteArray sampleData(int bytes, quint32 seed)
    {
        static const char *const words[] = {"senet", "tutar", "vade",   "ödeme", "müşteri",
                                            "İzmir", "borç",  "alacak", "şube",  "çek"};
        QRandomGenerator random(seed);
        QByteArray data;
        while (data.size() < bytes) {
            data += words[random.bounded(10)];
            data += random.bounded(8) == 0 ? '\n' : ' ';
            data += QByteArray::number(random.bounded(100000));
        }
        data.resize(bytes);
        return data;
    }

    QString makeArchive(const QString &name, const QMap<QString, QByteArray> &files)
    {
        QStringList paths;
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            writeAll(path(it.key()), it.value());
            paths << path(it.key());
        }
        const ArchiveResult result = ZipArchive::create(path(name), paths);
        if (!result)
            qWarning() << result.message();
        return result ? path(name) : QString();
    }

    // Files in the folder, to see that nothing temporary was left behind.
    QStringList folderFiles() const { return QDir(dir->path()).entryList(QDir::Files); }

private slots:
    void init()
    {
        dir = new QTemporaryDir;
        QVERIFY(dir->isValid());
    }
    void cleanup()
    {
        delete dir;
        dir = nullptr;
    }

    void roundTrip_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("one file") << QStringList{"DB_20191204_153012_ABC.sqlite"}
                                  << QList<int>{300000};
        QTest::newRow("two files") << QStringList{"a.dump", "b.txt"} << QList<int>{70000, 12};
        QTest::newRow("empty file") << QStringList{"bos.sqlite"} << QList<int>{0};
        QTest::newRow("turkish names")
            << QStringList{"Yedek_çğıöşü_ÇĞİÖŞÜ.sqlite", "ışık İŞLEM.dump"}
            << QList<int>{5000, 800};
    }
    void roundTrip()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, sizes);
        QStringList files;
        QList<QByteArray> contents;
        QVERIFY(QDir(dir->path()).mkdir("src"));
        for (int i = 0; i < names.size(); ++i) {
            contents << sampleData(sizes[i], quint32(i + 1));
            files << path("src/" + names[i]);
            writeAll(files.last(), contents.last());
        }
        const QString archive = path("yedek.zip");
        const ArchiveResult created = ZipArchive::create(archive, files);
        QVERIFY2(created.ok(), qPrintable(created.message()));

        const ArchiveListing listing = ZipArchive::list(archive);
        QVERIFY2(listing.ok(), qPrintable(listing.result.message()));
        QCOMPARE(listing.entries.size(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(listing.entries[i].name, names[i]); // base name only, UTF-8 kept
            QCOMPARE(listing.entries[i].size, qint64(sizes[i]));
        }

        QVERIFY(ZipArchive::verify(archive, names).ok());
        const ArchiveResult holds = ZipArchive::verifyHolds(archive, files);
        QVERIFY2(holds.ok(), qPrintable(holds.message()));

        for (int i = 0; i < names.size(); ++i) {
            const QString target = path("out_" + names[i]);
            const ArchiveResult extracted = ZipArchive::extract(archive, names[i], target);
            QVERIFY2(extracted.ok(), qPrintable(extracted.message()));
            QCOMPARE(readAll(target), contents[i]);
        }
    }

    void findSuffix()
    {
        const QString archive =
            makeArchive("a.zip", {{"oku.txt", "x"}, {"UPD_20191204_153012_ABC.SQLITE", "y"}});
        QVERIFY(!archive.isEmpty());
        const ArchiveListing listing = ZipArchive::list(archive);
        const qsizetype found = listing.findSuffix(".sqlite");
        QVERIFY(found >= 0);
        QCOMPARE(listing.entries[found].name, "UPD_20191204_153012_ABC.SQLITE");
        QCOMPARE(listing.findSuffix(".dump"), -1);
    }

    // Damage done to a good archive; every kind must be refused by verify and by extract.
    void damaged_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("truncated to half") << "half";
        QTest::newRow("last bytes cut") << "tail";
        QTest::newRow("byte flipped in data") << "data";
        QTest::newRow("crc flipped in local header") << "local";
        QTest::newRow("crc flipped in directory") << "central";
        QTest::newRow("crc flipped in both headers") << "both";
        QTest::newRow("not a zip") << "text";
        QTest::newRow("empty file") << "empty";
    }
    void damaged()
    {
        QFETCH(QString, damage);
        const QString name = "DB.sqlite";
        const QString archive = makeArchive("b.zip", {{name, sampleData(200000, 7)}});
        QVERIFY(!archive.isEmpty());
        QByteArray bytes = readAll(archive);
        const qsizetype central = bytes.lastIndexOf("PK\x01\x02");
        QVERIFY(central > 0);
        if (damage == "half")
            bytes.truncate(bytes.size() / 2);
        else if (damage == "tail")
            bytes.chop(10);
        else if (damage == "data")
            bytes[30 + name.size() + 5000] = char(bytes[30 + name.size() + 5000] ^ 0x10);
        else if (damage == "local")
            bytes[14] = char(bytes[14] ^ 0x01);
        else if (damage == "central")
            bytes[central + 16] = char(bytes[central + 16] ^ 0x01);
        else if (damage == "both") { // consistent headers, data that does not match them
            bytes[14] = char(bytes[14] ^ 0x01);
            bytes[central + 16] = char(bytes[central + 16] ^ 0x01);
        } else if (damage == "text")
            bytes = "bu bir zip değil\n";
        else
            bytes.clear();
        writeAll(archive, bytes);

        const ArchiveResult verified = ZipArchive::verify(archive, {name});
        QVERIFY(!verified.ok());
        QVERIFY(!verified.message().isEmpty());
        QCOMPARE(verified.error(), ArchiveError::Damaged);

        // An earlier file at the target survives a failed extraction, with no leftovers.
        const QString target = path("hedef.sqlite");
        writeAll(target, "eski");
        const QStringList before = folderFiles();
        const ArchiveResult extracted =
            ZipArchive::extract(archive, name, target, ExistingTarget::Replace);
        QVERIFY(!extracted.ok());
        QCOMPARE(readAll(target), QByteArray("eski"));
        QCOMPARE(folderFiles(), before);
    }

    void missingArchive()
    {
        const ArchiveResult result = ZipArchive::verify(path("yok.zip"));
        QCOMPARE(result.error(), ArchiveError::Open);
        QVERIFY(result.message().contains("yok.zip"));
        QCOMPARE(result.path(), path("yok.zip"));
        QVERIFY(!ZipArchive::list(path("yok.zip")).ok());
    }

    // A zip that is whole but not ours: it lacks the entry the caller needs.
    void foreignArchive()
    {
        const QString archive = makeArchive("foreign.zip", {{"resim.png", "PNG"}});
        QVERIFY(!archive.isEmpty());
        QVERIFY(ZipArchive::verify(archive).ok());
        QCOMPARE(ZipArchive::verify(archive, {"DB.sqlite"}).error(), ArchiveError::MissingEntry);
        QCOMPARE(ZipArchive::list(archive).findSuffix(".sqlite"), -1);
        QCOMPARE(ZipArchive::extract(archive, "DB.sqlite", path("x.sqlite")).error(),
                 ArchiveError::MissingEntry);
        QVERIFY(!QFile::exists(path("x.sqlite")));
    }

    void extractToExistingTarget_data()
    {
        QTest::addColumn<ExistingTarget>("mode");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<ArchiveError>("error");
        QTest::newRow("refuse") << ExistingTarget::Refuse << QByteArray("eski")
                                << ArchiveError::TargetExists;
        QTest::newRow("replace") << ExistingTarget::Replace << QByteArray("yeni")
                                 << ArchiveError::None;
    }
    void extractToExistingTarget()
    {
        QFETCH(ExistingTarget, mode);
        QFETCH(QByteArray, expected);
        QFETCH(ArchiveError, error);
        const QString archive = makeArchive("c.zip", {{"Restore.sqlite", "yeni"}});
        const QString target = path("Restore_hedef.sqlite");
        writeAll(target, "eski");
        QCOMPARE(ZipArchive::extract(archive, "Restore.sqlite", target, mode).error(), error);
        QCOMPARE(readAll(target), expected);
    }

    void extractToMissingFolder()
    {
        const QString archive = makeArchive("f.zip", {{"DB.sqlite", "veri"}});
        const ArchiveResult result =
            ZipArchive::extract(archive, "DB.sqlite", path("yok/klasor/DB.sqlite"));
        QCOMPARE(result.error(), ArchiveError::Write);
        QVERIFY(result.message().contains("yok/klasor"));
        QCOMPARE(result.path(), path("yok/klasor/DB.sqlite"));
    }

    // A full disk while an entry is taken out, in the write buffer or past it: the old
    // target stays as it was, the temporary file goes, the fault says there was no room.
    void extractOnFullDisk_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("buffered") << 6000;
        QTest::newRow("many chunks") << 300000;
    }
    void extractOnFullDisk()
    {
        QFETCH(int, size);
        const QString archive = makeArchive("d.zip", {{"Restore.sqlite", sampleData(size, 7)}});
        QFile::remove(path("Restore.sqlite"));
        const QString target = path("Restore_hedef.sqlite");
        writeAll(target, "eski");
        const QStringList before = folderFiles();
        const LimitedRun run = runWithFileSizeLimit(2048, [&] {
            const ArchiveResult r =
                ZipArchive::extract(archive, "Restore.sqlite", target, ExistingTarget::Replace);
            return QStringLiteral("%1|%2|%3").arg(int(r.error())).arg(r.path(), r.message());
        });
        QVERIFY(run.exited);
        QVERIFY2(run.text.startsWith(
                     QStringLiteral("%1|%2|").arg(int(ArchiveError::NoSpace)).arg(target)),
                 qPrintable(run.text));
        QCOMPARE(readAll(target), QByteArray("eski"));
        QCOMPARE(folderFiles(), before);
    }

    void createRefusals()
    {
        writeAll(path("a.sqlite"), "a");
        QVERIFY(QDir(dir->path()).mkdir("alt"));
        writeAll(path("alt/a.sqlite"), "b");
        const QString archive = path("d.zip");

        QCOMPARE(ZipArchive::create(archive, {}).error(), ArchiveError::Invalid);
        QCOMPARE(ZipArchive::create(archive, {path("a.sqlite"), path("alt/a.sqlite")}).error(),
                 ArchiveError::Invalid);
        QCOMPARE(ZipArchive::create(archive, {path("yok.sqlite")}).error(), ArchiveError::NoSource);
        QCOMPARE(ZipArchive::create(archive, {dir->path()}).error(), ArchiveError::NoSource);
        QVERIFY(!QFile::exists(archive));

        QVERIFY(ZipArchive::create(archive, {path("a.sqlite")}).ok());
        const QByteArray first = readAll(archive);
        QCOMPARE(ZipArchive::create(archive, {path("alt/a.sqlite")}).error(),
                 ArchiveError::TargetExists);
        QCOMPARE(readAll(archive), first);
        QVERIFY(ZipArchive::create(archive, {path("alt/a.sqlite")}, ExistingTarget::Replace).ok());
        QVERIFY(ZipArchive::verifyHolds(archive, {path("alt/a.sqlite")}).ok());
    }

    // An archive that does not fit says so and leaves nothing: neither the working file nor
    // libzip's temporary file beside it; an old archive under the name stays.
    void createOnFullDisk_data()
    {
        QTest::addColumn<bool>("oldArchive");
        QTest::newRow("new") << false;
        QTest::newRow("replacing") << true;
    }
    void createOnFullDisk()
    {
        QFETCH(bool, oldArchive);
        writeAll(path("Yedek.sqlite"), sampleData(300000, 5));
        const QString archive = path("Yedek.zip");
        if (oldArchive)
            writeAll(archive, "eski arşiv");
        const QStringList before = folderFiles();
        const LimitedRun run = runWithFileSizeLimit(4096, [&] {
            const ArchiveResult r =
                ZipArchive::create(archive, {path("Yedek.sqlite")}, ExistingTarget::Replace);
            return QStringLiteral("%1|%2").arg(int(r.error())).arg(r.path());
        });
        QVERIFY(run.exited);
        QCOMPARE(run.text, QStringLiteral("%1|%2").arg(int(ArchiveError::NoSpace)).arg(archive));
        QCOMPARE(folderFiles(), before);
        if (oldArchive)
            QCOMPARE(readAll(archive), QByteArray("eski arşiv"));
    }

    // Archives hold data: the owner's alone unless asked otherwise.
    void createPermissions()
    {
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther;
        writeAll(path("a.sqlite"), sampleData(5000, 2));
        QVERIFY(ZipArchive::create(path("a.zip"), {path("a.sqlite")}).ok());
        QVERIFY(QFile::permissions(path("a.zip")) & QFileDevice::ReadOwner);
        QCOMPARE(QFile::permissions(path("a.zip")) & others, QFileDevice::Permissions());
        const QFileDevice::Permissions shared =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(
            ZipArchive::create(path("b.zip"), {path("a.sqlite")}, ExistingTarget::Refuse, shared)
                .ok());
        QCOMPARE(QFile::permissions(path("b.zip")) & others,
                 QFileDevice::Permissions(QFileDevice::ReadGroup));
        QCOMPARE(folderFiles(), (QStringList{"a.sqlite", "a.zip", "b.zip"}));
    }

    // The raw backup may only go once the archive holds exactly that file.
    void verifyHoldsSeesChangedFile()
    {
        const QString archive = makeArchive("e.zip", {{"DB.sqlite", sampleData(4000, 3)}});
        QVERIFY(ZipArchive::verifyHolds(archive, {path("DB.sqlite")}).ok());
        QByteArray changed = sampleData(4000, 3);
        changed[100] = 'X';
        writeAll(path("DB.sqlite"), changed);
        QCOMPARE(ZipArchive::verifyHolds(archive, {path("DB.sqlite")}).error(),
                 ArchiveError::Mismatch);
        QFile::remove(path("DB.sqlite"));
        QCOMPARE(ZipArchive::verifyHolds(archive, {path("DB.sqlite")}).error(),
                 ArchiveError::NoSource);
    }
};

QTEST_GUILESS_MAIN(tst_ZipArchive)
#include "tst_ziparchive.moc"
