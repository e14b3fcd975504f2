/*
 * Builds the UI object for one core send: first a pan facade if the core send has a panner, then
 * the send facade, then the connections that pass the core's change signals on to it.
 */
#include "ui/strip/ChannelBusSendFactory.h"

#include "common/BatchedConnection.h"
#include "core/console/IChannelBusSend.h"
#include "ui/strip/ChannelBusSend.h"
#include "ui/strip/IPanFactory.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

ChannelBusSendFactory::ChannelBusSendFactory(IPanFactory* panFactory, QObject* parent)
    : QObject(parent)
    , m_panFactory(panFactory)
{
}

// The send is dereferenced at once, so it must not be null; ChannelBusSendsFactory skips null core
// sends before it calls this.
ChannelBusSend* ChannelBusSendFactory::createChannelBusSendFor(KestruneCore::IChannelBusSend* send, QObject* parent)
{
    // A send without a panner gets a null pan, and the pan factory is not called.
    Pan* pan = send->panner() ? m_panFactory->createPanFor(send->panner(), parent) : nullptr;
    auto* facade = new ChannelBusSend(send, pan, parent);

    using Core = KestruneCore::IChannelBusSend;
    BatchedConnection::connect(send, &Core::gainChanged, facade, &ChannelBusSend::gainChanged);
    BatchedConnection::connect(send, &Core::busSendPositionChanged, facade, &ChannelBusSend::busSendPositionChanged);
    BatchedConnection::connect(send, &Core::enabledChanged, facade, &ChannelBusSend::enabledChanged);
    BatchedConnection::connect(send, &Core::isSendingToGroupBusChanged, facade,
                               &ChannelBusSend::isSendingToGroupBusChanged);
    // The facade keeps its stereo state in a member, so this connection ends in a slot instead of
    // going straight to a notify signal.
    BatchedConnection::connect(send, &Core::stereoModeChanged, facade, &ChannelBusSend::isStereoChanged);
    BatchedConnection::connect(send, &Core::nameChanged, facade, &ChannelBusSend::nameChanged);
    BatchedConnection::connect(send, &KestruneCore::CoreObject::safeEnabledChanged, facade,
                               &ChannelBusSend::safeEnabledChanged);
    return facade;
}

} // namespace UserInterface
