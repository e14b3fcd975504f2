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

    float attackValue = 0.01f;
    float releaseValue = 0.6f;
    float peakHoldValue = 2.0f;
    float oversTimeoutValue = 0.0f;
    int writes = 0;
};
