// list-bench: "Ödeme Raporu" through the real list screen against the engine alone, on the
// same statement with the same bound values, the two timed in turn.
//   list-bench [--movements N] [--customers N] [--home DIR] [--kind sqlite|postgresql|both]
//              [--name TEXT] [--mode fast|full|both] [--rounds N] [--server S] [--user U]
// Fast listing: for each name criterion (none: this year's dates; "ayşe", "a%", "%a%",
// "%zq%" and --name), "Arama Yap" to the first screen drawn, against the engine's first 256
// rows of the screen's statement: SQLite stepping it on the program's connection, PostgreSQL
// a server cursor's first block through libpq. The grid's own fixed cost (columns and 40 rows
// drawn from rows in memory) is measured apart; the goal is screen <= 2 x engine + grid.
// Full mode (fast listing off): every row with footers, and the dataset alone, against the
// engine's fastest way out (SQLite's step loop; PostgreSQL COPY TO STDOUT and a single-row
// libpq loop), with the memory the rows take against their raw size.
// SQLite databases are made with senet-gen in the program folder DIR (kept between runs);
// PostgreSQL runs on a throwaway server filled by senet-gen on each run, or, with --server,
// on that server's database (made with senet-gen when missing, then kept).

#include "AnaFormU.h"
#include "BenchHedef.h"
#include "BenchOlcum.h"
#include "BenchSira.h"
#include "BenchSql.h"
#include "BenchUretim.h"
#include "Connection.h"
#include "DMu.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "GenelListeKriter.h"
#include "GenelListeU.h"
#include "MotorYolu.h"
#include "PgTestServer.h"
#include "Services.h"
#include "vkBaglanti.h"
#include "vkDurum.h"
#include "vkGrid.h"
#include "vkSema.h"
#include "vkYerel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <malloc.h>
#include <memory>

namespace {

QTextStream out(stdout);

using bench::durumKb;
using bench::Motor;
using bench::ms;
using bench::Parametreler;
using bench::Sureler;
using BenchServices = bench::SessizServisler;

Parametreler parametreler(Dataset *d)
{
    Parametreler params;
    for (const QString &n : d->parameterNames())
        params.append({n, d->parameter(n)});
    return params;
}

QStringList plan(Connection &c, const QString &text, const Parametreler &params)
{
    const QString sql = bench::literalli(text, params);
    QSqlQuery q(c.database());
    const bool lite = c.engine() == DbEngine::SQLite;
    QStringList lines;
    if (!q.exec((lite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) +
                sql)) {
        lines << q.lastError().text();
        return lines;
    }
    while (q.next())
        lines << (lite ? q.value(3).toString() : q.value(0).toString());
    if (q.lastError().isValid())
        lines << q.lastError().text();
    return lines;
}

TGenelListe *odemeRaporu(TAnaForm &ana, bool hizli)
{
    ana.aOdemeRaporuExecute();
    TGenelListe *liste = ana.findChildren<TGenelListe *>().last();
    liste->resize(1280, 720);
    // The listing mode whatever an earlier run stored for the screen.
    liste->CbxGridMode->setChecked(hizli);
    liste->CbxGridModeClick(liste);
    // Shown, so that the screen's rows are drawn as a user sees them.
    liste->show();
    QApplication::processEvents();
    return liste;
}

// Rows in memory whose views are told that they came anew, as after an open.
class BellektekiSatirlar : public Dataset
{
public:
    void yenidenGeldi()
    {
        beginResetModel();
        endResetModel();
    }
};

// The grid's fixed part of a first screen, whatever the engine: the first rows already in
// memory, the grid's layout saved and loaded again (a state row of the database, as the list
// screen keeps it), the columns built, the cursor put on the first row and the visible rows
// (about 40) drawn, as the list screen does around its search.
Sureler izgaraMaliyeti(TGenelListe &liste, int rounds)
{
    BellektekiSatirlar bellek;
    const Dataset &kaynak = *liste.qrListe;
    for (const FieldDef &f : kaynak.fieldDefs())
        bellek.addField(f);
    bellek.open();
    for (int r = 0; r < kaynak.recordCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < kaynak.fieldCount(); ++c)
            row << kaynak.valueAt(r, c);
        bellek.appendRow(row);
    }
    QWidget pencere;
    pencere.setWindowTitle(QStringLiteral("list-bench"));
    pencere.resize(liste.GrdViewListe->size());
    DataGrid grid(&pencere);
    grid.setObjectName(QStringLiteral("GrdViewListe"));
    grid.resize(liste.GrdViewListe->size());
    vkGridHazirla(&grid);
    grid.setFastMode(true);
    grid.setSourceModel(&bellek);
    pencere.show();
    QApplication::processEvents();
    Sureler s;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        vkGridDuzenKaydet(&grid);
        bellek.yenidenGeldi();
        vkAlanFormatlari(&bellek);
        vkGridKolonAyarla(&grid, true);
        vkGridDuzenYukle(&grid);
        vkGridImleciEsitle(&grid, &bellek);
        grid.repaint();
        s.ms << ms(t);
    }
    return s;
}

struct Olcut
{
    QString baslik;
    QString ad; // the name criterion; empty: the default dates alone
};

struct IlkEkranSonucu
{
    QString baslik;
    Sureler ekran;
    Sureler motor;
    int okunan = 0;
};

IlkEkranSonucu ilkEkranOlc(TAnaForm &ana, Connection &c, Motor &motor, const Olcut &olcut,
                           int rounds)
{
    IlkEkranSonucu s;
    s.baslik = olcut.baslik;
    TGenelListe *liste = odemeRaporu(ana, true);
    if (!olcut.ad.isEmpty())
        liste->AramaNesneBul(QStringLiteral("Adi"), olcut.ad);
    // Once untimed: the engine's pages and the program's code are warm for both sides.
    liste->aaAra->trigger();
    const QString sql = liste->qrListe->sql();
    const Parametreler params = parametreler(liste->qrListe);
    const int ilk = Dataset::FetchBatch;
    motor.ilk(sql, params, ilk);
    const bench::Taraf ekran = [liste] {
        QElapsedTimer t;
        t.start();
        liste->aaAra->trigger();
        liste->GrdViewListe->repaint();
        return ms(t);
    };
    const bench::Taraf yalniz = [&] { return motor.ilk(sql, params, ilk); };
    QList<Sureler> sureler;
    bench::sirayla(rounds, {ekran, yalniz}, sureler);
    s.ekran = sureler.value(0);
    s.motor = sureler.value(1);
    s.okunan = liste->qrListe->recordCount();
    out << "\n== " << olcut.baslik << "\nEkranın sorgusu:\n"
        << QString(sql).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const auto &p : params)
        out << "  :" << p.first << " = " << p.second.toString() << '\n';
    out << "Plan:\n";
    for (const QString &l : plan(c, sql, params))
        out << "  " << l << '\n';
    out << "Ekran, \"Arama Yap\"tan ilk ekrana: " << s.ekran.metin() << " (" << s.okunan
        << " satır okundu)\n"
        << "Motor yalnız, aynı sorgu ve değerler, ilk " << ilk << " satır ("
        << (c.engine() == DbEngine::SQLite ? "sqlite3_step" : "libpq, sunucu imleci")
        << "): " << s.motor.metin() << '\n'
        << "Oran (ekran / motor): " << bench::oran(s.ekran, s.motor) << '\n';
    out.flush();
    liste->close();
    delete liste;
    return s;
}

void hizliModOlc(TAnaForm &ana, Connection &c, const QString &motorAdi, const QString &ekAd,
                 int rounds)
{
    Motor motor(c, out);
    if (!motor.hazir()) {
        out << "Motor oturumu açılamadı: " << motor.hata() << '\n';
        return;
    }
    QList<Olcut> olcutler{
        {motorAdi + QStringLiteral(", varsayılan kriterler (bu yılın tarihleri)"), QString()},
        {motorAdi + QStringLiteral(", ad \"ayşe\""), QStringLiteral("ayşe")},
        {motorAdi + QStringLiteral(", ad önekiyle \"a%\""), QStringLiteral("a%")},
        {motorAdi + QStringLiteral(", ad içinde \"%a%\""), QStringLiteral("%a%")},
        {motorAdi + QStringLiteral(", eşleşmeyen ad \"%zq%\""), QStringLiteral("%zq%")}};
    if (!ekAd.isEmpty() && std::none_of(olcutler.begin(), olcutler.end(),
                                        [&](const Olcut &o) { return o.ad == ekAd; }))
        olcutler.append({motorAdi + QStringLiteral(", ad \"") + ekAd + QLatin1Char('"'), ekAd});
    QList<IlkEkranSonucu> sonuclar;
    for (const Olcut &o : std::as_const(olcutler))
        sonuclar << ilkEkranOlc(ana, c, motor, o, rounds);

    // The grid's fixed cost, on the default criteria's first rows.
    TGenelListe *liste = odemeRaporu(ana, true);
    liste->aaAra->trigger();
    const Sureler izgara = izgaraMaliyeti(*liste, rounds);
    liste->close();
    delete liste;

    out << "\n== " << motorAdi << ", ilk ekran özeti (" << rounds
        << " tur, ekran ve motor sırayla)\n"
        << "Izgaranın sabit maliyeti (bellekteki " << Dataset::FetchBatch
        << " satırla: düzenin kaydı ve yüklenmesi, sütunlar, imleç, görünen satırların "
           "çizimi): "
        << izgara.metin() << '\n'
        << "Hedef: ekran <= 2 x motor + ızgara (ortancalarla)\n";
    for (const IlkEkranSonucu &s : std::as_const(sonuclar)) {
        const double sinir = 2 * s.motor.ortanca() + izgara.ortanca();
        out << "  " << s.baslik.leftJustified(48) << " ekran " << s.ekran.ortanca() << " ms, motor "
            << s.motor.ortanca() << " ms, sınır " << sinir
            << " ms: " << (s.ekran.ortanca() <= sinir ? "karşılandı" : "KARŞILANMADI") << '\n';
    }
    out.flush();
}

using bench::tepeBellegiSifirla;

// The bytes of the result as the engine hands it over: texts in UTF-8, 8 bytes for a number
// or a date, nothing for an empty value.
qint64 hamBoyut(const Dataset &d)
{
    qint64 bayt = 0;
    for (int r = 0; r < d.recordCount(); ++r) {
        for (int c = 0; c < d.fieldCount(); ++c) {
            const QVariant v = d.valueAt(r, c);
            if (v.isNull())
                continue;
            bayt += v.typeId() == QMetaType::QString ? v.toString().toUtf8().size() : 8;
        }
    }
    return bayt;
}

// Full mode (fast listing off): every row of the payment report with footers, against the
// engine reading the same statement alone; the dates are opened wide so every movement comes.
void tamModOlc(TAnaForm &ana, Connection &c, const QString &baslik, int rounds)
{
    const auto ac = [&ana] {
        TGenelListe *l = odemeRaporu(ana, false);
        for (QWidget *w : l->kriterler())
            if (auto *t = qobject_cast<TFltDateTimePicker *>(w))
                t->setDateTime(t->HelpContext == 0 ? QDateTime(QDate(1900, 1, 1), QTime(0, 0))
                                                   : QDateTime(QDate(2100, 12, 31), QTime(0, 0)));
        return l;
    };
    Motor motor(c, out);
    if (!motor.hazir()) {
        out << "Motor oturumu açılamadı: " << motor.hata() << '\n';
        return;
    }
    // One search beforehand, untimed: the file's pages are then in memory as for the engine's
    // runs (on SQLite in the connection's mapping of the file, which counts as resident: the
    // first measured run would otherwise count the file as the list's memory). It runs in a
    // list of its own: the view keeps its table of rows once grown, and the measured list
    // must count it.
    TGenelListe *liste = ac();
    liste->aaAra->trigger();
    const QString sql = liste->qrListe->sql();
    const Parametreler params = parametreler(liste->qrListe);
    liste->close();
    delete liste;
    liste = ac();
    qint64 motorSatir = 0;
    motor.tum(sql, params, &motorSatir);

    qint64 bellek = -1, tepe = -1, veriBellek = -1, veriTepe = -1;
    Sureler ilkEkran;
    QString toplam;
    const bench::Taraf ekran = [&] {
        liste->qrListe->close();
        malloc_trim(0);
        const qint64 once = durumKb("VmRSS");
        tepeBellegiSifirla();
        QElapsedTimer t;
        t.start();
        liste->aaAra->trigger();
        liste->GrdViewListe->repaint();
        ilkEkran.ms << ms(t);
        toplam = liste->GrdViewListe->footerTexts(QStringLiteral("Borc")).value(0);
        liste->GrdViewListe->repaint();
        const double sure = ms(t);
        if (bellek < 0) {
            bellek = durumKb("VmRSS") - once;
            tepe = durumKb("VmHWM") - once;
        }
        return sure;
    };
    const bench::Taraf veriKumesi = [&] {
        Dataset d(&c);
        d.setSql(sql);
        for (const auto &p : params)
            d.setParameter(p.first, p.second);
        malloc_trim(0);
        const qint64 once = durumKb("VmRSS");
        tepeBellegiSifirla();
        QElapsedTimer t;
        t.start();
        d.open();
        const double sure = ms(t);
        if (veriBellek < 0) {
            veriBellek = durumKb("VmRSS") - once;
            veriTepe = durumKb("VmHWM") - once;
        }
        return sure;
    };
    const bench::Taraf motorTum = [&] { return motor.tum(sql, params); };
    QList<bench::Taraf> taraflar{ekran, veriKumesi, motorTum};
    const bool pg = c.engine() == DbEngine::PostgreSQL;
    if (pg)
        taraflar << bench::Taraf([&] { return motor.tekSatir(sql, params); });
    QList<Sureler> s;
    bench::sirayla(rounds, taraflar, s);
    // The last screen run left the rows in the list.
    const qint64 ham = hamBoyut(*liste->qrListe);
    // The baseline: the engine's fastest way out, round by round (PostgreSQL: COPY or the
    // single-row loop, whichever was faster).
    const Sureler m = pg ? bench::enHizlisi(s.value(2), s.value(3)) : s.value(2);
    out << "\n== " << baslik << " (hızlı listeleme kapalı: tüm satırlar, alt toplamlar; " << rounds
        << " tur, taraflar sırayla)\n"
        << "Satır: " << liste->qrListe->recordCount() << " (motor: " << motorSatir << ")\n"
        << "Motor yalnız, tüm satırlar ("
        << (pg ? "COPY (...) TO STDOUT" : "sqlite3_step, programın bağlantısında")
        << "): " << s.value(2).metin() << '\n';
    if (pg)
        out << "Motor yalnız, tüm satırlar (libpq, satır satır): " << s.value(3).metin() << '\n'
            << "Motor yalnız, ikisinden hızlısı (her turda; oranların tabanı): " << m.metin()
            << '\n';
    out << "Veri kümesi yalnız (ekransız), tüm satırlar: " << s.value(1).metin() << " (oran "
        << bench::oran(s.value(1), m) << ")\n"
        << "Ekran, \"Arama Yap\"tan ilk ekrana: " << ilkEkran.metin() << " (oran "
        << bench::oran(ilkEkran, m) << ")\n"
        << "Ekran, \"Arama Yap\"tan alt toplamlara: " << s.value(0).metin() << " (oran "
        << bench::oran(s.value(0), m) << "; hedef <= 1.5), Borç toplamı " << toplam << '\n'
        << "Sonucun ham boyutu (değerlerin kendi boyu: metin UTF-8 baytları, sayı ve tarih 8 "
           "bayt, boş değer 0): "
        << ham / 1048576.0 << " MiB\n"
        << "Liste açıkken bellek artışı " << bellek / 1024.0 << " MiB (oran "
        << (ham > 0 ? bellek * 1024.0 / ham : 0) << "; hedef <= 1.5), tepe " << tepe / 1024.0
        << " MiB (oran " << (ham > 0 ? tepe * 1024.0 / ham : 0) << ")\n"
        << "Veri kümesi yalnız (ekransız): bellek artışı " << veriBellek / 1024.0 << " MiB (oran "
        << (ham > 0 ? veriBellek * 1024.0 / ham : 0) << "), tepe " << veriTepe / 1024.0
        << " MiB (oran " << (ham > 0 ? veriTepe * 1024.0 / ham : 0) << ")\n";
    out.flush();
    liste->close();
    delete liste;
}

struct Ayarlar
{
    QString folder;
    int customers = 0;
    int movements = 0;
    QString ad;
    QString kip;
    int rounds = 7;
    QString pgServer;
    QString pgUser;
};

int calistir(DbEngine engine, const Ayarlar &a)
{
    const bool lite = engine == DbEngine::SQLite;
    bench::Hedef h;
    h.engine = engine;
    h.name = QStringLiteral("listbench_%1").arg(a.movements);
    if (!bench::hedefiHazirla(h, a.folder, a.pgServer, a.pgUser, a.customers, a.movements, out))
        return 1;
    const QString &name = h.name;
    const QString &server = h.server;
    const QString &user = h.user;
    TDm dm;
    // The main window is made before the sign-in, as at program start.
    TAnaForm ana;
    vkVeritabaniTuru = lite ? dbSQLite : dbPostgreSQL;
    if (!vkBaglan(dm.AnaDB, server, name, user, QString(), user.isEmpty(), false,
                  vkVeritabaniTuru)) {
        out << "Bağlanılamadı: " << vkSonHata << '\n';
        return 1;
    }
    if (!lite)
        dm.AnaDB->execute(QStringLiteral("ANALYZE"));
    const QString motor = lite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
    if (a.kip != QLatin1String("full"))
        hizliModOlc(ana, *dm.AnaDB, motor, a.ad, a.rounds);
    if (a.kip != QLatin1String("fast"))
        tamModOlc(ana, *dm.AnaDB, motor, qMax(3, a.rounds / 2));
    dm.AnaDB->close();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("list-bench"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption movements = bench::hareketSecenegi();
    const QCommandLineOption customers = bench::musteriSecenegi();
    const QCommandLineOption home = bench::klasorSecenegi(QStringLiteral("list-bench"));
    const QCommandLineOption kind = bench::motorSecenegi();
    const QCommandLineOption name(QStringLiteral("name"),
                                  QStringLiteral("Ölçülecek bir ad kriteri daha"),
                                  QStringLiteral("TEXT"));
    const QCommandLineOption rounds(QStringLiteral("rounds"),
                                    QStringLiteral("Tur sayısı (tam modda yarısı, en az 3)"),
                                    QStringLiteral("N"), QStringLiteral("7"));
    const QCommandLineOption server = bench::sunucuSecenegi();
    const QCommandLineOption user = bench::kullaniciSecenegi();
    const QCommandLineOption mode(
        QStringLiteral("mode"), QStringLiteral("fast | full | both (hızlı listeleme açık/kapalı)"),
        QStringLiteral("mode"), QStringLiteral("both"));
    parser.addOptions({movements, customers, home, kind, name, mode, rounds, server, user});
    parser.process(app);

    Ayarlar a;
    a.folder = QDir(parser.value(home)).absolutePath();
    a.customers = parser.value(customers).toInt();
    a.movements = parser.value(movements).toInt();
    a.ad = parser.value(name);
    a.kip = parser.value(mode);
    a.rounds = qMax(1, parser.value(rounds).toInt());
    QDir().mkpath(a.folder);
    qputenv("SENET_HOME", QFile::encodeName(a.folder));
    vkYerelAyarla();
    setServices(std::make_unique<BenchServices>());
    vkVeriKatmaniniKur();
    a.pgServer = parser.value(server);
    a.pgUser = parser.value(user);
    int rc = 0;
    for (const DbEngine engine : bench::motorlar(parser.value(kind)))
        rc |= calistir(engine, a);
    PgTestServer::instance().stop();
    return rc;
}
