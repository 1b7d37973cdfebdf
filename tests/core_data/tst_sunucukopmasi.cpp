// The PostgreSQL server stopped and started again under the signed-in program: the user
// reads in Turkish that the connection was lost (a message, not the unexpected-error frame),
// and once the server is back the next read gives the rows without signing in again.

#include "CoreDataFixture.h"
#include "DbError.h"
#include "Dispatcher.h"
#include "PgTestServer.h"
#include "TestHome.h"
#include "TestServices.h"
#include "vkKayit.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkSql.h"

#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

namespace {

const QString kopmaMesaji = QStringLiteral(
    "Veritabanı sunucusuyla bağlantı koptu.\r\nSunucunun çalıştığını ve ağ bağlantısını "
    "denetleyip işlemi yeniden deneyin; program sunucuya yeniden bağlanır.");

void musteriEkle(const QString &adi)
{
    vkKayitYaz(QStringLiteral("tblCari"), QStringLiteral("ID"), 0, {QStringLiteral("Adi")}, {adi});
}

} // namespace

class TestSunucuKopmasi : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { PgTestServer::instance().stop(); }

    void durupYenidenBaslayinca()
    {
        CoreData data;
        NEW_DATABASE(data, dbPostgreSQL);
        musteriEkle(QStringLiteral("Ayşe"));
        musteriEkle(QStringLiteral("Işıl"));
        const QString sql = QStringLiteral("Select Adi From tblCari Order By ID");
        std::unique_ptr<Dataset> liste(vkSorguOlustur(nullptr, sql, false));

        PgTestServer::instance().stopKeepingData();
        const auto geri = qScopeGuard([] { PgTestServer::instance().start(); });
        ScopedTestServices ts;
        ts->answer({vkMrOk, vkMrOk});
        QFile::remove(vkProgramKlasoru() + QStringLiteral("HataRaporu.log"));
        // A list screen's search and a save, as the windows run them.
        QVERIFY(!runHandler([&] { vkParametreliAc(liste.get(), {}); }));
        QVERIFY(!runHandler([] { musteriEkle(QStringLiteral("Kaybolan")); }));
        QCOMPARE(ts->shown.size(), 2);
        for (const ShownMessage &m : std::as_const(ts->shown))
            QCOMPARE(m.text, kopmaMesaji);
        QVERIFY(!QFile::exists(vkProgramKlasoru() + QStringLiteral("HataRaporu.log")));
        QVERIFY(!liste->isOpen());

        QVERIFY(PgTestServer::instance().start());
        QVERIFY(vkParametreliAc(liste.get(), {}));
        QCOMPARE(liste->recordCount(), 2);
        QCOMPARE(liste->text(QStringLiteral("Adi")), QStringLiteral("Ayşe"));
        musteriEkle(QStringLiteral("Ömer"));
        QCOMPARE(vkAnaBaglanti->scalar(QStringLiteral("Select COUNT(*) From tblCari")).toInt(), 3);
    }

    // More rows a grid asks for from a list read in blocks, after the server went away: the
    // rows shown stay and the user is told why no more come, once the grid's request is over.
    void listeOkunurkenKoparsa()
    {
        CoreData data;
        NEW_DATABASE(data, dbPostgreSQL);
        for (int i = 0; i <= Dataset::FetchBatch; ++i)
            musteriEkle(QStringLiteral("Müşteri %1").arg(i));
        std::unique_ptr<Dataset> liste(
            vkSorguOlustur(nullptr, QStringLiteral("Select Adi From tblCari Order By ID"), false));
        liste->setFetchOnDemand(true);
        liste->open();
        QVERIFY(liste->canFetchMore(QModelIndex()));

        PgTestServer::instance().stopKeepingData();
        const auto geri = qScopeGuard([] { PgTestServer::instance().start(); });
        ScopedTestServices ts;
        ts->answer({vkMrOk});
        liste->fetchMore(QModelIndex());
        QVERIFY(ts->shown.isEmpty());
        QTRY_COMPARE(ts->shown.size(), 1);
        QCOMPARE(ts->last().text, kopmaMesaji);
        QCOMPARE(liste->recordCount(), Dataset::FetchBatch);
    }
};

SENET_TEST_MAIN(TestSunucuKopmasi)
#include "tst_sunucukopmasi.moc"
