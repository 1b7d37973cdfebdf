#include "vkCalismaVeritabani.h"

#include "BackupPostgres.h"
#include "CarefulFile.h"
#include "Connection.h"
#include "DbError.h"
#include "Dialect.h"
#include "ProcessTable.h"
#include "vkKlasor.h"
#include "vkMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSysInfo>

namespace {

const QLatin1String notUzantisi(".olusturuluyor");

QString isaretBasi()
{
    return QStringLiteral("Tenvar Senet geri yükleme çalışma veritabanı; makine ");
}

// "vk_geriyukle_<pid>_<stamp>", "vk_eski_<pid>_<stamp>"
const QRegularExpression &adKurali()
{
    static const QRegularExpression rule(
        QStringLiteral("^vk_(?:geriyukle|eski)_(\\d{1,10})_(\\d{14})$"));
    return rule;
}

QString calismaAdi(const QString &kind, const QDateTime &time)
{
    return QStringLiteral("vk_%1_%2_%3")
        .arg(kind)
        .arg(QCoreApplication::applicationPid())
        .arg(time.toString(QStringLiteral("yyyyMMddHHmmss")));
}

QString notYolu(const QString &name)
{
    return vkDatabaseKlasoru() + name + notUzantisi;
}

// The server as the note records it: where the live session reached.
QByteArray sunucuKimligi(const Connection &server)
{
    const ConnectionSettings s = PgBackup::resolvedSettings(server);
    return s.host.toUtf8() + '\n' + QByteArray::number(s.port) + '\n';
}

qint64 surecNumarasi(const QString &name)
{
    return adKurali().match(name).captured(1).toLongLong();
}

} // namespace

QString vkBuMakine()
{
    static const QString makine = [] {
        QByteArray id = QSysInfo::machineUniqueId();
        if (id.isEmpty())
            id = QSysInfo::machineHostName().toUtf8();
        return QString::fromLatin1(
            QMessageAuthenticationCode::hash("tenvar-senet", id, QCryptographicHash::Sha256)
                .toHex()
                .left(16));
    }();
    return makine;
}

QString vkCalismaIsareti(const QString &makine, qint64 pid)
{
    return isaretBasi() + makine + QStringLiteral("; süreç ") + QString::number(pid);
}

QString vkGeriYuklemeVeritabaniAdi(const QDateTime &time)
{
    return calismaAdi(QStringLiteral("geriyukle"), time);
}

QString vkEskiVeritabaniAdi(const QDateTime &time)
{
    return calismaAdi(QStringLiteral("eski"), time);
}

QString vkIsaretKomutu(const Connection &server, const QString &name, const QString &mark)
{
    return QStringLiteral("COMMENT ON DATABASE %1 IS %2")
        .arg(Dialect::quoteIdentifier(name),
             mark.isEmpty() ? QStringLiteral("NULL") : server.dialect().textLiteral(mark));
}

void vkCalismaVeritabaniOlustur(Connection &server, const QString &name,
                                const QString &createStatement)
{
    const QString note = notYolu(name);
    QString error;
    // Without the note only the rare kill between the two statements goes unproven.
    if (!writeFileCarefully(note, sunucuKimligi(server), &error))
        vkHataLogYaz(note + QStringLiteral(": ") + error, QStringLiteral("CREATE DATABASE"),
                     QStringLiteral("HATA"));
    const auto removeNote = qScopeGuard([&note] { QFile::remove(note); });
    const QString drop = QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                             .arg(Dialect::quoteIdentifier(name));
    server.executeScript(drop);
    server.executeScript(createStatement);
    try {
        server.executeScript(vkIsaretKomutu(
            server, name, vkCalismaIsareti(vkBuMakine(), QCoreApplication::applicationPid())));
    } catch (const DbError &) {
        try {
            server.executeScript(drop);
        } catch (const DbError &e) {
            vkHataLogYaz(e.message(), QStringLiteral("DROP DATABASE"), QStringLiteral("HATA"));
        }
        throw;
    }
}

bool vkCalismaArtigi(const QString &name, const QString &comment, const QStringList &notes,
                     const QDateTime &now)
{
    const QRegularExpressionMatch m = adKurali().match(name);
    if (!m.hasMatch())
        return false;
    const QDateTime stamp = QDateTime::fromString(m.captured(2), QStringLiteral("yyyyMMddHHmmss"));
    if (!stamp.isValid() || stamp > now.addSecs(-10 * 60))
        return false;
    if (notes.contains(name))
        return true;
    static const QRegularExpression mark(QStringLiteral("^%1([0-9a-f]{16}); süreç (\\d{1,10})$")
                                             .arg(QRegularExpression::escape(isaretBasi())));
    const QRegularExpressionMatch own = mark.match(comment);
    if (!own.hasMatch())
        return false;
    return own.captured(1) != vkBuMakine() || !ProcessTable::running(own.captured(2).toLongLong());
}

QStringList vkOlusturmaNotlari(const Connection &server)
{
    QStringList names;
    const QDir folder(vkDatabaseKlasoru());
    const QByteArray here = sunucuKimligi(server);
    for (const QString &file :
         folder.entryList({QStringLiteral("vk_*") + notUzantisi}, QDir::Files | QDir::Hidden)) {
        const QString name = file.chopped(notUzantisi.size());
        if (!adKurali().match(name).hasMatch() || ProcessTable::running(surecNumarasi(name)))
            continue;
        QFile note(folder.filePath(file));
        // The note of another server waits for a sign-in to that one.
        if (note.open(QIODevice::ReadOnly) && note.readAll() == here)
            names << name;
    }
    return names;
}

void vkOlusturmaNotunuSil(const QString &name)
{
    if (adKurali().match(name).hasMatch())
        QFile::remove(notYolu(name));
}
