#pragma once

#include <QtGlobal>

#include <utility>
#include <vector>

namespace Kestrune {

// Lets a plug-in poll console meters: each owner registers meters under keys of its own and
// is told only what changed since its last poll, plus what has not been reported for a
// while. Safe to call from any thread.
class IMeterController
{
public:
    virtual ~IMeterController() = default;

    virtual void clearMeters(quint16 ownerId) = 0;
    virtual void registerMeter(quint64 meterId, quint16 meterKey, quint16 ownerId) = 0;
    // (meter key, reading) in ascending key order; the reading holds the value in its low
    // byte and the peak in its high byte.
    virtual std::vector<std::pair<quint16, quint16>> getChangedMeterValues(quint16 ownerId) const = 0;
};

} // namespace Kestrune
