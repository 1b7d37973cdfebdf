// The SQLite run: the program's backup and restore against VACUUM INTO, zip and unzip, the
// integrity check and a rename over the old file.

#include "BenchCommon.h"
#include "EngineTools.h"
#include "SqliteMemory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

// The program's restore from the same archive with the page cache and mapping sized for the
// file against SQLite's defaults (2 MB cache, no mapping), in turn.
bool onbellekKarsilastir(ProgramState &state, BenchServices &bench, const QString &name,
                         const QString &archive, qint64 rows, const Options &o)
{
    const SqliteMemoryLimits sized = sqliteMemoryLimits();
    Best withSized, withDefaults;
    for (int round = 0; round < o.repeat; ++round) {
        // The order turns round every round.
        for (const bool useSized : {round % 2 == 0, round % 2 != 0}) {
            setSqliteMemoryLimits(useSized ? sized : SqliteMemoryLimits{0, 0});
            QString why;
            if (!state.reconnect(&why))
                return hata(QStringLiteral("yeniden bağlantı"), why);
            const StepTimes r = programRestore(state, bench, name, archive);
            setSqliteMemoryLimits(sized);
            if (!r.ok)
                return hata(QStringLiteral("vkYedektenYukle"), r.why);
            if (!state.reconnect(&why))
                return hata(QStringLiteral("yeniden bağlantı"), why);
            if (state.rowCount(QStringLiteral("tblOdeme")) != rows)
                return hata(QStringLiteral("program geri yükleme"), QStringLiteral("satır sayısı"));
            Best &b = useSized ? withSized : withDefaults;
            b.take(Check, r.first);
            b.take(Load, r.second);
            b.take(RestoreTotal, r.total);
        }
    }
    const auto line = [](const char *title, const Best &b) {
        out() << title << b.values[RestoreTotal].metin() << " (doğrulama, ortanca "
              << sure(b.values[Check].ortanca()) << ", yükleme, ortanca "
              << sure(b.values[Load].ortanca()) << ")\n";
    };
    out() << "\nProgramın geri yüklemesi, SQLite önbelleği ve bellek eşlemesi (" << o.repeat
          << " tur, sırayla):\n";
    line("  dosyaya göre:      ", withSized);
    line("  SQLite varsayılanı: ", withDefaults);
    out() << "  oran (dosyaya göre / varsayılan): "
          << bench::oran(withSized.values[RestoreTotal], withDefaults.values[RestoreTotal]) << '\n';
    return true;
}

} // namespace

bool sqliteOlc(BenchServices &bench, const Options &o)
{
    const QString name = QStringLiteral("yedekbench_%1").arg(o.movements);
    const QString dbFile = o.home + QStringLiteral("/Database/") + name + QStringLiteral(".sqlite");
    out() << "\n=== SQLite ===\n";
    if (!QFileInfo::exists(dbFile) && !senetGen(QStringLiteral("sqlite"), name, QString(), o))
        return hata(QStringLiteral("senet-gen"), dbFile);

    ProgramState state;
    QString why;
    if (!state.connect(dbSQLite, QString(), name, &why))
        return hata(QStringLiteral("program bağlantısı"), why);
    const qint64 rows = state.rowCount(QStringLiteral("tblOdeme"));
    out() << "Veritabanı: " << dbFile << " (" << megabytes(dbFile) << ", tblOdeme " << rows
          << " satır)\n";
    onbellegeAl(dbFile);

    const QString work = o.home + QStringLiteral("/Motor/");
    const QString raw = work + name + QStringLiteral(".sqlite");
    const QString archive = work + name + QStringLiteral(".zip");
    const QString target =
        o.home + QStringLiteral("/Database/") + name + QStringLiteral("_motor.sqlite");
    QDir().mkpath(work);

    Best p, e;
    QString lastArchive;
    qint64 rawSize = 0, programZip = 0, zip9Size = 0;
    for (int round = 0; round < o.repeat; ++round) {
        // The order of the sides turns round every round.
        const bool programFirst = round % 2 == 0;
        StepTimes b;
        const auto programYedek = [&] {
            lastArchive.clear();
            if (!programYedekle(state, bench, name, o, &b, &programZip))
                return false;
            lastArchive = b.archive;
            return true;
        };
        const auto motorYedegi = [&] {
            return motorYedek(
                e, raw, archive, [&](QString *w) { return sqliteVacuumInto(dbFile, raw, w); },
                &rawSize, &zip9Size);
        };
        if (!(programFirst ? programYedek() && motorYedegi() : motorYedegi() && programYedek()))
            return false;

        StepTimes r;
        const auto programGeri = [&] {
            return programGeriYukle(state, bench, name, b, rows, p, &r);
        };
        // Engine restore: unzip beside the old file (a rename stays on its file system), check
        // with the cache and mapping the program's connection would have, rename over it.
        const auto motorGeri = [&] {
            const QString folder = o.home + QStringLiteral("/Database/geri");
            const double unzip = motorCikar(archive, folder, &why);
            if (unzip < 0)
                return hata(QStringLiteral("unzip"), why);
            const QString extracted = folder + QLatin1Char('/') + QFileInfo(raw).fileName();
            const double check = sqliteIntegrityCheck(extracted, &why);
            if (check < 0)
                return hata(QStringLiteral("integrity_check"), why);
            QElapsedTimer t;
            t.start();
            if (::rename(QFile::encodeName(extracted).constData(),
                         QFile::encodeName(target).constData()) != 0)
                return hata(QStringLiteral("rename"), target);
            const double load = double(t.nsecsElapsed()) / 1e6;
            e.take(Check, unzip + check);
            e.take(Load, load);
            e.take(RestoreTotal, unzip + check + load);
            ConnectionSettings s;
            s.engine = DbEngine::SQLite;
            s.database = target;
            s.readOnly = true;
            if (satirSayisi(s) != rows)
                return hata(QStringLiteral("motor geri yükleme"), QStringLiteral("satır sayısı"));
            return true;
        };
        if (!(programFirst ? programGeri() && motorGeri() : motorGeri() && programGeri()))
            return false;
        out() << "tur " << round + 1 << ": program yedek " << sure(b.total) << ", geri yükleme "
              << sure(r.total) << '\n';
        out().flush();
    }
    out() << "Ham yedek " << megabytes(rawSize) << "; arşiv: program " << megabytes(programZip)
          << ", zip " << megabytes(archive) << ", zip -9 " << megabytes(zip9Size) << '\n';
    tablo(QStringLiteral("VACUUM INTO"), p, e);
    if (!onbellekKarsilastir(state, bench, name, lastArchive, rows, o))
        return false;
    // Only the generated database is kept for the next run.
    QDir(work).removeRecursively();
    QDir(o.home + QStringLiteral("/Database/geri")).removeRecursively();
    QDir(o.home + QStringLiteral("/Yedekler")).removeRecursively();
    QFile::remove(target);
    return true;
}
