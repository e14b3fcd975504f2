#pragma once

#include "core/processing/IAutomixer.h"

#include <utility>
#include <vector>

// An automixer whose device the test chooses and which records every member mode and
// weight handed to it.
class RecordingAutomixer : public Kestrune::Core::IAutomixer
{
    Q_OBJECT

public:
    RecordingAutomixer()
        : IAutomixer(nullptr)
    {
    }

    Kestrune::Core::AutomixerDevice automixerDevice() const override { return device; }
    Kestrune::Core::AutomixerDevice automixerDeviceToConform() const override { return deviceToConform; }
    void notifyResetMixerWeightToDefault(Kestrune::Core::MixerType mixer) override { emit resetMemberWeightForMixer(mixer); }
    void notifyResetAllMixerWeightsToDefault() override { emit resetAllMemberWeights(); }
    void conformAutomixerCard() override { ++conforms; }
    void setAutomixerMemberMode(unsigned short member, Kestrune::Core::AutomixerMode mode) override
    {
        modes.emplace_back(member, mode);
    }
    void setAutomixerMemberWeight(unsigned short member, float weight) override { weights.emplace_back(member, weight); }
    void registerExoPortScanner(const std::shared_ptr<Kestrune::Core::IExoPortScanner>& scanner) override
    {
        exoScanners.push_back(scanner);
    }

    // The expansion-slot scanners registered, in order; weak so the record keeps none alive.
    std::vector<std::weak_ptr<Kestrune::Core::IExoPortScanner>> exoScanners;

    void chooseDevice(Kestrune::Core::AutomixerDevice chosen)
    {
        device = chosen;
        emit automixerDeviceChanged();
    }

    // A card that has just become an automixer and waits for its conform.
    void waitForConform(Kestrune::Core::AutomixerDevice waiting)
    {
        deviceToConform = waiting;
        emit automixerDeviceToConformChanged();
    }

    Kestrune::Core::AutomixerDevice device = Kestrune::Core::AutomixerDevice::Exo1;
    Kestrune::Core::AutomixerDevice deviceToConform = Kestrune::Core::AutomixerDevice::None;
    int conforms = 0;
    std::vector<std::pair<unsigned short, Kestrune::Core::AutomixerMode>> modes;
    std::vector<std::pair<unsigned short, float>> weights;
};
