// The PostgreSQL run on a throwaway server: the program's backup and restore against pg_dump,
// zip, unzip, pg_restore and psql. The engine restores twice a round: with as many jobs as the
// program uses (the headline), and in one transaction.

#include "BenchCommon.h"
#include "EngineTools.h"
#include "PgTestServer.h"
#include "vkYedek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool pgOlc(BenchServices &bench, const Options &o)
{
    out() << "\n=== PostgreSQL ===\n";
    QString why;
    PgTestServer &server = PgTestServer::instance();
    if (!server.start(&why))
        return hata(QStringLiteral("PostgreSQL sunucusu"), why);
    const QString socket = server.socketFolder();
    const QString name = QStringLiteral("yedekbench_%1").arg(o.movements);
    const QString engineDb = name + QStringLiteral("_motor");
    out() << "Geçici sunucu: " << socket << '\n';
    if (!senetGen(QStringLiteral("postgresql"), name, socket, o))
        return hata(QStringLiteral("senet-gen"), name);

    ProgramState state;
    if (!state.connect(dbPostgreSQL, socket, name, &why))
        return hata(QStringLiteral("program bağlantısı"), why);
    // A freshly filled database is still settling (hint bits, statistics, a checkpoint due):
    // without this the first round of whichever side goes first pays for it.
    state.ana.executeScript(QStringLiteral("VACUUM (FREEZE, ANALYZE)"));
    state.ana.executeScript(QStringLiteral("CHECKPOINT"));
    const qint64 rows = state.rowCount(QStringLiteral("tblOdeme"));
    out() << "Veritabanı: " << name << " ("
          << megabytes(
                 state.ana.scalar(QStringLiteral("SELECT pg_database_size(current_database())"))
                     .toLongLong())
          << ", tblOdeme " << rows << " satır)\n";

    const QString work = o.home + QStringLiteral("/Motor/");
    const QString raw = work + name + QStringLiteral(".dump");
    const QString archive = work + name + QStringLiteral(".zip");
    QDir().mkpath(work);
    const QString host = QStringLiteral("--host=") + socket;
    auto psql = [&](const QStringList &commands, QString *w) {
        QStringList args{QStringLiteral("-X"),
                         QStringLiteral("-q"),
                         QStringLiteral("-v"),
                         QStringLiteral("ON_ERROR_STOP=1"),
                         host,
                         QStringLiteral("--dbname=postgres")};
        for (const QString &c : commands)
            args << QStringLiteral("-c") << c;
        return runTool(pgTool(QStringLiteral("psql")), args, w);
    };

    Best p, e;
    qint64 rawSize = 0, programZip = 0, zip9Size = 0;
    for (int round = 0; round < o.repeat; ++round) {
        StepTimes b;
        const auto programYedek = [&] {
            return programYedekle(state, bench, name, o, &b, &programZip);
        };
        const auto motorYedegi = [&] {
            return motorYedek(
                e, raw, archive,
                [&](QString *w) {
                    return runTool(
                        pgTool(QStringLiteral("pg_dump")),
                        {QStringLiteral("--format=custom"), QStringLiteral("--file=") + raw, host,
                         QStringLiteral("--no-password"), QStringLiteral("--dbname=") + name},
                        w);
                },
                &rawSize, &zip9Size);
        };
        // The order of the sides turns round every round.
        if (!(round % 2 == 0 ? programYedek() && motorYedegi() : motorYedegi() && programYedek()))
            return false;

        // Each restore starts with the previous one's writes on disk, so none pays for another.
        StepTimes r;
        const auto programGeri = [&] {
            state.ana.executeScript(QStringLiteral("CHECKPOINT"));
            return programGeriYukle(state, bench, name, b, rows, p, &r);
        };

        // Engine restore: unzip, list, load into a new database, drop the old one, rename.
        const QString folder = work + QStringLiteral("geri");
        const double unzip = motorCikar(archive, folder, &why);
        if (unzip < 0)
            return hata(QStringLiteral("unzip"), why);
        const QString extracted = folder + QLatin1Char('/') + QFileInfo(raw).fileName();
        const double list = runTool(pgTool(QStringLiteral("pg_restore")),
                                    {QStringLiteral("--list"), extracted}, &why);
        if (list < 0)
            return hata(QStringLiteral("pg_restore --list"), why);
        e.take(Check, unzip + list);
        // New database, pg_restore, old one dropped, new one renamed: in one transaction as
        // the engine's plain restore, and with the program's jobs.
        const auto motorYukle = [&](const QString &mode, int total, int load) {
            const QString fresh = engineDb + QStringLiteral("_yeni");
            if (psql({QStringLiteral("CHECKPOINT")}, &why) < 0)
                return hata(QStringLiteral("psql CHECKPOINT"), why);
            const double create =
                psql({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(fresh),
                      QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                     "LOCALE_PROVIDER icu ICU_LOCALE 'tr-TR'")
                          .arg(fresh)},
                     &why);
            if (create < 0)
                return hata(QStringLiteral("psql CREATE DATABASE"), why);
            const double restore =
                runTool(pgTool(QStringLiteral("pg_restore")),
                        {QStringLiteral("--exit-on-error"), mode, QStringLiteral("--no-owner"),
                         QStringLiteral("--no-privileges"), host, QStringLiteral("--no-password"),
                         QStringLiteral("--dbname=") + fresh, extracted},
                        &why);
            if (restore < 0)
                return hata(QStringLiteral("pg_restore"), why);
            const double swap =
                psql({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(engineDb),
                      QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(fresh, engineDb)},
                     &why);
            if (swap < 0)
                return hata(QStringLiteral("psql RENAME"), why);
            if (satirSayisi(server.settings(engineDb)) != rows)
                return hata(QStringLiteral("motor geri yükleme"), QStringLiteral("satır sayısı"));
            e.take(load, create + restore + swap);
            e.take(total, unzip + list + create + restore + swap);
            return true;
        };
        const auto tek = [&] {
            return motorYukle(QStringLiteral("--single-transaction"), RestoreTotal, Load);
        };
        const auto paralel = [&] {
            return motorYukle(QStringLiteral("--jobs=%1").arg(vkGeriYuklemeIsSayisi()),
                              RestoreTotalJobs, LoadJobs);
        };
        // What ran before a restore weighs on it (the server's buffers hold the last reads),
        // so the order turns round every other round.
        const bool ok = round % 2 == 0 ? programGeri() && tek() && paralel()
                                       : paralel() && tek() && programGeri();
        if (!ok)
            return false;
        out() << "tur " << round + 1 << ": program yedek " << sure(b.total) << ", geri yükleme "
              << sure(r.total) << '\n';
        out().flush();
    }
    out() << "Ham yedek (pg_dump -Fc) " << megabytes(rawSize) << "; arşiv: program "
          << megabytes(programZip) << ", zip " << megabytes(archive) << ", zip -9 "
          << megabytes(zip9Size) << '\n';
    tablo(QStringLiteral("pg_dump"), p, e, true);
    QDir(work).removeRecursively();
    QDir(o.home + QStringLiteral("/Yedekler")).removeRecursively();
    return true;
}
