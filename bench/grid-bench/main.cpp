// grid-bench: the payment list in the program's grid against the engine alone.
//   grid-bench [--kind sqlite|postgresql|both] [--movements N] [--customers N] [--home DIR]
//              [--database NAME] [--server S] [--user U]
//   grid-bench --show [--find TEXT] [--grab DIR]
// SQLite: the database is made with senet-gen in the program folder DIR (default: a folder in
// the temporary folder, kept between runs) when it is missing. PostgreSQL: with --server the
// database of that server (made with senet-gen when missing, then kept); without, a
// throwaway server filled by senet-gen on each run.

#include "AnaFormU.h"
#include "BenchOlcum.h"
#include "BenchQuery.h"
#include "BenchUretim.h"
#include "BenchWindow.h"
#include "Connection.h"
#include "DMu.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "DbError.h"
#include "ListeEkrani.h"
#include "LocalServer.h"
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
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>
#include <memory>

namespace {

QTextStream out(stdout);

using BenchServices = bench::SessizServisler;

// Where the rows are: an SQLite file of the program folder or a PostgreSQL database.
struct Hedef
{
    DbEngine engine = DbEngine::SQLite;
    QString name;
    QString file;   // SQLite
    QString server; // PostgreSQL: host or socket folder
    QString user;
};

bool uret(const Hedef &h, int customers, int movements)
{
    out << "Veritabanı yok, senet-gen ile oluşturuluyor (" << movements << " hareket)...\n";
    out.flush();
    return bench::senetGen(
        QStringLiteral(SENET_GEN),
        bench::uretimArgumanlari(h.engine == DbEngine::SQLite ? QStringLiteral("sqlite")
                                                              : QStringLiteral("postgresql"),
                                 h.name, customers, movements, h.server, h.user));
}

bool pgVeritabaniVar(const Hedef &h)
{
    Connection master;
    ConnectionSettings s;
    s.engine = DbEngine::PostgreSQL;
    s.database = QStringLiteral("postgres");
    s.host = h.server;
    s.user = h.user;
    master.open(s);
    return master
               .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = :d"),
                       {h.name.toLower()})
               .toInt() > 0;
}

bool veritabaniniHazirla(const Hedef &h, int customers, int movements)
{
    if (h.engine == DbEngine::SQLite)
        return QFileInfo::exists(h.file) || uret(h, customers, movements);
    try {
        return pgVeritabaniVar(h) || uret(h, customers, movements);
    } catch (const DbError &e) {
        out << "PostgreSQL: " << e.message() << '\n';
        return false;
    }
}

using bench::ms;

QString mb(qint64 kb)
{
    return QString::number(double(kb) / 1024.0, 'f', 1) + QStringLiteral(" MB");
}

// The engine's own program (sqlite3, psql) running the statement to its last row, output
// thrown away. A negative time: it could not run it (the reason in why).
double motorProgrami(const Hedef &h, QString *why)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    if (h.engine == DbEngine::SQLite) {
        // The stock program knows no TURKISH collation (the program registers it on its own
        // connections): the same statement with SQLite's binary order of texts.
        p.start(QStringLiteral("sqlite3"),
                {QStringLiteral("-readonly"), h.file,
                 QString(odemeListesiSql()).remove(QStringLiteral(" COLLATE TURKISH"))});
    } else {
        QStringList args{QStringLiteral("-X"),
                         QStringLiteral("-q"),
                         QStringLiteral("-At"),
                         QStringLiteral("-h"),
                         h.server,
                         QStringLiteral("-d"),
                         h.name,
                         QStringLiteral("-c"),
                         odemeListesiSql()};
        if (!h.user.isEmpty())
            args << QStringLiteral("-U") << h.user;
        p.start(LocalServer::findBinaries() + QStringLiteral("/psql"), args);
    }
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        *why = QString::fromUtf8(p.readAllStandardError()).trimmed();
        if (why->isEmpty())
            *why = p.errorString();
        return -1;
    }
    return ms(t);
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

int olc(Connection &ana, const Hedef &hedef)
{
    const bool lite = hedef.engine == DbEngine::SQLite;
    out << (lite ? "SQLite: " : "PostgreSQL: ") << (lite ? hedef.file : hedef.name) << '\n';
    out << "TZ=" << qEnvironmentVariable("TZ") << '\n';
    out << "Sorgu:\n" << QString(odemeListesiSql()).replace(QStringLiteral("\r\n"), "\n") << '\n';

    // Warm the page cache so that every contender reads from memory.
    qint64 rows = motorIleOku(ana);
    if (rows < 0) {
        out << "Sorgu çalışmadı.\n";
        return 1;
    }
    out << "Satır: " << rows << "\n\n";

    tepeBellegiSifirla();
    qint64 before = bellekKb();
    QElapsedTimer t;
    t.start();
    motorIleOku(ana);
    const double engine = ms(t);
    const qint64 enginePeak = tepeBellekKb() - before;
    out << "Motor (QSqlQuery, son satıra kadar): " << engine << " ms, tepe bellek +"
        << mb(enginePeak) << '\n';
    t.restart();
    // PostgreSQL gives its first rows quickly only through a cursor: a plain query sends
    // every row before the client sees the first.
    if (lite)
        motorIleOku(ana, Dataset::FetchBatch * 2);
    else
        imlecIleOku(ana, Dataset::FetchBatch * 2);
    const double engineFirst = ms(t);
    out << "Motor (" << (lite ? "QSqlQuery" : "sunucu imleci") << ", ilk "
        << Dataset::FetchBatch * 2 << " satır): " << engineFirst << " ms\n";
    const char *program = lite ? "sqlite3" : "psql";
    QString why;
    const double cli = motorProgrami(hedef, &why);
    if (cli >= 0)
        out << "Motor (" << program << " programı" << (lite ? ", Türkçe sıralama olmadan" : "")
            << "): " << cli << " ms\n";
    else
        out << "Motor (" << program << " programı): yapılamadı: " << why << '\n';

    QWidget window;
    window.setWindowTitle(QStringLiteral("Ödeme Raporu"));
    window.resize(1280, 800);
    auto *layout = new QVBoxLayout(&window);

    // Fast mode: the first screen.
    // The first opening of the run, then the median of four more (PostgreSQL: the first
    // one opens the cursor's session, the others find it waiting).
    const IlkEkran ilk = hizliIlkEkran(ana, layout);
    QList<double> sonraki;
    for (int i = 0; i < 4; ++i)
        sonraki << hizliIlkEkran(ana, layout).ms;
    std::sort(sonraki.begin(), sonraki.end());
    const double firstScreen = ilk.ms;
    out << "\nHızlı mod, ilk ekran: " << firstScreen << " ms (" << ilk.satir
        << " satır okundu), tepe bellek +" << mb(ilk.tepeKb) << "; sonraki açılışlar (ortanca) "
        << sonraki.at(sonraki.size() / 2) << " ms\n";
    if (!lite) {
        // Inside a transaction the dataset reads on the connection itself, as every fast
        // list did before the cursor: the whole result comes to the client first.
        Transaction islem(ana);
        const IlkEkran eski = hizliIlkEkran(ana, layout);
        out << "Hızlı mod, imleçsiz (işlem içinde; sonucun tamamı istemciye): " << eski.ms
            << " ms (" << eski.satir << " satır okundu), tepe bellek +" << mb(eski.tepeKb) << '\n';
    }

    // Full mode with footers.
    {
        Dataset qr(&ana);
        auto *grid = new DataGrid;
        layout->addWidget(grid);
        vkGridHazirla(grid);
        grid->setSourceModel(&qr);
        QApplication::processEvents();
        tepeBellegiSifirla();
        before = bellekKb();
        t.restart();
        qr.setSql(odemeListesiSql());
        qr.open();
        const double read = ms(t);
        vkAlanFormatlari(&qr);
        vkGridKolonAyarla(grid, true);
        const QStringList total = grid->footerTexts(QStringLiteral("Borc"));
        grid->repaint();
        const double full = ms(t);
        const qint64 fullPeak = tepeBellekKb() - before;
        out << "Tam mod, alt toplamlarla: " << full << " ms (veri kümesi " << read << " ms, grid "
            << full - read << " ms), tepe bellek +" << mb(fullPeak) << ", Borç toplamı "
            << total.join(QStringLiteral(" / ")) << '\n';

        out << "\nOranlar (motor = QSqlQuery):\n";
        out << "  ilk ekran / motorun aynı satırları = " << firstScreen / engineFirst << '\n';
        out << "  ilk ekran / motor  = " << firstScreen / engine
            << "  (hedef: ilk ekran < 100 ms)\n";
        out << "  tam yükleme / motor = " << full / engine << "  (hedef: <= 2)\n";
        if (cli >= 0)
            out << "  tam yükleme / " << program << " = " << full / cli << '\n';
        delete grid;
    }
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
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Program klasörü"),
                                  QStringLiteral("DIR"),
                                  QDir::tempPath() + QStringLiteral("/senet-grid-bench"));
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("Veritabanı"),
                                      QStringLiteral("NAME"));
    const QCommandLineOption kind(QStringLiteral("kind"),
                                  QStringLiteral("sqlite | postgresql | both"),
                                  QStringLiteral("kind"), QStringLiteral("both"));
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("PostgreSQL sunucusu (host veya soket klasörü); "
                                                   "yoksa geçici bir sunucu"),
                                    QStringLiteral("S"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("PostgreSQL kullanıcısı"),
                                  QStringLiteral("U"));
    const QCommandLineOption showOption(QStringLiteral("show"), QStringLiteral("Pencere aç"));
    const QCommandLineOption find(QStringLiteral("find"), QStringLiteral("Tam listede ara"),
                                  QStringLiteral("TEXT"));
    const QCommandLineOption grab(QStringLiteral("grab"),
                                  QStringLiteral("Pencerenin resimlerini kaydet ve çık"),
                                  QStringLiteral("DIR"));
    const QCommandLineOption tz(QStringLiteral("tz"),
                                QStringLiteral("TZ boşsa :/etc/localtime yap (C kütüphanesi saat "
                                               "dilimi dosyasını her tarihte yeniden okumasın)"));
    parser.addOptions(
        {movements, customers, home, database, kind, server, user, showOption, find, grab, tz});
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
    QList<DbEngine> engines;
    if (k == QLatin1String("sqlite") || k == QLatin1String("both"))
        engines << DbEngine::SQLite;
    if (k == QLatin1String("postgresql") || k == QLatin1String("both"))
        engines << DbEngine::PostgreSQL;
    int rc = 0;
    for (const DbEngine engine : std::as_const(engines)) {
        Hedef h;
        h.engine = engine;
        h.name = name;
        if (engine == DbEngine::SQLite) {
            h.file = folder + QStringLiteral("/Database/") + name + QStringLiteral(".sqlite");
        } else if (parser.isSet(server)) {
            h.server = parser.value(server);
            h.user = parser.value(user);
        } else {
            QString error;
            if (!PgTestServer::instance().start(&error)) {
                out << "PostgreSQL sunucusu başlatılamadı: " << error << '\n';
                return 1;
            }
            h.server = PgTestServer::instance().socketFolder();
            h.user = PgTestServer::instance().osUser();
            PgTestServer::instance().createDatabase(name);
            if (!uret(h, parser.value(customers).toInt(), movementCount))
                return 1;
        }
        if (!veritabaniniHazirla(h, parser.value(customers).toInt(), movementCount))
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
        rc |= olc(*dm.AnaDB, h);
        if (engine == DbEngine::SQLite)
            sqliteBellekKarsilastir(*dm.AnaDB, out);
        out << '\n';
        out.flush();
        dm.AnaDB->close();
    }
    PgTestServer::instance().stop();
    return rc;
}
