#include "SqliteMemoryCompare.h"
#include "BenchOlcum.h"

#include "BenchQuery.h"
#include "BenchSira.h"
#include "Connection.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "MotorYolu.h"
#include "SqliteMemory.h"
#include "vkGrid.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <malloc.h>

namespace {

using bench::durumKb;
using bench::ms;

struct Olcum
{
    bench::Sureler motor;
    bench::Sureler tam;
    qint64 tepeKb = 0; // peak resident growth of the full load
    qint64 anonKb = 0; // of which heap (the rest: mapped pages of the file)
    QString ayar;
};

void tur(Connection &ana, const ConnectionSettings &settings, const SqliteMemoryLimits &limits,
         Olcum &o, bool bellekOlc)
{
    setSqliteMemoryLimits(limits);
    ana.open(settings);
    o.ayar = QStringLiteral("cache_size=%1, mmap_size=%2")
                 .arg(ana.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong())
                 .arg(ana.scalar(QStringLiteral("PRAGMA mmap_size")).toLongLong());
    QElapsedTimer t;
    t.start();
    QString why;
    bench::sqliteAdimla(ana, odemeListesiSql(), {}, -1, &why);
    o.motor.ms << ms(t);

    malloc_trim(0);
    tepeBellegiSifirla();
    const qint64 once = bellekKb();
    const qint64 anonOnce = durumKb("RssAnon");
    t.restart();
    {
        Dataset qr(&ana);
        DataGrid grid;
        vkGridHazirla(&grid);
        grid.setSourceModel(&qr);
        qr.setSql(odemeListesiSql());
        qr.open();
        vkAlanFormatlari(&qr);
        vkGridKolonAyarla(&grid, true);
        (void)grid.footerTexts(QStringLiteral("Borc"));
        o.tam.ms << ms(t);
        if (bellekOlc) {
            o.tepeKb = tepeBellekKb() - once;
            o.anonKb = durumKb("RssAnon") - anonOnce;
        }
    }
    ana.close();
}

} // namespace

void sqliteBellekKarsilastir(Connection &ana, QTextStream &out)
{
    const ConnectionSettings settings = ana.settings();
    const SqliteMemoryLimits boyutlu = sqliteMemoryLimits();
    Olcum a, b;
    // In turn, the order turned round every round, so that neither side has the warmer
    // machine.
    for (int i = 0; i < 3; ++i) {
        if (i % 2 == 0) {
            tur(ana, settings, boyutlu, a, i == 0);
            tur(ana, settings, SqliteMemoryLimits{0, 0}, b, i == 0);
        } else {
            tur(ana, settings, SqliteMemoryLimits{0, 0}, b, false);
            tur(ana, settings, boyutlu, a, false);
        }
    }
    setSqliteMemoryLimits(boyutlu);
    ana.open(settings);

    out << "\nSQLite önbelleği ve bellek eşlemesi (3 tur, sırayla):\n"
        << "  dosyaya göre (" << a.ayar << "): motor " << a.motor.metin() << ", tam yükleme "
        << a.tam.metin() << ", tepe bellek +" << a.tepeKb / 1024 << " MiB (yığın "
        << a.anonKb / 1024 << " MiB, gerisi eşlenmiş dosya sayfaları)\n"
        << "  SQLite varsayılanı (" << b.ayar << "): motor " << b.motor.metin() << ", tam yükleme "
        << b.tam.metin() << ", tepe bellek +" << b.tepeKb / 1024 << " MiB (yığın "
        << b.anonKb / 1024 << " MiB)\n"
        << "  oran (dosyaya göre / varsayılan): motor " << bench::oran(a.motor, b.motor)
        << ", tam yükleme " << bench::oran(a.tam, b.tam) << '\n';
    out.flush();
}
