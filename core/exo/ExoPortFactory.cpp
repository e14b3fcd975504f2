/*
 * Builds the port of an EXO slot: it has the socket factory create the senders and receivers, then
 * hands them to a new port together with the card and its controller. The slot number settles the
 * socket port type, the address prefix and the port's name. Nothing is remembered between calls,
 * so a second call for the same slot builds another port.
 */
#include "core/exo/ExoPortFactory.h"

#include "common/OscAddress.h"
#include "core/console/IConsoleSettings.h"
#include "core/io/ExoCard.h"
#include "core/io/ExoCardController.h"
#include "core/io/ExoPort.h"
#include "core/io/IExoReceiverSocket.h"
#include "core/io/IExoSenderSocket.h"
#include "core/io/IExoSocketFactory.h"
#include "core/io/SocketConfiguration.h"

namespace Kestrune::Core {

namespace {
constexpr quint8 SecondSlotNumber = 2;
}

ExoPortFactory::ExoPortFactory(std::shared_ptr<IConsoleSettings> consoleSettings,
                               std::shared_ptr<IExoSocketFactory> socketFactory)
    : m_consoleSettings(std::move(consoleSettings))
    , m_socketFactory(std::move(socketFactory))
{
}

std::shared_ptr<IExoPort> ExoPortFactory::create(quint8 slotNumber,
                                                 const std::shared_ptr<ExoCard>& card,
                                                 const std::shared_ptr<ExoCardController>& cardController,
                                                 const std::shared_ptr<Kestrune::IAudioSocketController>& socketController) const
{
    const bool secondSlot = slotNumber == SecondSlotNumber;
    const SocketPortType socketPortType = secondSlot ? SocketPortType::ExoSlot2 : SocketPortType::ExoSlot1;
    const Common::OscAddress address(QStringLiteral("/io/exo/%1/").arg(slotNumber));

    // Hardware ids count from 1; the counts are read again for every socket.
    std::vector<std::shared_ptr<KestruneCore::IExoSenderSocket>> senders;
    for (quint16 number = 0; number < m_consoleSettings->maxExoSupportedInputSockets(); ++number) {
        // Number 0 gets hardware id 1 and number 63 gets id 64; the unshifted number is passed as
        // well.
        const SocketConfiguration configuration(address, quint16(number + 1), Kestrune::SocketType::None, number,
                                                socketPortType, true);
        senders.push_back(m_socketFactory->createExoSenderSocket(configuration, socketController));
    }
    std::vector<std::shared_ptr<KestruneCore::IExoReceiverSocket>> receivers;
    // Receivers start again at id 1 under the same address, so only the last argument, false here
    // and true for senders, tells the two configurations apart.
    for (quint16 number = 0; number < m_consoleSettings->maxExoSupportedOutputSockets(); ++number) {
        const SocketConfiguration configuration(address, quint16(number + 1), Kestrune::SocketType::None, number,
                                                socketPortType, false);
        receivers.push_back(m_socketFactory->createExoReceiverSocket(configuration, socketController));
    }

    // Both socket vectors are moved into the port and must not be used after this call.
    return std::make_shared<ExoPort>(slotNumber, secondSlot ? ExoSlotNumber::SecondSlot : ExoSlotNumber::FirstSlot,
                                     QStringLiteral("EXO %1").arg(slotNumber), std::move(senders),
                                     std::move(receivers), card, cardController);
}

} // namespace Kestrune::Core
