#pragma once

#include "core/session/ISessionData.h"

// A session-wide record that keeps what it is given and counts the writes.
class FakeSessionData : public Kestrune::Core::ISessionData
{
public:
    float attack() const override { return attackValue; }
    void setAttack(float value) override
    {
        attackValue = value;
        ++writes;
    }
    float release() const override { return releaseValue; }
    void setRelease(float value) override
    {
        releaseValue = value;
        ++writes;
    }
    float peakHold() const override { return peakHoldValue; }
    void setPeakHold(float value) override
    {
        peakHoldValue = value;
        ++writes;
    }
    float oversTimeout() const override { return oversTimeoutValue; }
    void setOversTimeout(float value) override
    {
        oversTimeoutValue = value;
        ++writes;
    }

    // Every call counts as a write, equal or not, so a test sees what the caller did.
    Kestrune::Core::MadiTransmitMode exoMadiTransmitModePort1() const override { return madiPort1; }
    void setExoMadiTransmitModePort1(Kestrune::Core::MadiTransmitMode mode) override
    {
        madiPort1 = mode;
        ++madiPort1Writes;
    }
    Kestrune::Core::MadiTransmitMode exoMadiTransmitModePort2() const override { return madiPort2; }
    void setExoMadiTransmitModePort2(Kestrune::Core::MadiTransmitMode mode) override
    {
        madiPort2 = mode;
        ++madiPort2Writes;
    }
    Kestrune::Core::ExoV2424CardOperationMode exoV2424CardOperationModePort1() const override { return v2424Port1; }
    void setExoV2424CardOperationModePort1(Kestrune::Core::ExoV2424CardOperationMode mode) override
    {
        v2424Port1 = mode;
        ++v2424Port1Writes;
    }
    Kestrune::Core::ExoV2424CardOperationMode exoV2424CardOperationModePort2() const override { return v2424Port2; }
    void setExoV2424CardOperationModePort2(Kestrune::Core::ExoV2424CardOperationMode mode) override
    {
        v2424Port2 = mode;
        ++v2424Port2Writes;
    }
    Kestrune::Core::SampleRate sampleRate() const override { return sampleRateValue; }
    void setSampleRate(Kestrune::Core::SampleRate value) override
    {
        sampleRateValue = value;
        ++sampleRateWrites;
    }

    float attackValue = 0.01f;
    float releaseValue = 0.6f;
    float peakHoldValue = 2.0f;
    float oversTimeoutValue = 0.0f;
    Kestrune::Core::SampleRate sampleRateValue = Kestrune::Core::SampleRate::SampleRate96kHz;
    int writes = 0;
    Kestrune::Core::MadiTransmitMode madiPort1 = Kestrune::Core::MadiTransmitMode::Auto;
    Kestrune::Core::MadiTransmitMode madiPort2 = Kestrune::Core::MadiTransmitMode::Auto;
    Kestrune::Core::ExoV2424CardOperationMode v2424Port1 = Kestrune::Core::ExoV2424CardOperationMode::Cascade;
    Kestrune::Core::ExoV2424CardOperationMode v2424Port2 = Kestrune::Core::ExoV2424CardOperationMode::Cascade;
    int madiPort1Writes = 0;
    int madiPort2Writes = 0;
    int v2424Port1Writes = 0;
    int v2424Port2Writes = 0;
    int sampleRateWrites = 0;
};
