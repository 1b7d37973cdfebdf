/*
 * Sets up the program's global connection state and times one backup or restore of it.
 * ProgramState's constructor starts the data layer and points the program's global connection and
 * dataset pointers at its own members. The destructor closes those connections and clears the
 * pointers, so a second live instance would repoint the shared globals. connect prepares through
 * master, then opens ana through reconnect. programBackup and programRestore call bench.mark()
 * right before the program's call, so balloon moments share the total's start. The total is then
 * split at one balloon.
 */
#include "ProgramSteps.h"

#include "vkDurum.h"
#include "vkMessages.h"
#include "vkSema.h"
#include "vkYedek.h"

#include <QDir>
#include <QElapsedTimer>

namespace {

double elapsedMs(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

ProgramState::ProgramState()
{
    vkVeriKatmaniniKur();
    // The datasets are built after the data layer is set up and bound to this object's
    // connections.
    m_sorgu = std::make_unique<Dataset>(&ana);
    m_sorgu2 = std::make_unique<Dataset>(&ana);
    m_masterSorgu = std::make_unique<Dataset>(&master);
    vkAnaBaglanti = &ana;
    vkMasterBaglanti = &master;
    vkSorgu = m_sorgu.get();
    vkSorgu2 = m_sorgu2.get();
    vkMasterSorgu = m_masterSorgu.get();
}

ProgramState::~ProgramState()
{
    ana.close();
    master.close();
    // Cleared so no later code reaches a closed connection through the globals.
    vkAnaBaglanti = nullptr;
    vkMasterBaglanti = nullptr;
    vkSorgu = vkSorgu2 = vkMasterSorgu = nullptr;
}

bool ProgramState::connect(TvkKeyDB kind, const QString &server, const QString &database,
                           QString *why)
{
    m_kind = kind;
    m_server = server;
    m_database = database;
    // The global kind is set before preparation, which reads it.
    vkVeritabaniTuru = kind;
    QString error;
    vkVeritabaniHazirla(&master, server, database, QString(), QString(), true, false, kind, error);
    // Preparation reports through the error string, not a return value.
    if (!error.isEmpty()) {
        *why = QStringLiteral("hazırlık: ") + error;
        return false;
    }
    if (!reconnect(why))
        return false;
    // The flag is set only once the connection is open.
    vkVeritabaniDosyasiVar = true;
    return true;
}

bool ProgramState::reconnect(QString *why)
{
    if (vkBaglan(&ana, m_server, m_database, QString(), QString(), true, false, m_kind))
        return true;
    *why = QStringLiteral("bağlantı: ") + vkSonHata;
    return false;
}

qint64 ProgramState::rowCount(const QString &table)
{
    // The table name is joined into the SQL as given.
    return ana.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

StepTimes programBackup(ProgramState &state, BenchServices &bench, const QString &database,
                        const QString &folder)
{
    StepTimes r;
    // The folder is emptied so the only zip left afterwards is this round's.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    // Cleared so any reason read after the call comes from this call.
    vkSonHata.clear();
    bench.mark();
    QElapsedTimer t;
    t.start();
    r.ok = vkYedekAl(&state.master, database, folder, QString());
    r.total = elapsedMs(t);
    if (!r.ok) {
        r.why = vkSonHata;
        return r;
    }
    // The zip step starts with its first balloon; everything before it is the raw copy.
    const double zipStart = bench.momentOf(QStringLiteral("sıkıştırılıyor"));
    r.first = zipStart;
    // With a total of 1500 and the balloon at 1100, first is 1100 and second is 400; with no
    // balloon, both are -1.
    r.second = zipStart < 0 ? -1 : r.total - zipStart;
    const QString backups = vkYedekKlasoruAdi(folder, database);
    const QStringList zips = QDir(backups).entryList({QStringLiteral("*.zip")}, QDir::Files);
    // No zip or several zips both count as failure.
    if (zips.size() != 1) {
        r.ok = false;
        r.why = QStringLiteral("yedek klasöründe tek bir arşiv yok: ") + backups;
        return r;
    }
    r.archive = backups + zips.first();
    return r;
}

StepTimes programRestore(ProgramState &state, BenchServices &bench, const QString &database,
                         const QString &archive)
{
    StepTimes r;
    bench.mark();
    QElapsedTimer t;
    t.start();
    r.ok = vkYedektenYukle(&state.master, database, archive);
    r.total = elapsedMs(t);
    if (!r.ok) {
        r.why = vkSonHata;
        return r;
    }
    // The loading starts with the "Geri Yükleniyor" balloon, after the checks and the question.
    const double load = bench.momentOf(QStringLiteral("Geri Yükleniyor"));
    r.first = load;
    // The same split is used at the load balloon: everything before it counts as reading the
    // archive and checking it.
    r.second = load < 0 ? -1 : r.total - load;
    return r;
}
