#include "ListeSorgusu.h"

#include "Dialect.h"
#include "SchemaMap.h"
#include "vkMetin.h"
#include "vkTarih.h"

namespace {

const QString crlf = QStringLiteral("\r\n");

// A parameter name from a column expression: the part after the first "." with the
// help-context digit, only letters, digits and "_", unique in the statement.
QString parametreAdi(const QString &alan, int helpContext, const TSorguParametreleri &used)
{
    const qsizetype dot = alan.indexOf(QLatin1Char('.'));
    const QString kaynak = (dot < 0 ? alan : alan.mid(dot + 1)) + QString::number(helpContext);
    QString ad;
    for (QChar c : kaynak)
        if (c.isLetterOrNumber() || c == QLatin1Char('_'))
            ad += c;
    if (ad.isEmpty() || !ad.front().isLetter())
        ad.prepend(QLatin1Char('p'));
    auto kullanildi = [&used](const QString &n) {
        for (const auto &p : used)
            if (p.first.compare(n, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QString aday = ad;
    for (int i = 2; kullanildi(aday); ++i)
        aday = ad + QLatin1Char('_') + QString::number(i);
    return aday;
}

void siralamayaEkle(QString &order, const QString &alan)
{
    if (order.isEmpty())
        order = alan;
    else if (!order.contains(alan))
        order += QStringLiteral(", ") + alan;
}

} // namespace

QString TListeSorgusu::metin() const
{
    QString text;
    for (const QString &satir : satirlar)
        text += satir + crlf;
    return text;
}

QString vkKriterSecenegi(const QStringList &ekSql, const QString &key)
{
    for (const QString &line : ekSql) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq) == key)
            return line.mid(eq + 1);
    }
    return QString();
}

bool vkToplamAlaniMi(const QString &alan)
{
    for (const char *word : {"SUM(", "COUNT(", "MONTH(", "YEAR("})
        if (alan.contains(QLatin1String(word)))
            return true;
    return false;
}

TListeSorgusu vkListeSorgusuYaz(const TListeSorguTanimi &tanim,
                                const QList<TKriterDurumu> &kriterler)
{
    TListeSorgusu s;
    QStringList alanlar;
    for (const QString &f : tanim.filterFields)
        if (!f.isEmpty())
            alanlar << f;
    const QString k = tanim.asId.isEmpty() ? QString()
                                           : QStringLiteral(", ") + tanim.idField +
                                                 QStringLiteral(" As ") + tanim.asId;
    const QString w = tanim.asId.isEmpty()
                          ? QStringLiteral(" Where (1 = 1")
                          : QStringLiteral(" Where (") + tanim.idField + QStringLiteral(" > 0 ");
    s.satirlar << QStringLiteral("Select ") + alanlar.join(QLatin1Char(',')) + k +
                      QStringLiteral(" from ") + tanim.oncesiTable + tanim.leftJoin + w;
    if (!tanim.ekSart.isEmpty())
        s.satirlar << QStringLiteral("And ") + tanim.ekSart;

    QString order = tanim.orderField;
    QString having;
    TSorguParametreleri havingParams;
    for (const TKriterDurumu &kr : kriterler) {
        if (vkKriterSecenegi(kr.ekSql, QStringLiteral("YOK")) == QLatin1String("E"))
            continue;
        QString bos = vkKriterSecenegi(kr.ekSql, QStringLiteral("BOSLAR"));
        if (bos.isEmpty())
            bos = vkKriterSecenegi(kr.ekSql, QStringLiteral("DOLULAR"));
        if (!bos.isEmpty()) {
            s.satirlar << QStringLiteral("And ") + bos;
            continue;
        }
        const QString c = kr.helpContext == 0 ? QStringLiteral(">=") : QStringLiteral("<=");
        switch (kr.tur) {
        case TKriterDurumu::Metin:
        case TKriterDurumu::Radyo: {
            if (kr.tur == TKriterDurumu::Metin ? kr.metin.isEmpty() : kr.secili < 1)
                break;
            const bool haric =
                vkKriterSecenegi(kr.ekSql, QStringLiteral("HARİÇ")) == QLatin1String("E");
            const QString p = parametreAdi(kr.alan, 0, s.parametreler);
            const QString sol = tanim.metinHali ? tanim.metinHali(kr.alan) : kr.alan;
            QString kosul = QStringLiteral("UPPER(") + sol + QStringLiteral(") ") +
                            (haric ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) +
                            QStringLiteral(" UPPER(:") + p + QLatin1Char(')') + tanim.likeEki;
            const bool azSatir = !haric && !kr.metin.startsWith(QLatin1Char('%')) &&
                                 !kr.metin.startsWith(QLatin1Char('_'));
            if (azSatir && tanim.secici)
                kosul = tanim.secici(kosul);
            s.satirlar << QStringLiteral("And ") + kosul;
            s.parametreler.append({p, vkBuyukHarf(kr.metin)});
            siralamayaEkle(order, kr.alan);
            break;
        }
        case TKriterDurumu::Tarih: {
            const QString p = parametreAdi(kr.alan, kr.helpContext, s.parametreler);
            s.satirlar << QStringLiteral("And ((") + kr.alan + QLatin1Char(' ') + c +
                              QStringLiteral(" :") + p + QStringLiteral(") ");
            s.satirlar << QStringLiteral(" OR (") + kr.alan + QStringLiteral(" IS NULL))");
            s.parametreler.append({p, vkGunSiniri(kr.helpContext, kr.tarih)});
            break;
        }
        case TKriterDurumu::Sayi: {
            if (!(kr.sayi > 0))
                break;
            if (vkToplamAlaniMi(kr.alan)) {
                TSorguParametreleri hepsi = s.parametreler + havingParams;
                const QString p = parametreAdi(kr.alan, kr.helpContext, hepsi);
                having = QStringLiteral("And ") + kr.alan + QLatin1Char(' ') + c +
                         QLatin1Char(':') + p + QLatin1Char(' ') + having;
                havingParams.append({p, kr.sayi});
                break;
            }
            const QString p = parametreAdi(kr.alan, kr.helpContext, s.parametreler + havingParams);
            s.satirlar << QStringLiteral("And ") + kr.alan + QLatin1Char(' ') + c +
                              QStringLiteral(" :") + p;
            s.parametreler.append({p, kr.sayi});
            break;
        }
        }
    }
    s.satirlar << QString() << QStringLiteral(")");
    if (!tanim.groupField.isEmpty()) {
        s.satirlar << QStringLiteral("Group By ") + tanim.groupField;
        if (!having.isEmpty()) {
            s.satirlar << QStringLiteral("HAVING ") + having.mid(3);
            s.parametreler += havingParams;
        }
    }
    if (!order.isEmpty()) {
        if (tanim.siralamaTerimi) {
            QStringList terimler = order.split(QLatin1Char(','));
            for (QString &terim : terimler)
                terim = tanim.siralamaTerimi(terim.trimmed());
            order = terimler.join(QStringLiteral(", "));
        }
        s.satirlar << QStringLiteral("Order By ") + order;
    }
    return s;
}

TListeSorgusu vkDetaySorgusuYaz(const QString &dtSql, const QString &dtFieldName, int key,
                                const QString &siralama)
{
    TListeSorgusu s;
    const QString p = parametreAdi(dtFieldName, 0, {}).chopped(1);
    const QString ad = p.isEmpty() ? QStringLiteral("Anahtar") : p;
    s.satirlar << dtSql << QStringLiteral(" And ") + dtFieldName + QStringLiteral("=:") + ad;
    if (!siralama.isEmpty())
        s.satirlar << QStringLiteral(" Order By ") + siralama;
    s.parametreler.append({ad, key});
    return s;
}

QString vkDetaySiralamasi(const QString &dtSql, const SchemaMap &schema)
{
    for (const QString &tablo : schema.tablesIn(dtSql)) {
        if (const ColumnDef *kolon = schema.column(tablo, QStringLiteral("ID")))
            return tablo + QLatin1Char('.') + kolon->name;
    }
    return QString();
}

namespace {

// The schema's column for a bare or table-qualified column name; null for an expression.
const ColumnDef *kolonu(const QString &ifade, const QStringList &tablolar, const SchemaMap &schema)
{
    if (ifade.isEmpty() || ifade.contains(QLatin1Char('(')) || ifade.contains(QLatin1Char(' ')))
        return nullptr;
    const qsizetype dot = ifade.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? schema.findColumn(ifade, tablolar)
                   : schema.column(ifade.left(dot), ifade.mid(dot + 1));
}

bool metinKolonu(const ColumnDef *kolon)
{
    return kolon && (kolon->type == FieldType::Text || kolon->type == FieldType::Memo);
}

// One ORDER BY term ("Adi", "IslemTarihi Desc") as the engine needs it: the Turkish
// collation after a column the schema knows as text, and empty values lowest (first
// ascending, last descending) on both engines. Columns without a table are looked up in the
// given tables first.
QString siralamaTerimi(const QString &terim, const Dialect &dialect, const QStringList &tablolar,
                       const SchemaMap &schema)
{
    const QString t = terim.trimmed();
    // A term that places its empty values itself is the definition's choice.
    if (t.isEmpty() || t.contains(QLatin1String("NULLS"), Qt::CaseInsensitive))
        return t;
    QString ifade = t;
    Qt::SortOrder yon = Qt::AscendingOrder;
    const qsizetype space = t.lastIndexOf(QLatin1Char(' '));
    if (space > 0) {
        const QString son = t.mid(space + 1);
        const bool desc = son.compare(QLatin1String("Desc"), Qt::CaseInsensitive) == 0;
        if (desc || son.compare(QLatin1String("Asc"), Qt::CaseInsensitive) == 0) {
            ifade = t.left(space).trimmed();
            yon = desc ? Qt::DescendingOrder : Qt::AscendingOrder;
        }
    }
    return dialect.orderBy(ifade, yon, metinKolonu(kolonu(ifade, tablolar, schema)));
}

// A compared column as text for the engine: number and date columns the schema knows are
// turned to one text form on both engines, text columns stay as written.
QString metinHali(const QString &alan, const Dialect &dialect, const QStringList &tablolar,
                  const SchemaMap &schema)
{
    const ColumnDef *kolon = kolonu(alan.trimmed(), tablolar, schema);
    return dialect.asText(alan, kolon ? kolon->type : FieldType::Unknown);
}

} // namespace

void vkListeMotorunaUyarla(TListeSorguTanimi &tanim, const Dialect &dialect,
                           const SchemaMap &schema)
{
    const QStringList tablolar =
        schema.tablesIn(tanim.oncesiTable + QLatin1Char(' ') + tanim.leftJoin);
    // Dialects live as long as the program; the schema map is the program's own.
    const Dialect *d = &dialect;
    const SchemaMap *sema = &schema;
    tanim.secici = [d](const QString &kosul) { return d->selective(kosul); };
    tanim.siralamaTerimi = [d, sema, tablolar](const QString &terim) {
        return siralamaTerimi(terim, *d, tablolar, *sema);
    };
    tanim.metinHali = [d, sema, tablolar](const QString &alan) {
        return metinHali(alan, *d, tablolar, *sema);
    };
    tanim.likeEki = dialect.likeWithoutEscape();
}
