/*
 * Turns a channel's core sends into facades, one at a time through the send factory, and puts the
 * list model over them.
 */
#include "ui/strip/ChannelBusSendsFactory.h"

#include "core/console/IChannelBusSends.h"
#include "ui/strip/ChannelBusSends.h"
#include "ui/strip/IChannelBusSendFactory.h"

namespace UserInterface {

ChannelBusSendsFactory::ChannelBusSendsFactory(IChannelBusSendFactory* sendFactory,
                                               KestruneCore::IConsoleState* consoleState, QObject* parent)
    : QObject(parent)
    , m_sendFactory(sendFactory)
    , m_consoleState(consoleState)
{
}

ChannelBusSends* ChannelBusSendsFactory::createChannelBusSendsFor(KestruneCore::IChannelBusSends* sends,
                                                                  QObject* parent)
{
    QList<ChannelBusSend*> facades;
    if (sends) {
        for (quint16 index = 0; index < sends->count(); ++index) {
            // Null entries are left out and the rows close up: with core sends 0, 1 and 2, where 1
            // is null, send 2 lands in row 1.
            if (KestruneCore::IChannelBusSend* send = sends->at(index))
                facades.append(m_sendFactory->createChannelBusSendFor(send, parent));
        }
    }
    // Made after the facades, because its constructor connects to them and counts them.
    return new ChannelBusSends(facades, m_consoleState, parent);
}

} // namespace UserInterface
