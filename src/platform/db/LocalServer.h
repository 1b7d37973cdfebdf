#pragma once
// A private PostgreSQL server owned by the program: its data folder holds the socket (mode
// 0700, no TCP). Made with initdb on first use (UTF-8, ICU locale, peer authentication),
// started when needed, reused when already running, stopped at the end only when this
// process started it. The process that started it is recorded in the data folder: a server
// whose starter is gone (killed with kill -9) is taken over by the next run, which then stops
// it at its end as if it had started it. A stale pid file of a dead server is cleared before
// starting.

#include <QObject>
#include <QString>

class LocalServer : public QObject
{
    Q_OBJECT
public:
    enum class Result
    {
        Ok,
        RunningAsRoot,
        BinariesMissing,
        InitFailed,
        StartFailed
    };

    explicit LocalServer(const QString &dataFolder, QObject *parent = nullptr);
    ~LocalServer() override; // stops the server when this object started it

    // The folder of initdb, pg_ctl and postgres: SENET_PG_BINDIR when set, else the newest
    // /usr/lib/postgresql/<n>/bin, else the folder of pg_ctl on PATH. Empty when none.
    static QString findBinaries();

    void setIcuLocale(const QString &locale) { m_icuLocale = locale; }

    // Makes sure the server runs; details() then holds the tool's output on failure.
    Result ensureRunning();
    bool isRunning() const;
    void stop();
    // Started by this process, or taken over from a run that is gone: stopped at the end.
    bool startedHere() const { return m_startedHere; }
    QString details() const { return m_details; }

    QString dataFolder() const { return m_dataFolder; }
    // The host value for connections: the socket folder.
    QString socketFolder() const { return m_dataFolder; }

private:
    bool run(const QString &tool, const QStringList &arguments, int timeoutMs, int *exitCode);
    void clearStalePidFile();
    bool writeSettings();
    QString ownerFile() const;
    bool writeOwner();
    bool ownerGone() const;

    QString m_dataFolder;
    QString m_binaries;
    QString m_icuLocale = QStringLiteral("tr-TR");
    QString m_details;
    bool m_startedHere = false;
};
