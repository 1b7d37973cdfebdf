#include "CoreDataFixture.h"

#include "DbError.h"
#include "PgTestServer.h"
#include "TestServices.h"
#include "vkDurum.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkSema.h"
#include "vkSql.h"

#include <QFile>

void addKindRows()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("sqlite") << int(dbSQLite);
    QTest::newRow("postgresql") << int(dbPostgreSQL);
}

QTestData &addKindRow(int kind, const char *name)
{
    const char *engine = kind == dbSQLite ? "sqlite" : "postgresql";
    return QTest::newRow(qPrintable(
               QStringLiteral("%1 %2").arg(QLatin1String(engine), QString::fromUtf8(name))))
           << kind;
}

CoreData::CoreData()
{
    vkVeriKatmaniniKur();
    sorgu = std::make_unique<Dataset>(&ana);
    sorgu2 = std::make_unique<Dataset>(&ana);
    masterSorgu = std::make_unique<Dataset>(&master);
    vkAnaBaglanti = &ana;
    vkMasterBaglanti = &master;
    vkSorgu = sorgu.get();
    vkSorgu2 = sorgu2.get();
    vkMasterSorgu = masterSorgu.get();
}

CoreData::~CoreData()
{
    vkAnaBaglanti = nullptr;
    vkMasterBaglanti = nullptr;
    vkSorgu = vkSorgu2 = vkMasterSorgu = nullptr;
}

QString CoreData::sunucu(TvkKeyDB kind)
{
    return kind == dbPostgreSQL ? PgTestServer::instance().socketFolder() : QString();
}

QString CoreData::testAdi()
{
    return QStringLiteral("t_") + QString::fromLatin1(QTest::currentTestFunction()).toLower();
}

void CoreData::sil(TvkKeyDB kind, const QString &name)
{
    if (kind == dbSQLite) {
        const QString file = vkDatabaseKlasoru() + name + QStringLiteral(".sqlite");
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(file + QLatin1String(suffix));
    } else {
        PgTestServer::instance().dropDatabase(name);
    }
}

void applySchema(TvkKeyDB kind, int from)
{
    const QStringList items = vkGuncellemeScriptleri(kind);
    for (int i = from + 1; i < items.size(); ++i) {
        if (!items.at(i).trimmed().isEmpty())
            vkAnaBaglanti->executeScript(items.at(i));
        QString error;
        vkSqlParametreliCalistir(nullptr,
                                 QStringLiteral("INSERT INTO tblVKUpdates(Versiyon, KayitTarihi) "
                                                "Values(:Versiyon, :KayitTarihi)"),
                                 {i, QDateTime::currentDateTime()}, error);
        if (!error.isEmpty())
            throw DbError(error);
    }
}

QList<int> versionRows()
{
    QList<int> versions;
    Dataset ds(vkAnaBaglanti);
    ds.setSql(QStringLiteral("Select Versiyon From tblVKUpdates Order By ID"));
    ds.open();
    for (ds.first(); !ds.eof(); ds.next())
        versions << ds.asInt(QStringLiteral("Versiyon"));
    return versions;
}

int newDatabase(CoreData &data, TvkKeyDB kind, QString *why)
{
    if (kind == dbPostgreSQL && !PgTestServer::instance().start(why))
        return 1;
    vkVeritabaniTuru = kind;
    const QString name = CoreData::testAdi();
    CoreData::sil(kind, name);
    ScopedTestServices ts;
    ts->answer({vkMrOk});
    QString error;
    vkVeritabaniHazirla(&data.master, CoreData::sunucu(kind), name, QString(), QString(), true,
                        false, kind, error);
    if (!error.isEmpty()) {
        *why = QStringLiteral("preparation: ") + error;
        return 2;
    }
    if (!vkBaglan(&data.ana, CoreData::sunucu(kind), name, QString(), QString(), true, false,
                  kind)) {
        *why = QStringLiteral("connection: ") + vkSonHata;
        return 2;
    }
    try {
        applySchema(kind);
    } catch (const std::exception &e) {
        *why = QStringLiteral("schema: ") + QString::fromUtf8(e.what());
        return 2;
    }
    return 0;
}
