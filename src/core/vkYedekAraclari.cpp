#include "vkYedekAraclari.h"

#include "BackupError.h"
#include "Connection.h"
#include "DbError.h"
#include "Dispatcher.h"
#include "Services.h"
#include "SpaceFault.h"
#include "vkBaglanti.h"
#include "vkDurum.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkYedekMetinleri.h"

#include <QFileInfo>

QString vkSqliteDosyasi(const QString &database)
{
    return vkDatabaseKlasoru() + database + QStringLiteral(".sqlite");
}

bool vkSunucuBaglantisi(Connection *connection, bool osIdentity, const QString &title, int kind)
{
    if (!connection)
        throw EHata(QStringLiteral("Sunucu bağlantısı tanımlı değil."));
    if (connection->isOpen())
        return true;
    const QString maintenance = QString::fromLatin1(vkMasterVeritabani);
    if (vkBaglan(connection, vkSunucuAdi, maintenance, vkKullaniciAdi, vkSifre, osIdentity,
                 vkLocalDb, dbPostgreSQL))
        return true;
    vkTrayBalon(title,
                QStringLiteral("Bağlantı bilgileri hatalı, \"%1\" veritabanına bağlanılamadı !")
                    .arg(maintenance),
                kind, 5000);
    return false;
}

ConnectionSettings vkAracAyarlari(const Connection &connection, const QString &database)
{
    // Exactly the server the connection reached, when it followed PGPORT or the like too.
    ConnectionSettings s = PgBackup::resolvedSettings(connection);
    s.database = database;
    if (!connection.settings().user.isEmpty())
        s.password = vkSifre;
    return s;
}

namespace {

// The tools name a full disk in the system's words: in the language of the environment they
// share with this process, or in English.
bool yerYokDiyor(const QString &toolText)
{
    for (const int code : spaceFaultCodes) {
        if (toolText.contains(qt_error_string(code), Qt::CaseInsensitive))
            return true;
    }
    for (const char *english : {"No space left on device", "File too large", "Disk quota exceeded"})
        if (toolText.contains(QLatin1String(english), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

bool vkAracCalistir(const PgToolCall &call, QByteArray *output, QString *error, bool *noSpace)
{
    const ProcessResult r =
        services().runProcess(call.program, call.arguments, call.environment, 0);
    if (output)
        *output = r.output;
    const QString tool = QFileInfo(call.program).fileName();
    QString text;
    if (!r.started)
        text = QStringLiteral("%1 çalıştırılamadı. PostgreSQL istemci programlarını kurun "
                              "(Debian: postgresql-client paketi).")
                   .arg(tool);
    else if (r.timedOut)
        text = QStringLiteral("%1 zamanında bitmedi.").arg(tool);
    else if (r.exitCode != 0)
        text = QStringLiteral("%1 hata ile bitti (çıkış kodu %2). Ayrıntı hata kaydında "
                              "(HataLog.ini).")
                   .arg(tool)
                   .arg(r.exitCode);
    // The tool speaks its own language; its words go to the log for the technician.
    const QString toolText = QString::fromLocal8Bit(r.errorOutput).trimmed();
    if (noSpace)
        *noSpace = !text.isEmpty() && yerYokDiyor(toolText);
    if (!text.isEmpty() && !toolText.isEmpty())
        vkHataLogYaz(toolText, tool, QStringLiteral("HATA"));
    if (error)
        *error = text;
    return text.isEmpty();
}

QString vkHataMetni(const std::exception &e)
{
    if (const auto *yedek = dynamic_cast<const BackupError *>(&e))
        return vkYedekHataMetni(*yedek);
    if (const auto *db = dynamic_cast<const DbError *>(&e))
        return db->message();
    if (const auto *hata = dynamic_cast<const EHata *>(&e))
        return hata->message();
    return QString::fromUtf8(e.what());
}

QString vkHataKaydi(const std::exception &e)
{
    QString text = vkHataMetni(e);
    if (const auto *yedek = dynamic_cast<const BackupError *>(&e);
        yedek && !yedek->detail().isEmpty())
        text += QStringLiteral("\r\n") + yedek->detail();
    return text;
}
