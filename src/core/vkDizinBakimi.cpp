#include "vkDizinBakimi.h"

#include "Connection.h"
#include "Dataset.h"
#include "Dialect.h"
#include "vkMessages.h"
#include "vkYedekAraclari.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Indexes earlier programs made under these names; the first item now makes their
// successors with empty values first, so the lists' order (empty values lowest) is read from
// the index instead of sorting every row.
const QStringList eskiDizinler = {QStringLiteral("ix_tblCari_AdiSoyadi"),
                                  QStringLiteral("ix_tblOdeme_IslemTarihi")};

} // namespace

QList<DizinTanimi> vkDizinTanimlari(const QString &script)
{
    static const QRegularExpression yorum(QStringLiteral("--[^\n]*"));
    static const QRegularExpression dizin(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(\\w+)\\s+ON\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression istatistik(
        QStringLiteral("^CREATE\\s+STATISTICS\\s+(\\w+)\\b.*\\bFROM\\s+(\\w+)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QList<DizinTanimi> tanimlar;
    QString metin = script;
    metin.remove(yorum);
    for (const QString &parca : metin.split(QLatin1Char(';'))) {
        const QString komut = parca.simplified();
        QRegularExpressionMatch m = dizin.match(komut);
        const bool ist = !m.hasMatch();
        if (ist)
            m = istatistik.match(komut);
        if (m.hasMatch())
            tanimlar.append({m.captured(1), m.captured(2), komut, ist});
    }
    return tanimlar;
}

bool vkDizinBakimi(Connection &connection, const QString &script)
{
    if (!connection.isOpen() || connection.engine() != DbEngine::PostgreSQL)
        return false;
    try {
        // PostgreSQL keeps the names in lower case.
        QSet<QString> dizinler, istatistikler;
        {
            Dataset query(&connection);
            query.setSql(QStringLiteral(
                "SELECT c.relname, 0 FROM pg_class c JOIN pg_namespace n ON n.oid = "
                "c.relnamespace WHERE c.relkind = 'i' AND n.nspname = current_schema() "
                "UNION ALL SELECT s.stxname, 1 FROM pg_statistic_ext s JOIN pg_namespace n ON "
                "n.oid = s.stxnamespace WHERE n.nspname = current_schema()"));
            query.open();
            for (query.first(); !query.eof(); query.next())
                (query.value(1).toInt() ? istatistikler : dizinler)
                    .insert(query.value(0).toString());
        }
        QStringList komutlar;
        QSet<QString> incelenecek;
        for (const QString &eski : eskiDizinler)
            if (dizinler.contains(eski.toLower()))
                komutlar << QStringLiteral("DROP INDEX %1")
                                .arg(Dialect::quoteIdentifier(eski.toLower()));
        for (const DizinTanimi &t : vkDizinTanimlari(script)) {
            const QSet<QString> &var = t.istatistik ? istatistikler : dizinler;
            if (var.contains(t.ad.toLower()))
                continue;
            komutlar << t.komut;
            if (t.istatistik)
                incelenecek.insert(t.tablo);
        }
        if (komutlar.isEmpty())
            return false;
        vkMsgFormGoster(QStringLiteral("Veritabanı dizinleri düzenleniyor..."), 4,
                        QStringLiteral("Güncelleme Bilgisi"), 18);
        {
            Transaction islem(connection);
            for (const QString &komut : std::as_const(komutlar))
                connection.executeScript(komut);
            islem.commit();
        }
        // Statistics are filled by the next analysis; the lists need them from the start.
        for (const QString &tablo : std::as_const(incelenecek))
            connection.executeScript(
                QStringLiteral("ANALYZE %1").arg(Dialect::quoteIdentifier(tablo.toLower())));
        vkMsgFormKapat();
        return true;
    } catch (const std::exception &e) {
        vkMsgFormKapat();
        vkHataLogYaz(vkHataMetni(e), QStringLiteral("Dizin Bakımı"), QStringLiteral("HATA"));
        return false;
    }
}
