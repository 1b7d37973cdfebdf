#pragma once
// The program's connection state for one test: the main and master connections with the
// shared queries published as the data module does, and a fresh, empty database of either
// kind prepared and connected the way the sign-in does (PostgreSQL on the throwaway server).

#include "Connection.h"
#include "Dataset.h"
#include "TestServices.h"
#include "vkBaglanti.h"

#include <QList>
#include <QString>
#include <QTest>
#include <memory>

void addKindRows(); // column "kind" (TvkKeyDB): sqlite, postgresql

class Ortam
{
public:
    Ortam();
    ~Ortam();
    Ortam(const Ortam &) = delete;
    Ortam &operator=(const Ortam &) = delete;

    Connection ana;
    Connection master;
    std::unique_ptr<Dataset> sorgu;
    std::unique_ptr<Dataset> sorgu2;
    std::unique_ptr<Dataset> masterSorgu;

    // A name of its own for the running test function and data row.
    static QString testAdi();
    // The server text of the sign-in: the test server's socket folder, or nothing.
    static QString sunucu(TvkKeyDB kind);
    // Drops / deletes the database when it is there.
    static void sil(TvkKeyDB kind, const QString &name);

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
