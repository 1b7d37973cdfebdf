// gen-bench: loading generated rows into PostgreSQL, senet-gen against psql's \copy.
//   gen-bench [--movements N] [--customers N] [--rounds N] [--no-insert]
// On a throwaway server the rows senet-gen makes (seed 1: the same every run) are written out
// once. Then each round, in turn and the order turned round every round: senet-gen fills a new
// database (COPY); senet-gen makes an empty schema (no rows), timed on its own; psql's \copy
// loads exactly those rows into another empty schema (made untimed). The databases of the
// first round are compared row by row (a digest of each table); every round's are dropped.
// With the INSERT path too, once, unless --no-insert.

#include "BenchOlcum.h"
#include "BenchSira.h"
#include "BenchUretim.h"
#include "Connection.h"
#include "DbError.h"
#include "Generator.h"
#include "LocalServer.h"
#include "PgTestServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);

struct Sunucu
{
    QString socket;
    QString user;
    QString home;
};

using bench::ms;

// One senet-gen run into a new database; its wall time, or -1.
double uret(const Sunucu &s, const QString &database, int customers, qint64 movements, bool insert)
{
    PgTestServer::instance().createDatabase(database);
    QStringList args = bench::uretimArgumanlari(QStringLiteral("postgresql"), database, customers,
                                                movements, s.socket, s.user);
    if (insert)
        args << QStringLiteral("--insert");
    QProcess gen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SENET_HOME"), s.home);
    gen.setProcessEnvironment(env);
    gen.setStandardOutputFile(QProcess::nullDevice());
    gen.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer t;
    t.start();
    gen.start(QStringLiteral(SENET_GEN), args);
    if (!gen.waitForFinished(-1) || gen.exitStatus() != QProcess::NormalExit ||
        gen.exitCode() != 0) {
        out << "senet-gen: " << QString::fromUtf8(gen.readAllStandardError()) << '\n';
        return -1;
    }
    return ms(t);
}

// psql running the given meta-commands on the database; its wall time, or -1.
double psql(const Sunucu &s, const QString &database, const QStringList &commands)
{
    QStringList args{QStringLiteral("-X"), QStringLiteral("-q"),
                     QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                     QStringLiteral("-h"), s.socket,
                     QStringLiteral("-U"), s.user,
                     QStringLiteral("-d"), database.toLower()};
    for (const QString &c : commands)
        args << QStringLiteral("-c") << c;
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(LocalServer::findBinaries() + QStringLiteral("/psql"), args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        out << "psql: " << QString::fromUtf8(p.readAllStandardError()) << '\n';
        return -1;
    }
    return ms(t);
}

// A digest of every row of the table in key order.
QString ozet(const Sunucu &s, const QString &database, const QString &table)
{
    Connection c;
    c.open(PgTestServer::instance().settings(database.toLower()));
    return c
        .scalar(QStringLiteral("SELECT count(*) || ' ' || md5(string_agg(t::text, E'\\n' "
                               "ORDER BY t.ID)) FROM %1 t")
                    .arg(table))
        .toString();
    Q_UNUSED(s);
}

QString sn(double v)
{
    return QString::number(v / 1000, 'f', 2) + QStringLiteral(" s");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gen-bench"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption movements = bench::hareketSecenegi();
    const QCommandLineOption customers = bench::musteriSecenegi();
    const QCommandLineOption noInsert(QStringLiteral("no-insert"),
                                      QStringLiteral("INSERT yolunu ölçme"));
    const QCommandLineOption roundsOption(QStringLiteral("rounds"), QStringLiteral("Tur sayısı"),
                                          QStringLiteral("N"), QStringLiteral("3"));
    parser.addOptions({movements, customers, noInsert, roundsOption});
    parser.process(app);
    const qint64 n = parser.value(movements).toLongLong();
    const int c = parser.value(customers).toInt();
    const int rounds = qMax(1, parser.value(roundsOption).toInt());

    QTemporaryDir work;
    QString error;
    if (!work.isValid() || !PgTestServer::instance().start(&error)) {
        out << "PostgreSQL sunucusu başlatılamadı: " << error << '\n';
        return 1;
    }
    // Files psql writes and reads as this user; the server never touches them.
    const Sunucu s{PgTestServer::instance().socketFolder(), PgTestServer::instance().osUser(),
                   work.path()};
    out << "gen-bench: " << c << " müşteri, " << n << " hareket\n";
    out.flush();

    int rc = 0;
    try {
        // The generated rows, in the generator's columns and order, as files for psql.
        if (uret(s, QStringLiteral("genbench_kaynak"), c, n, false) < 0)
            return 1;
        const QString cari = work.filePath(QStringLiteral("cari.tsv"));
        const QString odeme = work.filePath(QStringLiteral("odeme.tsv"));
        const QString cariCols = customerColumns().join(QLatin1Char(','));
        const QString odemeCols = movementColumns().join(QLatin1Char(','));
        if (psql(s, QStringLiteral("genbench_kaynak"),
                 {QStringLiteral("\\copy (SELECT %1 FROM tblCari ORDER BY ID) TO '%2'")
                      .arg(cariCols, cari),
                  QStringLiteral("\\copy (SELECT %1 FROM tblOdeme ORDER BY ID) TO '%2'")
                      .arg(odemeCols, odeme)}) < 0)
            return 1;
        PgTestServer::instance().dropDatabase(QStringLiteral("genbench_kaynak"));

        int round = 0;
        bool ayni = true;
        const bench::Taraf gen = [&] {
            const QString db = QStringLiteral("genbench_copy_%1").arg(round);
            return uret(s, db, c, n, false);
        };
        const bench::Taraf schema = [&] {
            const QString db = QStringLiteral("genbench_bos_%1").arg(round);
            const double t = uret(s, db, 0, 0, false);
            PgTestServer::instance().dropDatabase(db);
            return t;
        };
        const bench::Taraf copy = [&] {
            const QString db = QStringLiteral("genbench_psql_%1").arg(round);
            // The target schema is made the same way as the timed empty one, untimed.
            if (uret(s, db, 0, 0, false) < 0)
                return -1.0;
            return psql(s, db,
                        {QStringLiteral("\\copy tblCari (%1) FROM '%2'").arg(cariCols, cari),
                         QStringLiteral("\\copy tblOdeme (%1) FROM '%2'").arg(odemeCols, odeme)});
        };
        // One round at a time, so that its databases are compared and dropped before the next.
        QList<bench::Sureler> sureler(3);
        for (; round < rounds; ++round) {
            QList<bench::Sureler> tur;
            const QList<bench::Taraf> sirasi = round % 2 == 0
                                                   ? QList<bench::Taraf>{gen, schema, copy}
                                                   : QList<bench::Taraf>{copy, schema, gen};
            if (!bench::sirayla(1, sirasi, tur))
                return 1;
            for (int k = 0; k < 3; ++k)
                sureler[round % 2 == 0 ? k : 2 - k].ms << tur.at(k).ms;
            const QString a = QStringLiteral("genbench_copy_%1").arg(round);
            const QString b = QStringLiteral("genbench_psql_%1").arg(round);
            if (round == 0)
                for (const QString &table : {QStringLiteral("tblCari"), QStringLiteral("tblOdeme")})
                    ayni = ayni && ozet(s, a, table) == ozet(s, b, table);
            PgTestServer::instance().dropDatabase(a);
            PgTestServer::instance().dropDatabase(b);
            out << "tur " << round + 1 << ": senet-gen " << sn(sureler.at(0).ms.last())
                << ", boş şema " << sn(sureler.at(1).ms.last()) << ", psql \\copy "
                << sn(sureler.at(2).ms.last()) << '\n';
            out.flush();
        }
        const bench::Sureler &g = sureler.at(0);
        const bench::Sureler &e = sureler.at(1);
        const bench::Sureler &p = sureler.at(2);
        bench::Sureler yukleme; // senet-gen less its empty schema, round by round
        for (int i = 0; i < g.ms.size(); ++i)
            yukleme.ms << g.ms.at(i) - e.ms.at(i);
        bench::Sureler butun; // empty schema plus psql's \copy, round by round
        for (int i = 0; i < p.ms.size(); ++i)
            butun.ms << e.ms.at(i) + p.ms.at(i);
        out << "\n"
            << rounds << " tur, taraflar sırayla (en az / ortanca):\n"
            << "senet-gen (COPY), tamamı: " << g.metin() << "\n"
            << "senet-gen, yalnız boş şema (hazırlık, şema, bağlantı): " << e.metin() << "\n"
            << "senet-gen, satırların üretimi ve yüklenmesi (fark): " << yukleme.metin() << "\n"
            << "psql \\copy, aynı satırlar boş şemaya: " << p.metin() << "\n"
            << "Satırlar aynı mı (tblCari, tblOdeme özetleri): " << (ayni ? "evet" : "HAYIR")
            << "\n"
            << "Oran (senet-gen yükleme / psql \\copy): " << bench::oran(yukleme, p)
            << "  (hedef: <= 1.5)\n"
            << "Oran (senet-gen tamamı / (boş şema + psql \\copy)): " << bench::oran(g, butun)
            << '\n';
        out.flush();
        if (!ayni)
            rc = 1;
        if (!parser.isSet(noInsert)) {
            const double insert = uret(s, QStringLiteral("genbench_insert"), c, n, true);
            if (insert < 0)
                return 1;
            PgTestServer::instance().dropDatabase(QStringLiteral("genbench_insert"));
            out << "senet-gen --insert (önceki yol), tamamı, bir kez: " << sn(insert) << " (oran "
                << "INSERT / COPY ortancası " << insert / g.ortanca() << ")\n";
        }
    } catch (const DbError &e) {
        out << e.message() << '\n';
        rc = 1;
    }
    PgTestServer::instance().stop();
    return rc;
}
