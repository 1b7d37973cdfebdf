#include "BenchQuery.h"
#include "BenchOlcum.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "vkGrid.h"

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
