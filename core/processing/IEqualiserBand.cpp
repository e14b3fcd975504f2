#include "core/processing/IEqualiserBand.h"

#include "common/ClampToRange.h"
#include "core/console/IConsoleLimits.h"
#include "core/console/IConsoleState.h"

namespace KestruneCore {

namespace Limits = Kestrune::Core::Limits::EqualiserBand;

// The limits call the owner's virtual functions; they run only on writes, after the
// implementation is complete.
IEqualiserBand::IEqualiserBand(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent)
    : CoreObject(consoleState, loadScope, parent)
    , gainProperty(this, &IEqualiserBand::gainChanged, Limits::Gain::Default)
    , frequencyProperty(this, &IEqualiserBand::frequencyCanged, InitialFrequency)
    , qValueProperty(this, &IEqualiserBand::QValueCanged, Limits::QValue::Default,
                     [this](const float& qValue) { return clampQValue(qValue); })
    , bandTypeProperty(this, &IEqualiserBand::bandTypeChanged, &IEqualiserBand::bandTypePropertySetter,
                       &IEqualiserBand::bandTypePropertyGetter)
    , dynamicsEnabledProperty(this, &IEqualiserBand::dynamicsEnabledChanged, false,
                              [this](const bool& enabled) { return grantDynamics(enabled); })
    , dynamicsModeProperty(this, &IEqualiserBand::dynamicsModeChanged, Kestrune::Core::EqualiserBandDynamicsMode::Under)
    , dynamicsThresholdProperty(this, &IEqualiserBand::dynamicsThresholdChanged, Limits::Threshold::Default)
    , dynamicsRatioProperty(this, &IEqualiserBand::dynamicsRatioChanged, Limits::Ratio::Default)
    , dynamicsAttackProperty(this, &IEqualiserBand::dynamicsAttackChanged, Limits::Attack::Default)
    , dynamicsReleaseProperty(this, &IEqualiserBand::dynamicsReleaseChanged, Limits::Release::Default)
{
}

float IEqualiserBand::clampQValue(float qValue) const
{
    const float maximum =
        bandTypePropertyGetter() == EqualiserBandType::Bell ? MaximumBellQValue : MaximumShelfQValue;
    return Kestrune::Common::clampToRange(qValue, MinimumQValue, maximum);
}

// Asked on every write, also of the value already held: a band that holds its slot is
// granted again, and a write of false always hands the slot back.
bool IEqualiserBand::grantDynamics(bool enabled)
{
    Kestrune::Core::IConsoleLimits* limits = consoleState() ? consoleState()->consoleLimits() : nullptr;
    if (!enabled) {
        if (limits)
            limits->deallocateLimit(this);
        return false;
    }
    // Without console limits there is nobody to grant a slot.
    return limits && limits->allocateLimit(this);
}

} // namespace KestruneCore
