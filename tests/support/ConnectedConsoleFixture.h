/*
 * Builds a complete console in memory and captures what the engine connector sends as a result.
 * The constructor subscribes the connector to the factories and the recording lambdas to the
 * connector; after that a test calls buildConsole(), which creates channels and blocks through
 * those same factories. New objects reach the connector through the factory signals, and its
 * output ends up in messages and meterMessages. A test then changes the model and collects the
 * outcome with takeMessages(). The channel factories come from the base fixture, while the ones
 * declared here add graphic equalisers, effects and matrix inputs.
 */
#pragma once

#include "core/console/ConsoleSettings.h"
#include "core/console/IBusChannel.h"
#include "core/console/IChannelBusSend.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/IMatrixInput.h"
#include "core/console/ISoloChannel.h"
#include "core/console/MatrixBusSendFactory.h"
#include "core/console/MatrixInputFactory.h"
#include "core/console/MatrixInputListFactory.h"
#include "core/console/MeterPreferences.h"
#include "core/effects/EffectFactory.h"
#include "core/effects/EffectListFactory.h"
#include "core/effects/IEffect.h"
#include "core/io/SamplerateSource.h"
#include "core/processing/GraphicEqualiserFactory.h"
#include "core/processing/GraphicEqualiserModelFactory.h"
#include "core/processing/IDynamicsProcessor.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IGraphicEqualiser.h"
#include "core/processing/IGraphicEqualiserModel.h"
#include "core/processing/IInput.h"
#include "core/processing/IInsert.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IOutput.h"
#include "core/processing/IValvora.h"
#include "engine/connector/CoreEngineConnector.h"
#include "engine/connector/CoreEngineTypeConvertor.h"
#include "tests/support/ConsoleAssemblyFixture.h"
#include "tests/support/FakeSession.h"
#include "tests/support/FakeSessionData.h"

#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

// The whole console model built from the real factories, with the core-to-engine connector
// subscribed through the factories' created signals the way the composition root wires it,
// and every console message and meter setting it emits kept in order. The session is a
// fake one around the real sample-rate source and meter preferences.
class ConnectedConsoleFixture : public ConsoleAssemblyFixture
{
protected:
    // Qt does not replay a signal to a late subscriber, so an object made before its factory is
    // connected here is never announced to the connector. The base constructor has already run and
    // asked for the buses by now; channels and blocks have to wait for buildConsole().
    ConnectedConsoleFixture()
    {
        using namespace KestruneCore;
        using UserInterface::CoreEngineConnector;
        QObject::connect(&equaliserFactory, &Kestrune::Core::IEqualiserFactory::equaliserCreated, &connector,
                         &CoreEngineConnector::connectEqualiserSignals);
        // The dynamics factory announces multiband and keyed blocks through separate signals, so
        // each kind needs its own connection.
        QObject::connect(&dynamicsFactory, &IDynamicsFactory::multibandDynamicsCreated, &connector,
                         &CoreEngineConnector::connectMultiBandDynamicsSignals);
        QObject::connect(&dynamicsFactory, &IDynamicsFactory::keyedDynamicsCreated, &connector,
                         &CoreEngineConnector::connectKeyedDynamicsSignals);
        QObject::connect(&bandFactory, &IEqualiserBandFactory::equaliserBandCreated, &connector,
                         &CoreEngineConnector::connectEqualiserBandSignals);
        QObject::connect(&sendFactory, &IChannelBusSendFactory::channelBusSendCreated, &connector,
                         &CoreEngineConnector::connectChannelBusSendSignals);
        QObject::connect(&insertFactory, &IInsertFactory::insertCreated, &connector,
                         &CoreEngineConnector::connectInsertSignals);
        QObject::connect(&graphicEqualiserFactory, &IGraphicEqualiserFactory::graphicEqualiserCreated, &connector,
                         &CoreEngineConnector::connectGraphicEqualiserSignals);
        // This is the very instance that the base's listFactory holds by pointer, so the channels
        // made by the list calls in buildConsole() are announced on these three signals. A second
        // channel factory would need its own connections.
        QObject::connect(&channelFactory, &IChannelFactory::inputChannelCreated, &connector,
                         &CoreEngineConnector::connectInputChannelSignals);
        QObject::connect(&channelFactory, &IChannelFactory::soloChannelCreated, &connector,
                         &CoreEngineConnector::connectSoloChannelSignals);
        QObject::connect(&channelFactory, &IChannelFactory::busChannelCreated, &connector,
                         &CoreEngineConnector::connectBusChannelSignals);
        QObject::connect(&inputFactory, &IInputFactory::inputCreated, &connector,
                         &CoreEngineConnector::connectInputSignals);
        QObject::connect(&outputFactory, &IOutputFactory::outputCreated, &connector,
                         &CoreEngineConnector::connectOutputSignals);
        QObject::connect(&valvoraFactory, &IValvoraFactory::valvoraCreated, &connector,
                         &CoreEngineConnector::connectValvoraSignals);
        QObject::connect(&effectFactory, &IEffectFactory::effectCreated, &connector,
                         &CoreEngineConnector::connectEffectSignals);
        QObject::connect(&matrixInputFactory, &IMatrixInputFactory::matrixInputCreated, &connector,
                         &CoreEngineConnector::connectMatrixInputSignals);
        QObject::connect(&processorFactory, &IDynamicsProcessorFactory::dynamicsProcessorCreated, &connector,
                         &CoreEngineConnector::connectDynamicsProcessorSignals);

        // The lambda has no context object, so Qt runs it directly in the emitting thread and
        // messages fills in emission order. push_back stores a copy, because the reference is only
        // good for the duration of the emission.
        QObject::connect(&connector, &CoreEngineConnector::consoleMessagePending,
                         [this](const EMS::ConsoleMessage& message) { messages.push_back(message); });
        // Meter settings go to their own list, so their order relative to the console messages is
        // not kept.
        QObject::connect(&connector, &CoreEngineConnector::meterMessagePending,
                         [this](EMS::MeterMessageType type, float value) { meterMessages.emplace_back(type, value); });

        // Both objects get the same data instance before the session points at them, so a test
        // that changes sessionData changes it for sample rates and meter preferences alike.
        sampleRates.setData(sessionData);
        meterPreferences.setData(sessionData);
        // The session gets plain addresses of members. They are declared before it and therefore
        // outlive it.
        session.sampleRates = &sampleRates;
        session.meters = &meterPreferences;
    }

    // Every channel, block, effect, graphic equaliser and matrix input of the console, in
    // the order the session builds them; the session itself is connected last.
    void buildConsole()
    {
        // The bus channels, inputs, matrices and control groups must all exist before the solo
        // channels, which are built from the list gathered out of these four results.
        busChannels = listFactory.createBusChannels(&state, owner);
        inputs = listFactory.createInputChannels(&state, nullptr, owner);
        matrices = listFactory.createMatrixChannels(&state, owner);
        groups = listFactory.createControlGroupChannels(&state, owner);
        // Building from iterators converts each pointer to ISoloable* on its own, which a cast of
        // the whole vector could not do. The order is inputs, bus channels, master, matrices,
        // groups: with 2 inputs, 1 bus channel, 1 matrix and 1 group the list has 6 entries and
        // the master sits at index 3.
        std::vector<KestruneCore::ISoloable*> soloables(inputs.begin(), inputs.end());
        soloables.insert(soloables.end(), busChannels.busChannels.begin(), busChannels.busChannels.end());
        soloables.push_back(busChannels.masterChannel);
        soloables.insert(soloables.end(), matrices.begin(), matrices.end());
        soloables.insert(soloables.end(), groups.begin(), groups.end());
        solos = listFactory.createSoloChannels(&state, soloables, owner);
        graphicEqualisers = graphicEqualiserModelFactory.createGraphicEqualiserModel(&state, owner);
        effects = effectListFactory.createEffects(&state, owner);
        matrixInputs = matrixInputListFactory.createMatrixInputs(&state, owner);
        connector.connectSessionSignals(&session);
    }

    // What the connector emitted since the last call.
    std::vector<EMS::ConsoleMessage> takeMessages() { return std::exchange(messages, {}); }

    // Declared before the connector, which takes its address; members are initialised in
    // declaration order and destroyed in reverse.
    UserInterface::CoreEngineTypeConvertor convertor;
    UserInterface::CoreEngineConnector connector{&convertor};
    // Takes the recording gang factory directly. This fixture uses the base constructor's default
    // argument, so gangControllers refers to that same object.
    KestruneCore::GraphicEqualiserFactory graphicEqualiserFactory{meters, localSockets, gangs, scopes};
    KestruneCore::GraphicEqualiserModelFactory graphicEqualiserModelFactory{&graphicEqualiserFactory, settings,
                                                                            &builders};
    // Shares the receiver and source factories with the inserts of the base fixture.
    KestruneCore::EffectFactory effectFactory{&receiverFactory, sourceFactory, meters, scopes};
    KestruneCore::EffectListFactory effectListFactory{&effectFactory, settings};
    KestruneCore::MatrixBusSendFactory matrixSendFactory;
    // Uses the bus repository and member factory of the base, so matrix inputs work on the same
    // buses as the channels.
    KestruneCore::MatrixInputFactory matrixInputFactory{buses, &matrixSendFactory, localSockets, meters, memberFactory,
                                                        scopes};
    KestruneCore::MatrixInputListFactory matrixInputListFactory{&matrixInputFactory, settings};
    std::shared_ptr<FakeSessionData> sessionData = std::make_shared<FakeSessionData>();
    Kestrune::Core::SamplerateSource sampleRates;
    Kestrune::Core::MeterPreferences meterPreferences;
    FakeSession session;

    // The results of buildConsole() from here to matrixInputs are empty, or null for the graphic
    // equaliser model, until it has run. The pointers do not own their objects.
    KestruneCore::BusChannelList busChannels;
    std::vector<KestruneCore::IInputChannel*> inputs;
    std::vector<KestruneCore::IBusChannel*> matrices;
    std::vector<KestruneCore::IControlGroupChannel*> groups;
    std::vector<KestruneCore::ISoloChannel*> solos;
    KestruneCore::IGraphicEqualiserModel* graphicEqualisers = nullptr;
    std::vector<KestruneCore::IEffect*> effects;
    std::vector<KestruneCore::IMatrixInput*> matrixInputs;

    std::vector<EMS::ConsoleMessage> messages;
    std::vector<std::pair<EMS::MeterMessageType, float>> meterMessages;
};
