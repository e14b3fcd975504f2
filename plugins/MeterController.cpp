/*
 * Keeps one observer per plug-in owner, holding the meters that owner registered under its own
 * keys. Registering resolves a meter id through the store and adds an entry; polling reads each
 * entry's meter and returns those that are due, updating the entry as it goes. All access to the
 * observers happens under one mutex, so owners may register, poll and clear from different
 * threads.
 */
#include "plugins/MeterController.h"

#include "core/console/IMeter.h"
#include "core/console/IMeterStore.h"
#include "plugins/MeterObserver.h"

#include <algorithm>

namespace Kestrune::Core {

MeterController::MeterController(std::shared_ptr<Kestrune::Core::IMeterStore> meterStore, Clock clock)
    : m_meterStore(std::move(meterStore))
    , m_clock(clock ? std::move(clock) : Clock(&std::chrono::steady_clock::now))
{
}

MeterController::~MeterController() = default;

// Dropping the observer also drops the report history, so meters registered again afterwards are
// due at the next poll.
void MeterController::clearMeters(quint16 ownerId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [ownerId](const std::shared_ptr<MeterObserver>& observer) {
                                         return observer->ownerId == ownerId;
                                     }),
                      m_observers.end());
}

void MeterController::registerMeter(quint64 meterId, quint16 meterKey, quint16 ownerId)
{
    // The meter is resolved before the lock is taken. An id that gives no live meter, or a missing
    // store, leaves the observers untouched.
    std::shared_ptr<KestruneCore::IMeter> meter = m_meterStore ? m_meterStore->findMeterWithId(meterId).lock() : nullptr;
    if (!meter)
        return;

    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = std::find_if(m_observers.begin(), m_observers.end(),
                              [ownerId](const std::shared_ptr<MeterObserver>& observer) {
                                  return observer->ownerId == ownerId;
                              });
    std::shared_ptr<MeterObserver> observer;
    if (found != m_observers.end()) {
        observer = *found;
    } else {
        observer = std::make_shared<MeterObserver>();
        observer->ownerId = ownerId;
        m_observers.push_back(observer);
    }
    // The earlier registration of a key wins.
    observer->meters.emplace(meterKey, MeterObserver::Entry{std::move(meter), 0, {}});
}

std::vector<std::pair<quint16, quint16>> MeterController::getChangedMeterValues(quint16 ownerId) const
{
    std::vector<std::pair<quint16, quint16>> changed;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = std::find_if(m_observers.begin(), m_observers.end(),
                              [ownerId](const std::shared_ptr<MeterObserver>& observer) {
                                  return observer->ownerId == ownerId;
                              });
    if (found == m_observers.end())
        return changed;

    for (auto& [key, entry] : (*found)->meters) {
        const quint16 reading = entry.meter->peakAndValue();
        const std::chrono::steady_clock::time_point now = m_clock();
        // A meter never reported is due whatever its reading, even on a clock that has run
        // for less than the repeat interval.
        const bool neverReported = entry.lastReport == std::chrono::steady_clock::time_point{};
        // The interval counts from the last report, not the last poll. With 100 reported at 10 s,
        // a poll at 12 s skips an unchanged 100 but returns 120; if nothing changed, 100 is due
        // again from 15.001 s.
        if (neverReported || reading != entry.lastReading || now - entry.lastReport >= RepeatInterval) {
            entry.lastReading = reading;
            entry.lastReport = now;
            changed.emplace_back(key, reading);
        }
    }
    return changed;
}

} // namespace Kestrune::Core
