/*
 * Keeps the sender and receiver sockets of an internal device's card in two separate lists and
 * answers counts, lookups and routing resets from them. A lookup takes both hardware id and number
 * and returns a weak reference. The containsSocket tests do not consult the lists, so a true
 * result does not mean that a find will succeed.
 */
#include "core/io/InternalCard.h"

#include "core/io/HardwareCard.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"

namespace KestruneCore {

using Kestrune::Core::CardType;

InternalCard::InternalCard(unsigned short cardNumber)
    : m_cardNumber(cardNumber)
{
}

unsigned short InternalCard::cardNumber() const
{
    return m_cardNumber;
}

CardType InternalCard::cardType() const
{
    return CardType::InternalCard;
}

void InternalCard::updateCardType(CardType)
{
}

std::size_t InternalCard::socketCount() const
{
    return m_receiverSockets.size() + m_senderSockets.size();
}

const std::vector<std::shared_ptr<IReceiverSocket>>& InternalCard::receiverSockets() const
{
    // Handed out by reference, not copied, so a caller must not add or remove sockets while
    // walking it.
    return m_receiverSockets.sockets();
}

const std::vector<std::shared_ptr<ISenderSocket>>& InternalCard::senderSockets() const
{
    return m_senderSockets.sockets();
}

bool InternalCard::containsSocket(const std::shared_ptr<IReceiverSocket>& socket) const
{
    return socket && socket->socketType() == Kestrune::SocketType::Internal;
}

bool InternalCard::containsSocket(const std::shared_ptr<ISenderSocket>& socket) const
{
    return socket && socket->socketType() == Kestrune::SocketType::Internal;
}

std::weak_ptr<ISenderSocket> InternalCard::findSenderSocket(unsigned int socketHardwareId,
                                                            unsigned short socketNumber) const
{
    return m_senderSockets.find(socketHardwareId, socketNumber);
}

std::weak_ptr<IReceiverSocket> InternalCard::findReceiverSocket(unsigned int socketHardwareId,
                                                                unsigned short socketNumber) const
{
    return m_receiverSockets.find(socketHardwareId, socketNumber);
}

void InternalCard::addSocket(const std::shared_ptr<ISenderSocket>& socket)
{
    m_senderSockets.add(socket);
}

void InternalCard::addSocket(const std::shared_ptr<IReceiverSocket>& socket)
{
    m_receiverSockets.add(socket);
}

void InternalCard::clearAllSocketRoutings()
{
    // Both passes are needed: the first ends the routes into this card's receivers, the second the
    // routes from its senders into receivers that may sit on other cards.
    m_receiverSockets.forEach([](IReceiverSocket& socket) { socket.removeRouting(); });
    m_senderSockets.forEach([](ISenderSocket& socket) { socket.clearAllRoutings(); });
}

bool InternalCard::conformsToHardware(const std::shared_ptr<Kestrune::Core::HardwareCard>& hardwareCard) const
{
    return hardwareCard && hardwareCard->cardType() == CardType::InternalCard
        && hardwareCard->cardNumber() == m_cardNumber;
}

void InternalCard::removeAllSockets()
{
    // Drops only the card's own references. Routes are not cleared here; a caller that wants them
    // gone calls clearAllSocketRoutings first, while the lists are still filled.
    m_receiverSockets.clear();
    m_senderSockets.clear();
}

} // namespace KestruneCore
