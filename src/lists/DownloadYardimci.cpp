// Helpers of the download window: size texts, the speed ring, names and paths, the ending of
// running copies of a program file, the window's place.

#include "DownloadU.h"

#include "HttpTransfer.h"
#include "ProcessTable.h"
#include "Services.h"
#include "Sha256.h"
#include "vkAgHatasi.h"
#include "vkDosyaYazma.h"
#include "vkMessages.h"
#include "vkYerel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cmath>

QString DosyaBoyutuMetni(qint64 n)
{
    constexpr qint64 kb = 1024;
    constexpr qint64 mb = kb * 1024;
    constexpr qint64 gb = mb * 1024;
    double value = double(n);
    QString unit = QStringLiteral("Byte");
    // The tests are strict, so exactly 1024 bytes stays "1024 Byte". 1536 bytes is 1536 / 1024 =
    // 1.5, which shows as "1.5 Kb" with the locale's decimal separator.
    if (n > gb) {
        value /= double(gb);
        unit = QStringLiteral("Gb");
    } else if (n > mb) {
        value /= double(mb);
        unit = QStringLiteral("Mb");
    } else if (n > kb) {
        value /= double(kb);
        unit = QStringLiteral("Kb");
    }
    // At most two decimals, no trailing zeros nor a trailing separator.
    QString text = QString::number(value, 'f', 2);
    // The loop drops trailing zeros only while a separator remains. For example, "2.00" becomes
    // "2." and the next check removes the ".", giving "2"; "1.50" becomes "1.5". The contains
    // check stops the loop at "10." so the zeros of the whole part stay.
    while (text.endsWith(QLatin1Char('0')) && text.contains(QLatin1Char('.')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // The text is formatted with '.' first and only then given the separator of vkYerel, so the
    // zero trimming above can always look for '.'.
    text.replace(QLatin1Char('.'), vkYerel().decimalPoint());
    return text + QLatin1Char(' ') + unit;
}

qint64 DosyaBoyutu(const QString &path)
{
    const QFileInfo info(path);
    // Directories give 0 as well as missing paths, so the value means "no file here".
    return info.isFile() ? info.size() : 0;
}

QString DosyaAdiAl(const QString &path)
{
    // Both separators are checked, so Windows and Qt style paths both work. With neither one,
    // lastIndexOf gives -1 and mid(0) returns the whole path.
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

QString vkOzetDosyasi(const QString &path)
{
    return path + QStringLiteral(".sha256");
}

QByteArray vkSaklananOzet(const QString &path)
{
    QFile file(vkOzetDosyasi(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // At most 4096 bytes of the digest file are read and parsed. A digest file that cannot be
    // opened gives an empty array.
    return Sha256::fromText(file.read(4096));
}

QString vkKlasordekiDosya(const QString &klasor, const QString &ad)
{
    const QDir folder(klasor);
    // An empty name, or a file of exactly that name, returns the joined path at once without
    // listing the folder.
    if (ad.isEmpty() || QFileInfo::exists(folder.filePath(ad)))
        return folder.filePath(ad);
    // Hidden files are listed too. The first name in the listing that matches without regard to
    // case wins.
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString &file : files) {
        if (file.compare(ad, Qt::CaseInsensitive) == 0)
            return folder.filePath(file);
    }
    // Without any match, the name is returned as given, so a caller gets the path a new file would
    // take.
    return folder.filePath(ad);
}

QString vkIndirmeHatasiMetni(const TransferResult &result, const QUrl &address)
{
    switch (result.error) {
    case TransferError::None:
        return QString();
    case TransferError::Incomplete:
        return QStringLiteral("Dosyanın tamamı gelmedi (%1 / %2 bayt); dosya kaydedilmedi.")
            .arg(result.received)
            .arg(result.contentLength);
    case TransferError::TooLarge:
        return QStringLiteral("Sunucunun yanıtı beklenenden büyük.");
    case TransferError::DigestMismatch:
        return QStringLiteral("Dosya sunucunun yayımladığı SHA-256 özetiyle uyuşmuyor.");
    case TransferError::File:
        return QStringLiteral("Dosya yazılamadı: ") +
               vkDosyaYazmaNedeni(result.message, result.noSpace);
    case TransferError::Cancelled:
        return QStringLiteral("İndirme iptal edildi.");
    case TransferError::InsecureAddress:
    case TransferError::Network:
        break;
    }
    // Network and address faults fall through to here, where the text comes from the fault kind,
    // the HTTP status and the address.
    return vkAgHatasiMetni(result.fault, result.httpStatus, address);
}

void vkIndirilenDosyayiAc(const QString &path)
{
    if (services().openFile(path))
        return;
    vkMsgFormGoster(QStringLiteral("\"%1\" açılamadı.\r\nBu bir Windows programıdır; masaüstünüz "
                                   "onu başlatabilecek bir program bulamadı.")
                        .arg(DosyaAdiAl(path)),
                    0, QStringLiteral("Download"), 3);
}

void THizHalkasi::basla(qint64 tick)
{
    // Positions are 1-based; position 1 writes index 0 of the ring.
    m_yazmaYeri = 1;
    // Counts of an earlier transfer would give the first sample a negative speed.
    m_oncekiBayt = 0;
    m_oncekiTik = tick;
}

qint64 THizHalkasi::ekle(qint64 byteCount, qint64 tick)
{
    // Two events at the same millisecond would divide by zero, so they add no sample, though the
    // counts below still move on.
    if (tick != m_oncekiTik) {
        const double saniye = double(tick - m_oncekiTik) / 1000.0;
        // Example: 50000 more bytes after 100 ms stores 50000 / 0.1 = 500000 B/s. With the other
        // nine slots at zero, the shown speed is 50000, so the speed climbs over the first ten
        // events.
        m_ornekler[std::size_t(m_yazmaYeri - 1)] =
            std::llround(double(byteCount - m_oncekiBayt) / saniye);
        qint64 toplam = 0;
        for (qint64 ornek : m_ornekler)
            toplam += ornek;
        m_hiz = std::llround(double(toplam) / 10.0);
        // After position 10 writing wraps to position 1.
        m_yazmaYeri = m_yazmaYeri == 10 ? 1 : m_yazmaYeri + 1;
    }
    m_oncekiBayt = byteCount;
    m_oncekiTik = tick;
    return m_hiz;
}

THizHalkasi &vkHizHalkasi()
{
    // A single ring, shared by every download window of the process.
    static THizHalkasi halka;
    return halka;
}

QString TDownload::UrlDosyaAdi(const QString &adres)
{
    // QUrl::fileName leaves out the query and gives the part after the last "/".
    return QUrl(adres).fileName();
}

void TDownload::ProgramiKapat(const QString &yol)
{
    if (yol.isEmpty())
        return;
    const QFileInfo info(yol);
    // The system lists a program by its real path: links are followed first.
    const QString program = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const uint kullanici = ProcessTable::currentUserId();
    const QList<RunningProcess> surecler = services().runningProcesses();
    for (const RunningProcess &surec : surecler) {
        // Both the user and the exact program path must match before a process is ended.
        if (surec.userId == kullanici && surec.executable == program)
            services().endProcess(surec.pid);
    }
}

QPoint TDownload::KoseKonumu(const QRect &available, const QSize &size)
{
    // Example: available (0, 0, 1920×1040) with a 400×150 window gives (1520, 890), flush against
    // the right and bottom edges.
    return {available.x() + available.width() - size.width(),
            available.y() + available.height() - size.height()};
}
