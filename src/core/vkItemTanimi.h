#pragma once
// The item definition of a settings row (its Items text): where a choice input takes
// its items and stored values from, or the hint of any input.
//
//   "*tblCari,Meslek"          the distinct values of a column
//   "#Açıklama"                no items; the text is the input's hint
//   "|||select a, b, c ..."    items from the 2nd column, values the 1st, Values2 the 3rd
//   "||select a, b ..."        items from the 2nd column, values the 1st
//   "|select a ..."            items from the 1st column
//   "^1-Bir,2-İki"             items after each pair's first "-", values before it (a pair
//                              without "-": the whole pair as item, an empty value)
//   "A,B,C"                    the text split at every ","

#include <QString>
#include <QStringList>

struct vkItemTanimi
{
    QStringList items;
    QStringList values;
    QStringList values2;
    QString hint;
    bool hasHint = false;
};

// Evaluates a definition; the "*" and "|" forms read the main connection. A query that
// fails, or one that is no single SELECT, throws (DbError, EHata) before anything is built.
vkItemTanimi vkItemTanimiCoz(const QString &spec);

// Whether a definition holds more than a plain list (a hint, a lookup, a query or
// stored values): such a text is kept as it is when the input is written back.
bool vkItemTanimiKorunur(const QString &spec);
