#include "vkSema.h"

#include "DbEnvironment.h"
#include "DbError.h"
#include "Dispatcher.h"
#include "SchemaMap.h"
#include "vkBaglanti.h"
#include "vkMetin.h"

#include <QCoreApplication>
#include <QFile>

namespace {

ColumnDef col(const char *name, FieldType type, int size = 0)
{
    return ColumnDef{QString::fromLatin1(name), type, size};
}

SchemaMap buildSchema()
{
    using F = FieldType;
    SchemaMap map;
    map.addTable(
        {QStringLiteral("tblVKUpdates"),
         {col("ID", F::Integer), col("KayitTarihi", F::DateTime), col("Versiyon", F::Integer)}});
    map.addTable({QStringLiteral("tblCari"),
                  {col("ID", F::Integer), col("KayitTarihi", F::DateTime), col("Adi", F::Text, 50),
                   col("Soyadi", F::Text, 50), col("Meslek", F::Text, 50), col("TcNo", F::Text, 11),
                   col("CepTelefonu1", F::Text, 10), col("CepTelefonu2", F::Text, 10),
                   col("SabitTelefon", F::Text, 10), col("EMail", F::Text, 200),
                   col("Adres", F::Text, 200), col("KefilAdiSoyadi", F::Text, 100),
                   col("KefilTcVd", F::Text, 11), col("DovizBirimi", F::Text, 5)}});
    map.addTable(
        {QStringLiteral("tblOdeme"),
         {col("ID", F::Integer), col("KayitTarihi", F::DateTime), col("CariID", F::Integer),
          col("IslemTarihi", F::DateTime), col("VadeTarihi", F::DateTime),
          col("EvrakNo", F::Text, 30), col("IslemTuru", F::Text, 20), col("IslemTipi", F::Text, 20),
          col("Borc", F::Float), col("Alacak", F::Float), col("Odendi", F::Text, 1),
          col("Aciklama1", F::Text, 150), col("Aciklama2", F::Text, 150),
          col("KarsiIslemID", F::Integer)}});
    map.addTable({QStringLiteral("tblParametreler"),
                  {col("ID", F::Integer), col("KullaniciID", F::Integer),
                   col("GrupAdi", F::Text, 100), col("Adi", F::Text, 150), col("Degeri", F::Memo),
                   col("Items", F::Text, 250), col("InputType", F::Integer)}});
    return map;
}

DbMessages turkishMessages()
{
    DbMessages m;
    m.fieldNotFound = QStringLiteral("'%1' alanı bulunamadı");
    m.parameterIndex =
        QStringLiteral("Parametre sırası sınırların dışında (%1; parametre sayısı %2)");
    m.parameterNotFound = QStringLiteral("'%1' parametresi bulunamadı");
    m.notOpen = QStringLiteral("Veri kümesi açık değil");
    m.notConnected = QStringLiteral("Veritabanı bağlantısı açık değil");
    m.emptyStatement = QStringLiteral("SQL metni boş");
    m.noResultSet = QStringLiteral("Sorgu kayıt kümesi döndürmedi");
    m.notEditing = QStringLiteral("Veri kümesi düzenleme durumunda değil");
    m.emptyDataset = QStringLiteral("Veri kümesinde kayıt yok");
    m.readOnly = QStringLiteral("Veri kümesi değiştirilemez");
    m.statementTimedOut =
        QStringLiteral("Veritabanı %1 saniye içinde yanıt vermedi; işlem yapılmadı.");
    m.connectionLost = QStringLiteral(
        "Veritabanı sunucusuyla bağlantı koptu.\r\nSunucunun çalıştığını ve ağ bağlantısını "
        "denetleyip işlemi yeniden deneyin; program sunucuya yeniden bağlanır.");
    m.diskFull = QStringLiteral(
        "Diskte yeterli boş yer yok; işlem yapılmadı.\r\nDiskte yer açıp yeniden deneyin.");
    m.notWritable =
        QStringLiteral("Veritabanına yazılamıyor: salt okunur ya da yazma izni yok; "
                       "işlem yapılmadı.\r\nVeritabanının yazma izinlerini denetleyin.");
    m.locked = QStringLiteral("Veritabanı tablosu başka bir işlem tarafından kullanılıyor; "
                              "işlem yapılmadı.\r\nBiraz sonra yeniden deneyin.");
    return m;
}

// Rows a grid asked for and could not get: told as any failed action is, once the grid's
// request is over (no window may open inside it).
void okumaHatasiniBildir(const DbError &error)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        qWarning("%s", error.what());
        return;
    }
    QMetaObject::invokeMethod(
        app, [error] { runHandler([&error] { throw error; }); }, Qt::QueuedConnection);
}

QStringList readList(const QString &name)
{
    QStringList items;
    for (int i = 0;; ++i) {
        QFile f(QStringLiteral(":/db/%1/%2.sql").arg(name).arg(i, 3, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::ReadOnly))
            break;
        items.append(QString::fromUtf8(f.readAll()));
    }
    return items;
}

} // namespace

const SchemaMap &vkSemaHaritasi()
{
    static const SchemaMap map = buildSchema();
    return map;
}

void vkVeriKatmaniniKur()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    SchemaMap::setCurrent(vkSemaHaritasi());
    DbEnvironment::setUpperFunction([](const QString &text) { return vkBuyukHarf(text); });
    DbEnvironment::setMessages(turkishMessages());
    DbEnvironment::setReadFailureHandler(okumaHatasiniBildir);
}

QStringList DBUpdate_SQLITE()
{
    static const QStringList items = readList(QStringLiteral("DBUpdate_SQLITE"));
    return items;
}

QStringList DBUpdate_PGSQL()
{
    static const QStringList items = readList(QStringLiteral("DBUpdate_PGSQL"));
    return items;
}

QStringList vkGuncellemeScriptleri(TvkKeyDB kind)
{
    return kind == dbSQLite ? DBUpdate_SQLITE() : DBUpdate_PGSQL();
}
