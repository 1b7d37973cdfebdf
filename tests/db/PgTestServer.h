#pragma once
// A throwaway PostgreSQL server for the tests of one executable: a temporary folder, socket
// only, trust authentication, ICU tr-TR available. When the tests run as root the server runs
// as the user "postgres" (PostgreSQL refuses root) in a folder that user owns. Started on
// first use, stopped by stop() or at exit; servers left by dead test runs are stopped at the
// next start.

#include "Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class PgTestServer
{
public:
    static PgTestServer &instance();
    // A server of its own beside the shared one, on the given port (socket only, so any
    // number names just the socket file in its folder). Stopped when the object goes.
    explicit PgTestServer(int port) : m_port(port) {}
    ~PgTestServer();

    // Starts the server when it is not running (again on its data after stopKeepingData);
    // false (with the reason) when it cannot.
    bool start(QString *error = nullptr);
    void stop();
    // Stops the server as an administrator would (its sessions are ended), keeping its data,
    // socket folder and roles for the next start().
    void stopKeepingData();
    bool isRunning() const { return m_running; }

    QString socketFolder() const;
    // The role of the tests' own operating-system user (exists, superuser).
    QString osUser() const { return m_osUser; }

    int port() const { return m_port; }
    // Settings for a database of the server, connecting as the operating-system user.
    ConnectionSettings settings(const QString &database) const;
    // A new empty database (dropped first when it exists), UTF-8 with ICU tr-TR.
    void createDatabase(const QString &name);
    void dropDatabase(const QString &name);

private:
    PgTestServer() = default;
    bool runTool(const QString &tool, const QStringList &arguments, QString *output);
    bool startServer(QString *output);
    QString dataFolder() const;
    void stopOrphans();

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_bin;
    QString m_osUser;
    bool m_asRoot = false;
    bool m_running = false;
    int m_port = -1; // -1: the default port
};

// A copy of the running test executable in folder, owned by the user "postgres" and
// executable by it, so that a test can run itself again as that user even when the build
// folder is not readable by it. Empty when the copy cannot be made.
QString testCopyForPostgresUser(const QString &folder);

// Skips the calling test function when no server can be started.
#define PG_TEST_SERVER_OR_SKIP()                                                                   \
    do {                                                                                           \
        QString pgError_;                                                                          \
        if (!PgTestServer::instance().start(&pgError_))                                            \
            QSKIP(qPrintable(QStringLiteral("PostgreSQL test server: ") + pgError_));              \
    } while (false)
