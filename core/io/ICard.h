#pragma once

#include "core/io/CardType.h"

#include <QtPlugin>

#include <cstddef>
#include <memory>
#include <vector>

namespace Kestrune::Core {
class HardwareCard;
}

namespace KestruneCore {

class IReceiverSocket;
class ISenderSocket;

// A card of a device: it holds the socket objects. Cards are owned by their device
// through shared pointers and handed out weakly.
class ICard
{
public:
    virtual ~ICard() = default;

    virtual unsigned short cardNumber() const = 0;
    virtual Kestrune::Core::CardType cardType() const = 0;
    virtual void updateCardType(Kestrune::Core::CardType cardType) = 0;
    // Receivers plus senders.
    virtual std::size_t socketCount() const = 0;
    virtual const std::vector<std::shared_ptr<IReceiverSocket>>& receiverSockets() const = 0;
    virtual const std::vector<std::shared_ptr<ISenderSocket>>& senderSockets() const = 0;
    // The same socket object, not an equal one.
    virtual bool containsSocket(const std::shared_ptr<IReceiverSocket>& socket) const = 0;
    virtual bool containsSocket(const std::shared_ptr<ISenderSocket>& socket) const = 0;
    // The first socket, in insertion order, that has the hardware id or the number.
    virtual std::weak_ptr<ISenderSocket> findSenderSocket(unsigned int socketHardwareId,
                                                          unsigned short socketNumber) const = 0;
    virtual std::weak_ptr<IReceiverSocket> findReceiverSocket(unsigned int socketHardwareId,
                                                              unsigned short socketNumber) const = 0;
    // Null and already held sockets are ignored.
    virtual void addSocket(const std::shared_ptr<ISenderSocket>& socket) = 0;
    virtual void addSocket(const std::shared_ptr<IReceiverSocket>& socket) = 0;
    // Receivers first, then senders.
    virtual void clearAllSocketRoutings() = 0;
    virtual bool conformsToHardware(const std::shared_ptr<Kestrune::Core::HardwareCard>& hardwareCard) const = 0;
    // The card gives up its shares of the sockets.
    virtual void removeAllSockets() = 0;
};

} // namespace KestruneCore

Q_DECLARE_INTERFACE(KestruneCore::ICard, "ICard")
