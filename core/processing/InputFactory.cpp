/*
 * Builds input blocks for channels and buses along one shared path: take address and engine number
 * from the builder, create a fitting meter, construct the input, then announce it. The builder and
 * the meter factory are used without a null check, so both must exist.
 */
#include "core/processing/InputFactory.h"

#include "core/console/ILcrMeter.h"
#include "core/console/IInputOscAddressBuilder.h"
#include "core/console/IMeterFactory.h"
#include "core/processing/Input.h"

namespace KestruneCore {

InputFactory::InputFactory(std::shared_ptr<IMeterFactory> meterFactory, QObject* parent)
    : IInputFactory(parent)
    , m_meterFactory(std::move(meterFactory))
{
}

IInput* InputFactory::createInput(quint16 channelNumber, ChannelType channelType, IConsoleState* consoleState,
                                  IInputOscAddressBuilder* builder, QObject* parent)
{
    return build(channelNumber, channelType, consoleState, builder, parent);
}

IInput* InputFactory::createBusInput(quint16 channelNumber, ChannelType channelType, IConsoleState* consoleState,
                                     IInputOscAddressBuilder* builder, QObject* parent)
{
    return build(channelNumber, channelType, consoleState, builder, parent);
}

IInput* InputFactory::build(quint16 channelNumber, ChannelType channelType, IConsoleState* consoleState,
                            IInputOscAddressBuilder* builder, QObject* parent)
{
    const Common::OscAddress address = builder->build();
    const quint16 engineChannelId = builder->engineChannelId();
    std::shared_ptr<IStereoMeter> meter;
    // Only the master gets an LCR meter; both kinds are held through the same stereo meter
    // interface.
    if (channelType == ChannelType::Master)
        meter = m_meterFactory->createLcrMeter(address);
    else
        meter = m_meterFactory->createStereoMeter(address);

    auto* input = new Input(engineChannelId, channelNumber, channelType, consoleState, address, meter, parent);
    // Sent once the input is fully constructed but before the caller has it, so directly connected
    // receivers see it first.
    emit inputCreated(input);
    return input;
}

} // namespace KestruneCore
