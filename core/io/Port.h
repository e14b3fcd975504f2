#pragma once

#include "core/io/BasePort.h"
#include "core/io/IPort.h"

#include <memory>
#include <vector>

namespace Kestrune {
namespace Core {

// The console's local I/O port. Its devices are built once with the console and never
// change.
class Port : public BasePort<IPort>
{
public:
    Port(PortType portType,
         unsigned short portNumber,
         const QString& name,
         std::vector<std::shared_ptr<KestruneCore::IIODevice>> devices);

    PortDeviceType portDeviceType() const override;
    int count() const override;
    std::weak_ptr<KestruneCore::IIODevice> deviceAt(int index) const override;

private:
    const std::vector<std::shared_ptr<KestruneCore::IIODevice>> m_devices;
};

} // namespace Core
} // namespace Kestrune
