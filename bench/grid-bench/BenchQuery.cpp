#include "BenchQuery.h"
#include "BenchOlcum.h"

#include "Connection.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "vkGrid.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <malloc.h>

namespace {
QString statement;
}

void odemeListesiniAyarla(const QString &sql)
{
    statement = sql;
}

QString odemeListesiSql()
{
    return statement;
}

void listeyiAc(Dataset &query, DataGrid &grid)
{
    query.setSql(odemeListesiSql());
    query.open();
    vkAlanFormatlari(&query);
    vkGridKolonAyarla(&grid, true);
}

qint64 motorIleOku(Connection &connection, qint64 limit)
{
    QSqlQuery q(connection.database());
    q.setForwardOnly(true);
    if (!q.exec(odemeListesiSql()))
        return -1;
    const int columns = q.record().count();
    qint64 rows = 0;
    while ((limit < 0 || rows < limit) && q.next()) {
        for (int c = 0; c < columns; ++c)
            (void)q.value(c);
        ++rows;
    }
    // A read that failed on the way is no shorter result.
    return q.lastError().isValid() ? -1 : rows;
}

qint64 imlecIleOku(Connection &connection, qint64 limit)
{
    QSqlQuery q(connection.database());
    if (!q.exec(QStringLiteral("BEGIN")))
        return -1;
    qint64 rows = -1;
    if (q.exec(QStringLiteral("DECLARE bench_rows NO SCROLL CURSOR FOR ") +
               odemeListesiSql().trimmed()) &&
        q.exec(QStringLiteral("FETCH FORWARD %1 FROM bench_rows").arg(limit))) {
        const int columns = q.record().count();
        rows = 0;
        while (q.next()) {
            for (int c = 0; c < columns; ++c)
                (void)q.value(c);
            ++rows;
        }
    }
    q.exec(QStringLiteral("ROLLBACK"));
    return rows;
}

namespace {

using bench::durumKb;

} // namespace

qint64 bellekKb()
{
    return durumKb("VmRSS");
}

qint64 tepeBellekKb()
{
    return durumKb("VmHWM");
}

void tepeBellegiSifirla()
{
    // Memory freed by an earlier measurement goes back to the system first, or the next
    // one would reuse it and show no growth.
    malloc_trim(0);
    bench::tepeBellegiSifirla();
}
