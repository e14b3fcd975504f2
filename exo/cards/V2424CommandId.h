#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// The command byte of a V2424 rack message.
enum class V2424CommandId : std::uint8_t
{
    ResetDevice = 1,
    Discovery = 2,
    AssignId = 3,
    EnterUpdate = 5,
    UpdateData = 6,
    RequestDeviceStatus = 8,
    MicPreSettings = 9,
    DiscoveryReply = 12,
    Confirmation = 14,
    DeviceStatus = 17,
    LcdText = 27,
    LcdBrightness = 28,
    IoCardType = 38,
};

} // namespace Quorvel::EXO
