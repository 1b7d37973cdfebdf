// grid-bench: the payment list in the program's grid against the engine alone.
//   grid-bench [--kind sqlite|postgresql|both] [--movements N] [--customers N] [--home DIR]
//              [--database NAME] [--server S] [--user U] [--rounds N]
//   grid-bench --show [--find TEXT] [--grab DIR]
// SQLite: the database is made with senet-gen in the program folder DIR (default: a folder in
// the temporary folder, kept between runs) when it is missing. PostgreSQL: with --server the
// database of that server (made with senet-gen when missing, then kept); without, a
// throwaway server filled by senet-gen on each run.

#include "AnaFormU.h"
#include "BenchHedef.h"
#include "BenchOlcum.h"
#include "BenchQuery.h"
#include "BenchSira.h"
#include "BenchUretim.h"
#include "BenchWindow.h"
#include "Connection.h"
#include "DMu.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "ListeEkrani.h"
#include "MotorYolu.h"
#include "PgTestServer.h"
#include "Services.h"
#include "SqliteMemoryCompare.h"
#include "vkBaglanti.h"
#include "vkGrid.h"
#include "vkSema.h"
#include "vkYerel.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>
#include <memory>

namespace {

QTextStream out(stdout);

using BenchServices = bench::SessizServisler;

using bench::Hedef;

using bench::ms;
using bench::Sureler;

QString mb(qint64 kb)
{
    return QString::number(double(kb) / 1024.0, 'f', 1) + QStringLiteral(" MB");
}

// The fast grid over the statement: the time to the first screen and the memory it took.
struct IlkEkran
{
    double ms = 0;
    qint64 tepeKb = 0;
    int satir = 0;
};

IlkEkran hizliIlkEkran(Connection &ana, QVBoxLayout *layout)
{
    IlkEkran e;
    Dataset qr(&ana);
    qr.setFetchOnDemand(true);
    auto *grid = new DataGrid;
    layout->addWidget(grid);
    vkGridHazirla(grid);
    grid->setFastMode(true);
    grid->setSourceModel(&qr);
    grid->window()->show();
    QApplication::processEvents();
    tepeBellegiSifirla();
    const qint64 before = bellekKb();
    QElapsedTimer t;
    t.start();
    listeyiAc(qr, *grid);
    grid->repaint();
    e.ms = ms(t);
    e.tepeKb = tepeBellekKb() - before;
    e.satir = qr.recordCount();
    delete grid;
    return e;
}

// The full load with footers: every row into the dataset, formats, columns, the Borç total.
struct TamYukleme
{
    double okuma = 0; // the dataset's open
    qint64 tepeKb = 0;
    QString toplam;
};

double tamYukle(Connection &ana, QVBoxLayout *layout, TamYukleme *sonuc)
{
    Dataset qr(&ana);
    auto *grid = new DataGrid;
    layout->addWidget(grid);
    vkGridHazirla(grid);
    grid->setSourceModel(&qr);
    QApplication::processEvents();
    tepeBellegiSifirla();
    const qint64 before = bellekKb();
    QElapsedTimer t;
    t.start();
    qr.setSql(odemeListesiSql());
    qr.open();
    sonuc->okuma = ms(t);
    vkAlanFormatlari(&qr);
    vkGridKolonAyarla(grid, true);
    sonuc->toplam = grid->footerTexts(QStringLiteral("Borc")).join(QStringLiteral(" / "));
    grid->repaint();
    const double full = ms(t);
    sonuc->tepeKb = tepeBellekKb() - before;
    delete grid;
    return full;
}

int olc(Connection &ana, const Hedef &hedef, int rounds)
{
    const bool lite = hedef.engine == DbEngine::SQLite;
    out << (lite ? "SQLite: " : "PostgreSQL: ") << (lite ? hedef.file : hedef.name) << '\n';
    out << "TZ=" << qEnvironmentVariable("TZ") << '\n';
    out << "Sorgu:\n" << QString(odemeListesiSql()).replace(QStringLiteral("\r\n"), "\n") << '\n';

    bench::Motor motor(ana, out);
    if (!motor.hazir()) {
        out << "Motor oturumu açılamadı: " << motor.hata() << '\n';
        return 1;
    }
    // As many rows as the grid reads for its first screen.
    const int ilkSatir = Dataset::FetchBatch;
    // The engine's first rows: SQLite's step loop on the program's connection, PostgreSQL a
    // server cursor's first block through libpq.
    const bench::Taraf motorIlk = [&] { return motor.ilk(odemeListesiSql(), {}, ilkSatir); };
    // Every row, the engine's fastest way out: SQLite's step loop, PostgreSQL COPY TO STDOUT
    // (and, beside it, a single-row libpq loop).
    qint64 rows = 0;
    const bench::Taraf motorTum = [&] { return motor.tum(odemeListesiSql(), {}, &rows); };
    const bench::Taraf motorTekSatir = [&] { return motor.tekSatir(odemeListesiSql(), {}); };
    // Warm the page cache so that every contender reads from memory.
    if (motorTum() < 0)
        return 1;
    out << "Satır: " << rows << "\n\n";

    QWidget window;
    window.setWindowTitle(QStringLiteral("Ödeme Raporu"));
    window.resize(1280, 800);
    auto *layout = new QVBoxLayout(&window);

    // Fast mode: the first screen against the engine's first rows, in turn. The first opening
    // of the run is told apart (PostgreSQL: it opens the cursor's session, the others find it
    // waiting).
    const IlkEkran ilk = hizliIlkEkran(ana, layout);
    IlkEkran son;
    QList<Sureler> hizli;
    if (!bench::sirayla(rounds,
                        {[&] {
                             son = hizliIlkEkran(ana, layout);
                             return son.ms;
                         },
                         motorIlk},
                        hizli))
        return 1;
    out << "Hızlı mod, ilk ekran: ilk açılış " << ilk.ms << " ms (" << ilk.satir
        << " satır okundu), tepe bellek +" << mb(ilk.tepeKb) << "; sonraki açılışlar "
        << hizli.at(0).metin() << '\n'
        << "Motor, ilk " << ilkSatir << " satır ("
        << (lite ? "sqlite3_step" : "libpq, sunucu imleci") << "): " << hizli.at(1).metin() << '\n';

    // Full mode with footers against the engine's whole result, in turn.
    TamYukleme tam;
    QList<bench::Taraf> taraflar{[&] { return tamYukle(ana, layout, &tam); }, motorTum};
    if (!lite)
        taraflar << motorTekSatir;
    QList<Sureler> tum;
    if (!bench::sirayla(rounds, taraflar, tum))
        return 1;
    out << "Tam mod, alt toplamlarla: " << tum.at(0).metin() << " (son turda veri kümesi "
        << tam.okuma << " ms), tepe bellek +" << mb(tam.tepeKb) << ", Borç toplamı " << tam.toplam
        << '\n'
        << "Motor, tüm satırlar ("
        << (lite ? "sqlite3_step, programın bağlantısında" : "COPY (...) TO STDOUT")
        << "): " << tum.at(1).metin() << '\n';
    if (!lite)
        out << "Motor, tüm satırlar (libpq, satır satır): " << tum.at(2).metin() << '\n';

    out << "\nOranlar (program / motor, " << rounds << " tur, sırayla):\n"
        << "  ilk ekran / motorun ilk " << ilkSatir
        << " satırı = " << bench::oran(hizli.at(0), hizli.at(1)) << '\n'
        << "  tam yükleme / motorun tüm satırları = "
        << bench::oran(tum.at(0), lite ? tum.at(1) : bench::enHizlisi(tum.at(1), tum.at(2)))
        << "  (hedef: <= 1.5)\n";
    if (!lite)
        out << "  (PostgreSQL: her turda COPY ile satır satırdan hızlısına karşı)\n";
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const bool show = args.contains(QStringLiteral("--show"));
    const bool grabOnly = args.contains(QStringLiteral("--grab"));
    if ((!show || grabOnly) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("grid-bench"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption movements = bench::hareketSecenegi();
    const QCommandLineOption customers = bench::musteriSecenegi();
    const QCommandLineOption home = bench::klasorSecenegi(QStringLiteral("grid-bench"));
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("Veritabanı"),
                                      QStringLiteral("NAME"));
    const QCommandLineOption kind = bench::motorSecenegi();
    const QCommandLineOption server = bench::sunucuSecenegi();
    const QCommandLineOption user = bench::kullaniciSecenegi();
    const QCommandLineOption showOption(QStringLiteral("show"), QStringLiteral("Pencere aç"));
    const QCommandLineOption find(QStringLiteral("find"), QStringLiteral("Tam listede ara"),
                                  QStringLiteral("TEXT"));
    const QCommandLineOption grab(QStringLiteral("grab"),
                                  QStringLiteral("Pencerenin resimlerini kaydet ve çık"),
                                  QStringLiteral("DIR"));
    const QCommandLineOption tz(QStringLiteral("tz"),
                                QStringLiteral("TZ boşsa :/etc/localtime yap (C kütüphanesi saat "
                                               "dilimi dosyasını her tarihte yeniden okumasın)"));
    const QCommandLineOption rounds(QStringLiteral("rounds"), QStringLiteral("Tur sayısı"),
                                    QStringLiteral("N"), QStringLiteral("5"));
    parser.addOptions({movements, customers, home, database, kind, server, user, showOption, find,
                       grab, tz, rounds});
    parser.process(app);
    if (parser.isSet(tz) && qEnvironmentVariableIsEmpty("TZ")) {
        qputenv("TZ", ":/etc/localtime");
        tzset();
    }

    const int movementCount = parser.value(movements).toInt();
    const QString folder = QDir(parser.value(home)).absolutePath();
    const QString name = parser.isSet(database) ? parser.value(database)
                                                : QStringLiteral("gridbench_%1").arg(movementCount);
    QDir().mkpath(folder);
    qputenv("SENET_HOME", QFile::encodeName(folder));
    vkYerelAyarla();
    setServices(std::make_unique<BenchServices>());

    vkVeriKatmaniniKur();
    const QString k = parser.value(kind);
    const QList<DbEngine> engines = bench::motorlar(k);
    int rc = 0;
    for (const DbEngine engine : std::as_const(engines)) {
        Hedef h;
        h.engine = engine;
        h.name = name;
        if (!bench::hedefiHazirla(h, folder, parser.value(server), parser.value(user),
                                  parser.value(customers).toInt(), movementCount, out))
            return 1;

        TDm dm;
        // The main window is made before the sign-in, as at program start; its list screen
        // builds the statement.
        TAnaForm ana;
        vkVeritabaniTuru = engine == DbEngine::SQLite ? dbSQLite : dbPostgreSQL;
        if (!vkBaglan(dm.AnaDB, h.server, name, h.user, QString(), h.user.isEmpty(), false,
                      vkVeritabaniTuru))
            return 1;
        if (engine == DbEngine::PostgreSQL)
            dm.AnaDB->execute(QStringLiteral("ANALYZE"));
        // The statement is the one the list screen builds on this engine.
        odemeListesiniAyarla(ekranSorgusu(ana));
        if (odemeListesiSql().isEmpty()) {
            out << "Liste ekranı sorgu kurmadı.\n";
            return 1;
        }

        if (parser.isSet(showOption) || parser.isSet(grab)) {
            BenchWindow window(dm.AnaDB, parser.value(find));
            window.show();
            window.showFast();
            if (parser.isSet(grab)) {
                QApplication::processEvents();
                return window.grabTabs(parser.value(grab)) ? 0 : 1;
            }
            return QApplication::exec();
        }
        rc |= olc(*dm.AnaDB, h, parser.value(rounds).toInt());
        if (engine == DbEngine::SQLite)
            sqliteBellekKarsilastir(*dm.AnaDB, out);
        out << '\n';
        out.flush();
        dm.AnaDB->close();
    }
    PgTestServer::instance().stop();
    return rc;
}
