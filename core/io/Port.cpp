/*
 * Holds the fixed device list of a local port and gives out weak access to it by index. The port
 * stays the owner, so callers must lock what they receive.
 */
#include "core/io/Port.h"

#include "core/io/IIODevice.h"

#include <utility>

namespace Kestrune {
namespace Core {

Port::Port(PortType portType,
           unsigned short portNumber,
           const QString& name,
           std::vector<std::shared_ptr<KestruneCore::IIODevice>> devices)
    : BasePort<IPort>(portType, portNumber, name)
    , m_devices(std::move(devices))
{
}

PortDeviceType Port::portDeviceType() const
{
    return PortDeviceType::LocalIO;
}

int Port::count() const
{
    return static_cast<int>(m_devices.size());
}

std::weak_ptr<KestruneCore::IIODevice> Port::deviceAt(int index) const
{
    // With three devices, indices 0 to 2 are valid; -1 and 3 yield an empty pointer.
    if (index < 0 || index >= count())
        return {};
    return m_devices[static_cast<std::size_t>(index)];
}

} // namespace Core
} // namespace Kestrune
