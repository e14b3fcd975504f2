#pragma once

#include "core/io/ExoV2424CardOperationMode.h"
#include "core/io/MadiTransmitMode.h"
#include "core/io/SampleRate.h"

namespace Kestrune::Core {

// The session-wide record of the open session. Setters store what they are given; callers
// clamp first.
class ISessionData
{
public:
    virtual ~ISessionData() = default;

    // Meter ballistics, in seconds.
    virtual float attack() const = 0;
    virtual void setAttack(float attack) = 0;
    virtual float release() const = 0;
    virtual void setRelease(float release) = 0;
    virtual float peakHold() const = 0;
    virtual void setPeakHold(float peakHold) = 0;
    virtual float oversTimeout() const = 0;
    virtual void setOversTimeout(float timeout) = 0;

    // Settings of the two expansion slots; an equal value writes nothing.
    virtual MadiTransmitMode exoMadiTransmitModePort1() const = 0;
    virtual void setExoMadiTransmitModePort1(MadiTransmitMode mode) = 0;
    virtual MadiTransmitMode exoMadiTransmitModePort2() const = 0;
    virtual void setExoMadiTransmitModePort2(MadiTransmitMode mode) = 0;
    virtual ExoV2424CardOperationMode exoV2424CardOperationModePort1() const = 0;
    virtual void setExoV2424CardOperationModePort1(ExoV2424CardOperationMode mode) = 0;
    virtual ExoV2424CardOperationMode exoV2424CardOperationModePort2() const = 0;
    virtual void setExoV2424CardOperationModePort2(ExoV2424CardOperationMode mode) = 0;

    // The engine sample rate of the session; a different value is stored and written.
    virtual SampleRate sampleRate() const = 0;
    virtual void setSampleRate(SampleRate sampleRate) = 0;
};

} // namespace Kestrune::Core
