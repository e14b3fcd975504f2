/*
 * Runs the ramps of a recall from one timer. start() clears the list and sets time zero but leaves
 * the timer alone; snapshotLoadStarted() sets it going. The mutex guards the ramp list and the
 * start time.
 */
#include "core/session/CrossfadeManager.h"

#include "core/loading/ICrossfade.h"

namespace Kestrune::Core {

// m_now has to stay declared before m_startTime, whose initial value comes from calling it.
CrossfadeManager::CrossfadeManager(std::function<Clock::time_point()> now)
    : m_now(std::move(now))
    , m_startTime(m_now())
{
    connect(&m_timer, &QTimer::timeout, this, &CrossfadeManager::applyCrossfade);
}

CrossfadeManager::~CrossfadeManager() = default;

void CrossfadeManager::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Ramps still running stop where they are; the new recall ramps from there.
    m_crossfades.clear();
    m_startTime = m_now();
}

void CrossfadeManager::shutdown()
{
    m_timer.stop();
}

void CrossfadeManager::add(std::unique_ptr<ICrossfade>&& crossfade)
{
    // Nulls are kept out here because applyCrossfade() dereferences each entry unchecked.
    if (!crossfade)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_crossfades.push_back(std::move(crossfade));
}

void CrossfadeManager::snapshotLoadStarted()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_timer.start(0);
    m_loadEnded = false;
}

void CrossfadeManager::snapshotLoadEnded()
{
    m_loadEnded.exchange(true);
}

bool CrossfadeManager::isStepping() const
{
    return m_timer.isActive();
}

int CrossfadeManager::stepInterval() const
{
    return m_timer.interval();
}

void CrossfadeManager::applyCrossfade()
{
    m_timer.stop();
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto elapsedNs = std::chrono::duration_cast<std::chrono::nanoseconds>(m_now() - m_startTime);
    // Whole milliseconds, rounded down: 1,999,999 ns counts as 1 ms.
    const std::chrono::milliseconds elapsed(elapsedNs.count() / 1000000);

    for (auto it = m_crossfades.begin(); it != m_crossfades.end();) {
        if ((*it)->advance(elapsed))
            it = m_crossfades.erase(it);
        else
            ++it;
    }

    // An empty list alone does not end the stepping, since a load still running may add more
    // ramps.
    if (m_loadEnded && m_crossfades.empty())
        return;
    m_timer.start(StepIntervalMs);
}

} // namespace Kestrune::Core
