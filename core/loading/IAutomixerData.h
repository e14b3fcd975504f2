#pragma once

namespace Kestrune::Core {

// The stored switches and noise floors of the automixer's two groups.
class IAutomixerData
{
public:
    virtual ~IAutomixerData() = default;

    virtual bool mixerAEnabled() const = 0;
    virtual void setMixerAEnabled(bool enabled) = 0;
    virtual bool mixerBEnabled() const = 0;
    virtual void setMixerBEnabled(bool enabled) = 0;
    virtual float mixerAFloor() const = 0;
    virtual void setMixerAFloor(float floor) = 0;
    virtual float mixerBFloor() const = 0;
    virtual void setMixerBFloor(float floor) = 0;
};

} // namespace Kestrune::Core
