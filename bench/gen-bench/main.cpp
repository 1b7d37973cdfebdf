// gen-bench: loading generated rows into PostgreSQL, senet-gen against psql's \copy.
//   gen-bench [--movements N] [--customers N] [--no-insert]
// On a throwaway server: senet-gen fills one database (COPY), then an empty schema made by
// senet-gen (no rows) is timed on its own, the rows of the first database are written out
// and psql's \copy loads exactly those rows into another empty schema. The two databases are
// compared row by row (a digest of each table). With the INSERT path too, unless --no-insert.

#include "BenchOlcum.h"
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
    parser.addOptions({movements, customers, noInsert});
    parser.process(app);
    const qint64 n = parser.value(movements).toLongLong();
    const int c = parser.value(customers).toInt();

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
        const double gen = uret(s, QStringLiteral("genbench_copy"), c, n, false);
        const double schema = uret(s, QStringLiteral("genbench_bos"), 0, 0, false);
        if (gen < 0 || schema < 0)
            return 1;

        // The generated rows, in the generator's columns and order, as files for psql.
        const QString cari = work.filePath(QStringLiteral("cari.tsv"));
        const QString odeme = work.filePath(QStringLiteral("odeme.tsv"));
        const QString cariCols = customerColumns().join(QLatin1Char(','));
        const QString odemeCols = movementColumns().join(QLatin1Char(','));
        if (psql(s, QStringLiteral("genbench_copy"),
                 {QStringLiteral("\\copy (SELECT %1 FROM tblCari ORDER BY ID) TO '%2'")
                      .arg(cariCols, cari),
                  QStringLiteral("\\copy (SELECT %1 FROM tblOdeme ORDER BY ID) TO '%2'")
                      .arg(odemeCols, odeme)}) < 0)
            return 1;
        // The target schema is made the same way as the timed empty one, untimed.
        if (uret(s, QStringLiteral("genbench_psql"), 0, 0, false) < 0)
            return 1;
        const double copy =
            psql(s, QStringLiteral("genbench_psql"),
                 {QStringLiteral("\\copy tblCari (%1) FROM '%2'").arg(cariCols, cari),
                  QStringLiteral("\\copy tblOdeme (%1) FROM '%2'").arg(odemeCols, odeme)});
        if (copy < 0)
            return 1;
        bool ayni = true;
        for (const QString &table : {QStringLiteral("tblCari"), QStringLiteral("tblOdeme")})
            ayni = ayni && ozet(s, QStringLiteral("genbench_copy"), table) ==
                               ozet(s, QStringLiteral("genbench_psql"), table);

        const double load = gen - schema;
        out << "senet-gen (COPY), tamamı: " << sn(gen) << "\n"
            << "senet-gen, yalnız boş şema (hazırlık, şema, bağlantı): " << sn(schema) << "\n"
            << "senet-gen, satırların üretimi ve yüklenmesi (fark): " << sn(load) << "\n"
            << "psql \\copy, aynı satırlar boş şemaya: " << sn(copy) << "\n"
            << "Satırlar aynı mı (tblCari, tblOdeme özetleri): " << (ayni ? "evet" : "HAYIR")
            << "\n"
            << "Oran (senet-gen yükleme / psql \\copy): " << load / copy << "  (hedef: <= 1.5)\n"
            << "Oran (senet-gen tamamı / (boş şema + psql \\copy)): " << gen / (schema + copy)
            << '\n';
        out.flush();
        if (!ayni)
            rc = 1;
        if (!parser.isSet(noInsert)) {
            const double insert = uret(s, QStringLiteral("genbench_insert"), c, n, true);
            if (insert < 0)
                return 1;
            out << "senet-gen --insert (önceki yol), tamamı: " << sn(insert) << " (oran "
                << "INSERT / COPY " << insert / gen << "; yükleme / psql \\copy "
                << (insert - schema) / copy << ")\n";
        }
    } catch (const DbError &e) {
        out << e.message() << '\n';
        rc = 1;
    }
    PgTestServer::instance().stop();
    return rc;
}
