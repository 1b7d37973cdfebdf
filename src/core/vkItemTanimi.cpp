#include "vkItemTanimi.h"

#include "Dataset.h"
#include "Dispatcher.h"
#include "vkDeger.h"
#include "vkListe.h"
#include "vkSql.h"

#include <QRegularExpression>
#include <memory>

namespace {

// Stored queries only read: one SELECT (or WITH ... SELECT), nothing after it.
void okumaSorgusuMu(const QString &sql)
{
    QString text = sql.trimmed();
    while (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    static const QRegularExpression start(QStringLiteral("^(select|with)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (!start.match(text).hasMatch() || text.contains(QLatin1Char(';')))
        throw EHata(QStringLiteral("Seçenek listesinin sorgusu yalnızca bir SELECT cümlesi "
                                   "olabilir:\r\n%1")
                        .arg(sql.trimmed()));
}

// Columns 1..columns of every row of the query, as text.
QList<QStringList> sorguSutunlari(const QString &sql, int columns)
{
    okumaSorgusuMu(sql);
    std::unique_ptr<Dataset> query(vkSorguOlustur(nullptr, sql, true));
    QList<QStringList> result(columns);
    for (query->first(); !query->eof(); query->next()) {
        for (int c = 0; c < columns; ++c)
            result[c] << (c < query->fieldCount() ? vkDegerMetni(query->value(c)) : QString());
    }
    query->close();
    return result;
}

} // namespace

vkItemTanimi vkItemTanimiCoz(const QString &spec)
{
    vkItemTanimi t;
    if (spec.isEmpty())
        return t;
    if (spec.startsWith(QLatin1Char('*'))) {
        const QString body = spec.mid(1);
        const qsizetype comma = body.indexOf(QLatin1Char(','));
        vkListeDoldur(t.items, body.left(comma < 0 ? body.size() : comma),
                      comma < 0 ? QString() : body.mid(comma + 1), QString(), false, true);
    } else if (spec.startsWith(QLatin1Char('#'))) {
        t.hint = spec.mid(1);
        t.hasHint = true;
    } else if (spec.startsWith(QStringLiteral("|||"))) {
        const QList<QStringList> c = sorguSutunlari(spec.mid(3), 3);
        t.values = c[0];
        t.items = c[1];
        t.values2 = c[2];
    } else if (spec.startsWith(QStringLiteral("||"))) {
        const QList<QStringList> c = sorguSutunlari(spec.mid(2), 2);
        t.values = c[0];
        t.items = c[1];
    } else if (spec.startsWith(QLatin1Char('|'))) {
        t.items = sorguSutunlari(spec.mid(1), 1)[0];
    } else if (spec.startsWith(QLatin1Char('^'))) {
        const QStringList pairs = spec.mid(1).split(QLatin1Char(','));
        for (const QString &pair : pairs) {
            const qsizetype dash = pair.indexOf(QLatin1Char('-'));
            // A pair without "-" is its own text and stores nothing.
            t.values << (dash < 0 ? QString() : pair.left(dash));
            t.items << pair.mid(dash + 1);
        }
    } else {
        t.items = spec.split(QLatin1Char(','));
    }
    return t;
}

bool vkItemTanimiKorunur(const QString &spec)
{
    return spec.startsWith(QLatin1Char('*')) || spec.startsWith(QLatin1Char('#')) ||
           spec.startsWith(QLatin1Char('|')) || spec.startsWith(QLatin1Char('^'));
}
