// grid-bench: the payment list in the program's grid against the engine alone.
//   grid-bench [--movements N] [--customers N] [--home DIR] [--database NAME]
//   grid-bench --show [--find TEXT] [--grab DIR]
// The database is made with senet-gen in the program folder DIR (default: a folder in the
// temporary folder, kept between runs) when it is missing.

#include "BenchQuery.h"
#include "BenchWindow.h"
#include "Connection.h"
#include "DMu.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "Services.h"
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
#include <ctime>
#include <memory>

namespace {

QTextStream out(stdout);

// Nobody sits at the tool: messages go to standard error.
class BenchServices : public Services
{
public:
    int runModal(QDialog &, const ShownMessage &shown) override
    {
        QTextStream(stderr) << shown.text << '\n';
        return 1;
    }
    void record(const ShownMessage &shown) override { QTextStream(stderr) << shown.text << '\n'; }
};

bool veritabaniniHazirla(const QString &home, const QString &name, int customers, int movements)
{
    if (QFileInfo::exists(home + QStringLiteral("/Database/") + name + QStringLiteral(".sqlite")))
        return true;
    out << "Veritabanı yok, senet-gen ile oluşturuluyor (" << movements << " hareket)...\n";
    out.flush();
    QProcess gen;
    gen.setProcessChannelMode(QProcess::ForwardedChannels);
    gen.start(QStringLiteral(SENET_GEN),
              {QStringLiteral("--kind"), QStringLiteral("sqlite"), QStringLiteral("--database"),
               name, QStringLiteral("--customers"), QString::number(customers),
               QStringLiteral("--movements"), QString::number(movements), QStringLiteral("--seed"),
               QStringLiteral("1")});
    return gen.waitForFinished(-1) && gen.exitStatus() == QProcess::NormalExit &&
           gen.exitCode() == 0;
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

QString mb(qint64 kb)
{
    return QString::number(double(kb) / 1024.0, 'f', 1) + QStringLiteral(" MB");
}

// The sqlite3 program running the statement to its last row, output thrown away.
// A negative time: it could not run it (the reason in why).
double sqlite3Programi(const QString &file, QString *why)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), file, odemeListesiSql()});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        *why = QString::fromUtf8(p.readAllStandardError()).trimmed();
        if (why->isEmpty())
            *why = p.errorString();
        return -1;
    }
    return ms(t);
}

int olc(Connection &ana, const QString &file)
{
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
    motorIleOku(ana, Dataset::FetchBatch * 2);
    const double engineFirst = ms(t);
    out << "Motor (QSqlQuery, ilk " << Dataset::FetchBatch * 2 << " satır): " << engineFirst
        << " ms\n";
    QString why;
    const double cli = sqlite3Programi(file, &why);
    if (cli >= 0)
        out << "Motor (sqlite3 programı): " << cli << " ms\n";
    else
        out << "Motor (sqlite3 programı): yapılamadı: " << why << '\n';

    QWidget window;
    window.setWindowTitle(QStringLiteral("Ödeme Raporu"));
    window.resize(1280, 800);
    auto *layout = new QVBoxLayout(&window);

    // Fast mode: the first screen.
    double firstScreen = 0;
    {
        Dataset qr(&ana);
        qr.setFetchOnDemand(true);
        auto *grid = new DataGrid;
        layout->addWidget(grid);
        vkGridHazirla(grid);
        grid->setFastMode(true);
        grid->setSourceModel(&qr);
        window.show();
        QApplication::processEvents();
        t.restart();
        listeyiAc(qr, *grid);
        grid->repaint();
        firstScreen = ms(t);
        out << "\nHızlı mod, ilk ekran: " << firstScreen << " ms (" << qr.recordCount()
            << " satır okundu)\n";
        delete grid;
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
            out << "  tam yükleme / sqlite3 = " << full / cli << '\n';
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
    const QCommandLineOption movements(QStringLiteral("movements"), QStringLiteral("Hareket"),
                                       QStringLiteral("N"), QStringLiteral("1000000"));
    const QCommandLineOption customers(QStringLiteral("customers"), QStringLiteral("Müşteri"),
                                       QStringLiteral("N"), QStringLiteral("20000"));
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Program klasörü"),
                                  QStringLiteral("DIR"),
                                  QDir::tempPath() + QStringLiteral("/senet-grid-bench"));
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("Veritabanı"),
                                      QStringLiteral("NAME"));
    const QCommandLineOption showOption(QStringLiteral("show"), QStringLiteral("Pencere aç"));
    const QCommandLineOption find(QStringLiteral("find"), QStringLiteral("Tam listede ara"),
                                  QStringLiteral("TEXT"));
    const QCommandLineOption grab(QStringLiteral("grab"),
                                  QStringLiteral("Pencerenin resimlerini kaydet ve çık"),
                                  QStringLiteral("DIR"));
    const QCommandLineOption tz(QStringLiteral("tz"),
                                QStringLiteral("TZ boşsa :/etc/localtime yap (C kütüphanesi saat "
                                               "dilimi dosyasını her tarihte yeniden okumasın)"));
    parser.addOptions({movements, customers, home, database, showOption, find, grab, tz});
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

    if (!veritabaniniHazirla(folder, name, parser.value(customers).toInt(), movementCount))
        return 1;

    vkVeriKatmaniniKur();
    TDm dm;
    vkVeritabaniTuru = dbSQLite;
    if (!vkBaglan(dm.AnaDB, QString(), name, QString(), QString(), false, false, dbSQLite))
        return 1;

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
    return olc(*dm.AnaDB, folder + QStringLiteral("/Database/") + name + QStringLiteral(".sqlite"));
}
