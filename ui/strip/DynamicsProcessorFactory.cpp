/*
 * Creates the facade of one core dynamics processor, with its meter, and ties the core's change
 * signals to the facade's. A setter on the facade only calls the core, so a view learns of a
 * change, its own included, through these connections.
 */
#include "ui/strip/DynamicsProcessorFactory.h"

#include "common/BatchedConnection.h"
#include "core/console/IMeter.h"
#include "core/processing/IDynamicsProcessor.h"
#include "ui/strip/DynamicsProcessor.h"
#include "ui/strip/IMeterFactory.h"
#include "ui/strip/Meter.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

DynamicsProcessorFactory::DynamicsProcessorFactory(IMeterFactory* meterFactory, QObject* parent)
    : QObject(parent)
    , m_meterFactory(meterFactory)
{
}

DynamicsProcessor* DynamicsProcessorFactory::createProcessorFor(KestruneCore::IDynamicsProcessor* processor,
                                                                QObject* parent)
{
    // Made first because the facade takes its meter in the constructor and cannot be given another
    // later. Both objects get the same parent.
    Meter* meter = m_meterFactory->createMeter(processor->meter(), parent);
    auto* facade = new DynamicsProcessor(processor, meter, parent);

    using Core = KestruneCore::IDynamicsProcessor;
    // Each core signal goes to the facade signal of the same name. A parameter added to
    // DynamicsProcessor needs its line here too, or bindings to it keep showing the old value.
    BatchedConnection::connect(processor, &Core::enabledChanged, facade, &DynamicsProcessor::enabledChanged);
    BatchedConnection::connect(processor, &Core::listenChanged, facade, &DynamicsProcessor::listenChanged);
    BatchedConnection::connect(processor, &Core::thresholdChanged, facade, &DynamicsProcessor::thresholdChanged);
    BatchedConnection::connect(processor, &Core::attackChanged, facade, &DynamicsProcessor::attackChanged);
    BatchedConnection::connect(processor, &Core::holdChanged, facade, &DynamicsProcessor::holdChanged);
    BatchedConnection::connect(processor, &Core::releaseChanged, facade, &DynamicsProcessor::releaseChanged);
    BatchedConnection::connect(processor, &Core::rangeChanged, facade, &DynamicsProcessor::rangeChanged);
    BatchedConnection::connect(processor, &Core::ratioChanged, facade, &DynamicsProcessor::ratioChanged);
    BatchedConnection::connect(processor, &Core::gainChanged, facade, &DynamicsProcessor::gainChanged);
    // This one refreshes both knee and kneeInDb, which share the facade's signal.
    BatchedConnection::connect(processor, &Core::kneeChanged, facade, &DynamicsProcessor::kneeChanged);
    return facade;
}

} // namespace UserInterface
