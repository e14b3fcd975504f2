#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune::Core {

// The processing kinds limited by the engine's resources.
enum class ConsoleLimitType : std::int32_t
{
    MultiBandDynamics = 0,
    Valvora = 1,
    SharcDelay = 2,
    DynamicEqualiser = 3,
};

} // namespace Kestrune::Core

Q_DECLARE_METATYPE(Kestrune::Core::ConsoleLimitType)
