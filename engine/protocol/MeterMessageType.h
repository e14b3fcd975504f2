#pragma once

#include <QMetaType>

namespace EMS {

// The meter settings the console hands the engine beside its console messages; each
// travels with one float.
enum MeterMessageType : int {
    MeterUpdateInterval = 0,
    MeterAttack = 1,
    MeterRelease = 2,
    MeterPeakHold = 3,
    MeterOversTimeout = 4,
};

} // namespace EMS

Q_DECLARE_METATYPE(EMS::MeterMessageType)
