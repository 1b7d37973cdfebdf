#pragma once
// Nobody sits at the bench: the pre-restore question gets a fixed answer, waits are skipped,
// tray balloons are not shown but their moments are kept (they split a backup or restore
// into its steps), message windows go to standard error.

#include "Services.h"
#include "vkMessages.h"

#include <QElapsedTimer>
#include <QList>
#include <QTextStream>

class BenchServices : public Services
{
public:
    struct Moment
    {
        QString title;
        QString text;
        double ms = 0;
    };

    bool answerYes = false; // the question before a restore
    bool verbose = false;

    // Starts a new record of moments.
    void mark()
    {
        m_moments.clear();
        m_timer.start();
    }
    const QList<Moment> &moments() const { return m_moments; }
    // The time of the first tray balloon whose text holds the fragment; -1 when none came.
    double momentOf(const QString &fragment) const
    {
        for (const Moment &m : m_moments) {
            if (m.text.contains(fragment))
                return m.ms;
        }
        return -1;
    }

    int runModal(QDialog &, const ShownMessage &shown) override
    {
        // record() has printed the message already.
        QTextStream(stderr) << (answerYes ? "  -> Evet\n" : "  -> Hayır\n");
        if (shown.kind == 1)
            return vkMrOk;
        return answerYes ? vkMrYes : vkMrNo;
    }
    void record(const ShownMessage &shown) override
    {
        if (shown.channel == ShownMessage::Channel::Tray) {
            m_moments.append({shown.title, shown.text, double(m_timer.nsecsElapsed()) / 1e6});
            if (!verbose)
                return;
        }
        QTextStream(stderr) << "[" << shown.title << "] " << shown.text << '\n';
    }
    void trayBalloon(const QString &, const QString &, int, int) override {}
    void sleep(int) override {}
    // A new second for every backup name, so that repeated runs never meet an existing file.
    QDateTime now() const override { return m_start.addSecs(++m_ticks); }

private:
    QElapsedTimer m_timer;
    QList<Moment> m_moments;
    QDateTime m_start = QDateTime::currentDateTime();
    mutable qint64 m_ticks = 0;
};
