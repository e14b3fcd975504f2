#include "ui/io/DeviceTypeClass.h"

namespace UserInterface {

namespace {
// The core's unsupported rack kind, shown as the K6 stage box it stands in for.
constexpr int CoreUnsupportedRack = 24;
} // namespace

DeviceTypeClass::DeviceType DeviceTypeClass::fromCore(int coreDeviceType)
{
    if (coreDeviceType == CoreUnsupportedRack)
        return StageboxK6;
    return static_cast<DeviceType>(coreDeviceType);
}

} // namespace UserInterface
