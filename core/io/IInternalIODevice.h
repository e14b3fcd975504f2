#pragma once

#include "core/io/IIODevice.h"

#include <memory>

namespace KestruneCore {

class IReceiverSocket;
class ISenderSocket;

// A device of the internal port: one card that collects the internal sockets filed
// under the device.
class IInternalIODevice : public IIODevice
{
    Q_OBJECT

public:
    using IIODevice::IIODevice;
    ~IInternalIODevice() override = default;

    virtual void addReceiverSocket(const std::shared_ptr<IReceiverSocket>& socket) = 0;
    virtual void addSenderSocket(const std::shared_ptr<ISenderSocket>& socket) = 0;
};

} // namespace KestruneCore
