#include "vkIkon.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

void vkIkonTemasiniKur()
{
    static bool kuruldu = false;
    if (kuruldu)
        return;
    kuruldu = true;
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString &dir :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory))
        if (!paths.contains(dir))
            paths.append(dir);
    QIcon::setThemeSearchPaths(paths);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("breeze"));
}

namespace {
// The largest SVG of the theme for a name: it scales cleanly to tile and message sizes,
// where many action icons of the theme exist only at 16 to 32 px. The theme is walked once.
QHash<QString, QString> temaDizini(const QString &theme)
{
    {
        QHash<QString, QString> files;
        QHash<QString, int> sizes;
        for (const QString &root : QIcon::themeSearchPaths()) {
            QDirIterator it(root + QLatin1Char('/') + theme, {QStringLiteral("*.svg")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QFileInfo file(it.next());
                const int size = file.dir().dirName().toInt();
                const QString key = file.completeBaseName();
                if (size > sizes.value(key, 0)) {
                    sizes.insert(key, size);
                    files.insert(key, file.filePath());
                }
            }
        }
        return files;
    }
}

QString enBuyukSvg(const QString &name, bool light = false)
{
    static const QHash<QString, QString> dark = temaDizini(QStringLiteral("breeze"));
    static const QHash<QString, QString> bright = temaDizini(QStringLiteral("breeze-dark"));
    return (light ? bright : dark).value(name);
}
} // namespace

QIcon vkIkon(const QString &themeName, QStyle::StandardPixmap fallback)
{
    vkIkonTemasiniKur();
    static QHash<QString, QIcon> cache;
    if (const auto found = cache.constFind(themeName); found != cache.constEnd())
        return found.value().isNull() ? QApplication::style()->standardIcon(fallback)
                                      : found.value();
    const QString svg = enBuyukSvg(themeName);
    QIcon icon = svg.isEmpty() ? QIcon::fromTheme(themeName) : QIcon(svg);
    cache.insert(themeName, icon);
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(fallback);
    return icon;
}

QIcon vkAcikIkon(const QString &themeName, QStyle::StandardPixmap fallback)
{
    vkIkonTemasiniKur();
    const QString svg = enBuyukSvg(themeName, true);
    return svg.isEmpty() ? vkIkon(themeName, fallback) : QIcon(svg);
}

QIcon vkProgramIkonu()
{
    return QIcon(QStringLiteral(":/senet/senet-icon.svg"));
}

QIcon vkLogo()
{
    return QIcon(QStringLiteral(":/senet/senet-logo.svg"));
}
