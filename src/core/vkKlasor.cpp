#include "vkKlasor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}
} // namespace

QString vkProgramKlasoru()
{
    const QString home = qEnvironmentVariable("SENET_HOME");
    if (!home.isEmpty())
        return vkKlasorOlustur(QDir(home).absolutePath());
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (!exeDir.isEmpty() && QFileInfo::exists(exeDir + QStringLiteral("/portable")) &&
        QFileInfo(exeDir).isWritable())
        return withSlash(exeDir);
    return vkKlasorOlustur(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString vkKlasorOlustur(const QString &path)
{
    if (QFileInfo(path).isDir())
        return withSlash(path);
    // The missing folders from the top down, each for this user alone: they hold customer
    // data and backups. A failure shows up at the first file written there.
    QStringList eksik;
    for (QString p = QDir::cleanPath(QDir(path).absolutePath()); !QFileInfo::exists(p);) {
        eksik.prepend(p);
        const QString ust = QFileInfo(p).path();
        if (ust == p)
            break;
        p = ust;
    }
    for (const QString &klasor : std::as_const(eksik)) {
        if (!QDir().mkdir(klasor,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            break;
    }
    return withSlash(path);
}

QString vkRaporKlasoru()
{
    return vkKlasorOlustur(vkProgramKlasoru() + QStringLiteral("Reports"));
}

QString vkTakasKlasoru()
{
    return vkKlasorOlustur(vkProgramKlasoru() + QStringLiteral("_Takas"));
}

QString vkSetsKlasoru()
{
    return vkKlasorOlustur(vkProgramKlasoru() + QStringLiteral("Sets"));
}

QString vkDatabaseKlasoru()
{
    return vkKlasorOlustur(vkProgramKlasoru() + QStringLiteral("Database"));
}

QString vkDownloadKlasoru()
{
    return vkKlasorOlustur(vkProgramKlasoru() + QStringLiteral("Download"));
}

QString vkYedekKlasoru()
{
    return vkDatabaseKlasoru() + QStringLiteral("Backups/");
}
