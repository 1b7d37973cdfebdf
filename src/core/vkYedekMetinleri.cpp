#include "vkYedekMetinleri.h"

#include "ArchiveResult.h"
#include "BackupError.h"

namespace {

// A backup or an archive that did not fit.
QString yerYokMetni(const QString &yol)
{
    return QStringLiteral("Diskte yeterli boş yer yok, dosya yazılamadı: \"%1\"").arg(yol);
}

} // namespace

QString vkYedekHataMetni(const BackupError &hata)
{
    const QString &konu = hata.subject();
    switch (hata.kind()) {
    case BackupError::Kind::RelativePath:
        return QStringLiteral("Yedek dosyasının yolu tam değil: \"%1\"").arg(konu);
    case BackupError::Kind::NameRefused:
        return QStringLiteral("Bu ad yedekleme araçlarına verilemez: \"%1\"").arg(konu);
    case BackupError::Kind::TargetExists:
        return QStringLiteral("Aynı adlı dosya zaten var: \"%1\"").arg(konu);
    case BackupError::Kind::InUse:
        return QStringLiteral("Veritabanı başka bir bağlantı tarafından kullanılıyor (programın "
                              "başka bir kopyası açık olabilir): \"%1\"\r\n"
                              "Diğer kopyaları kapatıp işlemi tekrar deneyiniz.")
            .arg(konu);
    case BackupError::Kind::SourceDamaged:
        return QStringLiteral("Yedek dosyası okunamadı ya da bozuk: \"%1\"").arg(konu);
    case BackupError::Kind::Engine:
        return QStringLiteral("Veritabanı dosyası işlenemedi: \"%1\"").arg(konu);
    case BackupError::Kind::NoSpace:
        return yerYokMetni(konu);
    }
    return QString();
}

QString vkArsivHataMetni(const ArchiveResult &sonuc)
{
    const QString yol = sonuc.path();
    switch (sonuc.error()) {
    case ArchiveError::None:
        return QString();
    case ArchiveError::NoSource:
        return QStringLiteral("Sıkıştırılacak dosya bulunamadı ya da okunamadı: \"%1\"").arg(yol);
    case ArchiveError::Open:
        return QStringLiteral("Arşiv dosyası açılamadı: \"%1\"").arg(yol);
    case ArchiveError::Damaged:
        return QStringLiteral("Arşiv dosyası bozuk: \"%1\"").arg(yol);
    case ArchiveError::MissingEntry:
        return QStringLiteral("Arşivde beklenen dosya yok: \"%1\"").arg(yol);
    case ArchiveError::Mismatch:
        return QStringLiteral("Arşivdeki dosya asıl dosyayla aynı değil: \"%1\"").arg(yol);
    case ArchiveError::TargetExists:
        return QStringLiteral("Aynı adlı dosya zaten var: \"%1\"").arg(yol);
    case ArchiveError::Write:
        return QStringLiteral("Dosya yazılamadı: \"%1\"").arg(yol);
    case ArchiveError::NoSpace:
        return yerYokMetni(yol);
    case ArchiveError::Invalid:
        return QStringLiteral("Sıkıştırılacak dosyalar geçersiz: \"%1\"").arg(yol);
    }
    return QString();
}
