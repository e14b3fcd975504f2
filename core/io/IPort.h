#pragma once

#include "core/io/PortDeviceType.h"
#include "core/io/PortType.h"

#include <QString>

#include <memory>

namespace KestruneCore {
class IIODevice;
}

namespace Kestrune {
namespace Core {

// The top level of the I/O structure: a port holds its devices.
class IPort
{
public:
    virtual ~IPort() = default;

    virtual QString name() const = 0;
    virtual PortType portType() const = 0;
    virtual unsigned short portNumber() const = 0;
    virtual PortDeviceType portDeviceType() const = 0;
    virtual int count() const = 0;
    // Empty when the index is out of range.
    virtual std::weak_ptr<KestruneCore::IIODevice> deviceAt(int index) const = 0;
};

} // namespace Core
} // namespace Kestrune
