#include "core/processing/IMultiBandDynamics.h"

#include "common/ClampToRange.h"

namespace KestruneCore {

IMultiBandDynamics::IMultiBandDynamics(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope,
                                       QObject* parent)
    : CoreObject(consoleState, loadScope, parent)
    , enabledProperty(this, &IMultiBandDynamics::enabledChanged, false)
    // Starts outside the modes a block enters, so that the constructor's first write always
    // reaches the mode reaction.
    , modeProperty(this, &IMultiBandDynamics::modeChanged, MultiBandDynamicsMode::DeEsser,
                   [this](const MultiBandDynamicsMode& mode) {
                       // De-esser requests become multiband ones.
                       const auto clamped = static_cast<MultiBandDynamicsMode>(Kestrune::Common::clampToRange(
                           static_cast<std::int32_t>(mode),
                           static_cast<std::int32_t>(MultiBandDynamicsMode::SingleBandCompressor),
                           static_cast<std::int32_t>(MultiBandDynamicsMode::MultiBandCompressor)));
                       return limitMode(clamped);
                   })
{
}

} // namespace KestruneCore
