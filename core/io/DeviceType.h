#pragma once

#include <cstdint>

namespace Kestrune {
namespace Core {

// The kind of one device. Stored in session files: the numbers never change.
enum class DeviceType : std::int32_t
{
    None = 0,
    LocalIO = 1,
    GraphicEq = 2,
    Channel = 3,
    Insert = 4,
    SideChain = 5,
    Aes = 6,
    Effect = 7,
    Matrix = 8,
    SignalGenerator = 9,
    PortixMadi = 10,
    AnalogToDigitalConverter = 11,
    DigitalToAnalogConverter = 12,
    Madi = 13,
    StageboxK1 = 14,
    StageboxK2 = 15,
    StageboxK3 = 16,
    StageboxK4 = 17,
    StageboxK5 = 18,
    StageboxK6 = 19,
    Dante = 20,
    Aviom = 21,
    SoundGrid = 22,
    Hydra = 23,
    // A device the console does not support; hardware descriptions fall back to it.
    Unsupported = 24,
    MicrophoneInput = 25,
    Automixer = 26,
    DurivEvuduMe = 27,
    V2424 = 28,
    K7StageRack = 29,
    K8WallRack = 30,
    K8WallLcdRack = 31,
    Razid = 32,
    Avb = 33,
};

// The rack models: the devices a MADI card can have behind it, whose preamps another party may control.
constexpr bool isRackDevice(DeviceType deviceType)
{
    switch (deviceType) {
    case DeviceType::StageboxK1:
    case DeviceType::StageboxK2:
    case DeviceType::StageboxK3:
    case DeviceType::StageboxK4:
    case DeviceType::StageboxK5:
    case DeviceType::StageboxK6:
    case DeviceType::K7StageRack:
    case DeviceType::K8WallRack:
    case DeviceType::K8WallLcdRack:
        return true;
    default:
        return false;
    }
}

} // namespace Core
} // namespace Kestrune
