/*
 * Fits a card with sockets from an expansion port's pool so that it follows a hardware card.
 * conformToHardware walks the hardware sockets, fetches the pool socket with the same hardware id
 * from the port and hands it to conformSocket, one template for senders and receivers.
 * createConformantCardFor takes a new card from the factory and sends it down the same path in
 * Hard mode. The repository is needed for both modes, the card factory only for new cards.
 */
#include "core/io/CardStructureConformer.h"

#include "core/io/HardwareCard.h"
#include "core/io/ICard.h"
#include "core/io/IExoCardFactory.h"
#include "core/io/IExoPort.h"
#include "core/io/IExoReceiverSocket.h"
#include "core/io/IExoSenderSocket.h"
#include "core/io/ISocketInfo.h"
#include "core/io/ISocketInfoRepository.h"
#include "core/io/SocketInfoParameters.h"

#include <QDebug>

#include <utility>

namespace Kestrune::Core {

namespace {

// The stored identity of a socket placed on the hardware card.
SocketInfoParameters parametersFor(const HardwareCard& hardwareCard, const HardwareSocket& hardwareSocket)
{
    // The identity comes wholly from the hardware side: port, device and card fields from the
    // hardware card, the rest from the hardware socket. The pool socket's own values play no part.
    SocketInfoParameters parameters;
    parameters.socketInfoType = hardwareSocket.isSenderSocket() ? SocketInfoParameters::SenderSocketInfo
                                                                : SocketInfoParameters::ReceiverSocketInfo;
    parameters.portType = hardwareCard.portType();
    parameters.portNumber = hardwareCard.portNumber();
    parameters.portDeviceType = hardwareCard.portDeviceType();
    parameters.deviceType = hardwareCard.deviceType();
    parameters.deviceNumber = hardwareCard.deviceNumber();
    parameters.cardType = hardwareCard.cardType();
    parameters.cardNumber = hardwareCard.cardNumber();
    parameters.socketType = hardwareSocket.socketType();
    parameters.socketHardwareId = static_cast<quint16>(hardwareSocket.socketHardwareId());
    parameters.socketNumber = hardwareSocket.socketNumber();
    parameters.exoPort = false;
    return parameters;
}

} // namespace

CardStructureConformer::CardStructureConformer(std::shared_ptr<ISocketInfoRepository> socketInfoRepository,
                                               std::shared_ptr<IExoCardFactory> cardFactory)
    : m_socketInfoRepository(std::move(socketInfoRepository))
    , m_cardFactory(std::move(cardFactory))
{
}

void CardStructureConformer::conformToHardware(IExoPort* port,
                                               std::shared_ptr<KestruneCore::ICard>& card,
                                               const std::shared_ptr<HardwareCard>& hardwareCard,
                                               ConformType conformType) const
{
    // The card factory is not checked here because only createConformantCardFor uses it.
    if (!port || !card || !hardwareCard || !m_socketInfoRepository) {
        qWarning() << "CardStructureConformer: a card conform needs a port, a card, a hardware card and a "
                      "socket information repository; nothing conformed";
        return;
    }

    // Hard starts from an empty card, so a socket the hardware card no longer lists is gone
    // afterwards and the rest are added in the hardware card's order. Soft keeps the list as it
    // is.
    if (conformType == ConformType::Hard)
        card->removeAllSockets();

    for (const auto& hardwareSocket : hardwareCard->sockets()) {
        if (!hardwareSocket)
            continue;
        // The port has one lookup per direction, so the direction has to be settled before the id
        // is used.
        if (hardwareSocket->isSenderSocket()) {
            if (const auto socket = port->getSenderSocket(hardwareSocket->socketHardwareId()))
                conformSocket<KestruneCore::ISenderSocket>(socket, *card, *hardwareCard, hardwareSocket,
                                                           conformType);
        } else {
            if (const auto socket = port->getReceiverSocket(hardwareSocket->socketHardwareId()))
                conformSocket<KestruneCore::IReceiverSocket>(socket, *card, *hardwareCard, hardwareSocket,
                                                             conformType);
        }
    }
}

std::shared_ptr<KestruneCore::ICard> CardStructureConformer::createConformantCardFor(
    IExoPort* port, const std::shared_ptr<HardwareCard>& hardwareCard) const
{
    // The port is not checked here. With a null port conformToHardware only warns, and the card is
    // returned as the factory made it.
    if (!hardwareCard || !m_cardFactory)
        return {};
    auto card = m_cardFactory->createExoCard(hardwareCard->cardNumber(), hardwareCard->cardType());
    // Hard is needed for a new card: Soft rebinds only sockets the card already contains, so it
    // would add none.
    if (card)
        conformToHardware(port, card, hardwareCard, ConformType::Hard);
    return card;
}

template <typename Socket>
void CardStructureConformer::conformSocket(const std::shared_ptr<Socket>& socket,
                                           KestruneCore::ICard& card,
                                           const HardwareCard& hardwareCard,
                                           const std::shared_ptr<HardwareSocket>& hardwareSocket,
                                           ConformType conformType) const
{
    // Hard puts the socket on the card, gives it a record with the new identity and then binds it
    // to the hardware socket.
    if (conformType == ConformType::Hard) {
        card.addSocket(socket);
        // A record the socket already has is rewritten in place and keeps its control mode.
        const auto socketInfo = m_socketInfoRepository->substituteOrCreateSocketInfo(
            socket->socketInfo().lock(), parametersFor(hardwareCard, *hardwareSocket));
        // The socket gets only a weak reference, so the record lasts only as long as another owner
        // keeps it.
        socket->setSocketInfo(std::weak_ptr<ISocketInfo>(socketInfo));
        socket->conformTo(hardwareSocket);
        return;
    }
    // Soft never adds. If the hardware lists ids 1, 2 and 3 and the card holds the sockets for 1
    // and 2, the third stays off the card, and no stored record is touched.
    if (card.containsSocket(socket) && socket->conformsToHardware(hardwareSocket))
        socket->conformTo(hardwareSocket);
}

} // namespace Kestrune::Core
