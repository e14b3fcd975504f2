/*
 * Walks the repository's channel output buses and gives the channel one send for each, plus a
 * member where the member factory returns one. The list follows the repository's order, so index 0
 * belongs to the first bus returned. With no buses the result is an empty list, not null.
 */
#include "core/console/ChannelBusSendsAndMembersFactory.h"

#include "core/console/ChannelBusSends.h"
#include "core/console/IBusMemberFactory.h"
#include "core/console/IBusRepository.h"
#include "core/console/IChannelBusSendFactory.h"
#include "core/console/IChannelBusSendsAddressBuilder.h"

namespace KestruneCore {

ChannelBusSendsAndMembersFactory::ChannelBusSendsAndMembersFactory(IChannelBusSendFactory* sendFactory,
                                                                   std::shared_ptr<IBusRepository> busRepository,
                                                                   std::shared_ptr<IBusMemberFactory> memberFactory)
    : m_sendFactory(sendFactory)
    , m_busRepository(std::move(busRepository))
    , m_memberFactory(std::move(memberFactory))
{
}

IChannelBusSendsAndMembers* ChannelBusSendsAndMembersFactory::createChannelBusSendsAndMembers(
    IChannelBusSendsAddressBuilder* addressBuilder, IConsoleState* consoleState, quint16 channelNumber,
    ChannelType channelType, QObject* parent)
{
    auto* list = new ChannelBusSends(parent);
    const std::vector<IBus*> buses = m_busRepository->channelOutputBusses();
    for (IBus* bus : buses) {
        IOscAddressBuilder* sendAddress = addressBuilder->createChannelSendAddressBuilderFor(bus);
        // The send is made before the member because the member factory takes it as an argument.
        // Both get the caller's parent rather than the list, which only keeps pointers to them.
        IChannelBusSend* send =
            m_sendFactory->createChannelBusSendFor(sendAddress, bus, consoleState, channelNumber, channelType, parent);
        list->addBusSend(send);
        list->registerMember(m_memberFactory->createAndRegisterBusMemberFor(send, bus, parent));
    }
    return list;
}

} // namespace KestruneCore
