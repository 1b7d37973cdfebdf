#pragma once
// Sides of a comparison timed in turn: each round runs every side once, and the order turns
// round every round (a b, b a, a b ...), so that neither side always runs first on a cold
// cache or second behind a checkpoint. Each side keeps all its times; min and median are
// printed side by side.

#include "BenchOlcum.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <functional>

namespace bench {

struct Sureler
{
    QList<double> ms;

    double enAz() const { return ms.isEmpty() ? -1 : *std::min_element(ms.begin(), ms.end()); }
    double ortanca() const { return ms.isEmpty() ? -1 : median(ms); }
    // "12.3 ms (en az) / 14.1 ms (ortanca)"
    QString metin() const
    {
        if (ms.isEmpty())
            return QStringLiteral("-");
        return QStringLiteral("%1 ms (en az) / %2 ms (ortanca)")
            .arg(enAz(), 0, 'f', 1)
            .arg(ortanca(), 0, 'f', 1);
    }
};

// One run of a side: its time in ms, negative when it failed.
using Taraf = std::function<double()>;

// rounds rounds of every side, in turn; false as soon as a side fails (its times so far kept).
inline bool sirayla(int rounds, const QList<Taraf> &sides, QList<Sureler> &times)
{
    times = QList<Sureler>(sides.size());
    for (int round = 0; round < rounds; ++round) {
        for (qsizetype k = 0; k < sides.size(); ++k) {
            const qsizetype side = round % 2 == 0 ? k : sides.size() - 1 - k;
            const double t = sides.at(side)();
            if (t < 0)
                return false;
            times[side].ms << t;
        }
    }
    return true;
}

// The faster of two baselines round by round (COPY or a single-row loop, whichever won).
inline Sureler enHizlisi(const Sureler &a, const Sureler &b)
{
    Sureler s;
    for (qsizetype i = 0; i < std::min(a.ms.size(), b.ms.size()); ++i)
        s.ms << std::min(a.ms.at(i), b.ms.at(i));
    return s;
}

// program / baseline by minima and by medians: "1.23 (en az) / 1.31 (ortanca)"
inline QString oran(const Sureler &program, const Sureler &baseline)
{
    if (program.ms.isEmpty() || baseline.enAz() <= 0)
        return QStringLiteral("-");
    return QStringLiteral("%1 (en az) / %2 (ortanca)")
        .arg(program.enAz() / baseline.enAz(), 0, 'f', 2)
        .arg(program.ortanca() / baseline.ortanca(), 0, 'f', 2);
}

} // namespace bench
