#include "ui/strip/ChannelBusSendFactory.h"

#include "core/console/IChannelBusSend.h"
#include "ui/strip/ChannelBusSend.h"
#include "ui/strip/IPanFactory.h"

namespace UserInterface {

ChannelBusSendFactory::ChannelBusSendFactory(IPanFactory* panFactory, QObject* parent)
    : QObject(parent)
    , m_panFactory(panFactory)
{
}

ChannelBusSend* ChannelBusSendFactory::createChannelBusSendFor(KestruneCore::IChannelBusSend* send, QObject* parent)
{
    Pan* pan = send->panner() ? m_panFactory->createPanFor(send->panner(), parent) : nullptr;
    auto* facade = new ChannelBusSend(send, pan, parent);

    using Core = KestruneCore::IChannelBusSend;
    connect(send, &Core::gainChanged, facade, &ChannelBusSend::gainChanged);
    connect(send, &Core::busSendPositionChanged, facade, &ChannelBusSend::busSendPositionChanged);
    connect(send, &Core::enabledChanged, facade, &ChannelBusSend::enabledChanged);
    connect(send, &Core::isSendingToGroupBusChanged, facade, &ChannelBusSend::isSendingToGroupBusChanged);
    connect(send, &Core::stereoModeChanged, facade, &ChannelBusSend::isStereoChanged);
    connect(send, &Core::nameChanged, facade, &ChannelBusSend::nameChanged);
    connect(send, &KestruneCore::CoreObject::safeEnabledChanged, facade, &ChannelBusSend::safeEnabledChanged);
    return facade;
}

} // namespace UserInterface
