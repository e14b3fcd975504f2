#pragma once

#include "core/io/IInternalPort.h"

#include <memory>
#include <vector>

namespace KestruneCore {
class IInternalIODevice;
}

namespace Kestrune {
namespace Core {

// The internal port: eight fixed devices of one card each. The socket factory adds
// every internal socket when it creates it; the port never removes one.
class InternalPort : public IInternalPort
{
public:
    InternalPort();

    QString name() const override;
    PortType portType() const override;
    unsigned short portNumber() const override;
    PortDeviceType portDeviceType() const override;
    int count() const override;
    std::weak_ptr<KestruneCore::IIODevice> deviceAt(int index) const override;

    // Sockets of a type whose device does not exist are dropped.
    void addReceiverSocket(InternalSocketType socketType,
                           const std::shared_ptr<KestruneCore::IReceiverSocket>& socket) override;
    void addSenderSocket(InternalSocketType socketType,
                         const std::shared_ptr<KestruneCore::ISenderSocket>& socket) override;

    // The first device the socket type is filed under; null when none.
    KestruneCore::IInternalIODevice* findIoDeviceForSocketType(InternalSocketType socketType) const;

private:
    const std::vector<std::shared_ptr<KestruneCore::IInternalIODevice>> m_devices;
};

} // namespace Core
} // namespace Kestrune
