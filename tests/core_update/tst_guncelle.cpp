// The schema update runner on both engines: questions, progress texts and counts, the backup
// before the first change of an existing database, refusals and a failing item.

#include "Connection.h"
#include "Dispatcher.h"
#include "SchemaFixture.h"
#include "SqliteHolder.h"
#include "TestHome.h"
#include "TestServices.h"
#include "ZipArchive.h"
#include "vkDizinBakimi.h"
#include "vkDurum.h"
#include "vkGuncelle.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkParametreler.h"
#include "vkSema.h"
#include "vkYedek.h"

#include <QFileInfo>

namespace {

// The update question. When the update asks at all, it is expected as the first window message.
const QString soru =
    QStringLiteral("Veri tabanı güncellemesi yapılması gerekiyor, Devam edilsin mi ?");
const QString yedekMesaji = QStringLiteral("Güncelleme Öncesi Yedek Alınıyor...");
const QString bitti = QStringLiteral("Veri tabanı güncelleme işlemi tamamlandı...");
// Set as the test clock. It appears in the version date and, as "20191204_153012", in the backup's
// file name.
const QDateTime sabitSaat(QDate(2019, 12, 4), QTime(15, 30, 12));

QString ilerleme(int i, int total)
{
    // Progress counts only the items run in this pass. From version 2 with last item 8, items 3 to
    // 8 show "(1 / 6)" to "(6 / 6)".
    return QStringLiteral(" Güncellemeler Yükleniyor (%1 / %2)...").arg(i).arg(total);
}

QList<ShownMessage> kanal(const TestServices &ts, ShownMessage::Channel channel)
{
    // Keeps the recorded messages of one channel, in the order they were shown.
    QList<ShownMessage> out;
    for (const ShownMessage &m : ts.shown) {
        if (m.channel == channel)
            out << m;
    }
    return out;
}

QStringList pencereler(const TestServices &ts)
{
    QStringList texts;
    for (const ShownMessage &m : kanal(ts, ShownMessage::Channel::Window))
        texts << m.text;
    return texts;
}

QList<int> yeniSurumler(int last)
{
    // The version rows of a fresh database brought to `last`: a leading 1, then 1 to last. For
    // last 4 this is {1, 1, 2, 3, 4}.
    QList<int> versions{1};
    for (int i = 1; i <= last; ++i)
        versions << i;
    return versions;
}

int sonMadde(TvkKeyDB kind)
{
    // The index of the last script, which is also the version a full run reaches. The test expects
    // 8 for SQLite and 4 for PostgreSQL.
    return int(vkGuncellemeScriptleri(kind).size()) - 1;
}

// Brings the fresh database to the version with the runner itself.
bool surumeGetir(TestServices &ts, TvkKeyDB kind, int version)
{
    ts.answer({vkMrYes});
    // version + 1 items are passed, because the list starts at item 0. For version 2 this means
    // items 0, 1 and 2.
    const bool ok = vkVeritabaniGuncelle(ilkMaddeler(kind, version + 1));
    // Clears the question and messages of this setup run, so the test's own checks start from
    // nothing.
    ts.clear();
    return ok;
}

} // namespace

class TestGuncelle : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The program's globals are reset before each test. The program version here is what the
        // backup folder name "_vs10215" is made from.
        vkProgramVersiyonu = QStringLiteral("1.02.15");
        vkParametreler.Genel_YedeklemeKlasoru.clear();
        vkVeritabaniVersiyonu = 0;
        vkVersiyonTarihi = QDateTime();
        vkVeritabaniDosyasiVar = false;
    }

    void yeniVeritabani_data() { addKindRows(); }
    void yeniVeritabani()
    {
        QFETCH(int, kind);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        EMPTY_DATABASE(o, k, Ortam::testAdi(), *ts);
        const int last = sonMadde(k);
        // The progress totals below depend on these counts.
        QCOMPARE(last, k == dbSQLite ? 8 : 4);

        ts->clock = sabitSaat;
        ts->answer({vkMrYes});
        QVERIFY(vkVeritabaniGuncelle(vkGuncellemeScriptleri(k)));

        QCOMPARE(vkSonHata, QString());
        QStringList expected{soru};
        for (int i = 1; i <= last; ++i)
            expected << ilerleme(i, last);
        expected << bitti;
        QCOMPARE(pencereler(*ts), expected);
        // The first recorded message is the question, shown with image 6; each message after it
        // has kind 4 and the update title.
        QCOMPARE(ts->shown.first().image, 6);
        for (const ShownMessage &m : kanal(*ts, ShownMessage::Channel::Window).mid(1)) {
            QCOMPARE(m.kind, 4);
            QCOMPARE(m.title, QStringLiteral("Güncelleme Bilgisi"));
        }
        // A new database is never backed up.
        QVERIFY(kanal(*ts, ShownMessage::Channel::Tray).isEmpty());
        QCOMPARE(surumSatirlari(), yeniSurumler(last));
        QCOMPARE(vkVeritabaniVersiyonu, last);
        QCOMPARE(vkVersiyonTarihi, sabitSaat);
        // vkMesajFormu is expected to be empty once the run is over.
        QVERIFY(!vkMesajFormu);
    }

    void guncelVeritabani_data() { addKindRows(); }
    void guncelVeritabani()
    {
        QFETCH(int, kind);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        EMPTY_DATABASE(o, k, Ortam::testAdi(), *ts);
        QVERIFY(surumeGetir(*ts, k, sonMadde(k)));

        // A second run on a database that is already up to date shows nothing and asks nothing
        // (unanswered stays 0). It also adds no version rows.
        QVERIFY(vkVeritabaniGuncelle(vkGuncellemeScriptleri(k)));
        QVERIFY(ts->shown.isEmpty());
        QCOMPARE(ts->unanswered, 0);
        QCOMPARE(vkVeritabaniVersiyonu, sonMadde(k));
        QCOMPARE(surumSatirlari(), yeniSurumler(sonMadde(k)));
    }

    // A version table that cannot be read (here: of another shape) is no new database: no
    // update question, nothing built again over the existing tables.
    void surumOkunamaz_data() { addKindRows(); }
    void surumOkunamaz()
    {
        QFETCH(int, kind);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        EMPTY_DATABASE(o, k, Ortam::testAdi(), *ts);
        // This version table lacks the Versiyon and KayitTarihi columns that the runner writes, so
        // reading the version fails.
        o.ana.executeScript(QStringLiteral("CREATE TABLE tblVKUpdates (ID int, Surum int)"));

        QVERIFY(!vkVeritabaniGuncelle(vkGuncellemeScriptleri(k)));
        QVERIFY2(vkSonHata.startsWith(QStringLiteral("Veritabanının sürüm bilgisi (tblVKUpdates) "
                                                     "okunamadı.\r\n")),
                 qPrintable(vkSonHata));
        QVERIFY(!pencereler(*ts).contains(soru));
        QCOMPARE(ts->unanswered, 0);
        // No items ran: the first table that the scripts create is absent.
        QVERIFY(!tabloVar(QStringLiteral("tblCari")));
    }

    void dahaYeniVeritabani_data() { addKindRows(); }
    void dahaYeniVeritabani()
    {
        QFETCH(int, kind);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        EMPTY_DATABASE(o, k, Ortam::testAdi(), *ts);
        const int last = sonMadde(k);
        QVERIFY(surumeGetir(*ts, k, last));
        // A version row one past the last script makes the database newer than the program.
        o.ana.execute(QStringLiteral("INSERT INTO tblVKUpdates(Versiyon, KayitTarihi) "
                                     "Values(?, ?)"),
                      {last + 1, sabitSaat});

        QVERIFY(!vkVeritabaniGuncelle(vkGuncellemeScriptleri(k)));
        QCOMPARE(vkSonHata, QStringLiteral("Kullandığınız versiyon eski, lütfen güncelleme "
                                           "yapınız ! "));
        QVERIFY(ts->shown.isEmpty());
        // The refusal adds no rows: the list is the full run's plus the inserted row.
        QCOMPARE(surumSatirlari(), yeniSurumler(last) << last + 1);
    }

    // At version 2: one question, the "UPD_" backup before item 3, then the remaining items
    // counted from 1.
    void ikiSurumGeride_data() { addKindRows(); }
    void ikiSurumGeride()
    {
        QFETCH(int, kind);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        const QString name = Ortam::testAdi();
        EMPTY_DATABASE(o, k, name, *ts);
        QVERIFY(surumeGetir(*ts, k, 2));
        QCOMPARE(surumSatirlari(), QList<int>({1, 1, 2}));
        // The data is in the program's folder (PostgreSQL: as for the private server).
        vkVeritabaniDosyasiVar = true;
        vkVeritabaniAdi = name;

        const int last = sonMadde(k);
        ts->clock = sabitSaat;
        ts->answer({vkMrYes});
        QVERIFY(vkVeritabaniGuncelle(vkGuncellemeScriptleri(k)));

        QStringList expected{soru, yedekMesaji};
        // Items 3 to last run, numbered 1 to last - 2 in the progress text.
        for (int i = 3; i <= last; ++i)
            expected << ilerleme(i - 2, last - 2);
        expected << bitti;
        QCOMPARE(pencereler(*ts), expected);

        // The backup ran, and ended, between its message and the first item.
        int yedekBasi = -1, yedekSonu = -1, ilkMadde = -1;
        for (int i = 0; i < ts->shown.size(); ++i) {
            const ShownMessage &m = ts->shown.at(i);
            if (m.text == yedekMesaji)
                yedekBasi = i;
            if (m.channel == ShownMessage::Channel::Tray &&
                m.title == QStringLiteral("Yedekleme Bilgi"))
                yedekSonu = i;
            // Only the first message with "(1 / n)" counts, so the check pins the backup before
            // the first item that runs.
            if (m.text == ilerleme(1, last - 2) && ilkMadde < 0)
                ilkMadde = i;
        }
        QVERIFY(yedekBasi >= 0 && yedekBasi < yedekSonu && yedekSonu < ilkMadde);

        // The archive path is made of the backup folder, the database name, "_vs" with the program
        // version's digits, then "/UPD_", the clock as date_time, the name again and ".zip".
        const QString archive = vkYedekKlasoru() + name + QStringLiteral("_vs10215/UPD_") +
                                QStringLiteral("20191204_153012_") + name + QStringLiteral(".zip");
        QVERIFY2(QFileInfo::exists(archive), qPrintable(archive));
        QVERIFY(ZipArchive::verify(archive).ok());
        QCOMPARE(surumSatirlari().last(), last);
        QCOMPARE(surumSatirlari().mid(0, 3), QList<int>({1, 1, 2}));
    }

    // A backup that cannot be made (the data is not in the program's folder) asks whether to
    // go on, with an empty line where the reason would be.
    void yedekAlinamadi_data()
    {
        // Each engine is paired with the answer to the second question, whether to go on without a
        // backup.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("devam");
        QTest::newRow("sqlite-evet") << int(dbSQLite) << true;
        QTest::newRow("sqlite-hayir") << int(dbSQLite) << false;
        QTest::newRow("postgresql-evet") << int(dbPostgreSQL) << true;
        QTest::newRow("postgresql-hayir") << int(dbPostgreSQL) << false;
    }
    void yedekAlinamadi()
    {
        QFETCH(int, kind);
        QFETCH(bool, devam);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        EMPTY_DATABASE(o, k, Ortam::testAdi(), *ts);
        QVERIFY(surumeGetir(*ts, k, 2));
        vkVeritabaniDosyasiVar = false;

        // Two answers are queued: yes to the update, then yes or no to going on without the
        // backup.
        ts->answer({vkMrYes, devam ? vkMrYes : vkMrNo});
        QCOMPARE(vkVeritabaniGuncelle(vkGuncellemeScriptleri(k)), devam);

        const QList<ShownMessage> windows = kanal(*ts, ShownMessage::Channel::Window);
        QVERIFY(windows.size() >= 4);
        QCOMPARE(windows.at(1).text, yedekMesaji);
        QCOMPARE(windows.at(2).text,
                 QStringLiteral("Yedek Alınamadı !\r\n\r\nDevam ederseniz, Veritabanınız yedek "
                                "alınmadan güncellenerek program açılacaktır.\r\nDevam etmek "
                                "istiyormusunuz ?"));
        // The question about the missing backup is shown with image 7. No backup notice appears in
        // the tray.
        QCOMPARE(windows.at(2).image, 7);
        QVERIFY(kanal(*ts, ShownMessage::Channel::Tray).isEmpty());
        if (devam) {
            QCOMPARE(surumSatirlari().last(), sonMadde(k));
        } else {
            // Saying no ends the run with EAbort's text. The error window shows image 3, and the
            // rows stay at version 2.
            QCOMPARE(vkSonHata, QString::fromUtf8(EAbort().what()));
            QCOMPARE(windows.last().text, QStringLiteral("HATA ! İşlem iptal edildi"));
            QCOMPARE(windows.last().image, 3);
            QCOMPARE(surumSatirlari(), QList<int>({1, 1, 2}));
        }
    }

    // Another copy of the program with the SQLite file open would go on with the old schema:
    // the update refuses before asking, changes nothing, and runs once the copy has gone.
    void baskaKopyaAcikken()
    {
        ScopedTestServices ts;
        Ortam o;
        const QString name = Ortam::testAdi();
        EMPTY_DATABASE(o, dbSQLite, name, *ts);
        QVERIFY(surumeGetir(*ts, dbSQLite, 2));
        vkVeritabaniDosyasiVar = true;
        vkVeritabaniAdi = name;
        ts->clock = sabitSaat;
        {
            // The holder keeps the SQLite file open as another copy of the program would. Inside
            // this block, the update must refuse without asking.
            SqliteHolder kopya(o.ana.settings().database);
            QVERIFY(kopya.ready());
            QVERIFY(!vkVeritabaniGuncelle(vkGuncellemeScriptleri(dbSQLite)));
            QVERIFY2(vkSonHata.contains(QStringLiteral("başka bir bağlantı tarafından "
                                                       "kullanılıyor")),
                     qPrintable(vkSonHata));
            // The only window is the error, "HATA ! " followed by vkSonHata, so neither the
            // question nor the backup came first.
            QCOMPARE(pencereler(*ts), QStringList({QStringLiteral("HATA ! ") + vkSonHata}));
            QCOMPARE(surumSatirlari(), QList<int>({1, 1, 2}));
            // A copy started now opens the database as before.
            SqliteHolder yeni(o.ana.settings().database);
            QVERIFY(yeni.ready());
        }
        // Both holders have closed at the end of the block, so this run asks, takes the backup and
        // finishes.
        ts->clear();
        ts->answer({vkMrYes});
        QVERIFY2(vkVeritabaniGuncelle(vkGuncellemeScriptleri(dbSQLite)), qPrintable(vkSonHata));
        QCOMPARE(surumSatirlari().last(), sonMadde(dbSQLite));
        QVERIFY(pencereler(*ts).contains(yedekMesaji));
        // The database is shared again once the update is done.
        SqliteHolder sonra(o.ana.settings().database);
        QVERIFY(sonra.ready());
        // A holder that opens after the update can also write, and write returns "tamam".
        QCOMPARE(sonra.write(QStringLiteral("Sonra")), QStringLiteral("tamam"));
    }

    void hayirCevabi_data() { addKindRows(); }
    void hayirCevabi()
    {
        QFETCH(int, kind);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        EMPTY_DATABASE(o, k, Ortam::testAdi(), *ts);

        ts->answer({vkMrNo});
        // No is refused with "İşlem iptal edildi", and the version table is never created.
        QVERIFY(!vkVeritabaniGuncelle(vkGuncellemeScriptleri(k)));
        QCOMPARE(vkSonHata, QStringLiteral("İşlem iptal edildi"));
        QCOMPARE(pencereler(*ts), QStringList({soru, QStringLiteral("HATA ! İşlem iptal edildi")}));
        QVERIFY(!tabloVar(QStringLiteral("tblVKUpdates")));
        QVERIFY(!vkMesajFormu);
    }

    // A failing item leaves nothing of itself behind; the next run asks again and runs only
    // that item.
    void hataliMadde_data() { addKindRows(); }
    void hataliMadde()
    {
        QFETCH(int, kind);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        EMPTY_DATABASE(o, k, Ortam::testAdi(), *ts);
        const int last = sonMadde(k);
        QVERIFY(surumeGetir(*ts, k, 2));

        QStringList broken = vkGuncellemeScriptleri(k);
        // The last item's first statement succeeds and its second fails, so the check below can
        // tell whether the whole item was undone.
        broken[last] = QStringLiteral("CREATE TABLE tblYarim (a int);\n"
                                      "INSERT INTO tblYok (a) VALUES (1);");
        ts->answer({vkMrYes, vkMrYes}); // the update, then going on without a backup
        QVERIFY(!vkVeritabaniGuncelle(broken));

        QVERIFY(!vkSonHata.isEmpty());
        const QList<ShownMessage> windows = kanal(*ts, ShownMessage::Channel::Window);
        QCOMPARE(windows.last().text, QStringLiteral("HATA ! ") + vkSonHata);
        QCOMPARE(windows.last().image, 3);
        QVERIFY(!pencereler(*ts).contains(bitti));
        // The runner stops at the item before the failing one, in the table and in the global
        // version alike.
        QCOMPARE(surumSatirlari().last(), last - 1);
        QCOMPARE(vkVeritabaniVersiyonu, last - 1);
        // The table made by the failing item's first statement is gone.
        QVERIFY(!tabloVar(QStringLiteral("tblYarim")));

        ts->clear();
        ts->answer({vkMrYes, vkMrYes});
        // Only the item that failed is left, so progress shows "(1 / 1)", and the last two rows
        // are last - 1 and last.
        QVERIFY(vkVeritabaniGuncelle(vkGuncellemeScriptleri(k)));
        QVERIFY(pencereler(*ts).contains(ilerleme(1, 1)));
        QCOMPARE(surumSatirlari().mid(surumSatirlari().size() - 2), QList<int>({last - 1, last}));
    }

    // An item whose version row cannot be written is undone with it.
    void surumSatiriYazilamaz_data() { addKindRows(); }
    void surumSatiriYazilamaz()
    {
        QFETCH(int, kind);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        EMPTY_DATABASE(o, k, Ortam::testAdi(), *ts);
        const int last = sonMadde(k);
        QVERIFY(surumeGetir(*ts, k, last));

        QStringList items = vkGuncellemeScriptleri(k);
        // This extra item drops the version table, so its version row cannot be written. The
        // version table must still exist afterwards, tblYeni must not, and the rows and the global
        // version must stay unchanged.
        items << QStringLiteral("CREATE TABLE tblYeni (a int);\nDROP TABLE tblVKUpdates;");
        ts->answer({vkMrYes, vkMrYes});
        QVERIFY(!vkVeritabaniGuncelle(items));
        QVERIFY(tabloVar(QStringLiteral("tblVKUpdates")));
        QVERIFY(!tabloVar(QStringLiteral("tblYeni")));
        QCOMPARE(surumSatirlari(), yeniSurumler(last));
        QCOMPARE(vkVeritabaniVersiyonu, last);
    }

    void sifirinciMaddeCalismaz_data() { addKindRows(); }
    void sifirinciMaddeCalismaz()
    {
        QFETCH(int, kind);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        EMPTY_DATABASE(o, k, Ortam::testAdi(), *ts);
        QStringList items = vkGuncellemeScriptleri(k);
        // Item 0 is replaced by text that is not SQL, yet the run succeeds with the usual rows, so
        // item 0 is not executed on a fresh database.
        items[0] = QStringLiteral("THIS IS NOT SQL");
        ts->answer({vkMrYes});
        QVERIFY2(vkVeritabaniGuncelle(items), qPrintable(vkSonHata));
        QCOMPARE(surumSatirlari(), yeniSurumler(sonMadde(k)));
    }

    // The objects the first PostgreSQL item makes, as the sign-in's upkeep reads them.
    void dizinTanimlari()
    {
        QStringList okunan;
        // vkDizinTanimlari reads the index and statistics definitions out of the first PostgreSQL
        // item. "I" marks an index and "S" marks statistics, and the expected order is the order
        // the script gives them in.
        for (const DizinTanimi &t : vkDizinTanimlari(vkGuncellemeScriptleri(dbPostgreSQL).at(1)))
            okunan << QStringLiteral("%1 %2 %3").arg(t.istatistik ? "S" : "I", t.ad, t.tablo);
        QCOMPARE(okunan,
                 QStringList({"I ix_tblCari_ID tblCari", "I ix_tblCari_AdiSoyadi2 tblCari",
                              "I ix_tblOdeme_ID tblOdeme", "I ix_tblOdeme_CariID tblOdeme",
                              "I ix_tblOdeme_IslemTarihi2 tblOdeme",
                              "I ix_tblOdeme_VadeTarihi tblOdeme", "I ix_tblOdeme_EvrakNo tblOdeme",
                              "I ix_tblParametreler_Adi tblParametreler",
                              "S st_tblCari_Adi tblCari", "S st_tblCari_Soyadi tblCari"}));
    }

    // A database made by an earlier program has its list indexes without the order of empty
    // values and no statistics of the name criteria: the sign-in gives it today's, and leaves
    // an index of the user's own alone.
    void eskiDizinlerYenilenir()
    {
        ScopedTestServices ts;
        Ortam o;
        EMPTY_DATABASE(o, dbPostgreSQL, Ortam::testAdi(), *ts);
        QVERIFY(surumeGetir(*ts, dbPostgreSQL, sonMadde(dbPostgreSQL)));
        // Every index with its definition, plus every extended statistics name, sorted by the
        // query, so that the whole set can be compared as text.
        const QString katalog = QStringLiteral(
            "SELECT indexname || ': ' || indexdef FROM pg_indexes WHERE schemaname = "
            "current_schema() UNION ALL SELECT stxname FROM pg_statistic_ext ORDER BY 1");
        const QStringList bugunku = satirlarMetni(*vkAnaBaglanti, katalog);

        // The two current list indexes are replaced by their older shapes and the name statistics
        // are dropped, so the database looks as an earlier program left it.
        vkAnaBaglanti->executeScript(
            QStringLiteral("DROP INDEX ix_tblCari_AdiSoyadi2; DROP INDEX ix_tblOdeme_IslemTarihi2; "
                           "CREATE INDEX ix_tblCari_AdiSoyadi ON tblCari (Adi, Soyadi); "
                           "CREATE INDEX ix_tblOdeme_IslemTarihi ON tblOdeme (IslemTarihi, ID); "
                           "DROP STATISTICS st_tblCari_Adi; DROP STATISTICS st_tblCari_Soyadi"));
        QVERIFY(satirlarMetni(*vkAnaBaglanti, katalog) != bugunku);
        // The user's own index must survive the upkeep unchanged.
        vkAnaBaglanti->executeScript(QStringLiteral("CREATE INDEX ix_kendi ON tblCari (Meslek)"));

        QVERIFY2(vkVeritabaniGuncelle(vkGuncellemeScriptleri(dbPostgreSQL)), qPrintable(vkSonHata));
        QStringList beklenen = bugunku;
        // PostgreSQL reports the user's index schema-qualified and lower-cased.
        beklenen << QStringLiteral(
            "ix_kendi: CREATE INDEX ix_kendi ON public.tblcari USING btree (meslek)");
        beklenen.sort();
        QCOMPARE(satirlarMetni(*vkAnaBaglanti, katalog), beklenen);

        // Once in line, a sign-in changes and shows nothing.
        ts->clear();
        // On a database already in line, the upkeep returns false. The update after it then shows
        // nothing.
        QVERIFY(!vkDizinBakimi(*vkAnaBaglanti, vkGuncellemeScriptleri(dbPostgreSQL).at(1)));
        QVERIFY(vkVeritabaniGuncelle(vkGuncellemeScriptleri(dbPostgreSQL)));
        QVERIFY(ts->shown.isEmpty());
    }
};

SENET_TEST_MAIN(TestGuncelle)
#include "tst_guncelle.moc"
