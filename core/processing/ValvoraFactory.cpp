/*
 * Gives a channel's tube block and its meter one shared origin: a single address builder supplies
 * both the address the meter is created at and the engine channel id the block carries.
 */
#include "core/processing/ValvoraFactory.h"

#include "core/console/IMeterFactory.h"
#include "core/console/IOscAddressBuilder.h"
#include "core/processing/Valvora.h"

namespace KestruneCore {

ValvoraFactory::ValvoraFactory(std::shared_ptr<IMeterFactory> meterFactory, QObject* parent)
    : IValvoraFactory(parent)
    , m_meterFactory(std::move(meterFactory))
{
}

IValvora* ValvoraFactory::createValvora(IConsoleState* consoleState, IOscAddressBuilder* builder,
                                        quint16 channelNumber, ChannelType channelType, QObject* parent)
{
    const Common::OscAddress address = builder->build();
    const std::shared_ptr<IStereoMeter> meter = m_meterFactory->createStereoMeter(address);
    auto* valvora = new Valvora(consoleState, builder->engineChannelId(), channelNumber, channelType, meter, parent);
    // Emitted before the return, so directly connected slots see the finished block before the
    // caller does.
    emit valvoraCreated(valvora);
    return valvora;
}

} // namespace KestruneCore
