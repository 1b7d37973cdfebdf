#include "BenchHedef.h"

#include "BenchUretim.h"
#include "DbError.h"
#include "PgTestServer.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace bench {

namespace {

bool uret(const Hedef &h, int customers, qint64 movements, QTextStream &out)
{
    out << "Veritabanı senet-gen ile dolduruluyor (" << movements << " hareket)...\n";
    out.flush();
    QElapsedTimer t;
    t.start();
    const bool ok =
        senetGen(QStringLiteral(SENET_GEN),
                 uretimArgumanlari(h.engine == DbEngine::SQLite ? QStringLiteral("sqlite")
                                                                : QStringLiteral("postgresql"),
                                   h.name, customers, movements, h.server, h.user));
    out << "  " << double(t.elapsed()) / 1000 << " s\n";
    return ok;
}

// Whether the server has the database; throws DbError when it cannot be asked.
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

} // namespace

bool hedefiHazirla(Hedef &h, const QString &folder, const QString &server, const QString &user,
                   int customers, qint64 movements, QTextStream &out)
{
    if (h.engine == DbEngine::SQLite) {
        h.file = folder + QStringLiteral("/Database/") + h.name + QStringLiteral(".sqlite");
        return QFileInfo::exists(h.file) || uret(h, customers, movements, out);
    }
    if (!server.isEmpty()) {
        h.server = server;
        h.user = user;
        try {
            return pgVeritabaniVar(h) || uret(h, customers, movements, out);
        } catch (const DbError &e) {
            out << "PostgreSQL: " << e.message() << '\n';
            return false;
        }
    }
    QString error;
    if (!PgTestServer::instance().start(&error)) {
        out << "PostgreSQL sunucusu başlatılamadı: " << error << '\n';
        return false;
    }
    h.server = PgTestServer::instance().socketFolder();
    h.user = PgTestServer::instance().osUser();
    PgTestServer::instance().createDatabase(h.name);
    return uret(h, customers, movements, out);
}

} // namespace bench
