// The dispatcher: the silent abort is dropped, other failures reach the crash reporter.

#include "BeklenenHata.h"
#include "DbError.h"
#include "Dispatcher.h"
#include "FileSizeLimit.h"
#include "TestHome.h"
#include "TestServices.h"
#include "vkKlasor.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest>
#include <stdexcept>

class TestDispatcher : public QObject
{
    Q_OBJECT
private slots:
    void abortIsSilent();
    void otherErrorsAreReported();
    void timedOutStatementIsShownAsIs();
    void expectedFaultIsShownAsIs();
    void crashLogNotLeftEmpty();
    void faultsOfTheSurroundingsAreShownAsThemselves_data();
    void faultsOfTheSurroundingsAreShownAsThemselves();
    void connectedHandlersRunThroughIt();
};

void TestDispatcher::abortIsSilent()
{
    ScopedTestServices s;
    bool after = false;
    QVERIFY(!runHandler([&] {
        vkAbort();
        after = true;
    }));
    QVERIFY(!after);
    QVERIFY(s->shown.isEmpty());
    QVERIFY(runHandler([] {}));
}

void TestDispatcher::otherErrorsAreReported()
{
    ScopedTestServices s;
    s->answer({1});
    QVERIFY(!runHandler([] { throw EHata(QStringLiteral("Disk dolu")); }));
    QCOMPARE(s->shown.size(), 1);
    QVERIFY(s->last().text.contains(QStringLiteral("Disk dolu")));
    QCOMPARE(s->last().image, 3);
    QFile log(vkProgramKlasoru() + "HataRaporu.log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Disk dolu")));
}

void TestDispatcher::timedOutStatementIsShownAsIs()
{
    ScopedTestServices s;
    s->answer({1});
    const QString text =
        QStringLiteral("Veritabanı 30 saniye içinde yanıt vermedi; işlem yapılmadı.");
    QVERIFY(!runHandler([&] { throw DbError(text, DbError::Kind::TimedOut); }));
    QCOMPARE(s->shown.size(), 1);
    QCOMPARE(s->last().text, text);
    QCOMPARE(s->last().image, 3);
    // Not a crash: no crash report.
    QFile log(vkProgramKlasoru() + "HataRaporu.log");
    if (log.open(QIODevice::ReadOnly))
        QVERIFY(!QString::fromUtf8(log.readAll()).contains(text));
}

// A fault the user can act on (a full disk) is told as itself: no crash frame, no crash log.
void TestDispatcher::expectedFaultIsShownAsIs()
{
    ScopedTestServices s;
    s->answer({1});
    const QString log = vkProgramKlasoru() + "HataRaporu.log";
    QFile::remove(log);
    const QString text = QStringLiteral("\"Liste.xlsx\" dosyasına yazılamadı: Diskte yeterli boş "
                                        "yer yok.");
    QVERIFY(!runHandler([&] { throw EBeklenenHata(text); }));
    QCOMPARE(s->shown.size(), 1);
    QCOMPARE(s->last().text, text);
    QCOMPARE(s->last().title, QStringLiteral("Hata"));
    QVERIFY(!QFileInfo::exists(log));
}

// A program fault on a full disk: the message still comes, and the log that could not take
// the entry is not left behind empty.
void TestDispatcher::crashLogNotLeftEmpty()
{
    const QString log = vkProgramKlasoru() + "HataRaporu.log";
    QFile::remove(log);
    const LimitedRun run = runWithFileSizeLimit(0, [] {
        ScopedTestServices s;
        s->answer({1});
        runHandler([] { throw std::runtime_error("beklenmeyen"); });
        return s->last().text;
    });
    QVERIFY(run.exited);
    QVERIFY2(run.text.startsWith(QStringLiteral("Beklenmeyen bir hata oluştu")),
             qPrintable(run.text));
    QVERIFY(!QFileInfo::exists(log));
}

// A lost server, a full disk, a read-only database, a locked table: each in its own words
// in the message window, not under the unexpected-error frame, and no crash report.
void TestDispatcher::faultsOfTheSurroundingsAreShownAsThemselves_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("connection lost") << int(DbError::Kind::ConnectionLost);
    QTest::newRow("disk full") << int(DbError::Kind::DiskFull);
    QTest::newRow("read-only") << int(DbError::Kind::ReadOnly);
    QTest::newRow("locked") << int(DbError::Kind::Locked);
}

void TestDispatcher::faultsOfTheSurroundingsAreShownAsThemselves()
{
    QFETCH(int, kind);
    ScopedTestServices s;
    s->answer({1});
    QFile::remove(vkProgramKlasoru() + "HataRaporu.log");
    const QString text = QStringLiteral("Diskte yeterli boş yer yok; işlem yapılmadı.");
    QVERIFY(!runHandler([&] {
        throw DbError(text, DbError::Kind(kind), QStringLiteral("database or disk is full"));
    }));
    QCOMPARE(s->shown.size(), 1);
    QCOMPARE(s->last().text, text);
    QCOMPARE(s->last().image, 3);
    QVERIFY(!QFile::exists(vkProgramKlasoru() + "HataRaporu.log"));
}

void TestDispatcher::connectedHandlersRunThroughIt()
{
    ScopedTestServices s;
    s->answer({1});
    QPushButton button;
    int runs = 0;
    connectHandler(&button, &QPushButton::clicked, &button, [&](bool) {
        ++runs;
        throw std::runtime_error("beklenmeyen");
    });
    button.click(); // must not escape into the event loop
    QCOMPARE(runs, 1);
    QCOMPARE(s->shown.size(), 1);
}

SENET_TEST_MAIN(TestDispatcher)
#include "tst_dispatcher.moc"
