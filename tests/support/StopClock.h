#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <map>
#include <string>

class ProgramRun;

// The time a program takes to end once it is told to, counted as the program's own: the time
// on the clock less the time its stop was held up by the rest of the machine, read from the
// scheduler's statistics of each of its threads. Looked at every few milliseconds: the time
// its main thread was ready to run but kept off the processors, and, for the part of each
// look in which the main thread slept (waiting for another of its threads), the longest such
// wait of another thread. On a machine busy with other work a bound on a stop then measures
// what the program controls. Where the statistics cannot be read, the program's own time is
// the time on the clock.
class StopClock
{
public:
    // Starts the clock now, before the program is told to stop.
    explicit StopClock(const ProgramRun& program);

    // Waits for the program's end, looking at its threads meanwhile.
    bool waitForExit(ProgramRun& program, int timeoutMs);

    qint64 wallMs() const { return m_wallMs; }
    qint64 ownMs() const { return m_wallMs - heldMs(); }
    // The time the machine held the stop up.
    qint64 heldMs() const { return std::min<qint64>(m_heldNs / 1000000, m_wallMs); }
    // For a failure's message.
    std::string describe() const;

private:
    struct Times
    {
        // On a processor, and ready to run but waiting for one; nanoseconds.
        qint64 running = 0;
        qint64 queued = 0;
    };
    std::map<QString, Times> read() const;
    void look();

    qint64 m_processId;
    QElapsedTimer m_clock;
    qint64 m_lastLookNs = 0;
    qint64 m_wallMs = 0;
    qint64 m_heldNs = 0;
    std::map<QString, Times> m_last;
};
