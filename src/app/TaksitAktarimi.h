#pragma once
// Writes an instalment plan into tblOdeme for a customer: one open note per instalment and,
// for a down payment, its debit and credit rows. All rows are written in one transaction,
// so a failure leaves no part of the plan behind.

#include "TaksitPlani.h"

#include <QList>
#include <QString>

// True when every row was written. On failure nothing is kept and hata holds the database's
// message.
bool vkTaksitleriAktar(int cariId, const QList<TaksitPlani::Satir> &plan, qint64 pesinatKurus,
                       QString *hata);
