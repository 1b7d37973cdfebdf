#include "CarefulFile.h"
#include "WorkingFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestWorkingFile : public QObject
{
    Q_OBJECT

    static QByteArray readAll(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    static void writeAll(const QString &file, const QByteArray &data)
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(data), data.size());
    }

private slots:
    // The sign-in clean-up goes by the process id in the name; any other name is nobody's.
    void ownerOf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("pid");
        QTest::newRow("backup") << "20191204_153012_Dükkan.sqlite.4242.yaziliyor" << qint64(4242);
        QTest::newRow("sqlite journal") << "a.sqlite.17.yaziliyor-journal" << qint64(17);
        QTest::newRow("libzip temporary") << "a.zip.17.yaziliyor.Ab3xYz" << qint64(17);
        QTest::newRow("export") << "Cari Listesi Raporu.xlsx.99.yaziliyor" << qint64(99);
        QTest::newRow("finished") << "a.xlsx" << qint64(0);
        QTest::newRow("no id") << "a.xlsx.yaziliyor" << qint64(0);
        QTest::newRow("suffix inside") << "a.17.yaziliyor.xlsx.bak" << qint64(0);
        QTest::newRow("old export part") << "Liste.xlsx.part" << qint64(0);
    }
    void ownerOf()
    {
        QFETCH(QString, name);
        QFETCH(qint64, pid);
        QCOMPARE(WorkingFile::ownerOf(name), pid);
        if (pid == 0)
            return;
        QCOMPARE(WorkingFile::ownerOf(WorkingFile::nameFor(QStringLiteral("/x/") + name)),
                 QCoreApplication::applicationPid());
    }

    // The old file stays whole until the one rename; a file that was not committed goes.
    void writingReplacesByRename()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Liste.xlsx"));
        writeAll(target, "eski");
        {
            WorkingFile::Writing work(target);
            writeAll(work.path(), "yarım");
            QCOMPARE(readAll(target), QByteArray("eski"));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Liste.xlsx"});
        WorkingFile::Writing work(target);
        writeAll(work.path(), "yeni");
        QString error;
        QVERIFY(!work.commit(false, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(target), QByteArray("eski"));
        QVERIFY2(work.commit(true, &error), qPrintable(error));
        QCOMPARE(readAll(target), QByteArray("yeni"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Liste.xlsx"});
    }

    void preparedWithPermissions()
    {
        QTemporaryDir dir;
        const QString work = WorkingFile::nameFor(dir.filePath(QStringLiteral("a.dump")));
        writeAll(work, "eski çalışma");
        QString error;
        QVERIFY2(
            WorkingFile::prepare(work, QFileDevice::ReadOwner | QFileDevice::WriteOwner, &error),
            qPrintable(error));
        QCOMPARE(QFileInfo(work).size(), 0);
        QCOMPARE(QFile::permissions(work) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
    }

    // A careful write replaces the file whole, keeps the permissions of the file it replaces
    // and follows a symbolic link; given up, it leaves the old file and nothing beside it.
    void carefulFileReplaces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Ayarlar.ini"));
        writeAll(path, "eski");
        const QFileDevice::Permissions shared =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(path, shared));
        {
            CarefulFile file(path);
            QVERIFY(file.open());
            QVERIFY(file.write("yarım"));
        }
        QCOMPARE(readAll(path), QByteArray("eski"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Ayarlar.ini"});
        QString error;
        QVERIFY2(writeFileCarefully(path, "yeni", &error), qPrintable(error));
        QCOMPARE(readAll(path), QByteArray("yeni"));
        QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions(QFileDevice::ReadGroup));

        const QString link = dir.filePath(QStringLiteral("bag.ini"));
        QVERIFY(QFile::link(path, link));
        QVERIFY2(writeFileCarefully(link, "bağdan", &error), qPrintable(error));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readAll(path), QByteArray("bağdan"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 (QStringList{"Ayarlar.ini", "bag.ini"}));

        // A folder where the file should be is refused, and nothing is left.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("klasor")));
        QVERIFY(!writeFileCarefully(dir.filePath(QStringLiteral("klasor")), "x", &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 (QStringList{"Ayarlar.ini", "bag.ini"}));
    }

    // Working files in folders nobody sweeps are found through the record: those of writers
    // that are gone go with what a tool put beside them; a writer still at work keeps its
    // file and its line; a recorded name not of the working form is never touched.
    void recordedWorkingFilesAreSwept()
    {
        QTemporaryDir program, chosen;
        const QString recordFile = program.filePath(QStringLiteral("kayit"));
        WorkingFile::setRecord(recordFile);
        const auto cleanup = qScopeGuard([] { WorkingFile::setRecord(QString()); });
        const QString target = chosen.filePath(QStringLiteral("Ödeme Raporu.xlsx"));
        writeAll(target, "eski");
        const QString working = WorkingFile::nameFor(target);
        QString error;
        QVERIFY2(WorkingFile::prepare(working, QFile::ReadOwner | QFile::WriteOwner, &error),
                 qPrintable(error));
        writeAll(working + QStringLiteral(".Ab3xYz"), "yarım"); // a tool's temporary beside it
        // Another writer's file of the same target, and a name that is no working name.
        const QString other = target +
                              QStringLiteral(".%1").arg(QCoreApplication::applicationPid() + 1) +
                              QLatin1String(WorkingFile::suffix);
        writeAll(other, "başkası");
        WorkingFile::record(target);

        const QStringList all{QFileInfo(target).fileName(), QFileInfo(working).fileName(),
                              QFileInfo(working).fileName() + QStringLiteral(".Ab3xYz"),
                              QFileInfo(other).fileName()};
        const auto files = [&] {
            QStringList names = QDir(chosen.path()).entryList(QDir::Files | QDir::Hidden);
            names.sort();
            return names;
        };
        QStringList expected = all;
        expected.sort();

        // The writer still runs: nothing goes, and its line stays for the next sweep.
        QVERIFY(WorkingFile::sweepRecorded([](qint64) { return true; }).isEmpty());
        QCOMPARE(files(), expected);
        QVERIFY(QFileInfo::exists(recordFile));

        // The writer is gone.
        const qint64 self = QCoreApplication::applicationPid();
        QStringList removed =
            WorkingFile::sweepRecorded([self](qint64 pid) { return pid != self; });
        removed.sort();
        QCOMPARE(removed, (QStringList{working, working + QStringLiteral(".Ab3xYz")}));
        QCOMPARE(files(), (QStringList{QFileInfo(target).fileName(), QFileInfo(other).fileName()}));
        QCOMPARE(readAll(target), QByteArray("eski"));
        QVERIFY(!QFileInfo::exists(recordFile));
        QVERIFY(WorkingFile::sweepRecorded([](qint64) { return false; }).isEmpty());
        QCOMPARE(files(), (QStringList{QFileInfo(target).fileName(), QFileInfo(other).fileName()}));
    }
};

QTEST_GUILESS_MAIN(TestWorkingFile)
#include "tst_workingfile.moc"
