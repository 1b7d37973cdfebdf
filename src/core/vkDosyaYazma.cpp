#include "vkDosyaYazma.h"

#include "SpaceFault.h"

#include <QFileInfo>

#include <cerrno>

QString vkDosyaYazmaNedeni(const QString &systemText, bool noSpace)
{
    if (noSpace || isSpaceFaultText(systemText))
        return QStringLiteral("Diskte yeterli boş yer yok.");
    // The faults a user meets and can mend, in Turkish; the system gives its words in the
    // language of its locale, which may have no Turkish.
    static const struct
    {
        int code;
        const char *text;
    } bilinenler[] = {
        {EACCES, "Bu dosyaya ya da klasörüne yazma izniniz yok."},
        {EPERM, "Bu dosyaya ya da klasörüne yazma izniniz yok."},
        {EROFS, "Disk yalnızca okunabilir; üzerine yazılamıyor."},
        {EISDIR, "Bu adda bir klasör var."},
        {ENOENT, "Dosyanın klasörü bulunamadı."},
    };
    for (const auto &b : bilinenler) {
        if (systemText == qt_error_string(b.code))
            return QString::fromUtf8(b.text);
    }
    return systemText;
}

QString vkDosyaYazmaHatasi(const QString &path, const QString &systemText, bool noSpace)
{
    return QStringLiteral("\"%1\" dosyasına yazılamadı: %2\r\nDosyanın önceki hali korundu.")
        .arg(QFileInfo(path).fileName(), vkDosyaYazmaNedeni(systemText, noSpace));
}
