/*
 * Keeps a card's receiver and sender sockets in two separate lists and compares the card with
 * detected hardware. Lookups and additions go to the list of the matching direction, while the
 * socket count and the comparison span both. The comparison uses the type and sockets held at that
 * moment, so updateCardType and addSocket can change its outcome.
 */
#include "core/io/Card.h"

#include "core/io/HardwareCard.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"

#include <utility>

namespace KestruneCore {

using Kestrune::Core::CardType;
using Kestrune::Core::HardwareCard;

namespace {

// Finds the hardware socket by each socket's type and id and lets the socket judge it. An empty
// list passes, so the caller has to compare counts as well.
template <typename Socket>
bool socketsConform(const std::vector<std::shared_ptr<Socket>>& sockets, const HardwareCard& hardwareCard)
{
    for (const auto& socket : sockets) {
        if (!socket->conformsToHardware(hardwareCard.getDeviceSocket(socket->socketType(), socket->socketHardwareId())))
            return false;
    }
    return true;
}

} // namespace

Card::Card(Kestrune::Core::PortType portType,
           unsigned short cardNumber,
           CardType cardType,
           std::vector<std::shared_ptr<IReceiverSocket>> receiverSockets,
           std::vector<std::shared_ptr<ISenderSocket>> senderSockets)
    : m_portType(portType)
    , m_cardNumber(cardNumber)
    , m_cardType(cardType)
    , m_receiverSockets(std::move(receiverSockets))
    , m_senderSockets(std::move(senderSockets))
{
}

unsigned short Card::cardNumber() const
{
    return m_cardNumber;
}

CardType Card::cardType() const
{
    return m_cardType;
}

// Changes the stored type only; the sockets already in the lists stay as they are.
void Card::updateCardType(CardType cardType)
{
    m_cardType = cardType;
}

std::size_t Card::socketCount() const
{
    return m_receiverSockets.size() + m_senderSockets.size();
}

const std::vector<std::shared_ptr<IReceiverSocket>>& Card::receiverSockets() const
{
    return m_receiverSockets.sockets();
}

const std::vector<std::shared_ptr<ISenderSocket>>& Card::senderSockets() const
{
    return m_senderSockets.sockets();
}

bool Card::containsSocket(const std::shared_ptr<IReceiverSocket>& socket) const
{
    return m_receiverSockets.contains(socket);
}

bool Card::containsSocket(const std::shared_ptr<ISenderSocket>& socket) const
{
    return m_senderSockets.contains(socket);
}

std::weak_ptr<ISenderSocket> Card::findSenderSocket(unsigned int socketHardwareId, unsigned short socketNumber) const
{
    return m_senderSockets.find(socketHardwareId, socketNumber);
}

std::weak_ptr<IReceiverSocket> Card::findReceiverSocket(unsigned int socketHardwareId,
                                                        unsigned short socketNumber) const
{
    return m_receiverSockets.find(socketHardwareId, socketNumber);
}

void Card::addSocket(const std::shared_ptr<ISenderSocket>& socket)
{
    m_senderSockets.add(socket);
}

void Card::addSocket(const std::shared_ptr<IReceiverSocket>& socket)
{
    m_receiverSockets.add(socket);
}

void Card::clearAllSocketRoutings()
{
    // Removes routes but keeps the sockets in their lists.
    m_receiverSockets.forEach([](IReceiverSocket& socket) { socket.removeRouting(); });
    m_senderSockets.forEach([](ISenderSocket& socket) { socket.clearAllRoutings(); });
}

bool Card::conformsToHardware(const std::shared_ptr<HardwareCard>& hardwareCard) const
{
    if (!hardwareCard || hardwareCard->cardType() != m_cardType || hardwareCard->cardNumber() != m_cardNumber)
        return false;
    if (!socketsConform(m_receiverSockets.sockets(), *hardwareCard)
        || !socketsConform(m_senderSockets.sockets(), *hardwareCard))
        return false;
    // The checks above start from the card's own sockets, so a hardware socket the card lacks
    // shows up only here. With 8 conforming sockets against 16 on the hardware card, both checks
    // pass and 8 == 16 gives false.
    return socketCount() == hardwareCard->sockets().size();
}

// Does not call clearAllSocketRoutings. Routes that must go have to be cleared first, while the
// lists still hold the sockets.
void Card::removeAllSockets()
{
    m_receiverSockets.clear();
    m_senderSockets.clear();
}

} // namespace KestruneCore
