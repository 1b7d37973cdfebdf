#pragma once
// What the tests of the program's windows share: the data module with its images, the style
// sheet and the wheel guard of the program's start for the whole run, and for each test function a
// fresh database with the parameters loaded, the test services at a fixed clock and, when asked
// for, the main window. Header only: its users link the program, the database fixture and the test
// services.

#include "AnaFormU.h"
#include "CoreDataFixture.h"
#include "DMu.h"
#include "PgTestServer.h"
#include "TestServices.h"
#include "TvkPencere.h"
#include "WheelFocusGuard.h"
#include "vkDurum.h"
#include "vkParametreler.h"

#include <QDateTime>
#include <QString>
#include <QTest>
#include <memory>

class WindowTestFixture
{
protected:
    explicit WindowTestFixture(const QDateTime &clock, bool withMainWindow = false)
        : m_clock(clock), m_withMainWindow(withMainWindow)
    {
    }

    // From initTestCase.
    void startRun()
    {
        m_dm = std::make_unique<TDm>();
        vkImg32 = m_dm->img32;
        vkStilSayfasiniYukle();
        installWheelFocusGuard();
    }

    // From cleanupTestCase.
    void endRun()
    {
        vkImg32 = nullptr;
        m_dm.reset();
        PgTestServer::instance().stop();
    }

    // From cleanup, after the test's own clean-up.
    void closeDatabase()
    {
        m_ana.reset();
        m_ts.reset();
        m_data.reset();
    }

    // newDatabase's answer (1: the engine is not at hand, why says so); on success the rest
    // of the set-up follows. Called through OPEN_WINDOW_DATABASE.
    int openDatabase(TvkKeyDB kind, QString *why)
    {
        m_data = std::make_unique<CoreData>();
        const int r = newDatabase(*m_data, kind, why);
        if (r != 0)
            return r;
        vkParametreleriYukle(m_dm->CdsParametreler);
        m_ts = std::make_unique<ScopedTestServices>();
        (*m_ts)->clock = m_clock;
        if (m_withMainWindow)
            m_ana = std::make_unique<TAnaForm>();
        return 0;
    }

    std::unique_ptr<TDm> m_dm;
    std::unique_ptr<CoreData> m_data;
    std::unique_ptr<ScopedTestServices> m_ts;
    std::unique_ptr<TAnaForm> m_ana;

private:
    QDateTime m_clock;
    bool m_withMainWindow;
};

// A macro so that QSKIP (no PostgreSQL) and QVERIFY leave the calling test function itself.
#define OPEN_WINDOW_DATABASE(kind)                                                                 \
    do {                                                                                           \
        QString why_;                                                                              \
        const int r_ = openDatabase((kind), &why_);                                                \
        if (r_ == 1)                                                                               \
            QSKIP(qPrintable(why_));                                                               \
        QVERIFY2(r_ == 0, qPrintable(why_));                                                       \
    } while (false)
