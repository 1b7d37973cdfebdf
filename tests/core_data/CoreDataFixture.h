#pragma once
// The connection state of the program for a test: the main and master connections with
// their shared queries published as the data module does, and a fresh database of either
// kind brought to the last schema version the way the sign-in does.

#include "Connection.h"
#include "Dataset.h"
#include "vkBaglanti.h"

#include <QString>
#include <QTest>
#include <memory>

void addKindRows(); // column "kind" (TvkKeyDB): sqlite, postgresql
// A row "<engine> <name>" of a table whose first column is "kind"; its other values follow.
QTestData &addKindRow(int kind, const char *name);

class CoreData
{
public:
    CoreData();
    ~CoreData();

    Connection ana;
    Connection master;
    std::unique_ptr<Dataset> sorgu;
    std::unique_ptr<Dataset> sorgu2;
    std::unique_ptr<Dataset> masterSorgu;

    // Server text and identity switch that reach the test server (PostgreSQL) or the file.
    static QString sunucu(TvkKeyDB kind);
    // A name of its own for the calling test function.
    static QString testAdi();
    // Drops / deletes the database when it is there.
    static void sil(TvkKeyDB kind, const QString &name);
};

// Prepares (answering OK), connects the main connection and runs every schema item with its
// version row; QFAILs or QSKIPs (no PostgreSQL) from the calling test function.
#define NEW_DATABASE(data, kind)                                                                   \
    do {                                                                                           \
        QString why_;                                                                              \
        const int r_ = newDatabase((data), (kind), &why_);                                         \
        if (r_ == 1)                                                                               \
            QSKIP(qPrintable(why_));                                                               \
        QVERIFY2(r_ == 0, qPrintable(why_));                                                       \
    } while (false)

int newDatabase(CoreData &data, TvkKeyDB kind, QString *why);
// Runs the schema items after version `from` and records their versions.
void applySchema(TvkKeyDB kind, int from = 0);
QList<int> versionRows();
