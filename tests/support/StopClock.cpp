/*
 * Samples the Linux scheduler's per-thread counters while a program ends and adds up the time it
 * was kept waiting for a processor. The constructor takes the first sample, waitForExit() calls
 * look() over and over, and each look compares a new read() with the counters in m_last. The total
 * in m_heldNs is what the header's functions subtract from the clock time.
 */
#include "tests/support/StopClock.h"

#include "tests/support/ProgramRun.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <sstream>

namespace {

constexpr int kLookEveryMs = 5;

} // namespace

StopClock::StopClock(const ProgramRun& program)
    : m_processId(program.processId())
{
    m_clock.start();
    m_last = read();
}

bool StopClock::waitForExit(ProgramRun& program, int timeoutMs)
{
    while (program.running() && m_clock.elapsed() < timeoutMs) {
        program.waitForExit(kLookEveryMs);
        look();
    }
    // Taken once the loop ends, so after a timeout it holds roughly the time waited, not the time
    // of an exit.
    m_wallMs = m_clock.elapsed();
    return program.waitForExit(0);
}

std::map<QString, StopClock::Times> StopClock::read() const
{
    // Per thread: "<time on a processor> <time ready to run, waiting for one> <time slices>".
    std::map<QString, Times> threads;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(m_processId);
    for (const QString& thread : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile statistics(tasks + QLatin1Char('/') + thread + QStringLiteral("/schedstat"));
        // A thread can end between the listing and this open; it is then left out of the sample.
        if (!statistics.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> fields = statistics.readAll().simplified().split(' ');
        bool running = false;
        bool queued = false;
        Times times;
        if (fields.size() >= 2) {
            times.running = fields.at(0).toLongLong(&running);
            times.queued = fields.at(1).toLongLong(&queued);
        }
        if (running && queued)
            threads.emplace(thread, times);
    }
    return threads;
}

void StopClock::look()
{
    const qint64 now = m_clock.nsecsElapsed();
    const qint64 span = now - m_lastLookNs;
    m_lastLookNs = now;
    std::map<QString, Times> threads = read();
    // The main thread's id is the process's; gone, the program has ended.
    const QString mainThread = QString::number(m_processId);
    const auto main = threads.find(mainThread);
    const auto mainBefore = m_last.find(mainThread);
    if (main != threads.end() && mainBefore != m_last.end()) {
        const qint64 queued = main->second.queued - mainBefore->second.queued;
        const qint64 running = main->second.running - mainBefore->second.running;
        const qint64 slept = std::max<qint64>(0, span - queued - running);
        qint64 othersQueued = 0;
        for (const auto& [thread, times] : threads) {
            const auto before = m_last.find(thread);
            // A thread first seen in this look has no earlier counters, so its waits count from
            // the next look on.
            if (thread != mainThread && before != m_last.end())
                othersQueued = std::max(othersQueued, times.queued - before->second.queued);
        }
        // Others' waits count only up to the time the main thread slept. With a span of 6 ms, 1 ms
        // queued and 2 ms running, it slept 3 ms; if another thread queued for 4 ms, 1 + 3 = 4 ms
        // are added.
        m_heldNs += std::max<qint64>(0, queued) + std::min(slept, othersQueued);
    }
    for (auto& [thread, times] : threads)
        m_last[thread] = times;
}

std::string StopClock::describe() const
{
    std::ostringstream text;
    text << "ended " << m_wallMs << " ms after the stop; the rest of the machine held it up " << heldMs()
         << " ms of that, so " << ownMs() << " ms were the program's own";
    return text.str();
}
