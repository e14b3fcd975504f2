#include "ui/strip/DynamicsProcessorFactory.h"

#include "core/console/IMeter.h"
#include "core/processing/IDynamicsProcessor.h"
#include "ui/strip/DynamicsProcessor.h"
#include "ui/strip/IMeterFactory.h"
#include "ui/strip/Meter.h"

namespace UserInterface {

DynamicsProcessorFactory::DynamicsProcessorFactory(IMeterFactory* meterFactory, QObject* parent)
    : QObject(parent)
    , m_meterFactory(meterFactory)
{
}

DynamicsProcessor* DynamicsProcessorFactory::createProcessorFor(KestruneCore::IDynamicsProcessor* processor,
                                                                QObject* parent)
{
    Meter* meter = m_meterFactory->createMeter(processor->meter(), parent);
    auto* facade = new DynamicsProcessor(processor, meter, parent);

    using Core = KestruneCore::IDynamicsProcessor;
    connect(processor, &Core::enabledChanged, facade, &DynamicsProcessor::enabledChanged);
    connect(processor, &Core::listenChanged, facade, &DynamicsProcessor::listenChanged);
    connect(processor, &Core::thresholdChanged, facade, &DynamicsProcessor::thresholdChanged);
    connect(processor, &Core::attackChanged, facade, &DynamicsProcessor::attackChanged);
    connect(processor, &Core::holdChanged, facade, &DynamicsProcessor::holdChanged);
    connect(processor, &Core::releaseChanged, facade, &DynamicsProcessor::releaseChanged);
    connect(processor, &Core::rangeChanged, facade, &DynamicsProcessor::rangeChanged);
    connect(processor, &Core::ratioChanged, facade, &DynamicsProcessor::ratioChanged);
    connect(processor, &Core::gainChanged, facade, &DynamicsProcessor::gainChanged);
    connect(processor, &Core::kneeChanged, facade, &DynamicsProcessor::kneeChanged);
    return facade;
}

} // namespace UserInterface
