/*
 * Builds the facades for the two kinds of dynamics block. Each create method first has the
 * injected factories make the facades of the block's parts, then hands them to the block facade's
 * constructor, and last connects the core's change signals to the facade's. The parts and the
 * block all get the caller's parent, so the parts are not made as children of the block. The core
 * block is dereferenced at once and must not be null.
 */
#include "ui/strip/DynamicsFactory.h"

#include "common/BatchedConnection.h"
#include "core/console/IStereoMeter.h"
#include "core/io/IReceiverSocket.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"
#include "ui/io/ISocketFactory.h"
#include "ui/strip/IDynamicsProcessorFactory.h"
#include "ui/strip/IMeterFactory.h"
#include "ui/strip/IPassbandFactory.h"
#include "ui/strip/KeyedDynamics.h"
#include "ui/strip/MultiDynamics.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

DynamicsFactory::DynamicsFactory(IDynamicsProcessorFactory* processorFactory, IPassbandFactory* passbandFactory,
                                 ISocketFactory* socketFactory, IMeterFactory* meterFactory, QObject* parent)
    : QObject(parent)
    , m_processorFactory(processorFactory)
    , m_passbandFactory(passbandFactory)
    , m_socketFactory(socketFactory)
    , m_meterFactory(meterFactory)
{
}

KeyedDynamics* DynamicsFactory::createKeyedDynamics(KestruneCore::IKeyedDynamics* dynamics, QObject* parent)
{
    // The three parts come first because the constructor below takes them as arguments.
    DynamicsProcessor* processor = m_processorFactory->createProcessorFor(dynamics->processor(), parent);
    Passband* passband = m_passbandFactory->createPassbandFor(dynamics->passband(), parent);
    ReceiverSocket* sideChain = m_socketFactory->createReceiverSocketFor(dynamics->sideChain(), parent);
    auto* facade = new KeyedDynamics(dynamics, processor, sideChain, passband, parent);

    using Core = KestruneCore::IKeyedDynamics;
    BatchedConnection::connect(dynamics, &Core::enabledChanged, facade, &KeyedDynamics::enabledChanged);
    // One core signal drives two facade signals, so bindings to the mode and to its name both
    // refresh when the mode changes.
    BatchedConnection::connect(dynamics, &Core::modeChanged, facade, &KeyedDynamics::modeChanged);
    BatchedConnection::connect(dynamics, &Core::modeChanged, facade, &KeyedDynamics::modeNameChanged);
    BatchedConnection::connect(dynamics, &KestruneCore::CoreObject::safeEnabledChanged, facade,
                               &KeyedDynamics::safeEnabledChanged);
    BatchedConnection::connect(dynamics, &Core::sideChainEnabledChanged, facade,
                               &KeyedDynamics::sideChainEnabledChanged);
    return facade;
}

MultiDynamics* DynamicsFactory::createMultiDynamics(KestruneCore::IMultiBandDynamics* dynamics, QObject* parent)
{
    // A braced list is evaluated from left to right, so the processors are created in band order
    // and index 0 holds the first one.
    const QList<DynamicsProcessor*> processors{
        m_processorFactory->createProcessorFor(dynamics->firstProcessor(), parent),
        m_processorFactory->createProcessorFor(dynamics->secondProcessor(), parent),
        m_processorFactory->createProcessorFor(dynamics->thirdProcessor(), parent)};
    Passband* passband = m_passbandFactory->createPassbandFor(dynamics->passband(), parent);
    // The core meter is passed as a weak pointer, so this argument does not keep it alive. If the
    // result is not a StereoMeter, the cast yields null and the facade receives a null input
    // meter.
    auto* inputMeter = qobject_cast<StereoMeter*>(
        m_meterFactory->createMeter(std::weak_ptr<KestruneCore::IStereoMeter>(dynamics->inputMeter()), parent));
    auto* facade = new MultiDynamics(dynamics, processors, passband, inputMeter, parent);

    using Core = KestruneCore::IMultiBandDynamics;
    BatchedConnection::connect(dynamics, &Core::enabledChanged, facade, &MultiDynamics::enabledChanged);
    BatchedConnection::connect(dynamics, &Core::modeChanged, facade, &MultiDynamics::modeChanged);
    // As with the keyed block, the mode name has no core signal of its own here and follows
    // modeChanged.
    BatchedConnection::connect(dynamics, &Core::modeChanged, facade, &MultiDynamics::modeNameChanged);
    BatchedConnection::connect(dynamics, &KestruneCore::CoreObject::safeEnabledChanged, facade,
                               &MultiDynamics::safeEnabledChanged);
    return facade;
}

} // namespace UserInterface
