#pragma once

#include "plugins/api/IMeterController.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Kestrune::Core {

class IMeterStore;
struct MeterObserver;

// Lets plug-ins poll console meters by owner and key: a poll reports what changed since the
// owner's last poll and what has not been reported for longer than the repeat interval.
// Every operation works in the caller's thread under one lock.
class MeterController : public Kestrune::IMeterController
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // An unchanged reading is reported again once this much has passed since its last report.
    static constexpr std::chrono::nanoseconds RepeatInterval{5'001'000'000};

    explicit MeterController(std::shared_ptr<Kestrune::Core::IMeterStore> meterStore,
                             Clock clock = &std::chrono::steady_clock::now);
    ~MeterController() override;

    void clearMeters(quint16 ownerId) override;
    void registerMeter(quint64 meterId, quint16 meterKey, quint16 ownerId) override;
    std::vector<std::pair<quint16, quint16>> getChangedMeterValues(quint16 ownerId) const override;

private:
    std::shared_ptr<Kestrune::Core::IMeterStore> m_meterStore;
    Clock m_clock;
    mutable std::mutex m_mutex;
    // The last report of each entry changes on every poll.
    mutable std::vector<std::shared_ptr<MeterObserver>> m_observers;
};

} // namespace Kestrune::Core
