#pragma once

#include <memory>

namespace KestruneCore {
class IExoReceiverSocket;
class IExoSenderSocket;
} // namespace KestruneCore

namespace Kestrune {

class IAudioSocketController;

namespace Core {

class SocketConfiguration;

// Makes the sockets of an expansion slot's pool. The controller is the card's own: it
// carries the preamp values of the new socket; the factory does not keep it.
class IExoSocketFactory
{
public:
    virtual ~IExoSocketFactory() = default;

    virtual std::shared_ptr<KestruneCore::IExoReceiverSocket> createExoReceiverSocket(
        const SocketConfiguration& configuration,
        const std::shared_ptr<Kestrune::IAudioSocketController>& cardController) const = 0;
    virtual std::shared_ptr<KestruneCore::IExoSenderSocket> createExoSenderSocket(
        const SocketConfiguration& configuration,
        const std::shared_ptr<Kestrune::IAudioSocketController>& cardController) const = 0;
};

} // namespace Core
} // namespace Kestrune
