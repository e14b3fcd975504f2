/*
 * Builds one channel's send to one bus: first the panner, then the send, which is given that
 * panner, its OSC address and the engine channel id. Defaults are applied before the created
 * signal goes out, so listeners receive a send that is already set up.
 */
#include "core/console/ChannelBusSendFactory.h"

#include "core/console/ChannelBusSend.h"
#include "core/console/IBus.h"
#include "core/console/IOscAddressBuilder.h"
#include "core/processing/IPannerFactory.h"
#include "core/processing/PanType.h"

namespace KestruneCore {

ChannelBusSendFactory::ChannelBusSendFactory(std::shared_ptr<Kestrune::Core::IPannerFactory> pannerFactory,
                                             QObject* parent)
    : IChannelBusSendFactory(parent)
    , m_pannerFactory(std::move(pannerFactory))
{
}

IChannelBusSend* ChannelBusSendFactory::createChannelBusSendFor(IOscAddressBuilder* addressBuilder, IBus* bus,
                                                                IConsoleState* consoleState, quint16 channelNumber,
                                                                ChannelType channelType, QObject* parent)
{
    const quint16 busNumber = bus->busNumber();
    // The bus number goes before the channel number; both are quint16, so swapping them would
    // still compile. The panner has to exist first because the send's constructor takes it.
    Kestrune::Core::IPanner* panner = m_pannerFactory->createPanner(
        addressBuilder, consoleState, busNumber, channelNumber, channelType, Kestrune::Core::PanType::BusSend, parent);
    Common::OscAddress address = addressBuilder->build();
    const quint16 engineChannelId = addressBuilder->engineChannelId();
    auto* send = new ChannelBusSend(std::move(address), engineChannelId, channelType, channelNumber, bus, panner,
                                    consoleState, parent);
    send->setDefaults();
    emit channelBusSendCreated(send);
    return send;
}

} // namespace KestruneCore
