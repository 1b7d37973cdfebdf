// backup-bench: the program's backup and restore against the engine's own tools.
//   backup-bench [--kind sqlite|postgresql|both] [--movements N] [--customers N]
//                [--repeat N] [--home DIR] [--pre-backup] [--verbose]
// The database is made by senet-gen: SQLite in the program folder DIR (kept between runs),
// PostgreSQL on a throwaway server started for the run. Each side backs up into a zip and
// restores from it, the sides in turn (the order turned round every round); the min and median
// of --repeat rounds are printed with the ratio program / engine.
//   program:  vkYedekAl (raw copy, zip, read-back), vkYedektenYukle (archive checked and
//             taken out, backup checked, loaded, swapped in)
//   engine:   SQLite: VACUUM INTO through the C API, zip, unzip -t; unzip, integrity check,
//             copy over the old file. PostgreSQL: pg_dump -Fc, zip, unzip -t; unzip,
//             pg_restore --list, new database, pg_restore, old one dropped, new one renamed;
//             pg_restore once in one transaction and once with the program's jobs.

#include "BenchCommon.h"
#include "BenchUretim.h"
#include "PgTestServer.h"
#include "vkYerel.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <memory>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("backup-bench"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Programın yedekleme ve geri yüklemesini motorun kendi araçlarıyla "
                       "karşılaştırır."));
    parser.addHelpOption();
    const QCommandLineOption kind = bench::motorSecenegi();
    const QCommandLineOption movements(QStringLiteral("movements"),
                                       QStringLiteral("Hareket sayısı"), QStringLiteral("N"),
                                       QStringLiteral("100000"));
    const QCommandLineOption customers(QStringLiteral("customers"),
                                       QStringLiteral("Müşteri sayısı (varsayılan: hareket / 50)"),
                                       QStringLiteral("N"));
    const QCommandLineOption repeat(
        QStringLiteral("repeat"),
        QStringLiteral("Tur sayısı; her adımın en azı ve ortancası yazılır"), QStringLiteral("N"),
        QStringLiteral("3"));
    const QCommandLineOption home = bench::klasorSecenegi(QStringLiteral("backup-bench"));
    const QCommandLineOption preBackup(
        QStringLiteral("pre-backup"),
        QStringLiteral("Geri yükleme öncesi yedek sorusuna Evet (süre doğrulamaya eklenir)"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Tepsi balonlarını da yaz"));
    parser.addOptions({kind, movements, customers, repeat, home, preBackup, verbose});
    parser.process(app);

    Options o;
    bool ok1 = false, ok2 = false;
    o.movements = parser.value(movements).toLongLong(&ok1);
    o.repeat = parser.value(repeat).toInt(&ok2);
    o.customers = parser.isSet(customers) ? parser.value(customers).toInt()
                                          : int(std::max<qint64>(1000, o.movements / 50));
    const QList<DbEngine> engines = bench::motorlar(parser.value(kind).toLower());
    const bool sqlite = engines.contains(DbEngine::SQLite);
    const bool pg = engines.contains(DbEngine::PostgreSQL);
    if (!ok1 || !ok2 || o.movements <= 0 || o.repeat <= 0 || o.customers <= 0 || (!sqlite && !pg)) {
        QTextStream(stderr) << parser.helpText();
        return 2;
    }
    o.home = QDir(parser.value(home)).absolutePath();
    QDir().mkpath(o.home);
    qputenv("SENET_HOME", QFile::encodeName(o.home));
    vkYerelAyarla();
    auto services = std::make_unique<BenchServices>();
    BenchServices &bench = *services;
    bench.answerYes = parser.isSet(preBackup);
    bench.verbose = parser.isSet(verbose);
    setServices(std::move(services));

    out() << "backup-bench: " << o.movements << " hareket, " << o.repeat << " tur, klasör "
          << o.home << '\n';
    if (bench.answerYes)
        out() << "--pre-backup: geri yükleme öncesi yedek, programın doğrulama adımına dahil\n";
    bool ok = true;
    if (sqlite)
        ok = sqliteOlc(bench, o) && ok;
    if (pg)
        ok = pgOlc(bench, o) && ok;
    PgTestServer::instance().stop();
    return ok ? 0 : 1;
}
