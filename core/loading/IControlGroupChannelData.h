#pragma once

#include "core/console/ControlGroupControlMode.h"
#include "core/loading/IChannelData.h"

#include <chrono>
#include <string>

namespace KestruneCore {

// The stored values of a control group.
class IControlGroupChannelData : public IChannelData
{
public:
    ~IControlGroupChannelData() override = default;

    // The group's packed member words (4 little-endian bytes per member), kept byte for byte.
    virtual std::string controlGroupMemberData() const = 0;
    virtual void setControlGroupMemberData(const std::string& data) = 0;
    virtual KestruneCore::ControlGroupControlMode controlMode() const = 0;
    virtual void setControlMode(KestruneCore::ControlGroupControlMode mode) = 0;
    virtual std::chrono::milliseconds faderCrossfadeTime() const = 0;
    virtual void setFaderCrossfadeTime(std::chrono::milliseconds time) = 0;
};

} // namespace KestruneCore
