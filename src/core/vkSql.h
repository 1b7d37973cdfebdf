#pragma once
// The SQL helpers every statement of the program runs through. Values are handed to a
// statement by position (value k to the k-th named parameter of the text). The open
// routines let errors through (DbError); the execute routines catch them and leave the text
// in their error output and in vkSonHata.

#include <QDateTime>
#include <QString>
#include <QVariant>

class Dataset;
class QObject;

// A new query on the main connection, owned by owner (none: the caller's), opened when
// asked and the text is not empty.
Dataset *vkSorguOlustur(QObject *owner, const QString &sql, bool open);

// SELECT fields (or *) FROM table [WHERE condition] [GROUP BY fields] [ORDER BY order];
// true when the first field of the first row is not Null.
bool vkSelectAc(Dataset *query, const QString &table, const QString &condition,
                const QString &order, const QString &fields);
// Opens the text; positive: whether the first field of the first row is > 0, else whether
// it is not Null. No row: false.
bool vkSorguAc(Dataset *query, const QString &sql, bool positive);
// Opens the query's current text with the values (false, untouched, when not connected).
bool vkParametreliAc(Dataset *query, const QVariantList &values);
bool vkSqlParametreliAc(Dataset *query, const QString &sql, const QVariantList &values);

void vkSqlCalistir(Dataset *query, const QString &sql, QString &error);
void vkParametreliCalistir(Dataset *query, const QVariantList &values, QString &error);
// query may be null: a temporary one is used.
void vkSqlParametreliCalistir(Dataset *query, const QString &sql, const QVariantList &values,
                              QString &error);

// The highest key of the table, or of its rows whose condition field equals the value.
int vkSonKayitNo(const QString &table, const QString &keyField, const QString &conditionField,
                 const QDateTime &value);

// "UPPER(" becomes the program's Turkish upper-case function "vk_upper(" (both engines).
QString vkSqlUyarla(const QString &sql);

// Finishes or starts editing of an in-memory dataset; true when it was in edit or insert
// state. 0 post, 1 cancel, 2 nothing, 3 delete, 4 and 5 edit (when browsing).
bool vkMemDataIslem(Dataset *dataset, int action);

// Hands the values to the query's parameters by position; throws when there are more
// values than parameters.
void vkDegerleriAta(Dataset *query, const QVariantList &values);

// A table or column name checked against the schema (spliced names must be known ones);
// throws EHata otherwise.
QString vkTabloAdi(const QString &table);
QString vkKolonAdi(const QString &table, const QString &column);
