/*
 * Builds one session through the real SessionFactory for each test and hands it to derived
 * fixtures as `session`. The constructor connects to sessionCreated before it calls createSession,
 * so an announcement made during creation is caught and judged at that moment. Two thin factories
 * sit between the session factory and the console: one records the parents it is asked to create
 * buses for, the other forwards each call and keeps the soloables. The members lean on those
 * declared above them, so their order is part of the setup.
 */
#pragma once

#include "core/console/IBusChannel.h"
#include "core/console/IBusFactory.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/IMatrixInput.h"
#include "core/console/ISoloChannel.h"
#include "core/console/MatrixBusSendFactory.h"
#include "core/console/MatrixInputFactory.h"
#include "core/console/MatrixInputListFactory.h"
#include "core/effects/EffectFactory.h"
#include "core/effects/EffectListFactory.h"
#include "core/io/SamplerateSource.h"
#include "core/processing/GraphicEqualiserFactory.h"
#include "core/processing/GraphicEqualiserModelFactory.h"
#include "core/session/ISession.h"
#include "core/session/MacroListFactory.h"
#include "core/session/SessionFactory.h"
#include "core/session/SnapshotDataListFactory.h"
#include "core/session/SnapshotFactory.h"
#include "tests/support/ConsoleAssemblyFixture.h"
#include "tests/support/FakeSessionData.h"
#include "tests/support/RecordingAutomixer.h"

#include <QSignalSpy>

// The real session built by the real session factory over the console assembly; only the
// bus creation (already done by the assembly) and the channels' safe scopes are doubles.
class SessionFixture : public ConsoleAssemblyFixture
{
protected:
    // The buses exist already; notes that the session asked for them.
    struct NotingBusFactory : KestruneCore::IBusFactory
    {
        // Makes no bus; each call adds one entry, so both the number of calls and the parent
        // passed can be checked.
        void createConsoleBusses(QObject* parent) const override { parents.push_back(parent); }
        // Mutable because the interface declares createConsoleBusses const, yet the call has to be
        // recorded.
        mutable std::vector<QObject*> parents;
    };

    // The real channel lists, noting the soloables the solo channels are made from.
    struct NotingChannelListFactory : KestruneCore::IChannelListFactory
    {
        explicit NotingChannelListFactory(KestruneCore::IChannelListFactory* real)
            : real(real)
        {
        }
        std::vector<KestruneCore::IInputChannel*> createInputChannels(
            KestruneCore::IConsoleState* state, const std::shared_ptr<Kestrune::Core::IAutomixer>& automixer,
            QObject* parent) override
        {
            return real->createInputChannels(state, automixer, parent);
        }
        KestruneCore::BusChannelList createBusChannels(KestruneCore::IConsoleState* state, QObject* parent) override
        {
            return real->createBusChannels(state, parent);
        }
        std::vector<KestruneCore::IControlGroupChannel*> createControlGroupChannels(KestruneCore::IConsoleState* state,
                                                                                    QObject* parent) override
        {
            return real->createControlGroupChannels(state, parent);
        }
        std::vector<KestruneCore::ISoloChannel*> createSoloChannels(
            KestruneCore::IConsoleState* state, const std::vector<KestruneCore::ISoloable*>& given,
            QObject* parent) override
        {
            // Copied before forwarding and replaced on each call, so after two calls just the
            // second list is left.
            soloables = given;
            return real->createSoloChannels(state, given, parent);
        }
        std::vector<KestruneCore::IBusChannel*> createMatrixChannels(KestruneCore::IConsoleState* state,
                                                                     QObject* parent) override
        {
            return real->createMatrixChannels(state, parent);
        }

        // Borrowed and never deleted here, so the wrapped factory has to outlive this object.
        KestruneCore::IChannelListFactory* real;
        std::vector<KestruneCore::ISoloable*> soloables;
    };

    SessionFixture()
    {
        // Must stand before createSession below, or a signal emitted inside that call would be
        // missed. Sender and context object are the same factory, so in one thread the handler
        // runs directly at the emission, not later from the event queue.
        QObject::connect(&sessionFactory, &KestruneCore::ISessionFactory::sessionCreated, &sessionFactory,
                         [this](KestruneCore::ISession* created) {
                             // Appended rather than assigned, so a second announcement would show
                             // up as a second entry.
                             announced.push_back(created);
                             // Fully built when announced.
                             builtWhenAnnounced = !created->inputChannels().empty() && created->snapshot()
                                                  && created->snapshots() && created->globalScope();
                         });
        // The constructor body runs after the member initialisers below, so the factories are
        // complete here and the nullptr given to `session` cannot overwrite this result.
        session = sessionFactory.createSession(&state, sampleRates, owner);
    }

    // Kept out of the constructor, so a test can look at the session before this record is bound,
    // or fill `record` first.
    void bindRecord() { session->setData(record); }

    // Initialised top down and destroyed bottom up: a factory whose address is taken stands above
    // its user and so outlives it.
    KestruneCore::GraphicEqualiserFactory graphicEqualiserFactory{meters, localSockets, gangs, scopes};
    KestruneCore::GraphicEqualiserModelFactory graphicEqualiserModelFactory{&graphicEqualiserFactory, settings,
                                                                            &builders};
    KestruneCore::EffectFactory effectFactory{&receiverFactory, sourceFactory, meters, scopes};
    KestruneCore::EffectListFactory effectListFactory{&effectFactory, settings};
    KestruneCore::MatrixBusSendFactory matrixSendFactory;
    KestruneCore::MatrixInputFactory matrixInputFactory{buses, &matrixSendFactory, localSockets, meters, memberFactory,
                                                        scopes};
    KestruneCore::MatrixInputListFactory matrixInputListFactory{&matrixInputFactory, settings};
    KestruneCore::SnapshotDataListFactory snapshotListFactory;
    std::shared_ptr<NotingBusFactory> notingBuses = std::make_shared<NotingBusFactory>();
    // Kept by its concrete type so that tests can read `soloables`; the session factory is handed
    // the same object.
    std::shared_ptr<NotingChannelListFactory> notingLists = std::make_shared<NotingChannelListFactory>(&listFactory);
    std::shared_ptr<Kestrune::Core::SamplerateSource> sampleRates = std::make_shared<Kestrune::Core::SamplerateSource>();
    std::shared_ptr<RecordingAutomixer> automixer = std::make_shared<RecordingAutomixer>();
    // Has to stay below its arguments: initialised any earlier, it would copy shared pointers that
    // are not constructed yet.
    KestruneCore::SessionFactory sessionFactory{std::make_shared<KestruneCore::SnapshotFactory>(),
                                                notingBuses,
                                                notingLists,
                                                &snapshotListFactory,
                                                &graphicEqualiserModelFactory,
                                                &effectListFactory,
                                                &matrixInputListFactory,
                                                std::make_shared<KestruneCore::MacroListFactory>(),
                                                scopeFactory,
                                                automixer};
    std::vector<KestruneCore::ISession*> announced;
    // Stays false if no signal arrives, so a missing announcement fails the same check as an
    // incomplete session.
    bool builtWhenAnnounced = false;
    KestruneCore::ISession* session = nullptr;
    std::shared_ptr<FakeSessionData> record = std::make_shared<FakeSessionData>();
};
