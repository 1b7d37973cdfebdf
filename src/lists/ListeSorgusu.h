#pragma once
// The statement of a list search, written line by line from the screen definition and the
// state of its criteria. Nothing typed by the user enters the text: text criteria are
// compared as UPPER(f) LIKE UPPER(:p) with the Turkish upper case of the typed text bound
// to :p (so "%" and "_" typed by the user are wildcards and a quote is just a character),
// date and numeric bounds and aggregate bounds are parameters too. The names that enter
// the text (fields, tables, conditions) come from the screen definition only.

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class Dialect;
class SchemaMap;

// What a criterion control holds when the search reads it.
struct TKriterDurumu
{
    enum Tur
    {
        Metin, // text edit or combo box: its text
        Radyo, // radio group: its chosen item (index 0 is "Tümü")
        Tarih, // one date picker of a pair
        Sayi   // one numeric edit of a pair
    };
    Tur tur = Metin;
    QString alan;        // the column expression compared (the control's help keyword)
    int helpContext = 0; // 0 lower bound / start, 1 upper bound / end
    QStringList ekSql;   // filter-detail options, "key=value" lines
    QString metin;       // Metin; Radyo: the chosen item's text
    int secili = 0;      // Radyo: the chosen index
    QDateTime tarih;     // Tarih
    double sayi = 0;     // Sayi
};

// The parts of a table-based screen the statement is written from.
struct TListeSorguTanimi
{
    QStringList filterFields; // FrmFilterFields (empty entries: no column)
    QString idField;          // FrmIDField
    QString asId;             // FrmAsID
    QString oncesiTable;      // FrmLeftJoinOncesiTable
    QString leftJoin;         // FrmLeftJoin
    QString ekSart;           // FrmEkSart
    QString orderField;       // FrmOrderField
    QString groupField;       // FrmGroupField
    // Marks a text comparison that few rows meet (a typed text that does not start with a
    // wildcard) for the engine's planner; the rows stay the same. None: unmarked.
    std::function<QString(const QString &)> secici;
    // Rewrites one ORDER BY term ("Adi", "IslemTarihi Desc") for the engine at hand: text
    // in the Turkish order, empty values lowest. None: terms as written.
    std::function<QString(const QString &)> siralamaTerimi;
    // The compared column as text (a number or date column has to be turned to text before
    // the case mapping). None: the column as written.
    std::function<QString(const QString &)> metinHali;
    // Put after each LIKE pattern so that only "%" and "_" are wildcards.
    QString likeEki;
};

using TSorguParametreleri = QList<QPair<QString, QVariant>>;

struct TListeSorgusu
{
    QStringList satirlar;
    TSorguParametreleri parametreler;
    // The lines, each ended by CR LF.
    QString metin() const;
};

// The value of a filter-detail option ("BOSLAR", "YOK" ...); null when the list has none.
QString vkKriterSecenegi(const QStringList &ekSql, const QString &key);
// True for aggregate expressions (SUM(, COUNT(, MONTH(, YEAR(), which go to HAVING.
bool vkToplamAlaniMi(const QString &alan);

TListeSorgusu vkListeSorgusuYaz(const TListeSorguTanimi &tanim,
                                const QList<TKriterDurumu> &kriterler);

// The detail statement for a list row: the detail text, then " And " + field + "=:" + name
// with the row's key bound to it, then " Order By " + order when an order is given.
TListeSorgusu vkDetaySorgusuYaz(const QString &dtSql, const QString &dtFieldName, int key,
                                const QString &siralama = QString());
// The order of a detail statement's rows: the key of its first table, so that both engines
// give them in the order they were entered (the engines' own order follows whatever index
// they read). Empty when the statement names no table of the schema.
QString vkDetaySiralamasi(const QString &dtSql, const SchemaMap &schema);

// Fills the engine's hooks of a table-based screen's definition: the planner's marks; the
// order terms with the Turkish collation after a column the schema knows as text, and empty
// values lowest on both engines; number and date columns compared as one text form on both
// engines; LIKE without an escape character. Columns without a table are looked up in the
// definition's tables first.
void vkListeMotorunaUyarla(TListeSorguTanimi &tanim, const Dialect &dialect,
                           const SchemaMap &schema);
