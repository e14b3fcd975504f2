/*
 * Creates dynamics processors together with a meter on the same OSC address, announces each one,
 * and ties the meter's resting value to the processor type. The tie is a signal connection that
 * lasts as long as the processor, so the factory keeps no list of what it built.
 */
#include "core/processing/DynamicsProcessorFactory.h"

#include "common/Limits.h"
#include "core/console/IDynamicsProcessorOscAddressBuilder.h"
#include "core/console/IMeter.h"
#include "core/console/IMeterFactory.h"
#include "core/processing/DynamicsProcessor.h"

namespace KestruneCore {

namespace {

constexpr quint8 GateMeterRest = 0;
constexpr quint8 ReductionMeterRest = Kestrune::Core::Limits::Meter::Max;

} // namespace

DynamicsProcessorFactory::DynamicsProcessorFactory(std::shared_ptr<IMeterFactory> meterFactory, QObject* parent)
    : IDynamicsProcessorFactory(parent)
    , m_meterFactory(std::move(meterFactory))
{
}

IControllableDynamicsProcessor* DynamicsProcessorFactory::createDynamicsProcessor(
    IConsoleState* consoleState, IDynamicsProcessorOscAddressBuilder* builder, quint16 channelNumber,
    ChannelType channelType, DynamicsType dynamicsType, QObject* parent)
{
    const Common::OscAddress address = builder->build();
    auto* processor =
        new DynamicsProcessor(consoleState, builder->engineChannelId(), channelNumber, channelType, dynamicsType,
                              builder->processorNumber(), address, m_meterFactory->createMeter(address), parent);
    emit dynamicsProcessorCreated(processor);

    // The processor is both sender and context, so the connection ends with it and the captured
    // raw pointer is not used afterwards.
    connect(
        processor, &IDynamicsProcessor::processorTypeChanged, processor,
        [processor](DynamicsProcessorType type) {
            const std::shared_ptr<IMeter> meter = processor->meter().lock();
            if (!meter)
                return;
            // NoProcessor rests at 0 just as Gate does. A change to Ducker, for example, resets
            // the meter to Limits::Meter::Max.
            const bool restsAtZero = type == DynamicsProcessorType::NoProcessor || type == DynamicsProcessorType::Gate;
            meter->resetToNewDefaultValue(restsAtZero ? GateMeterRest : ReductionMeterRest);
        },
        Qt::DirectConnection);
    return processor;
}

} // namespace KestruneCore
