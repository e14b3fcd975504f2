#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune::Core {

// Whether a dynamic band acts on the signal above or below its threshold.
enum class EqualiserBandDynamicsMode : std::int32_t
{
    Over = 0,
    Under = 1,
};

} // namespace Kestrune::Core

Q_DECLARE_METATYPE(Kestrune::Core::EqualiserBandDynamicsMode)
