#pragma once
// The program's connection state for one test: the main and master connections with the
// shared queries published as the data module does, and a fresh, empty database of either
// kind prepared and connected the way the sign-in does (PostgreSQL on the throwaway server).

#include "CoreDataFixture.h"
#include "TestServices.h"

#include <QList>
#include <QString>

// The connection state of CoreData on a database that the test prepares itself, empty,
// so that the update runner and the backups meet it as a new sign-in would.
class Ortam : public CoreData
{
public:
    Ortam() = default;
    Ortam(const Ortam &) = delete;
    Ortam &operator=(const Ortam &) = delete;

    // A name of its own for the running test function and data row.
    static QString testAdi();

    // Prepares (answering the creation question) and connects a new empty database.
    // 0: done; 1: no PostgreSQL (skip); 2: failed. The messages of the preparation are
    // cleared from the record.
    int bosVeritabani(TvkKeyDB kind, const QString &name, TestServices &ts, QString *why);
    // Opens the main connection again on the database (after a restore closed it).
    void yenidenBaglan();

private:
    ConnectionSettings m_settings;
};

// A fresh empty database named by the test; QSKIPs without PostgreSQL, QFAILs on errors.
#define EMPTY_DATABASE(ortam, kind, name, ts)                                                      \
    do {                                                                                           \
        QString why_;                                                                              \
        const int r_ = (ortam).bosVeritabani((kind), (name), (ts), &why_);                         \
        if (r_ == 1)                                                                               \
            QSKIP(qPrintable(why_));                                                               \
        QVERIFY2(r_ == 0, qPrintable(why_));                                                       \
    } while (false)

// The version rows in insertion order.
QList<int> surumSatirlari();
// The first `count` items of the kind's script list.
QStringList ilkMaddeler(TvkKeyDB kind, int count);
// Whether the table exists in the main connection's database.
bool tabloVar(const QString &table);
// The rows of a query as text, one line a row with the fields joined by "|", for comparing
// what a database holds before and after an operation.
QStringList satirlarMetni(Connection &connection, const QString &sql);
