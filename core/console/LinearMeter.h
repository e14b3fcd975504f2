#pragma once

#include "core/console/Meter.h"

namespace KestruneCore {

// A meter whose readings are squeezed into the upper part of the meter code range.
class LinearMeter : public Meter
{
    Q_OBJECT

public:
    using Meter::Meter;

    void setValueAndPeak(quint8 value, quint8 peak) override;

    static quint8 mapReading(quint8 reading);
};

} // namespace KestruneCore
