#pragma once

#include "core/io/IPort.h"
#include "core/io/InternalSocketType.h"

#include <memory>

namespace KestruneCore {
class IReceiverSocket;
class ISenderSocket;
} // namespace KestruneCore

namespace Kestrune {
namespace Core {

// The virtual port of the console's own sockets (channels, inserts, effects and the
// like). Each socket is filed on the device its internal socket type belongs to.
class IInternalPort : public IPort
{
public:
    ~IInternalPort() override = default;

    virtual void addReceiverSocket(InternalSocketType socketType,
                                   const std::shared_ptr<KestruneCore::IReceiverSocket>& socket) = 0;
    virtual void addSenderSocket(InternalSocketType socketType,
                                 const std::shared_ptr<KestruneCore::ISenderSocket>& socket) = 0;
};

} // namespace Core
} // namespace Kestrune
