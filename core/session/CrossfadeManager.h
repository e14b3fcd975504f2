#pragma once

#include "core/session/ICrossfadeManager.h"

#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Kestrune::Core {

// Steps every ramp of a recall with one timer in the thread it lives in ("CoreThread"):
// the first step as soon as that thread is idle after the recall starts, then every 25 ms
// while the recall runs or a ramp is unfinished. Every ramp gets the time since the start
// of the recall.
class CrossfadeManager : public ICrossfadeManager
{
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;
    static constexpr int StepIntervalMs = 25;

    // The clock is a seam for tests; the program uses the steady clock.
    explicit CrossfadeManager(std::function<Clock::time_point()> now = &Clock::now);
    ~CrossfadeManager() override;

    void start() override;
    void shutdown() override;
    void add(std::unique_ptr<ICrossfade>&& crossfade) override;
    void snapshotLoadStarted() override;
    void snapshotLoadEnded() override;

    // What the timer would do next, for tests driving the steps by hand.
    bool isStepping() const;
    int stepInterval() const;

public slots:
    void applyCrossfade();

private:
    std::function<Clock::time_point()> m_now;
    std::atomic<bool> m_loadEnded{false};
    std::vector<std::unique_ptr<ICrossfade>> m_crossfades;
    Clock::time_point m_startTime;
    mutable std::mutex m_mutex;
    QTimer m_timer;
};

} // namespace Kestrune::Core
