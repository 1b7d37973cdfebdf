#include "Dispatcher.h"

#include "BackupError.h"
#include "BeklenenHata.h"
#include "DbError.h"
#include "ReportError.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkRaporMetinleri.h"
#include "vkYedekMetinleri.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

const char *EAbort::what() const noexcept
{
    return "İşlem iptal edildi";
}

void vkAbort()
{
    throw EAbort();
}

namespace {
bool reporting = false;

// The platform libraries report kinds; the user reads them in Turkish.
QString crashText(const std::exception &e)
{
    if (const auto *backup = dynamic_cast<const BackupError *>(&e))
        return vkYedekHataMetni(*backup);
    if (const auto *report = dynamic_cast<const ReportError *>(&e))
        return vkRaporHataMetni(*report);
    return QString::fromUtf8(e.what());
}
} // namespace

void reportCrash(const QString &what)
{
    // A failure while reporting must not loop back into the reporter.
    if (reporting)
        return;
    reporting = true;
    const QString path = vkProgramKlasoru() + QStringLiteral("HataRaporu.log");
    const bool yeni = !QFileInfo::exists(path);
    QFile log(path);
    if (log.open(QIODevice::Append | QIODevice::Text)) {
        const QByteArray line =
            (QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
             QLatin1Char(' ') + what + QLatin1Char('\n'))
                .toUtf8();
        const bool yazildi = log.write(line) == line.size() && log.flush();
        log.close();
        // A log that could not take the entry (a full disk) is not left behind empty.
        if (!yazildi && yeni)
            QFile::remove(path);
    }
    try {
        vkMsgFormGoster(QStringLiteral("Beklenmeyen bir hata oluştu:\r\n") + what, 0,
                        QStringLiteral("Hata"), 3);
    } catch (...) {
    }
    reporting = false;
}

bool runHandler(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const EAbort &) {
    } catch (const EBeklenenHata &e) {
        vkMsgFormGoster(e.message(), 0, QStringLiteral("Hata"), 3);
    } catch (const DbError &e) {
        // A fault of the surroundings (a lost server, a full disk, a read-only database, a
        // lock, a time-out) is no fault of the program: its own message.
        if (e.expected())
            vkMsgFormGoster(e.message(), 0, QStringLiteral("Hata"), 3);
        else
            reportCrash(e.message());
    } catch (const std::exception &e) {
        reportCrash(crashText(e));
    } catch (...) {
        reportCrash(QStringLiteral("Bilinmeyen hata"));
    }
    return false;
}
