#pragma once

#include "common/Limits.h"
#include "common/Property.h"
#include "core/console/CoreObject.h"
#include "core/processing/AutomixerDevice.h"
#include "core/processing/AutomixerMode.h"
#include "core/processing/MixerType.h"

#include <memory>

namespace Kestrune::Core {

class IExoPortScanner;

// The console's automixer. It runs on an automixer card in one of the two expansion
// slots: it chooses that slot, keeps the session-wide settings of the card's two mixers
// and hands them, and the input channels' membership and weight, to the slot's port
// scanner. Stored per snapshot and recalled.
class IAutomixer : public KestruneCore::CoreObject
{
    Q_OBJECT

public:
    explicit IAutomixer(KestruneCore::IConsoleState* consoleState);
    ~IAutomixer() override = default;

    virtual AutomixerDevice automixerDevice() const = 0;
    // The slot whose automixer card waits for its port to be conformed; None while a
    // device is chosen.
    virtual AutomixerDevice automixerDeviceToConform() const = 0;
    virtual void notifyResetMixerWeightToDefault(MixerType mixer) = 0;
    virtual void notifyResetAllMixerWeightsToDefault() = 0;
    virtual void conformAutomixerCard() = 0;
    // From the input channels, by channel number; dropped while there is no device.
    virtual void setAutomixerMemberMode(unsigned short memberNumber, AutomixerMode mode) = 0;
    virtual void setAutomixerMemberWeight(unsigned short memberNumber, float weight) = 0;
    virtual void registerExoPortScanner(const std::shared_ptr<IExoPortScanner>& scanner) = 0;

    Kestrune::Common::Property<bool, Kestrune::Common::NoLimits, false> mixerAEnabled;
    Kestrune::Common::Property<bool, Kestrune::Common::NoLimits, false> mixerBEnabled;
    Kestrune::Common::Property<float, Limits::Automixer::Floor, false> mixerAFloor;
    Kestrune::Common::Property<float, Limits::Automixer::Floor, false> mixerBFloor;

signals:
    void automixerDeviceChanged();
    void mixerAEnabledChanged(bool enabled);
    void mixerBEnabledChanged(bool enabled);
    void mixerAFloorChanged(float floor);
    void mixerBFloorChanged(float floor);
    void resetMemberWeightForMixer(Kestrune::Core::MixerType mixer);
    void resetAllMemberWeights();
    void automixerDeviceToConformChanged();
};

} // namespace Kestrune::Core
