// Display formats from field names, and the columns of a grid: captions, widths, footer
// summaries and styles by field kind.

#include "vkGrid.h"

#include "DMu.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "vkMetin.h"

#include <QVariantHash>
#include <optional>

namespace {

// The formats live beside the dataset: field name -> {display format, mask}.
const char *const bicimOzelligi = "vkAlanBicimleri";

QVariantHash bicimler(const Dataset *query)
{
    return query ? query->property(bicimOzelligi).toHash() : QVariantHash();
}

QString bicim(const Dataset *query, const QString &fieldName, int part)
{
    return bicimler(query).value(fieldName).toStringList().value(part);
}

bool sayisalTur(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::Float;
}

// The footer words match whatever the letter case, dotted or dotless I included.
bool kelimeVar(const QString &fieldName, const char *word)
{
    return vkTurkceKarakterTemizle(fieldName, false)
        .toUpper()
        .contains(QLatin1String(word), Qt::CaseSensitive);
}

struct KolonKurali
{
    int genislik = 80;
    int stil = 0;
    std::optional<SummaryItem> ozet;
};

KolonKurali kolonKurali(const FieldDef &def, const QString &fieldName, const QString &alanFormati)
{
    if (def.type == FieldType::Text)
        return {qMax(40, 2 * def.size), 0, std::nullopt};
    if (def.type == FieldType::DateTime)
        return {150, 0, std::nullopt};

    KolonKurali k;
    SummaryItem ozet{SummaryKind::Sum, sayisalTur(def.type) ? alanFormati : QString()};
    const int tur = vkAlanTuru(fieldName);
    switch (tur) {
    case vkAlanPara:
        k.genislik = 90;
        k.stil = 2;
        break;
    case vkAlanMiktar:
        k.genislik = 70;
        k.stil = 1;
        ozet.format = QStringLiteral(",0.0");
        break;
    case vkAlanOran:
        k.genislik = 70;
        k.stil = 5;
        ozet = {SummaryKind::Average, QStringLiteral("%,0.00")};
        break;
    case vkAlanCarpan:
        k.genislik = 70;
        k.stil = 6;
        break;
    default:
        k.genislik = 80;
        k.stil = 6;
        break;
    }
    k.ozet = ozet;
    // Rates, unit prices and averages are averaged, balances never added up, whatever the
    // category; keys and long texts get no footer at all.
    if (tur != vkAlanOran) {
        if (kelimeVar(fieldName, "ORAN") || kelimeVar(fieldName, "FIYAT") ||
            kelimeVar(fieldName, "ORTALAMA"))
            k.ozet->kind = SummaryKind::Average;
        else if (kelimeVar(fieldName, "BAKIYE"))
            k.ozet.reset();
    }
    if (vkAnahtarAlanMi(fieldName) || def.type == FieldType::Memo)
        k.ozet.reset();
    return k;
}

CellStyle hucreStili(const QList<vkGridStili> *styles, int index)
{
    CellStyle s;
    if (!styles || index < 0 || index >= styles->size())
        return s;
    const vkGridStili &g = styles->at(index);
    if (g.fontAssigned)
        s.bold = g.font.bold();
    s.text = g.textColor;
    s.background = g.background;
    return s;
}

FieldDef alanTanimi(const Dataset *ds, const QString &fieldName)
{
    const int i = ds ? ds->fieldIndex(fieldName) : -1;
    return i >= 0 ? ds->fieldDef(i) : FieldDef{fieldName};
}

void bicimleriUygula(DataGrid *grid, const Dataset *ds)
{
    const QVariantHash all = bicimler(ds);
    if (all.isEmpty())
        return;
    for (const QString &field : grid->fields()) {
        const QStringList b = all.value(field).toStringList();
        if (!b.value(0).isEmpty())
            grid->setDisplayFormat(field, b.value(0));
        if (!b.value(1).isEmpty())
            grid->setMask(field, b.value(1));
    }
}

} // namespace

bool vkAnahtarAlanMi(const QString &fieldName)
{
    return fieldName.endsWith(QLatin1String("ID"));
}

QString vkAlanFormati(const QString &fieldName)
{
    if (vkAnahtarAlanMi(fieldName))
        return QStringLiteral("0");
    switch (vkAlanTuru(fieldName)) {
    case vkAlanPara:
    case vkAlanCarpan:
        return QStringLiteral(",0.00");
    case vkAlanMiktar:
        return QStringLiteral(",0.0");
    case vkAlanOran:
        return QStringLiteral("%,0.00");
    default:
        return QStringLiteral(",0.##");
    }
}

void vkAlanFormatlari(Dataset *query)
{
    if (!query)
        return;
    QVariantHash all;
    for (const FieldDef &f : query->fieldDefs()) {
        if (f.name.contains(QLatin1String("Numara")))
            continue;
        if (sayisalTur(f.type)) {
            all.insert(f.name, QStringList{vkAlanFormati(f.name), QString()});
        } else if (f.type == FieldType::Text && (f.name.contains(QLatin1String("Telefon")) ||
                                                 f.name.contains(QLatin1String("Fax")) ||
                                                 f.name.contains(QLatin1String("Faks")))) {
            all.insert(f.name, QStringList{QString(), vkTelefonMaskesi});
        }
    }
    query->setProperty(bicimOzelligi, all);
}

QString vkAlanGosterimFormati(const Dataset *query, const QString &fieldName)
{
    return bicim(query, fieldName, 0);
}

QString vkAlanMaskesi(const Dataset *query, const QString &fieldName)
{
    return bicim(query, fieldName, 1);
}

void vkGridBicimleriniUygula(DataGrid *grid)
{
    if (grid)
        bicimleriUygula(grid, qobject_cast<const Dataset *>(grid->sourceModel()));
}

void vkGridKolonAyarla(DataGrid *grid, bool rebuild)
{
    if (!grid)
        return;
    const auto *ds = qobject_cast<const Dataset *>(grid->sourceModel());
    if (rebuild) {
        // Setting the same source again gives one fresh column per field, in field order.
        grid->setSourceModel(grid->sourceModel());
        for (const QString &field : grid->fields())
            grid->setCaption(field, vkAlanBasligi(field));
    }
    bicimleriUygula(grid, ds);
    const bool footer = grid->isFooterVisible();
    for (const QString &field : grid->fields()) {
        const KolonKurali k =
            kolonKurali(alanTanimi(ds, field), field, vkAlanGosterimFormati(ds, field));
        grid->setColumnWidth(field, k.genislik);
        if (footer)
            grid->setSummaries(field, k.ozet ? QList<SummaryItem>{*k.ozet} : QList<SummaryItem>());
        grid->setHeaderStyle(field, hucreStili(vkGridStilleri, k.stil));
        grid->setContentStyle(field, hucreStili(&vkDuzStiller, k.stil));
    }
}

int vkGridKolon(DataGrid *grid, const QString &fieldName, int action)
{
    if (!grid || !grid->hasColumn(fieldName))
        return -1;
    switch (action) {
    case vkKolonGoster:
        grid->setColumnVisible(fieldName, true);
        break;
    case vkKolonGizle:
        grid->setColumnVisible(fieldName, false);
        break;
    case vkKolonDuzenlenir:
        grid->setColumnReadOnly(fieldName, false);
        break;
    case vkKolonSaltOkunur:
        grid->setColumnReadOnly(fieldName, true);
        break;
    case vkKolonSil:
        grid->removeColumn(fieldName);
        return -1;
    default:
        break;
    }
    return grid->column(fieldName);
}
