/*
 * Turns a card's counts and first ids into one flat list of socket configurations. The card type
 * picks one socket type per direction, then each loop pairs consecutive ids with that type and
 * lets the socket configuration factory build the entry.
 */
#include "core/io/CardConfigurationFactory.h"

#include "core/io/SocketDetails.h"

#include <utility>
#include <vector>

namespace Kestrune {
namespace Core {

CardConfigurationFactory::CardConfigurationFactory(
    std::shared_ptr<KestruneCore::ISocketConfigurationFactory> socketConfigurationFactory)
    : m_socketConfigurationFactory(std::move(socketConfigurationFactory))
{
}

CardConfiguration CardConfigurationFactory::createCardConfiguration(PortType portType,
                                                                    quint16 cardNumber,
                                                                    const CardDetails& cardDetails,
                                                                    const ::Common::OscAddress& cardAddress) const
{
    std::vector<SocketConfiguration> sockets;
    // Room for both directions at once, so neither loop has to reallocate.
    sockets.reserve(std::size_t(cardDetails.numberOfInputSockets()) + cardDetails.numberOfOutputSockets());

    const Kestrune::SocketType inputType = getSocketTypeForInputSocket(cardDetails.cardType());
    for (quint16 i = 0; i < cardDetails.numberOfInputSockets(); ++i) {
        const SocketDetails details(quint16(cardDetails.firstInputSocketId() + i), inputType);
        sockets.push_back(m_socketConfigurationFactory->createSocketConfiguration(details, cardAddress, quint16(i + 1)));
    }

    const Kestrune::SocketType outputType = getSocketTypeForOutputSocket(cardDetails.cardType());
    for (quint16 j = 0; j < cardDetails.numberOfOutputSockets(); ++j) {
        // Id and number run in step from different starts: with a first output id of 32, j = 0
        // gives id 32 and number 1, and j = 7 gives id 39 and number 8. The sum is an int, and the
        // cast back to quint16 wraps above 65535.
        const SocketDetails details(quint16(cardDetails.firstOutputSocketId() + j), outputType);
        sockets.push_back(m_socketConfigurationFactory->createSocketConfiguration(details, cardAddress, quint16(j + 1)));
    }

    return CardConfiguration(portType, cardNumber, cardDetails.cardType(), cardAddress, std::move(sockets));
}

Kestrune::SocketType CardConfigurationFactory::getSocketTypeForInputSocket(CardType cardType) const
{
    switch (cardType) {
    case CardType::PortixMadi:
        return Kestrune::SocketType::PortixMadiInput;
    case CardType::AesCard:
        return Kestrune::SocketType::AesInput;
    // Card types without a case of their own land here, HeadphoneCard included, which matters only
    // if such a card has inputs.
    default:
        return Kestrune::SocketType::LocalAnalogInput;
    }
}

Kestrune::SocketType CardConfigurationFactory::getSocketTypeForOutputSocket(CardType cardType) const
{
    switch (cardType) {
    case CardType::HeadphoneCard:
        return Kestrune::SocketType::HeadphoneOutput;
    case CardType::AesCard:
        return Kestrune::SocketType::AesOutput;
    case CardType::PortixMadi:
        return Kestrune::SocketType::PortixMadiOutput;
    // A new card type whose outputs are not local analogue needs its own case above, or it
    // silently gets this type.
    default:
        return Kestrune::SocketType::LocalAnalogOutput;
    }
}

} // namespace Core
} // namespace Kestrune
