#include "vkAgHatasi.h"

namespace {

QString sunucu(const QUrl &address)
{
    const QString host = address.host();
    return address.port() > 0 ? host + QLatin1Char(':') + QString::number(address.port()) : host;
}

QString durumMetni(int status)
{
    if (status == 404 || status == 410)
        return QStringLiteral("Sunucuda bulunamadı (HTTP %1).").arg(status);
    if (status == 401 || status == 403)
        return QStringLiteral("Sunucu erişime izin vermedi (HTTP %1).").arg(status);
    if (status >= 500)
        return QStringLiteral("Sunucuda bir hata oluştu (HTTP %1).").arg(status);
    return QStringLiteral("Sunucu isteği kabul etmedi (HTTP %1).").arg(status);
}

} // namespace

QString vkAgHatasiMetni(NetFault fault, int httpStatus, const QUrl &address)
{
    switch (fault) {
    case NetFault::None:
        return QString();
    case NetFault::InsecureAddress:
        return QStringLiteral("Adres güvenli değil: yalnızca https:// ile başlayan adreslere "
                              "bağlanılır.");
    case NetFault::HostNotFound:
        return QStringLiteral("Sunucu bulunamadı: \"%1\" adı çözümlenemedi.").arg(address.host());
    case NetFault::ConnectionRefused:
        return QStringLiteral("Sunucu bağlantıyı reddetti (%1).").arg(sunucu(address));
    case NetFault::Certificate:
        return QStringLiteral("Sunucunun sertifikası güvenilir değil; bağlantı kurulmadı (%1).")
            .arg(sunucu(address));
    case NetFault::TimedOut:
        return QStringLiteral("Sunucu yanıt vermedi; bağlantı zaman aşımına uğradı (%1).")
            .arg(sunucu(address));
    case NetFault::ClosedWithoutReply:
        return QStringLiteral("Sunucu yanıt vermeden bağlantıyı kapattı (%1).")
            .arg(sunucu(address));
    case NetFault::HttpStatus:
        return httpStatus > 0 ? durumMetni(httpStatus)
                              : QStringLiteral("Sunucu isteği kabul etmedi.");
    case NetFault::Other:
        break;
    }
    return QStringLiteral("Sunucuya bağlanılamadı (%1).").arg(sunucu(address));
}
