// list-bench: the payment report through the real list screen against the engine alone.
//   list-bench [--movements N] [--customers N] [--home DIR] [--kind sqlite|postgresql|both]
//              [--name TEXT] [--mode fast|full|both] [--server S] [--user U]
// SQLite databases are made with senet-gen in the program folder DIR (kept between runs);
// PostgreSQL runs on a throwaway server and is filled by senet-gen on each run, or, with
// --server, on that server's database (made with senet-gen when missing, then kept).

#include "AnaFormU.h"
#include "BenchOlcum.h"
#include "BenchSql.h"
#include "BenchUretim.h"
#include "Connection.h"
#include "DMu.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "DbError.h"
#include "DbValue.h"
#include "GenelListeKriter.h"
#include "GenelListeU.h"
#include "PgTestServer.h"
#include "Services.h"
#include "vkBaglanti.h"
#include "vkDurum.h"
#include "vkSema.h"
#include "vkYerel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <algorithm>
#include <malloc.h>

namespace {

QTextStream out(stdout);

using bench::durumKb;
using bench::median;
using bench::ms;
using BenchServices = bench::SessizServisler;

bool uret(const QStringList &args)
{
    return bench::senetGen(QStringLiteral(SENET_GEN), args);
}

// A statement with named parameters run by the engine alone; reads up to limit rows
// (all when negative). Returns the rows read, -1 on failure.
qint64 motorIleOku(Connection &c, const QString &sql, const QList<QPair<QString, QVariant>> &params,
                   qint64 limit)
{
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    QString positional = sql;
    QVariantList values;
    // Named parameters in order of appearance (each appears once in these statements).
    QList<QPair<qsizetype, QPair<QString, QVariant>>> yerler;
    for (const auto &p : params) {
        const qsizetype at = positional.indexOf(QLatin1Char(':') + p.first);
        if (at >= 0)
            yerler.append({at, p});
    }
    std::sort(yerler.begin(), yerler.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (auto it = yerler.rbegin(); it != yerler.rend(); ++it)
        positional.replace(it->first, it->second.first.size() + 1, QStringLiteral("?"));
    if (!q.prepare(positional))
        return -1;
    for (const auto &y : yerler)
        q.addBindValue(DbValue::toBind(y.second.second));
    if (!q.exec()) {
        QTextStream(stderr) << q.lastError().text() << '\n';
        return -1;
    }
    const int columns = q.record().count();
    qint64 rows = 0;
    while ((limit < 0 || rows < limit) && q.next()) {
        for (int col = 0; col < columns; ++col)
            (void)q.value(col);
        ++rows;
    }
    // A read that failed on the way is no shorter result.
    if (q.lastError().isValid()) {
        QTextStream(stderr) << q.lastError().text() << '\n';
        return -1;
    }
    return rows;
}

using bench::literalli;

QStringList plan(Connection &c, const QString &text, const QList<QPair<QString, QVariant>> &params)
{
    const QString sql = literalli(text, params);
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

// PostgreSQL: the first rows through a server-side cursor, which the planner plans for a
// fast start (cursor_tuple_fraction) instead of for the whole result.
double imlecIleIlk(Connection &c, const QString &sql, const QList<QPair<QString, QVariant>> &params,
                   int n)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(c.database());
    q.exec(QStringLiteral("BEGIN"));
    if (!q.exec(QStringLiteral("DECLARE liste_imleci NO SCROLL CURSOR FOR ") +
                literalli(sql, params))) {
        QTextStream(stderr) << q.lastError().text() << '\n';
        q.exec(QStringLiteral("ROLLBACK"));
        return -1;
    }
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("FETCH %1 FROM liste_imleci").arg(n))) {
        QTextStream(stderr) << q.lastError().text() << '\n';
        q.exec(QStringLiteral("ROLLBACK"));
        return -1;
    }
    const int columns = q.record().count();
    while (q.next())
        for (int col = 0; col < columns; ++col)
            (void)q.value(col);
    q.exec(QStringLiteral("CLOSE liste_imleci"));
    q.exec(QStringLiteral("COMMIT"));
    return ms(t);
}

QList<QPair<QString, QVariant>> parametreler(Dataset *d)
{
    QList<QPair<QString, QVariant>> out;
    for (const QString &n : d->parameterNames())
        out.append({n, d->parameter(n)});
    return out;
}

// The hand-written query for the rows of the screen's statement: an inner join (the key
// condition rules out rows without a payment), the same bounds, ordered by the payment's
// date and key alone (the key is unique, so the names after it never decide).
QString elleYazilmis(const QString &adKosulu, const Dialect &d)
{
    // With a name, SQLite is told to start from the customers (CROSS JOIN keeps the order).
    const QString from = !adKosulu.isEmpty() && d.engine() == DbEngine::SQLite
                             ? QStringLiteral("tblCari c cross join tblOdeme o on c.ID=o.CariID")
                             : QStringLiteral("tblOdeme o join tblCari c on c.ID=o.CariID");
    return QStringLiteral(
               "Select o.IslemTarihi,o.VadeTarihi,c.Adi,c.Soyadi,o.Borc,o.Alacak,o.Aciklama1,"
               "o.Aciklama2,o.Odendi,o.ID As \"tblOdemeID\" from ") +
           from +
           QStringLiteral(
               " where (o.IslemTarihi >= :IslemTarihi0 or o.IslemTarihi is null) "
               "and (o.IslemTarihi <= :IslemTarihi1 or o.IslemTarihi is null) and "
               "(o.VadeTarihi >= :VadeTarihi0 or o.VadeTarihi is null) and (o.VadeTarihi <= "
               ":VadeTarihi1 or o.VadeTarihi is null)") +
           adKosulu + QStringLiteral(" order by o.IslemTarihi desc") + d.nullsFirst() +
           QStringLiteral(", o.ID desc");
}

struct Sonuc
{
    QString ad;
    double ilkEkran = 0;
    double imlecsizIlkEkran = -1; // PostgreSQL: the screen reading on its own connection
    double motorIlk = 0;
    double elleIlk = 0;
    double motorTum = 0;
    double elleTum = 0;
    qint64 satir = 0;
};

Sonuc olc(TAnaForm &ana, Connection &c, const QString &baslik, const QString &ad)
{
    Sonuc s;
    s.ad = baslik;
    ana.aOdemeRaporuExecute();
    TGenelListe *liste = ana.findChildren<TGenelListe *>().last();
    liste->resize(1280, 720);
    // Fast listing whatever an earlier run stored for the screen.
    liste->CbxGridMode->setChecked(true);
    liste->CbxGridModeClick(liste);
    if (!ad.isEmpty())
        liste->AramaNesneBul(QStringLiteral("Adi"), ad);
    QList<double> ekran;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        liste->aaAra->trigger();
        liste->GrdViewListe->repaint();
        ekran << ms(t);
    }
    s.ilkEkran = median(ekran);
    if (c.engine() == DbEngine::PostgreSQL) {
        // Inside a transaction the list reads on the connection itself, as every fast list
        // did before the cursor: the whole result comes to the client first.
        QList<double> eski;
        for (int i = 0; i < 3; ++i) {
            Transaction islem(c);
            QElapsedTimer t;
            t.start();
            liste->aaAra->trigger();
            liste->GrdViewListe->repaint();
            eski << ms(t);
        }
        s.imlecsizIlkEkran = median(eski);
        liste->aaAra->trigger();
    }
    const int okunan = liste->qrListe->recordCount();
    const QString sql = liste->qrListe->sql();
    const auto params = parametreler(liste->qrListe);
    const int ilk = Dataset::FetchBatch;
    QList<double> mi, mt, ei, et;
    QString adKosulu;
    if (!ad.isEmpty())
        adKosulu = QStringLiteral(" and vk_upper(c.Adi) like vk_upper(:Adi0)");
    const QString elle = elleYazilmis(adKosulu, c.dialect());
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        motorIleOku(c, sql, params, ilk);
        mi << ms(t);
        t.restart();
        motorIleOku(c, elle, params, ilk);
        ei << ms(t);
    }
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        s.satir = motorIleOku(c, sql, params, -1);
        mt << ms(t);
        t.restart();
        const qint64 elleSatir = motorIleOku(c, elle, params, -1);
        et << ms(t);
        if (elleSatir != s.satir)
            out << "  UYARI: elle yazılmış sorgu " << elleSatir << " satır verdi\n";
    }
    s.motorIlk = median(mi);
    s.elleIlk = median(ei);
    s.motorTum = median(mt);
    s.elleTum = median(et);
    out << "\n== " << baslik << "\nEkranın sorgusu:\n"
        << QString(sql).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const auto &p : params)
        out << "  :" << p.first << " = " << p.second.toString() << '\n';
    out << "Plan (ekranın sorgusu):\n";
    for (const QString &l : plan(c, sql, params))
        out << "  " << l << '\n';
    out << "Plan (elle yazılmış):\n";
    for (const QString &l : plan(c, elle, params))
        out << "  " << l << '\n';
    if (c.engine() == DbEngine::PostgreSQL) {
        QList<double> im;
        for (int i = 0; i < 5; ++i)
            im << imlecIleIlk(c, sql, params, ilk);
        out << "Plan (ilk " << ilk << " satır için, LIMIT ile):\n";
        for (const QString &l : plan(c, sql + QStringLiteral(" LIMIT %1").arg(ilk), params))
            out << "  " << l << '\n';
        out << "Motor yalnız, ekranın sorgusu, sunucu imleciyle ilk " << ilk
            << " satır: " << median(im) << " ms\n";
    }
    out << "Satır: " << s.satir << '\n'
        << "Ekran, \"Arama Yap\"tan ilk ekrana (hızlı mod): " << s.ilkEkran << " ms (" << okunan
        << " satır okundu)\n";
    if (s.imlecsizIlkEkran >= 0)
        out << "Ekran, imleçsiz (işlem içinde; sonucun tamamı istemciye): " << s.imlecsizIlkEkran
            << " ms\n";
    out << "Motor yalnız, ekranın sorgusu, ilk " << ilk << " satır: " << s.motorIlk << " ms\n"
        << "Motor yalnız, elle yazılmış, ilk " << ilk << " satır: " << s.elleIlk << " ms\n"
        << "Motor yalnız, ekranın sorgusu, tüm satırlar: " << s.motorTum << " ms\n"
        << "Motor yalnız, elle yazılmış, tüm satırlar: " << s.elleTum << " ms\n"
        << "Oran (ekranın sorgusu / elle yazılmış): ilk ekran "
        << (s.elleIlk > 0 ? s.motorIlk / s.elleIlk : 0) << ", tüm satırlar "
        << (s.elleTum > 0 ? s.motorTum / s.elleTum : 0) << '\n';
    out.flush();
    liste->close();
    delete liste;
    return s;
}

// Whether the server has the database; throws DbError when it cannot be asked.
bool pgVeritabaniVar(const QString &server, const QString &user, const QString &name)
{
    Connection master;
    ConnectionSettings s;
    s.engine = DbEngine::PostgreSQL;
    s.database = QStringLiteral("postgres");
    s.host = server;
    s.user = user;
    master.open(s);
    return master
               .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = :d"),
                       {name})
               .toInt() > 0;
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
void tamModOlc(TAnaForm &ana, Connection &c, const QString &baslik)
{
    const auto ac = [&ana] {
        ana.aOdemeRaporuExecute();
        TGenelListe *l = ana.findChildren<TGenelListe *>().last();
        l->resize(1280, 720);
        l->CbxGridMode->setChecked(false);
        l->CbxGridModeClick(l);
        for (QWidget *w : l->kriterler())
            if (auto *t = qobject_cast<TFltDateTimePicker *>(w))
                t->setDateTime(t->HelpContext == 0 ? QDateTime(QDate(1900, 1, 1), QTime(0, 0))
                                                   : QDateTime(QDate(2100, 12, 31), QTime(0, 0)));
        return l;
    };
    // One search beforehand, untimed: the file's pages are then in memory as for the engine's
    // runs below (on SQLite in the connection's mapping of the file, which counts as resident:
    // the first measured round would otherwise count the file as the list's memory). It runs
    // in a list of its own: the view keeps its table of rows once grown, and the measured
    // list must count it.
    TGenelListe *liste = ac();
    liste->aaAra->trigger();
    liste->close();
    delete liste;
    liste = ac();
    QList<double> ilk, altlik, motor;
    qint64 bellek = 0;
    qint64 tepe = 0;
    QString toplam;
    for (int i = 0; i < 3; ++i) {
        liste->qrListe->close();
        malloc_trim(0);
        const qint64 once = durumKb("VmRSS");
        tepeBellegiSifirla();
        QElapsedTimer t;
        t.start();
        liste->aaAra->trigger();
        liste->GrdViewListe->repaint();
        ilk << ms(t);
        toplam = liste->GrdViewListe->footerTexts(QStringLiteral("Borc")).value(0);
        liste->GrdViewListe->repaint();
        altlik << ms(t);
        if (i == 0) {
            bellek = durumKb("VmRSS") - once;
            tepe = durumKb("VmHWM") - once;
        }
    }
    const QString sql = liste->qrListe->sql();
    const auto params = parametreler(liste->qrListe);
    qint64 satir = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        satir = motorIleOku(c, sql, params, -1);
        motor << ms(t);
    }
    QList<double> veriKumesi;
    qint64 veriBellek = 0;
    qint64 veriTepe = 0;
    for (int i = 0; i < 3; ++i) {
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
        veriKumesi << ms(t);
        if (i == 0) {
            veriBellek = durumKb("VmRSS") - once;
            veriTepe = durumKb("VmHWM") - once;
        }
    }
    const qint64 ham = hamBoyut(*liste->qrListe);
    const double m = median(motor);
    out << "\n== " << baslik << " (hızlı listeleme kapalı: tüm satırlar, alt toplamlar)\n"
        << "Satır: " << liste->qrListe->recordCount() << " (motor: " << satir << ")\n"
        << "Motor yalnız, ekranın sorgusu, tüm satırlar: " << m << " ms\n"
        << "Veri kümesi yalnız (ekransız), tüm satırlar: " << median(veriKumesi) << " ms\n"
        << "Ekran, \"Arama Yap\"tan ilk ekrana: " << median(ilk) << " ms (oran "
        << (m > 0 ? median(ilk) / m : 0) << ")\n"
        << "Ekran, \"Arama Yap\"tan alt toplamlara: " << median(altlik) << " ms (oran "
        << (m > 0 ? median(altlik) / m : 0) << "), Borç toplamı " << toplam << '\n'
        << "Sonucun ham boyutu (değerlerin kendi boyu: metin UTF-8 baytları, sayı ve tarih 8 "
           "bayt, boş değer 0): "
        << ham / 1048576.0 << " MiB\n"
        << "Liste açıkken bellek artışı " << bellek / 1024.0 << " MiB (oran "
        << (ham > 0 ? bellek * 1024.0 / ham : 0) << "), tepe " << tepe / 1024.0 << " MiB (oran "
        << (ham > 0 ? tepe * 1024.0 / ham : 0) << ")\n"
        << "Veri kümesi yalnız (ekransız): bellek artışı " << veriBellek / 1024.0 << " MiB (oran "
        << (ham > 0 ? veriBellek * 1024.0 / ham : 0) << "), tepe " << veriTepe / 1024.0
        << " MiB (oran " << (ham > 0 ? veriTepe * 1024.0 / ham : 0) << ")\n";
    out.flush();
    liste->close();
    delete liste;
}

int calistir(DbEngine engine, const QString &folder, int customers, int movements,
             const QString &ad, const QString &kip, const QString &pgServer, const QString &pgUser)
{
    const bool lite = engine == DbEngine::SQLite;
    const QString name = QStringLiteral("listbench_%1").arg(movements);
    QString server;
    QString user;
    if (!lite && !pgServer.isEmpty()) {
        server = pgServer;
        user = pgUser;
        bool var = false;
        try {
            var = pgVeritabaniVar(server, user, name);
        } catch (const DbError &e) {
            out << "PostgreSQL: " << e.message() << '\n';
            return 1;
        }
        if (!var) {
            out << "PostgreSQL veritabanı oluşturuluyor (" << movements << " hareket)...\n";
            out.flush();
            if (!uret(bench::uretimArgumanlari(QStringLiteral("postgresql"), name, customers,
                                               movements, server, user)))
                return 1;
        }
    } else if (lite) {
        if (!QFileInfo::exists(folder + QStringLiteral("/Database/") + name +
                               QStringLiteral(".sqlite"))) {
            out << "SQLite veritabanı oluşturuluyor (" << movements << " hareket)...\n";
            out.flush();
            if (!uret(
                    bench::uretimArgumanlari(QStringLiteral("sqlite"), name, customers, movements)))
                return 1;
        }
    } else {
        QString error;
        if (!PgTestServer::instance().start(&error)) {
            out << "PostgreSQL sunucusu başlatılamadı: " << error << '\n';
            return 1;
        }
        server = PgTestServer::instance().socketFolder();
        user = PgTestServer::instance().osUser();
        PgTestServer::instance().createDatabase(name);
        out << "PostgreSQL veritabanı dolduruluyor (" << movements << " hareket)...\n";
        out.flush();
        QElapsedTimer t;
        t.start();
        if (!uret(bench::uretimArgumanlari(QStringLiteral("postgresql"), name, customers, movements,
                                           server, user)))
            return 1;
        out << "  " << ms(t) / 1000 << " s\n";
    }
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
    if (kip != QLatin1String("full")) {
        olc(ana, *dm.AnaDB, motor + QStringLiteral(", varsayılan kriterler (bu yılın tarihleri)"),
            QString());
        olc(ana, *dm.AnaDB, motor + QStringLiteral(", ad kriteri \"") + ad + QLatin1Char('"'), ad);
    }
    if (kip != QLatin1String("fast"))
        tamModOlc(ana, *dm.AnaDB, motor);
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
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Program klasörü"),
                                  QStringLiteral("DIR"),
                                  QDir::tempPath() + QStringLiteral("/senet-list-bench"));
    const QCommandLineOption kind(QStringLiteral("kind"),
                                  QStringLiteral("sqlite | postgresql | both"),
                                  QStringLiteral("kind"), QStringLiteral("both"));
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("Ad kriteri"),
                                  QStringLiteral("TEXT"), QStringLiteral("ayşe"));
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("PostgreSQL sunucusu (host veya soket klasörü); "
                                                   "yoksa geçici bir sunucu"),
                                    QStringLiteral("S"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("PostgreSQL kullanıcısı"),
                                  QStringLiteral("U"));
    const QCommandLineOption mode(
        QStringLiteral("mode"), QStringLiteral("fast | full | both (hızlı listeleme açık/kapalı)"),
        QStringLiteral("mode"), QStringLiteral("both"));
    parser.addOptions({movements, customers, home, kind, name, mode, server, user});
    parser.process(app);

    const QString folder = QDir(parser.value(home)).absolutePath();
    QDir().mkpath(folder);
    qputenv("SENET_HOME", QFile::encodeName(folder));
    vkYerelAyarla();
    setServices(std::make_unique<BenchServices>());
    vkVeriKatmaniniKur();
    const QString k = parser.value(kind);
    int rc = 0;
    if (k == QLatin1String("sqlite") || k == QLatin1String("both"))
        rc |= calistir(DbEngine::SQLite, folder, parser.value(customers).toInt(),
                       parser.value(movements).toInt(), parser.value(name), parser.value(mode),
                       QString(), QString());
    if (k == QLatin1String("postgresql") || k == QLatin1String("both"))
        rc |= calistir(DbEngine::PostgreSQL, folder, parser.value(customers).toInt(),
                       parser.value(movements).toInt(), parser.value(name), parser.value(mode),
                       parser.value(server), parser.value(user));
    PgTestServer::instance().stop();
    return rc;
}
