#include "vkYedekYapisi.h"

#include "Connection.h"
#include "DbError.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <utility>

namespace {

QString ad(QString name)
{
    name = name.trimmed();
    for (const auto &[open, close] : {std::pair{u'"', u'"'}, {u'[', u']'}, {u'`', u'`'}})
        if (name.size() >= 2 && name.front() == open && name.back() == close)
            return name.mid(1, name.size() - 2);
    return name;
}

// The column definitions between the parentheses of a CREATE TABLE, split at the commas
// that are not inside parentheses of their own.
QStringList tanimlar(const QString &script, qsizetype open, qsizetype *end)
{
    QStringList parts;
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (--depth == 0) {
                parts << script.mid(start, i - start);
                *end = i;
                return parts;
            }
        } else if (c == u',' && depth == 1) {
            parts << script.mid(start, i - start);
            start = i + 1;
        }
    }
    *end = script.size();
    return parts;
}

void uygula(const QString &script, vkTabloYapisi &yapi)
{
    static const QRegularExpression komut(
        QStringLiteral(
            "\\b(?:CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([\\w\"\\[\\]`]+)\\s*\\(|"
            "ALTER\\s+TABLE\\s+([\\w\"\\[\\]`]+)\\s+ADD\\s+(?:COLUMN\\s+)?([\\w\"\\[\\]`]+)|"
            "DROP\\s+TABLE\\s+(?:IF\\s+EXISTS\\s+)?([\\w\"\\[\\]`]+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ilkKelime(QStringLiteral("^\\s*([\\w\"\\[\\]`]+)"));
    static const QStringList kisitlar{QStringLiteral("constraint"), QStringLiteral("primary"),
                                      QStringLiteral("unique"), QStringLiteral("foreign"),
                                      QStringLiteral("check")};
    qsizetype from = 0;
    while (true) {
        const QRegularExpressionMatch m = komut.match(script, from);
        if (!m.hasMatch())
            return;
        from = m.capturedEnd();
        if (!m.captured(1).isEmpty()) {
            vkTablo tablo;
            tablo.ad = ad(m.captured(1));
            qsizetype end = 0;
            for (const QString &tanim : tanimlar(script, m.capturedEnd() - 1, &end)) {
                const QString alan = ad(ilkKelime.match(tanim).captured(1));
                if (!alan.isEmpty() && !kisitlar.contains(alan.toLower()))
                    tablo.alanlar.insert(alan.toLower(), alan);
            }
            yapi.insert(tablo.ad.toLower(), tablo);
            from = end;
        } else if (!m.captured(2).isEmpty()) {
            const QString alan = ad(m.captured(3));
            const QString tablo = ad(m.captured(2)).toLower();
            if (yapi.contains(tablo) && !kisitlar.contains(alan.toLower()))
                yapi[tablo].alanlar.insert(alan.toLower(), alan);
        } else {
            yapi.remove(ad(m.captured(4)).toLower());
        }
    }
}

} // namespace

vkTabloYapisi vkBetikYapisi(const QStringList &scripts, int version)
{
    vkTabloYapisi yapi;
    for (int i = 0; i <= version && i < scripts.size(); ++i)
        uygula(scripts.at(i), yapi);
    return yapi;
}

vkTabloYapisi vkSqliteYapisi(Connection &connection)
{
    vkTabloYapisi yapi;
    QSqlQuery tablolar(connection.database());
    tablolar.setForwardOnly(true);
    if (!tablolar.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                      "name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")))
        throw connection.statementError(tablolar.lastError());
    while (tablolar.next()) {
        vkTablo tablo;
        tablo.ad = tablolar.value(0).toString();
        QSqlQuery alanlar(connection.database());
        alanlar.setForwardOnly(true);
        alanlar.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        alanlar.addBindValue(tablo.ad);
        if (!alanlar.exec())
            throw connection.statementError(alanlar.lastError());
        while (alanlar.next()) {
            const QString alan = alanlar.value(0).toString();
            tablo.alanlar.insert(alan.toLower(), alan);
        }
        // The end of the rows, or a read that failed: a structure with columns missing
        // would be taken for another version's.
        if (alanlar.lastError().isValid())
            throw connection.statementError(alanlar.lastError());
        yapi.insert(tablo.ad.toLower(), tablo);
    }
    if (tablolar.lastError().isValid())
        throw connection.statementError(tablolar.lastError());
    return yapi;
}

vkTabloYapisi vkYapiListesinden(const QHash<QString, QStringList> &tables)
{
    vkTabloYapisi yapi;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        vkTablo tablo;
        tablo.ad = it.key();
        for (const QString &alan : it.value())
            tablo.alanlar.insert(alan.toLower(), alan);
        yapi.insert(it.key().toLower(), tablo);
    }
    return yapi;
}

QString vkYapiFarki(const vkTabloYapisi &beklenen, const vkTabloYapisi &bulunan)
{
    for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it) {
        const auto found = bulunan.constFind(it.key());
        if (found == bulunan.cend())
            return QStringLiteral("\"%1\" tablosu yok.").arg(it->ad);
        for (auto alan = it->alanlar.cbegin(); alan != it->alanlar.cend(); ++alan)
            if (!found->alanlar.contains(alan.key()))
                return QStringLiteral("\"%1\" tablosunda \"%2\" alanı yok.")
                    .arg(it->ad, alan.value());
        for (auto alan = found->alanlar.cbegin(); alan != found->alanlar.cend(); ++alan)
            if (!it->alanlar.contains(alan.key()))
                return QStringLiteral("\"%1\" tablosunda bu sürümde olmayan \"%2\" alanı var.")
                    .arg(it->ad, alan.value());
    }
    for (auto it = bulunan.cbegin(); it != bulunan.cend(); ++it)
        if (!beklenen.contains(it.key()))
            return QStringLiteral("Bu sürümde olmayan \"%1\" tablosu var.").arg(it->ad);
    return {};
}
