// startup-bench: the program's start against a bare Qt window, from process start.
//   startup-bench [--movements N] [--customers N] [--home DIR] [--database NAME] [--repeat N]
// Each round starts this executable again as a child that runs the program's start sequence
// (as main.cpp does) on the offscreen platform: the data module, the main window shown (its
// first paint), then the login window signing in to the SQLite database of the program folder
// DIR (made with senet-gen when missing, kept between runs). The bare child shows an empty
// window. The icon theme walk that the start once made is timed on its own for comparison.

#include "AnaFormU.h"
#include "BenchOlcum.h"
#include "BenchUretim.h"
#include "DMu.h"
#include "GirisFormU.h"
#include "SenetApplication.h"
#include "Services.h"
#include "TvkPencere.h"
#include "ui_GirisFormU.h"
#include "vkDurum.h"
#include "vkIkon.h"
#include "vkMessages.h"
#include "vkRapor.h"
#include "vkYerel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

QTextStream out(stdout);

using bench::median;
using bench::ms;

// Nobody sits at the child: questions are answered yes, messages go to standard error.
class ChildServices : public Services
{
public:
    int runModal(QDialog &, const ShownMessage &shown) override
    {
        QTextStream(stderr) << shown.text << '\n';
        return shown.kind == 1 ? vkMrOk : vkMrYes;
    }
    void record(const ShownMessage &shown) override { QTextStream(stderr) << shown.text << '\n'; }
    // The sign-in pauses on purpose after bringing the schema up to date; it is counted.
    void sleep(int ms) override
    {
        slept += ms;
        Services::sleep(ms);
    }
    int slept = 0;
};

// Waits for the first paint of a window.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *window) { window->installEventFilter(this); }
    bool painted = false;
    void wait()
    {
        QElapsedTimer t;
        t.start();
        while (!painted && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// A line to the parent, at once.
void tell(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int bareChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 800);
    FirstPaint paint(&window);
    window.show();
    paint.wait();
    tell(QStringLiteral("ana"));
    return 0;
}

// The start sequence of main.cpp, then the sign-in to the database.
int programChild(int argc, char **argv, const QString &database)
{
    SenetApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Tenvar"));
    app.setApplicationName(QStringLiteral("tenvar-senet"));
    vkYerelAyarla();
    auto owned = std::make_unique<ChildServices>();
    ChildServices &services = *owned;
    setServices(std::move(owned));
    vkIkonTemasiniKur();
    app.setWindowIcon(vkProgramIkonu());
    vkStilSayfasiniYukle();
    vkRaporlariKur();

    TDm dm;
    TAnaForm anaForm;
    FirstPaint paint(&anaForm);
    anaForm.show();
    paint.wait();
    tell(QStringLiteral("ana"));

    TGirisForm giris;
    giris.show();
    QCoreApplication::processEvents();
    giris.arayuz()->cbVeritabaniTuru->setCurrentIndex(0);
    giris.arayuz()->edt_VeriTabaniAdi->setText(database);
    QElapsedTimer t;
    t.start();
    giris.arayuz()->aaGirisYap->trigger();
    if (!giris.girisYapildi()) {
        tell(QStringLiteral("hata giriş yapılamadı"));
        return 1;
    }
    QCoreApplication::processEvents();
    anaForm.repaint();
    tell(QStringLiteral("giris %1 %2").arg(ms(t)).arg(services.slept));
    const QStringList eksik = vkEksikIkonlar();
    tell(QStringLiteral("eksik %1").arg(eksik.join(QLatin1Char(' '))));
    return 0;
}

struct Round
{
    double shown = -1;  // process start to the main window's first paint
    double signIn = -1; // "Giriş Yap" to the main window ready
    int paused = 0;     // of which the sign-in's own pauses
    QString missing;
};

Round runChild(const QString &home, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SENET_HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    Round r;
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), args);
    QByteArray buffered;
    while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
        if (!p.canReadLine() && !p.waitForReadyRead(30000))
            break;
        while (p.canReadLine()) {
            const QString line = QString::fromUtf8(p.readLine()).trimmed();
            if (line == QLatin1String("ana"))
                r.shown = ms(t);
            else if (line.startsWith(QLatin1String("giris "))) {
                r.signIn = line.section(QLatin1Char(' '), 1, 1).toDouble();
                r.paused = line.section(QLatin1Char(' '), 2, 2).toInt();
            } else if (line.startsWith(QLatin1String("eksik")))
                r.missing = line.mid(5).trimmed();
            else if (line.startsWith(QLatin1String("hata")))
                QTextStream(stderr) << line << '\n';
        }
    }
    p.waitForFinished(30000);
    const QByteArray err = p.readAllStandardError().trimmed();
    if (!err.isEmpty() && (r.shown < 0 || r.signIn < 0))
        QTextStream(stderr) << err << '\n';
    return r;
}

// The walk of both breeze themes that the icon lookup made at every start.
double themeWalk(qint64 *files)
{
    vkIkonTemasiniKur();
    QElapsedTimer t;
    t.start();
    *files = 0;
    QHash<QString, QString> found;
    for (const QString &theme : {QStringLiteral("breeze"), QStringLiteral("breeze-dark")}) {
        for (const QString &root : QIcon::themeSearchPaths()) {
            QDirIterator it(root + QLatin1Char('/') + theme, {QStringLiteral("*.svg")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QFileInfo file(it.next());
                ++*files;
                if (file.dir().dirName().toInt() > 0)
                    found.insert(file.completeBaseName(), file.filePath());
            }
        }
    }
    return ms(t);
}

bool makeDatabase(const QString &home, const QString &name, int customers, int movements)
{
    if (QFileInfo::exists(home + QStringLiteral("/Database/") + name + QStringLiteral(".sqlite")))
        return true;
    out << "Veritabanı yok, senet-gen ile oluşturuluyor (" << movements << " hareket)...\n";
    out.flush();
    return bench::senetGen(
        QStringLiteral(SENET_GEN),
        bench::uretimArgumanlari(QStringLiteral("sqlite"), name, customers, movements), home);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 2 && qstrcmp(argv[1], "--bare-child") == 0)
        return bareChild(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], "--program-child") == 0)
        return programChild(argc, argv, QString::fromLocal8Bit(argv[2]));

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("startup-bench"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption movements = bench::hareketSecenegi();
    const QCommandLineOption customers = bench::musteriSecenegi();
    const QCommandLineOption home = bench::klasorSecenegi(QStringLiteral("startup-bench"));
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("Veritabanı"),
                                      QStringLiteral("NAME"));
    const QCommandLineOption repeat(QStringLiteral("repeat"), QStringLiteral("Tur sayısı"),
                                    QStringLiteral("N"), QStringLiteral("7"));
    parser.addOptions({movements, customers, home, database, repeat});
    parser.process(app);

    const int movementCount = parser.value(movements).toInt();
    const QString folder = QDir(parser.value(home)).absolutePath();
    const QString name = parser.isSet(database)
                             ? parser.value(database)
                             : QStringLiteral("startupbench_%1").arg(movementCount);
    QDir().mkpath(folder);
    if (!makeDatabase(folder, name, parser.value(customers).toInt(), movementCount))
        return 1;
    const QString file = folder + QStringLiteral("/Database/") + name + QStringLiteral(".sqlite");
    out << "Veritabanı: " << file << " (" << QFileInfo(file).size() / 1048576 << " MiB)\n";

    QList<double> bare, shown, signIn;
    QString missing;
    int paused = 0;
    const int rounds = std::max(1, parser.value(repeat).toInt());
    // A first round of each warms the disk cache; it is not counted. The order turns round
    // every round, so that neither side always starts after the other.
    for (int i = 0; i <= rounds; ++i) {
        Round b, p;
        if (i % 2 == 0) {
            b = runChild(folder, {QStringLiteral("--bare-child")});
            p = runChild(folder, {QStringLiteral("--program-child"), name});
        } else {
            p = runChild(folder, {QStringLiteral("--program-child"), name});
            b = runChild(folder, {QStringLiteral("--bare-child")});
        }
        if (p.shown < 0 || p.signIn < 0) {
            out << "Program başlatılamadı.\n";
            return 1;
        }
        missing = p.missing;
        paused = p.paused;
        if (i == 0)
            continue;
        bare << b.shown;
        shown << p.shown;
        signIn << p.signIn;
    }
    qint64 files = 0;
    QList<double> walks;
    for (int i = 0; i < 3; ++i)
        walks << themeWalk(&files);

    const double m = median(shown);
    const auto enAzOrtanca = [](const QList<double> &v) {
        return QStringLiteral("%1 ms (en az) / %2 ms (ortanca) / %3 ms (en kötü)")
            .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 1)
            .arg(median(v), 0, 'f', 1)
            .arg(*std::max_element(v.begin(), v.end()), 0, 'f', 1);
    };
    out << "Turlar: " << rounds << " (taraflar sırayla)\n"
        << "Boş Qt penceresi, süreç başlangıcından ilk boyamaya: " << enAzOrtanca(bare) << '\n'
        << "Program, süreç başlangıcından ana pencerenin ilk boyamasına: " << enAzOrtanca(shown)
        << "  (hedef: < 300 ms)\n"
        << "Giriş Yap'tan ana pencereye (" << name << "): " << enAzOrtanca(signIn)
        << ", içinde programın şema güncellemesinden sonraki bekleyişi " << paused << " ms\n"
        << "Başlangıç + giriş (ortancalar): " << m + median(signIn) << " ms\n"
        << "Oran (program / boş pencere, ortancalar): " << (median(bare) > 0 ? m / median(bare) : 0)
        << '\n'
        << "Karşılaştırma: temanın tamamını gezmek (eski ikon araması): " << median(walks)
        << " ms, " << files << " dosya\n"
        << "Temada bulunamayan ikonlar: " << (missing.isEmpty() ? QStringLiteral("yok") : missing)
        << '\n';
    return 0;
}
