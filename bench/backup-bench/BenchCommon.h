#pragma once
// What both engine runs share: the options, every round's time of each step,
// the printed table, the generator call and the engine's own backup and unzip steps.

#include "BenchServices.h"
#include "BenchSira.h"
#include "Connection.h"
#include "ProgramSteps.h"

#include <QString>
#include <QTextStream>
#include <functional>

struct Options
{
    qint64 movements = 100000;
    int customers = 2000;
    int repeat = 3;
    QString home;
};

enum Field
{
    Raw,
    ZipRead,
    ZipOnly,
    Zip9Read,
    BackupTotal,
    Check,
    Load,
    RestoreTotal,
    LoadJobs, // PostgreSQL: pg_restore with the program's jobs
    RestoreTotalJobs,
    FieldCount
};

// Every round's time, field by field; min and median are printed.
struct Best
{
    bench::Sureler values[FieldCount];
    void take(int i, double v)
    {
        if (v >= 0)
            values[i].ms << v;
    }
};

QTextStream &out();
QString sure(double ms);
// jobs: the engine's restore with the program's job count is the headline (PostgreSQL).
void tablo(const QString &engineName, const Best &p, const Best &e, bool jobs = false);
// Prints the failure; always false.
bool hata(const QString &what, const QString &why);

// senet-gen into the program folder (SENET_HOME); server empty for SQLite.
bool senetGen(const QString &kind, const QString &database, const QString &server,
              const Options &o);
// Reads the file once so that both sides start from the page cache.
void onbellegeAl(const QString &file);
qint64 satirSayisi(const ConnectionSettings &settings);

// The engine's backup of one round: raw file (rawCopy), zip, read-back, raw file deleted.
// Besides, and outside the totals, zip -9: libzip's default deflate level is the best one,
// zip's own is -6.
bool motorYedek(Best &e, const QString &raw, const QString &archive,
                const std::function<double(QString *)> &rawCopy, qint64 *rawSize, qint64 *zip9Size);
// unzip of the engine's archive into a clean folder; the time, or -1.
double motorCikar(const QString &archive, const QString &folder, QString *why);
void programSonucu(Best &p, const StepTimes &b, const StepTimes &r);
// The program's backup of one round into the folder Yedekler/program of the program folder;
// the archive's size in *zipSize.
bool programYedekle(ProgramState &state, BenchServices &bench, const QString &database,
                    const Options &o, StepTimes *backup, qint64 *zipSize);
// The program's restore of the round's backup, its rows checked and its times taken into p.
bool programGeriYukle(ProgramState &state, BenchServices &bench, const QString &database,
                      const StepTimes &backup, qint64 rows, Best &p, StepTimes *restore);

// One engine measured and printed; false after a failure (already printed).
bool sqliteOlc(BenchServices &bench, const Options &o);
bool pgOlc(BenchServices &bench, const Options &o);
