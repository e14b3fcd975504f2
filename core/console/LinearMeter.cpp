/*
 * Scales raw readings into the meter code range before they are stored.
 */
#include "core/console/LinearMeter.h"

#include "common/Limits.h"

namespace KestruneCore {

quint8 LinearMeter::mapReading(quint8 reading)
{
    using Range = Kestrune::Core::Limits::Meter;
    constexpr unsigned span = Range::Max - Range::Min;
    // Multiplying before dividing keeps precision: 0 gives Range::Min, 255 gives Range::Max.
    return static_cast<quint8>(Range::Min + unsigned(reading) * span / 255u);
}

void LinearMeter::setValueAndPeak(quint8 value, quint8 peak)
{
    storeReading(mapReading(value), mapReading(peak));
}

} // namespace KestruneCore
