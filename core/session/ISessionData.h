#pragma once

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
};

} // namespace Kestrune::Core
