/*
 * Turns a session's channels into strips through the channel factory and collects them in one
 * ChannelList. The order of the loops becomes the row order. The solo strips have to be made last,
 * because they receive the strips built before them. Without a session the result is an empty list
 * with null master and solo strips, not a null pointer.
 */
#include "ui/strip/ChannelListFactory.h"

#include "ui/strip/ChannelList.h"
#include "ui/strip/ControlGroupChannel.h"
#include "ui/strip/IChannelFactory.h"

#include "core/console/ISoloChannel.h"
#include "core/session/ISession.h"

namespace UserInterface {

ChannelListFactory::ChannelListFactory(IChannelFactory* channelFactory, QObject* parent)
    : QObject(parent)
    , m_channelFactory(channelFactory)
{
}

ChannelList* ChannelListFactory::createChannelListFor(KestruneCore::ISession* session, QObject* parent)
{
    QList<Channel*> channels;
    Channel* master = nullptr;
    Channel* soloChannel1 = nullptr;
    Channel* soloChannel2 = nullptr;
    if (session) {
        for (KestruneCore::IInputChannel* input : session->inputChannels())
            channels << m_channelFactory->createChannelFor(input);
        for (KestruneCore::IBusChannel* bus : session->busChannels())
            channels << m_channelFactory->createChannelFor(bus);
        if (KestruneCore::IBusChannel* coreMaster = session->masterChannel()) {
            // One strip serves both as a row and as masterChannel(), so the factory is called once
            // for it.
            master = m_channelFactory->createChannelFor(coreMaster);
            channels << master;
        }
        for (KestruneCore::IBusChannel* matrix : session->matrixChannels())
            channels << m_channelFactory->createChannelFor(matrix);
        for (KestruneCore::IControlGroupChannel* group : session->controlGroupChannels())
            channels << m_channelFactory->createChannelFor(group);

        QList<ISoloable*> soloables;
        // No solo strip is among the soloables, as the list is complete before the first one is
        // made. qAsConst keeps the loop from detaching the list.
        for (Channel* channel : qAsConst(channels))
            soloables << channel;
        for (KestruneCore::ISoloChannel* solo : session->soloChannels()) {
            Channel* facade = m_channelFactory->createChannelFor(solo, soloables);
            channels << facade;
            // Whatever is not on SoloBus1 takes the second slot.
            if (solo && solo->soloBus() == KestruneCore::SoloBusType::SoloBus1)
                soloChannel1 = facade;
            else
                soloChannel2 = facade;
        }
    }
    return new ChannelList(channels, master, soloChannel1, soloChannel2, parent);
}

} // namespace UserInterface
