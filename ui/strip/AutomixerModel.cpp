/*
 * Puts a QObject face for QML on the core's automixer without keeping any values of its own. Reads
 * go straight to the core, and writes are passed to its properties. The notify signals come back
 * from the core through the connections made in the constructor, so a change from elsewhere
 * reaches the scene the same way as one made here.
 */
#include "ui/strip/AutomixerModel.h"

#include "core/processing/IAutomixer.h"

namespace Kestrune::UI {

namespace {

using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::IAutomixer;
using Kestrune::Core::MixerType;

// Names the bare false that the setters pass as the second argument of setValue.
constexpr bool NotForced = false;

} // namespace

// The automixer must not be null, as the methods use it without a test. Sharing its ownership
// keeps it alive as long as this model.
AutomixerModel::AutomixerModel(std::shared_ptr<IAutomixer> automixer, QObject* parent)
    : QObject(parent)
    , m_automixer(std::move(automixer))
{
    IAutomixer* core = m_automixer.get();
    connect(core, &IAutomixer::automixerDeviceChanged, this, &AutomixerModel::automixerDeviceChanged);
    connect(core, &IAutomixer::mixerAEnabledChanged, this, &AutomixerModel::mixerAEnabledChanged);
    connect(core, &IAutomixer::mixerBEnabledChanged, this, &AutomixerModel::mixerBEnabledChanged);
    connect(core, &IAutomixer::mixerAFloorChanged, this, &AutomixerModel::mixerAFloorChanged);
    connect(core, &IAutomixer::mixerBFloorChanged, this, &AutomixerModel::mixerBFloorChanged);
    // The core speaks of a device and the scene of a slot number; this is the one connection whose
    // two names differ.
    connect(core, &IAutomixer::automixerDeviceToConformChanged, this, &AutomixerModel::exoSlotNumberToConformChanged);
}

AutomixerType::AutomixerDevice AutomixerModel::automixerDevice() const
{
    // A plain cast, so the enumerators on both sides must keep equal numbers.
    return static_cast<AutomixerType::AutomixerDevice>(m_automixer->automixerDevice());
}

bool AutomixerModel::mixerAEnabled() const
{
    return m_automixer->mixerAEnabled.value();
}

void AutomixerModel::setMixerAEnabled(bool enabled)
{
    // No signal is emitted here; mixerAEnabledChanged follows when the core reports the change.
    // The other setters work alike.
    m_automixer->mixerAEnabled.setValue(enabled, NotForced, ValueChangeReason::Direct);
}

bool AutomixerModel::mixerBEnabled() const
{
    return m_automixer->mixerBEnabled.value();
}

void AutomixerModel::setMixerBEnabled(bool enabled)
{
    m_automixer->mixerBEnabled.setValue(enabled, NotForced, ValueChangeReason::Direct);
}

float AutomixerModel::mixerAFloor() const
{
    return m_automixer->mixerAFloor.value();
}

void AutomixerModel::setMixerAFloor(float floor)
{
    // The value is passed on as given, with no range check at this level.
    m_automixer->mixerAFloor.setValue(floor, NotForced, ValueChangeReason::Direct);
}

float AutomixerModel::mixerBFloor() const
{
    return m_automixer->mixerBFloor.value();
}

void AutomixerModel::setMixerBFloor(float floor)
{
    m_automixer->mixerBFloor.setValue(floor, NotForced, ValueChangeReason::Direct);
}

int AutomixerModel::exoSlotToConform() const
{
    return static_cast<int>(m_automixer->automixerDeviceToConform());
}

void AutomixerModel::resetMixerAWeights()
{
    // The weights are not held here, so the reset is a request to the core that names the mixer.
    m_automixer->notifyResetMixerWeightToDefault(MixerType::A);
}

void AutomixerModel::resetMixerBWeights()
{
    m_automixer->notifyResetMixerWeightToDefault(MixerType::B);
}

void AutomixerModel::resetAllMixerWeights()
{
    m_automixer->notifyResetAllMixerWeightsToDefault();
}

void AutomixerModel::conformAutomixerCard()
{
    m_automixer->conformAutomixerCard();
}

} // namespace Kestrune::UI
