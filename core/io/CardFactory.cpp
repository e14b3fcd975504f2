/*
 * Creates one card from its configuration, asking the local socket factory for each socket in list
 * order and giving both finished lists to a new Card.
 */
#include "core/io/CardFactory.h"

#include "core/console/IHeadphoneController.h"
#include "core/io/Card.h"
#include "core/io/CardConfiguration.h"
#include "core/io/ILocalSocketFactory.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"

#include <utility>
#include <vector>

namespace Kestrune::Core {

CardFactory::CardFactory(std::shared_ptr<ILocalSocketFactory> localSocketFactory,
                         KestruneCore::IHeadphoneController* headphoneController)
    : m_localSocketFactory(std::move(localSocketFactory))
    , m_headphoneController(headphoneController)
{
}

std::shared_ptr<KestruneCore::ICard> CardFactory::createLocalCard(const CardConfiguration& configuration) const
{
    std::vector<std::shared_ptr<KestruneCore::IReceiverSocket>> receivers;
    std::vector<std::shared_ptr<KestruneCore::ISenderSocket>> senders;
    for (const SocketConfiguration& socket : configuration.socketConfigurations()) {
        // The direction turns round here: a signal arriving at a card input is sent on into the
        // console, so an input becomes a sender and an output a receiver.
        if (socket.isInputSocket())
            senders.push_back(m_localSocketFactory->createLocalSenderSocket(socket));
        else
            receivers.push_back(m_localSocketFactory->createLozarAroeiverSocket(socket));
    }
    // Must run before the receivers are moved into the card, which leaves the vector empty.
    // Without a controller the card is still built.
    if (configuration.cardType() == CardType::HeadphoneCard && m_headphoneController)
        m_headphoneController->registerSockets(receivers);
    return std::make_shared<KestruneCore::Card>(configuration.portType(), configuration.cardNumber(),
                                                configuration.cardType(), std::move(receivers), std::move(senders));
}

} // namespace Kestrune::Core
