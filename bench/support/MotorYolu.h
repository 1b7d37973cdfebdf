#pragma once
// The engines' own ways to the rows of a statement, without the program's dataset: the
// baselines of the benchmarks. The statement is the program's, with its named parameters
// (":Adi") and the same bound values, every value of every row read.
//   SQLite: the statement prepared on the connection's own handle (its page cache, mapping,
//   collation and functions) and stepped.
//   PostgreSQL, through libpq on a session of its own: a server cursor's first block, the
//   whole result in single-row mode, or COPY (SELECT ...) TO STDOUT.
// Each returns the rows read, or -1 with the reason in *why.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>

class Connection;
class QTextStream;
typedef struct pg_conn PGconn;

namespace bench {

using Parametreler = QList<QPair<QString, QVariant>>;

// Up to limit rows (every row when negative).
qint64 sqliteAdimla(Connection &connection, const QString &sql, const Parametreler &params,
                    qint64 limit, QString *why);

// BEGIN; DECLARE ... NO SCROLL CURSOR FOR the statement; FETCH FORWARD rows; CLOSE; COMMIT.
qint64 pgImlecle(PGconn *pg, const QString &sql, const Parametreler &params, int rows,
                 QString *why);
// Every row, one PGresult a row (single-row mode).
qint64 pgTekSatirla(PGconn *pg, const QString &sql, const Parametreler &params, QString *why);
// COPY (statement) TO STDOUT, the values written in as literals (COPY takes no parameters);
// *bytes: the bytes received.
qint64 pgCopyIle(PGconn *pg, const QString &sql, const Parametreler &params, qint64 *bytes,
                 QString *why);

// A session of its own on the connection's server, database and login; closed with it.
class PgOturumu
{
public:
    explicit PgOturumu(const Connection &connection);
    ~PgOturumu();
    PgOturumu(const PgOturumu &) = delete;
    PgOturumu &operator=(const PgOturumu &) = delete;
    PGconn *pg() const { return m_pg; }
    QString hata() const { return m_hata; }

private:
    QString m_name;
    PGconn *m_pg = nullptr;
    QString m_hata;
};

// The engine's way to a statement's rows, on its own and timed: SQLite on the program's
// connection (its cache, mapping and collation), PostgreSQL on a session of its own. Each run
// gives its time in ms, or -1 with the reason written to out ("Motor: ...").
class Motor
{
public:
    Motor(Connection &connection, QTextStream &out);
    ~Motor();
    Motor(const Motor &) = delete;
    Motor &operator=(const Motor &) = delete;
    // False when the PostgreSQL session could not be opened; hata() says why.
    bool hazir() const { return !m_pg || m_pg->pg(); }
    QString hata() const { return m_pg ? m_pg->hata() : QString(); }

    // The first rows: SQLite's step loop; PostgreSQL's server cursor.
    double ilk(const QString &sql, const Parametreler &params, int rows);
    // Every row: SQLite's step loop; PostgreSQL COPY TO STDOUT. *rows: the rows read.
    double tum(const QString &sql, const Parametreler &params, qint64 *rows = nullptr);
    // PostgreSQL: every row in single-row mode.
    double tekSatir(const QString &sql, const Parametreler &params);

private:
    double basarisiz();

    Connection &m_c;
    QTextStream &m_out;
    std::unique_ptr<PgOturumu> m_pg;
    QString m_neden;
};

} // namespace bench
