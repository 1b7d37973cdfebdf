/*
 * Shared timing and printing for both engine runs. Each round's step times go into one Best per
 * side through take(), which drops negative times, so a failed or unsplit step leaves no sample.
 * tablo() later prints the min and median of each field with program/engine ratios. motorYedek
 * times the engine's backup chain: a raw copy from a caller-supplied function, zip, unzip -t, and
 * a separate zip -9. programYedekle and programGeriYukle wrap ProgramSteps and check the restored
 * row count before recording anything. Failures go through hata(), which prints and returns false,
 * so callers can return its result directly.
 */
#include "BenchCommon.h"

#include "BenchUretim.h"
#include "EngineTools.h"
#include "vkYedek.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

QTextStream &out()
{
    // One buffered stream on stdout for the whole process; callers flush before a child process
    // runs or when a table ends, so lines appear in order.
    static QTextStream stream(stdout);
    return stream;
}

QString sure(double ms)
{
    // A negative time prints "-"; 1234.6 prints "1235 ms".
    return ms < 0 ? QStringLiteral("-") : QString::number(ms, 'f', 0) + QStringLiteral(" ms");
}

namespace {

QString zaman(const bench::Sureler &s)
{
    // Rounds of 120, 95 and 110 ms print "95 / 110"; a field with no samples prints "-".
    return s.ms.isEmpty()
               ? QStringLiteral("-")
               : QStringLiteral("%1 / %2").arg(s.enAz(), 0, 'f', 0).arg(s.ortanca(), 0, 'f', 0);
}

QString oranMetni(const bench::Sureler &program, const bench::Sureler &engine)
{
    // A step of the engine's that takes no time to speak of (a rename) has no ratio.
    if (program.ms.isEmpty() || engine.enAz() < 1)
        return QStringLiteral("-");
    // Program 300/320 against engine 150/160 prints "2.00 / 2.00". A program side with no samples
    // also gives "-".
    return QStringLiteral("%1 / %2")
        .arg(program.enAz() / engine.enAz(), 0, 'f', 2)
        .arg(program.ortanca() / engine.ortanca(), 0, 'f', 2);
}

void satir(const QString &label, const bench::Sureler &program, const bench::Sureler &engine)
{
    // The column widths 58/16/16/14 match the header printed in tablo.
    out() << label.leftJustified(58) << zaman(program).rightJustified(16)
          << zaman(engine).rightJustified(16) << oranMetni(program, engine).rightJustified(14)
          << '\n';
}

} // namespace

void tablo(const QString &engineName, const Best &p, const Best &e, bool jobs)
{
    out() << '\n'
          << QStringLiteral("Adım").leftJustified(58)
          << QStringLiteral("program").rightJustified(16)
          << QStringLiteral("motor").rightJustified(16) << QStringLiteral("oran").rightJustified(14)
          << '\n';
    satir(QStringLiteral("Yedek: ham yedek (") + engineName + QLatin1Char(')'), p.values[Raw],
          e.values[Raw]);
    satir(QStringLiteral("Yedek: zip + arşivi geri okuma"), p.values[ZipRead], e.values[ZipRead]);
    // The next two rows reuse the program's ZipRead against other engine variants, so only the
    // engine column changes.
    satir(QStringLiteral("  (motor yalnız zip, geri okumasız)"), p.values[ZipRead],
          e.values[ZipOnly]);
    satir(QStringLiteral("  (motor zip -9 + geri okuma: aynı düzey)"), p.values[ZipRead],
          e.values[Zip9Read]);
    satir(QStringLiteral("Yedek toplam"), p.values[BackupTotal], e.values[BackupTotal]);
    satir(QStringLiteral("Geri yükleme: arşivden çıkarma + doğrulama"), p.values[Check],
          e.values[Check]);
    // The headline restore is the engine's with as many jobs as the program runs.
    const QString jobCount = QStringLiteral("--jobs=%1").arg(vkGeriYuklemeIsSayisi());
    // With jobs false, the label gets no suffix and the headline uses the engine's
    // single-transaction Load and RestoreTotal.
    const QString how = jobs ? QStringLiteral(" (motor ") + jobCount + QLatin1Char(')') : QString();
    satir(QStringLiteral("Geri yükleme: yükleme + yerine koyma") + how, p.values[Load],
          e.values[jobs ? LoadJobs : Load]);
    satir(QStringLiteral("Geri yükleme toplam") + how, p.values[RestoreTotal],
          e.values[jobs ? RestoreTotalJobs : RestoreTotal]);
    // The single-transaction rows are shown apart only when the headline is the jobs variant.
    if (jobs) {
        satir(QStringLiteral("  (motor --single-transaction: yükleme + yerine koyma)"),
              p.values[Load], e.values[Load]);
        satir(QStringLiteral("  (motor --single-transaction: toplam)"), p.values[RestoreTotal],
              e.values[RestoreTotal]);
    }
    out() << "(süreler: en az / ortanca; oran = program / motor, en azlar / ortancalar; taraflar "
             "her turda sırayla, sıra tur tur döner)\n";
    out().flush();
}

bool senetGen(const QString &kind, const QString &database, const QString &server, const Options &o)
{
    out() << "senet-gen: " << kind << ' ' << database << ", " << o.movements << " hareket, "
          << o.customers << " müşteri...\n";
    out().flush();
    const QStringList args =
        bench::uretimArgumanlari(kind, database, o.customers, o.movements, server);
    QProcess gen;
    // The generator's stderr reaches the console while its stdout is discarded.
    gen.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    gen.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    gen.start(QStringLiteral(SENET_GEN), args);
    // There is no time limit. A failed start, a crash or a non-zero exit code all count as
    // failure.
    const bool ok =
        gen.waitForFinished(-1) && gen.exitStatus() == QProcess::NormalExit && gen.exitCode() == 0;
    out() << "senet-gen " << (ok ? "bitti" : "BAŞARISIZ") << ": "
          << QString::number(double(t.elapsed()) / 1000.0, 'f', 1) << " sn\n";
    return ok;
}

void onbellegeAl(const QString &file)
{
    QFile f(file);
    // A file that cannot be opened is skipped without any message.
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Reads 4 MiB (1 << 22) chunks and discards them until a read comes back empty; only the
    // page-cache effect matters.
    while (!f.read(1 << 22).isEmpty()) {
    }
}

bool hata(const QString &what, const QString &why)
{
    out() << "HATA: " << what << ": " << why << '\n';
    out().flush();
    return false;
}

qint64 satirSayisi(const ConnectionSettings &settings)
{
    Connection c;
    c.open(settings);
    // Counts through a connection of its own, so the engine's restored database is checked apart
    // from the program's connections.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM tblOdeme")).toLongLong();
}

bool motorYedek(Best &e, const QString &raw, const QString &archive,
                const std::function<double(QString *)> &rawCopy, qint64 *rawSize, qint64 *zip9Size)
{
    // "x.zip" gives "x_9.zip"; the archive name needs a four-character extension.
    const QString archive9 = archive.chopped(4) + QStringLiteral("_9.zip");
    // Leftovers from an earlier round are removed, so zip writes new archives instead of updating
    // old ones.
    for (const QString &f : {raw, archive, archive9})
        QFile::remove(f);
    QString why;
    const double copy = rawCopy(&why);
    if (copy < 0)
        return hata(QStringLiteral("motor ham yedek"), why);
    *rawSize = QFileInfo(raw).size();
    const double zip = runTool(QStringLiteral("zip"),
                               {QStringLiteral("-q"), QStringLiteral("-j"), archive, raw}, &why);
    if (zip < 0)
        return hata(QStringLiteral("zip"), why);
    const double test = runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive}, &why);
    if (test < 0)
        return hata(QStringLiteral("unzip -t"), why);
    const double zip9 = runTool(
        QStringLiteral("zip"),
        {QStringLiteral("-q"), QStringLiteral("-9"), QStringLiteral("-j"), archive9, raw}, &why);
    // A failed zip -9 skips its test, and both failures are reported under "zip -9".
    const double test9 =
        zip9 < 0 ? -1 : runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive9}, &why);
    if (test9 < 0)
        return hata(QStringLiteral("zip -9"), why);
    *zip9Size = QFileInfo(archive9).size();
    // Only the -9 archive is removed; the default one stays for the engine's restore.
    QFile::remove(archive9);
    QElapsedTimer t;
    t.start();
    QFile::remove(raw);
    // Deleting the raw file is timed and charged to both read-back fields and the total.
    const double remove = double(t.nsecsElapsed()) / 1e6;
    e.take(Raw, copy);
    e.take(ZipRead, zip + test + remove);
    e.take(ZipOnly, zip);
    e.take(Zip9Read, zip9 + test9 + remove);
    // With copy 800, zip 400, test 50 and remove 2, the total is 1252. ZipOnly holds zip alone,
    // and zip -9 never enters the total.
    e.take(BackupTotal, copy + zip + test + remove);
    return true;
}

double motorCikar(const QString &archive, const QString &folder, QString *why)
{
    // The folder is emptied so no earlier round's file can be read. -o overwrites without asking,
    // and -j drops stored paths, so the file lands directly in the folder.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return runTool(QStringLiteral("unzip"),
                   {QStringLiteral("-q"), QStringLiteral("-o"), QStringLiteral("-j"), archive,
                    QStringLiteral("-d"), folder},
                   why);
}

void programSonucu(Best &p, const StepTimes &b, const StepTimes &r)
{
    // A -1 from a balloon that never came is dropped by take, leaving that field without a sample.
    p.take(Raw, b.first);
    p.take(ZipRead, b.second);
    p.take(BackupTotal, b.total);
    p.take(Check, r.first);
    p.take(Load, r.second);
    p.take(RestoreTotal, r.total);
}

bool programYedekle(ProgramState &state, BenchServices &bench, const QString &database,
                    const Options &o, StepTimes *backup, qint64 *zipSize)
{
    *backup = programBackup(state, bench, database, o.home + QStringLiteral("/Yedekler/program"));
    if (!backup->ok)
        return hata(QStringLiteral("vkYedekAl"), backup->why);
    *zipSize = QFileInfo(backup->archive).size();
    return true;
}

bool programGeriYukle(ProgramState &state, BenchServices &bench, const QString &database,
                      const StepTimes &backup, qint64 rows, Best &p, StepTimes *restore)
{
    QString why;
    *restore = programRestore(state, bench, database, backup.archive);
    if (!restore->ok)
        return hata(QStringLiteral("vkYedektenYukle"), restore->why);
    // The restore leaves the main connection closed, so it is opened again before counting.
    if (!state.reconnect(&why))
        return hata(QStringLiteral("yeniden bağlantı"), why);
    const qint64 after = state.rowCount(QStringLiteral("tblOdeme"));
    // The restored row count must equal the count taken before the run.
    if (after != rows)
        return hata(QStringLiteral("program geri yükleme"),
                    QStringLiteral("%1 satır, beklenen %2").arg(after).arg(rows));
    // Times are recorded only after the count check, so a wrong restore leaves no sample.
    programSonucu(p, backup, *restore);
    return true;
}
