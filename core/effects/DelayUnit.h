#pragma once

#include <QMetaType>

#include <cstdint>

namespace KestruneCore {

// The unit in which the delay time is shown; the model keeps the time in seconds.
enum class DelayUnit : std::int32_t
{
    Unit_Ms = 0,
    Unit_BPM = 1,
    Unit_Metres = 2,
    Unit_Feet = 3,
    Unit_Samples = 4,
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::DelayUnit)
