// The record writer, re-reading a dataset in place, and document numbering, on both engines.

#include "CoreDataFixture.h"
#include "DbError.h"
#include "Dispatcher.h"
#include "FileSizeLimit.h"
#include "IniFile.h"
#include "PgTestServer.h"
#include "TestHome.h"
#include "TestServices.h"
#include "vkDurum.h"
#include "vkKayit.h"
#include "vkMessages.h"
#include "vkSql.h"

#include <QApplication>
#include <QTest>

namespace {

// Runs the query on the main connection and reads its single value as an int; the tests pass
// COUNT(*) queries to check how many rows a write left behind.
int count(const QString &sql)
{
    return vkAnaBaglanti->scalar(sql).toInt();
}

// Inserts one tblOdeme row per number through the record writer, with key 0 meaning insert, all
// under the same CariID. On a fresh database the keys come out 1, 2, 3 in call order, which the
// comments on the callers rely on.
void addNumbers(const QStringList &numbers, int cariId = 1)
{
    for (const QString &n : numbers)
        vkKayitYaz(QStringLiteral("tblOdeme"), QStringLiteral("ID"), 0,
                   {QStringLiteral("CariID"), QStringLiteral("EvrakNo")}, {cariId, n});
}

// Counts the values in the "HATA" section of the error log that begin with the title followed by "
// - ". A test reads it before and after a call to see whether that call added exactly one entry.
int logEntries(const QString &title)
{
    const IniFile &log = vkHataLogIni();
    int n = 0;
    // startsWith gives a bool, which adds 1 or 0 to the running count.
    for (const QString &key : log.keys(QStringLiteral("HATA")))
        n += log.value(QStringLiteral("HATA"), key, QString())
                 .startsWith(title + QStringLiteral(" - "));
    return n;
}

} // namespace

// Each slot that has a _data partner runs once per data row. Each row builds its own CoreData and
// a fresh database, so rows share no records.
class TestKayit : public QObject
{
    Q_OBJECT

private slots:
    // Runs once after the last test function and stops the shared PostgreSQL test server.
    void cleanupTestCase() { PgTestServer::instance().stop(); }

    void insertAndUpdate_data() { addKindRows(); }
    // With key 0 the writer inserts and returns the new key. With a nonzero key it updates that
    // row and returns the same key.
    void insertAndUpdate()
    {
        QFETCH(int, kind);
        CoreData data;
        // Skips this row when no PostgreSQL server is available and fails it on any other setup
        // error.
        NEW_DATABASE(data, TvkKeyDB(kind));
        const QString t = QStringLiteral("tblParametreler");
        const QStringList names = {QStringLiteral("Adi"), QStringLiteral("Degeri"),
                                   QStringLiteral("KullaniciID")};
        const int first = vkKayitYaz(t, QStringLiteral("ID"), 0, names,
                                     {QStringLiteral("a"), QStringLiteral("1"), 0});
        const int second = vkKayitYaz(t, QStringLiteral("ID"), 0, names,
                                      {QStringLiteral("b"), QStringLiteral("2"), 0});
        // A fresh table numbers its keys from 1, so the two inserts return 1 and 2.
        QCOMPARE(first, 1);
        QCOMPARE(second, 2);
        // Updating key 2 returns 2 again and overwrites both Adi and Degeri; the empty QVariant
        // becomes the NULL counted below.
        QCOMPARE(
            vkKayitYaz(t, QStringLiteral("ID"), 2, names, {QStringLiteral("b2"), QVariant(), 0}),
            2);
        QCOMPARE(vkAnaBaglanti->scalar(QStringLiteral("Select Adi From tblParametreler Where ID=2"))
                     .toString(),
                 QStringLiteral("b2"));
        // A Null value is written as NULL.
        QCOMPARE(count(QStringLiteral("Select COUNT(*) From tblParametreler Where Degeri Is Null")),
                 1);
        // An update of a row that does not exist is a failure, not the key.
        QVERIFY_THROWS_EXCEPTION(EHata, vkKayitYaz(t, QStringLiteral("ID"), 12, names,
                                                   {QStringLiteral("x"), QStringLiteral("y"), 0}));
        // The refused update of key 12 added no row, so the table still holds the two inserted
        // rows.
        QCOMPARE(count(QStringLiteral("Select COUNT(*) From tblParametreler")), 2);
        // The key column in the names is left out together with its value.
        const int third =
            vkKayitYaz(t, QStringLiteral("ID"), 0, {QStringLiteral("ID"), QStringLiteral("Adi")},
                       {99, QStringLiteral("c")});
        // The 99 given for ID was dropped, so the table assigned the next key, 3.
        QCOMPARE(third, 3);
        QCOMPARE(vkAnaBaglanti->scalar(QStringLiteral("Select Adi From tblParametreler Where ID=3"))
                     .toString(),
                 QStringLiteral("c"));
        // A lost connection reaches the caller.
        vkAnaBaglanti->close();
        // Once the connection is closed, the writer throws DbError rather than EHata, and it
        // returns no key.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 vkKayitYaz(t, QStringLiteral("ID"), 0, names,
                                            {QStringLiteral("x"), QStringLiteral("y"), 0}));
    }

    // Text longer than its column is refused on both engines with one Turkish message
    // naming the field, before anything is written; characters count, not UTF-16 units.
    void textLongerThanColumn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // 51 Latin letters are one over the 50-character limit of Soyadi.
        const QString over50 = QString(51, QLatin1Char('a'));
        for (int kind : {int(dbSQLite), int(dbPostgreSQL)}) {
            const QByteArray k = kind == dbSQLite ? "sqlite " : "postgresql ";
            for (const bool update : {false, true}) {
                const QByteArray u = update ? "update " : "insert ";
                QTest::newRow(k + u + "one over")
                    << kind << update << "Soyadi" << over50
                    << QStringLiteral("\"Soyadı\" alanı en fazla 50 karakter olabilir.");
                // 50 copies of U+015F are 50 characters but 100 UTF-8 bytes, so the row passes
                // only if the limit counts characters.
                QTest::newRow(k + u + "Turkish letters at the limit")
                    << kind << update << "Soyadi" << QString(50, QChar(0x15F)) << QString();
                // Five characters from outside the basic plane take ten UTF-16 units, yet they
                // fill the five-character DovizBirimi column exactly.
                QTest::newRow(k + u + "outside the basic plane at the limit")
                    << kind << update << "DovizBirimi" << QStringLiteral("💶💶💶💶💶") << QString();
            }
            // The message names the field by its display text "Doviz Birimi", not by the column
            // name.
            QTest::newRow(k + "six for five")
                << kind << false << "DovizBirimi" << QStringLiteral("€€€€€€")
                << QStringLiteral("\"Doviz Birimi\" alanı en fazla 5 karakter olabilir.");
            // Uses 101 copies of U+0131 in the 100-character guarantor column, and only as an
            // update row.
            QTest::newRow(k + "guarantor's name one over")
                << kind << true << "KefilAdiSoyadi" << QString(101, QChar(0x131))
                << QStringLiteral("\"Kefil Adı Soyadı\" alanı en fazla 100 karakter olabilir.");
        }
    }
    // An empty message means the value must be accepted and stored whole. Otherwise the writer
    // must throw EHata with exactly that message.
    void textLongerThanColumn()
    {
        QFETCH(int, kind);
        QFETCH(bool, update);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, message);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        const QString t = QStringLiteral("tblCari");
        // Update rows first write a customer "Ayşe" and then rewrite that key. Insert rows pass
        // key 0.
        const int id = update ? vkKayitYaz(t, QStringLiteral("ID"), 0, {QStringLiteral("Adi")},
                                           {QStringLiteral("Ayşe")})
                              : 0;
        try {
            const int written =
                vkKayitYaz(t, QStringLiteral("ID"), id, {QStringLiteral("Adi"), column},
                           {QStringLiteral("Ali"), value});
            // Reaching this line means the writer accepted the value, which only rows with an
            // empty message may do.
            QVERIFY2(message.isEmpty(), "accepted");
            Dataset ds(vkAnaBaglanti);
            ds.setSql(QStringLiteral("Select * From tblCari Where ID = :ID"));
            ds.setParameter(0, written);
            ds.open();
            // Reads the row back by the returned key to prove the value was stored in full, not
            // cut short.
            QCOMPARE(ds.text(column), value);
        } catch (const EHata &e) {
            QCOMPARE(e.message(), message);
            // "Ali" never reached the table, even in update rows where Adi would otherwise have
            // changed from "Ayşe".
            QCOMPARE(count(QStringLiteral("Select COUNT(*) From tblCari Where Adi = 'Ali'")), 0);
            // Insert rows leave the table empty, and update rows leave only the earlier customer.
            QCOMPARE(count(QStringLiteral("Select COUNT(*) From tblCari")), update ? 1 : 0);
        }
    }

    // A write that waits past the statement limit for a row another connection holds says
    // so in Turkish and writes nothing.
    void writeTimesOut_data() { addKindRows(); }
    void writeTimesOut()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        const QString t = QStringLiteral("tblCari");
        const int id = vkKayitYaz(t, QStringLiteral("ID"), 0, {QStringLiteral("Adi")},
                                  {QStringLiteral("Ayşe")});
        // Reopens the main connection with a 1000 ms statement limit. The message below therefore
        // reports 1 second.
        ConnectionSettings s = data.ana.settings();
        s.statementTimeoutMs = 1000;
        data.ana.open(s);
        Connection other;
        other.open(s);
        // The open transaction keeps the UPDATE by the other connection uncommitted, so the row
        // stays locked until the rollback.
        Transaction held(other);
        other.execute(QStringLiteral("UPDATE tblCari SET Soyadi = 'Kaya' WHERE ID = :ID"), {id});
        try {
            vkKayitYaz(t, QStringLiteral("ID"), id, {QStringLiteral("Soyadi")},
                       {QStringLiteral("Yılmaz")});
            QFAIL("the write did not wait for the lock");
        } catch (const DbError &e) {
            QVERIFY(e.timedOut());
            QCOMPARE(e.message(),
                     QStringLiteral("Veritabanı 1 saniye içinde yanıt vermedi; işlem yapılmadı."));
        }
        // After the rollback neither update is committed, so the table's single row still has a
        // NULL Soyadi.
        held.rollback();
        QVERIFY(vkAnaBaglanti->scalar(QStringLiteral("Select Soyadi From tblCari")).isNull());
    }

    // A new customer or note written on a full disk: the writer says why in Turkish and
    // gives no key of a row that is not there; the table is as it was.
    void fullDisk_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("customer") << QStringLiteral("tblCari")
                                  << QStringList{QStringLiteral("Adi"), QStringLiteral("Soyadi")}
                                  << QVariantList{QStringLiteral("Ayşe"), QStringLiteral("Işık")};
        QTest::newRow("note") << QStringLiteral("tblOdeme")
                              << QStringList{QStringLiteral("CariID"), QStringLiteral("EvrakNo"),
                                             QStringLiteral("Borc")}
                              << QVariantList{1, QStringLiteral("EVR000001"), 1250.5};
    }
    // Runs only on SQLite, because the limit is applied to the writing process's files.
    void fullDisk()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, names);
        QFETCH(QVariantList, values);
        CoreData data;
        NEW_DATABASE(data, dbSQLite);
        // A customer is written first. The customer row then becomes a second row, and the note
        // refers to CariID 1.
        vkKayitYaz(QStringLiteral("tblCari"), QStringLiteral("ID"), 0, {QStringLiteral("Adi")},
                   {QStringLiteral("Ali")});
        const QString sayim = QStringLiteral("Select COUNT(*) From ") + table;
        const int before = count(sayim);
        // The write-ahead log starts empty, so the record's first page passes the limit.
        vkAnaBaglanti->scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        // The lambda returns "key N" on success or the DbError text on failure, so a write that
        // slipped through would fail the comparison with its "key" text.
        const LimitedRun run = runWithFileSizeLimit(1024, [&] {
            try {
                return QStringLiteral("key %1").arg(
                    vkKayitYaz(table, QStringLiteral("ID"), 0, names, values));
            } catch (const DbError &e) {
                return e.message();
            }
        });
        QVERIFY(run.exited);
        QCOMPARE(run.text, QStringLiteral("Diskte yeterli boş yer yok; işlem yapılmadı.\r\n"
                                          "Diskte yer açıp yeniden deneyin."));
        // Counted on the main connection after the limited run: the table's row count is
        // unchanged.
        QCOMPARE(count(sayim), before);
    }

    void kayitTarihi_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QDateTime>("stored");
        // The 500 ms part checks that a QDateTime is stored down to the millisecond.
        const QDateTime moment(QDate(2024, 3, 31), QTime(23, 59, 59, 500));
        for (int kind : {int(dbSQLite), int(dbPostgreSQL)}) {
            const char *k = kind == dbSQLite ? "sqlite" : "postgresql";
            QTest::addRow("%s date-time", k) << kind << QVariant(moment) << true << moment;
            // Turkish day.month.year text is parsed as 31 March, with whole seconds only.
            QTest::addRow("%s turkish text", k)
                << kind << QVariant(QStringLiteral("31.03.2024 23:59:59")) << true
                << QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59));
            // Text that does not parse as a date sets valid to false, and the test then expects
            // EHata.
            QTest::addRow("%s not a date", k)
                << kind << QVariant(QStringLiteral("dün")) << false << QDateTime();
        }
    }
    void kayitTarihi()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, value);
        QFETCH(bool, valid);
        QFETCH(QDateTime, stored);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        const QStringList names = {QStringLiteral("KayitTarihi"), QStringLiteral("Adi")};
        // An unparseable date must throw before anything is written.
        if (!valid) {
            QVERIFY_THROWS_EXCEPTION(EHata,
                                     vkKayitYaz(QStringLiteral("tblCari"), QStringLiteral("ID"), 0,
                                                names, {value, QStringLiteral("a")}));
            QCOMPARE(count(QStringLiteral("Select COUNT(*) From tblCari")), 0); // nothing written
            return;
        }
        const int id = vkKayitYaz(QStringLiteral("tblCari"), QStringLiteral("ID"), 0, names,
                                  {value, QStringLiteral("a")});
        Dataset ds(vkAnaBaglanti);
        ds.setSql(QStringLiteral("Select KayitTarihi From tblCari Where ID = :ID"));
        ds.setParameter(0, id);
        ds.open();
        // Reads the column back as a date-time to compare it on both engines.
        QCOMPARE(ds.asDateTime(QStringLiteral("KayitTarihi")), stored);
    }

    void alanListesi_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("list");
        // Every row passes a name list with an empty middle entry, and each expected result drops
        // it.
        QTest::newRow("plain") << ""
                               << ""
                               << "CariID,Borc";
        // The prefix ":" turns each name into a parameter marker, and "::" turns each into a
        // "name=:name" assignment.
        QTest::newRow("markers") << ":"
                                 << ""
                                 << ":CariID,:Borc";
        QTest::newRow("assignments") << "::"
                                     << ""
                                     << "CariID=:CariID,Borc=:Borc";
        // The name given as the key is left out of the list.
        QTest::newRow("key left out") << ""
                                      << "Borc"
                                      << "CariID";
    }
    void alanListesi()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, key);
        QFETCH(QString, list);
        QCOMPARE(vkAlanListesi({QStringLiteral("CariID"), QString(), QStringLiteral("Borc")},
                               QStringLiteral(","), prefix, key),
                 list);
        // When the only name is the key, the result is an empty string with no stray separator.
        QCOMPARE(vkAlanListesi({QStringLiteral("ID")}, QStringLiteral(","), prefix,
                               QStringLiteral("ID")),
                 QString());
    }

    void numaraArttir_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("next");
        // Only the trailing digit run is incremented, and it keeps its width: 000123 becomes
        // 000124.
        QTest::newRow("EVR000123") << "EVR000123"
                                   << "x"
                                   << "EVR000124";
        // With no last number the prefix is followed by 000001. When a last number is given, the
        // prefix "x" is ignored.
        QTest::newRow("empty NKT") << ""
                                   << "NKT"
                                   << "NKT000001";
        QTest::newRow("empty") << ""
                               << ""
                               << "000001";
        // 999+1 needs four digits, so EVR999 becomes EV1000: the R is overwritten and the length
        // stays at six.
        QTest::newRow("EVR999") << "EVR999"
                                << "x"
                                << "EV1000";
        // With no trailing digits the last character becomes "1", so A12B becomes A121 and ABC
        // becomes AB1.
        QTest::newRow("A12B") << "A12B"
                              << "x"
                              << "A121";
        QTest::newRow("ABC") << "ABC"
                             << "x"
                             << "AB1";
        // Only the digits after the "-" count, so 12-34 becomes 12-35.
        QTest::newRow("12-34") << "12-34"
                               << "x"
                               << "12-35";
        // When no letter is left to overwrite, the number grows: 9 becomes 10 and 999999 becomes
        // 1000000.
        QTest::newRow("9") << "9"
                           << "x"
                           << "10";
        QTest::newRow("999999") << "999999"
                                << "x"
                                << "1000000";
        // A run of 20 nines is treated like a text with no digits, so only its last character
        // becomes "1".
        QTest::newRow("too long") << "A99999999999999999999"
                                  << "x"
                                  << "A99999999999999999991";
    }
    void numaraArttir()
    {
        QFETCH(QString, last);
        QFETCH(QString, prefix);
        QFETCH(QString, next);
        QCOMPARE(vkNumaraArttir(last, prefix), next);
    }

    void sonNumara_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("paymentType");
        QTest::addColumn<QString>("next");
        for (int kind : {int(dbSQLite), int(dbPostgreSQL)}) {
            const char *k = kind == dbSQLite ? "sqlite" : "postgresql";
            QTest::addRow("%s empty", k) << kind << QStringList{} << ""
                                         << "000001";
            // The largest value, 41, wins over the later and smaller 000007, and the result keeps
            // six digits: 000042.
            QTest::addRow("%s 41", k) << kind << QStringList{"000040", "000041", "000007"} << ""
                                      << "000042";
            QTest::addRow("%s 999999", k) << kind << QStringList{"999999"} << ""
                                          << "1000000";
            // Past 999999 the numbers keep growing (text order alone would repeat 1000000).
            QTest::addRow("%s past 999999", k) << kind << QStringList{"999999", "1000000"} << ""
                                               << "1000001";
            // A NULL EvrakNo is ignored when looking for the last number.
            QTest::addRow("%s nulls", k) << kind << QStringList{"000005", QString()} << ""
                                         << "000006";
            // With no rows, the payment type picks the prefix: Evrak gives EVR, Kredi Kartı gives
            // KK and EFT - Havale gives BNK. The other spelling "Havale / EFT" is used as its own
            // prefix.
            QTest::addRow("%s Evrak", k) << kind << QStringList{} << "Evrak"
                                         << "EVR000001";
            QTest::addRow("%s Kredi Kartı", k) << kind << QStringList{} << "Kredi Kartı"
                                               << "KK000001";
            QTest::addRow("%s EFT - Havale", k) << kind << QStringList{} << "EFT - Havale"
                                                << "BNK000001";
            QTest::addRow("%s Havale / EFT", k) << kind << QStringList{} << "Havale / EFT"
                                                << "Havale / EFT000001";
            // An existing number keeps its own prefix and is incremented: NKT000009 becomes
            // NKT000010.
            QTest::addRow("%s prefix kept", k) << kind << QStringList{"NKT000009"} << "Nakit"
                                               << "NKT000010";
        }
    }
    void sonNumara()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, numbers);
        QFETCH(QString, paymentType);
        QFETCH(QString, next);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        // Writes only EvrakNo, and passes a null QVariant for the null entries so they are stored
        // as NULL.
        for (const QString &n : numbers)
            vkKayitYaz(QStringLiteral("tblOdeme"), QStringLiteral("ID"), 0,
                       {QStringLiteral("EvrakNo")}, {n.isNull() ? QVariant() : QVariant(n)});
        QCOMPARE(vkSonNumara(QStringLiteral("tblOdeme"), QStringLiteral("EvrakNo"), QString(),
                             paymentType, 0),
                 next);
    }

    void sonNumaraConditionAndExclusion_data() { addKindRows(); }
    // The condition limits the search to CariID 5. The last argument names a row ID whose number
    // is not counted.
    void sonNumaraConditionAndExclusion()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        addNumbers({QStringLiteral("000010"), QStringLiteral("000011")}, 5); // IDs 1, 2
        addNumbers({QStringLiteral("000050")}, 6);                           // ID 3
        const QString t = QStringLiteral("tblOdeme"), c = QStringLiteral("EvrakNo");
        QCOMPARE(vkSonNumara(t, c, QStringLiteral("CariID=5"), QString(), 0),
                 QStringLiteral("000012"));
        // Leaving out ID 2 (000011) makes 000010 the last number, so the next one is 000011.
        QCOMPARE(vkSonNumara(t, c, QStringLiteral("CariID=5"), QString(), 2),
                 QStringLiteral("000011"));
        // Leaving out ID 3 (000050) across all rows makes 000011 the last number.
        QCOMPARE(vkSonNumara(t, c, QString(), QString(), 3), QStringLiteral("000012"));
        QCOMPARE(vkSonNumara(t, c, QString(), QString(), 0), QStringLiteral("000051"));
        // vkSonNumara runs on the shared query vkSorgu.
        QVERIFY(vkSorgu->isOpen()); // left open on its result
    }

    void dbDsRefresh_data() { addKindRows(); }
    // vkDbDsRefresh re-opens a dataset and returns it to the row it was on, found by ID rather
    // than by position.
    void dbDsRefresh()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        addNumbers({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        Dataset ds(vkAnaBaglanti);
        ds.setSql(QStringLiteral("Select ID, EvrakNo From tblOdeme Order By EvrakNo Desc"));
        int scrolls = 0;
        ds.addAfterScroll([&] { ++scrolls; });
        // Closed: opened, on the first row.
        vkDbDsRefresh(&ds);
        QVERIFY(ds.isOpen());
        QCOMPARE(ds.currentRow(), 0);
        // In descending order the rows are c(3), b(2), a(1), so ID 2 sits on row 1.
        QVERIFY(ds.locate(QStringLiteral("ID"), 2));
        // The new "z" row pushes ID 2 to row 2, yet the refresh must find it again by ID.
        addNumbers({QStringLiteral("z")}); // sorts first
        scrolls = 0;
        vkDbDsRefresh(&ds);
        QCOMPARE(ds.asInt(QStringLiteral("ID")), 2);
        QCOMPARE(scrolls, 0); // handlers do not run for the refresh
        // Controls are enabled again once the refresh is done.
        QVERIFY(!ds.controlsDisabled());
        // The row is gone: one log entry, no message, the cursor where the re-open left it.
        const int before = logEntries(QStringLiteral("vkDbDsRefresh"));
        vkAnaBaglanti->execute(QStringLiteral("Delete From tblOdeme Where ID = 2"));
        // Collects the messages that would be shown, so the test can check that none appeared.
        ScopedTestServices ts;
        vkDbDsRefresh(&ds);
        QCOMPARE(logEntries(QStringLiteral("vkDbDsRefresh")), before + 1);
        QVERIFY(ts->shown.isEmpty());
        QCOMPARE(ds.currentRow(), 0);
        ds.next();
        // Moving one row fires the scroll handler once.
        QCOMPARE(scrolls, 1); // handlers are back
    }
};

SENET_TEST_MAIN(TestKayit)
#include "tst_kayit.moc"
