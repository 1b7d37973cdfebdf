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
        QVERIFY2(WorkingFile::prepare(work, QFileDevice::ReadOwner | QFileDevice::WriteOwner,
                                      &error),
                 qPrintable(error));
        QCOMPARE(QFileInfo(work).size(), 0);
        QCOMPARE(QFile::permissions(work) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
    }
};

QTEST_GUILESS_MAIN(TestWorkingFile)
#include "tst_workingfile.moc"
