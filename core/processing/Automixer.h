#pragma once

#include "core/processing/IAutomixer.h"

#include <atomic>
#include <mutex>

namespace Kestrune::Core {

// Follows the automixer cards of the two expansion slots. The device is chosen again on
// every port device-type or card change of either slot, unless the current slot still
// qualifies; the first slot wins when both do. A slot qualifies when its card is an
// automixer card and its port has been conformed to that card.
//
// A GUI-thread object: the change handlers run there. The scanners are registered from
// the engine thread and member modes and weights may come from a recall worker, so the
// scanners are kept under a lock and the device is atomic; calls into a scanner are made
// outside the lock.
class Automixer : public IAutomixer
{
    Q_OBJECT

public:
    explicit Automixer(KestruneCore::IConsoleState* consoleState);
    ~Automixer() override;

    AutomixerDevice automixerDevice() const override;
    AutomixerDevice automixerDeviceToConform() const override;
    void notifyResetMixerWeightToDefault(MixerType mixer) override;
    void notifyResetAllMixerWeightsToDefault() override;
    void conformAutomixerCard() override;
    void setAutomixerMemberMode(unsigned short memberNumber, AutomixerMode mode) override;
    void setAutomixerMemberWeight(unsigned short memberNumber, float weight) override;
    // A scanner whose port is not an expansion slot's is ignored. Does not choose a device.
    void registerExoPortScanner(const std::shared_ptr<IExoPortScanner>& scanner) override;

    // Not forced, so only values that differ reach the card.
    void setDefaults() override;

private slots:
    void onExoDeviceChanged();
    void onMixerAFloorChanged(float floor);
    void onMixerBFloorChanged(float floor);
    void onMixerAEnabledChanged(bool enabled);
    void onMixerBEnabledChanged(bool enabled);

private:
    std::shared_ptr<IExoPortScanner> exoPortScannerFor(AutomixerDevice device) const;
    // The scanner of the current device, if any.
    std::shared_ptr<IExoPortScanner> currentExoPortScanner() const;

    mutable std::mutex m_scannerMutex;
    std::shared_ptr<IExoPortScanner> m_firstExoPortScanner;
    std::shared_ptr<IExoPortScanner> m_secondExoPortScanner;
    std::atomic<AutomixerDevice> m_automixerDevice{AutomixerDevice::None};
};

} // namespace Kestrune::Core
