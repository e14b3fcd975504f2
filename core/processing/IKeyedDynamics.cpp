/*
 * Sets up the keyed dynamics properties, starting disabled in Gate mode with the side chain off,
 * and keeps the mode within its enum range.
 */
#include "core/processing/IKeyedDynamics.h"

#include "common/ClampToRange.h"

namespace KestruneCore {

namespace {

// Given to modeProperty as its limit function, so an out-of-range mode is replaced by the nearest
// end: one past Ducker becomes Ducker.
KeyedDynamicsMode clampMode(const KeyedDynamicsMode& mode)
{
    // Relies on KeyedCompressor being the lowest enumerator and Ducker the highest; a mode added
    // outside them would be clamped away.
    return static_cast<KeyedDynamicsMode>(Kestrune::Common::clampToRange(
        static_cast<std::int32_t>(mode), static_cast<std::int32_t>(KeyedDynamicsMode::KeyedCompressor),
        static_cast<std::int32_t>(KeyedDynamicsMode::Ducker)));
}

} // namespace

IKeyedDynamics::IKeyedDynamics(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent)
    : CoreObject(consoleState, loadScope, parent)
    , enabledProperty(this, &IKeyedDynamics::enabledChanged, false)
    , modeProperty(this, &IKeyedDynamics::modeChanged, KeyedDynamicsMode::Gate, clampMode)
    , sideChainEnabledProperty(this, &IKeyedDynamics::sideChainEnabledChanged, false)
{
}

} // namespace KestruneCore
