/*
 * Wires the channel-building factories together by hand and keeps them as members, so a test can
 * reach any stage of the assembly. Blocks, sockets and sends feed channelFactory, which
 * listFactory then uses to make whole lists of channels. Many factories hold plain pointers to
 * earlier members, so the declaration order is also the construction order and must be kept. The
 * constructor sets the limits and creates the buses, the calls on listFactory come after that, and
 * the destructor deletes the built objects while the factories still exist.
 */
#pragma once

#include "core/console/BusFactory.h"
#include "core/console/BusMemberFactory.h"
#include "core/console/BusRepository.h"
#include "core/console/ChannelBusSendFactory.h"
#include "core/console/ChannelBusSendsAndMembersFactory.h"
#include "core/console/ChannelFactory.h"
#include "core/console/ChannelListFactory.h"
#include "core/console/ConsoleLimitMonitor.h"
#include "core/console/ConsoleSettings.h"
#include "core/console/OscAddressBuilderFactory.h"
#include "core/console/SoloController.h"
#include "core/io/AudioReceiverFactory.h"
#include "core/io/AudioSourceFactory.h"
#include "core/processing/DynamicsFactory.h"
#include "core/processing/DynamicsProcessorFactory.h"
#include "core/processing/EqualiserBandFactory.h"
#include "core/processing/EqualiserBandsFactory.h"
#include "core/processing/EqualiserFactory.h"
#include "core/processing/InputFactory.h"
#include "core/processing/InsertFactory.h"
#include "core/processing/OutputFactory.h"
#include "core/processing/PannerFactory.h"
#include "core/processing/PassbandFactory.h"
#include "core/processing/ValvoraFactory.h"
#include "tests/support/LocalSocketFactoryFixture.h"
#include "tests/support/RecordingGangControllerFactory.h"
#include "tests/support/RecordingScopeFactory.h"

// The console's channels assembled from the real block, socket, bus and channel factories of
// the M40 settings; only the recall scopes and the gang controllers are doubles. Everything
// made belongs to `owner`, which goes before the factories.
class ConsoleAssemblyFixture : public LocalSocketFactoryFixture
{
protected:
    // The real solo controller, noting what the assembly hands it.
    class NotingSoloController : public KestruneCore::SoloController
    {
    public:
        // Notes the pointer before passing it on, so the list already holds it while the real
        // controller works. Repeated registrations stay as separate entries, in call order.
        void registerSoloChannel(KestruneCore::ISoloChannel* soloChannel) override
        {
            registered.push_back(soloChannel);
            SoloController::registerSoloChannel(soloChannel);
        }
        // Keeps each source handed over, not just the latest, so a test can see both how often it
        // was set and in which order.
        void setDefaultAlternateSource(Kestrune::Core::IAudioSource* source) override
        {
            alternateSources.push_back(source);
            SoloController::setDefaultAlternateSource(source);
        }

        // Plain pointers that own nothing; no entry is taken out when its channel is deleted, so
        // read through them only while `owner` lives.
        std::vector<KestruneCore::ISoloChannel*> registered;
        std::vector<Kestrune::Core::IAudioSource*> alternateSources;
    };

    // A fixture whose channels get their gang controllers from the given factory instead of
    // the recording one.
    explicit ConsoleAssemblyFixture(std::shared_ptr<KestruneCore::IGangControllerFactory> gangControllerFactory = {})
        : gangControllers(gangControllerFactory ? std::move(gangControllerFactory) : gangs)
    {
        // The state gets a plain pointer; the shared pointer in limits keeps the monitor alive.
        state.limits = limits.get();
        busFactory.createConsoleBusses(&busOwner);
    }
    // The body of a destructor runs before any member is destroyed, so the children of `owner` go
    // while the factories, the settings, the solo controller and busOwner are still there.
    ~ConsoleAssemblyFixture() override { delete owner; }

    // Declared first because the limit monitor and several factories below take it in their
    // initialisers. They all share this one object, so a change to it reaches each of them.
    std::shared_ptr<Kestrune::Core::ConsoleSettings> settings = std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr);
    std::shared_ptr<Kestrune::Core::ConsoleLimitMonitor> limits =
        std::make_shared<Kestrune::Core::ConsoleLimitMonitor>(settings);
    std::shared_ptr<Kestrune::Core::AudioSourceFactory> sourceFactory =
        std::make_shared<Kestrune::Core::AudioSourceFactory>(localSockets);
    KestruneCore::AudioReceiverFactory receiverFactory{localSockets};
    KestruneCore::InputFactory inputFactory{meters};
    KestruneCore::ValvoraFactory valvoraFactory{meters};
    KestruneCore::OutputFactory outputFactory{sourceFactory, meters};
    KestruneCore::InsertFactory insertFactory{&receiverFactory, sourceFactory, meters};
    KestruneCore::EqualiserBandFactory bandFactory{meters};
    KestruneCore::EqualiserBandsFactory bandsFactory{settings, &bandFactory};
    // One passband factory serves both the equalisers and the dynamics.
    KestruneCore::PassbandFactory passbandFactory;
    Kestrune::Core::EqualiserFactory equaliserFactory{&bandsFactory, &passbandFactory, meters, sourceFactory};
    KestruneCore::DynamicsProcessorFactory processorFactory{meters};
    KestruneCore::DynamicsFactory dynamicsFactory{&processorFactory, &passbandFactory, meters, localSockets};
    std::shared_ptr<Kestrune::Core::PannerFactory> pannerFactory = std::make_shared<Kestrune::Core::PannerFactory>();
    // The one repository shared by the bus factory, the sends factory and the list factory. Giving
    // one of them a separate instance would cut it off from the buses the others use.
    std::shared_ptr<KestruneCore::BusRepository> buses = std::make_shared<KestruneCore::BusRepository>();
    KestruneCore::BusFactory busFactory{settings, buses};
    KestruneCore::ChannelBusSendFactory sendFactory{pannerFactory};
    std::shared_ptr<KestruneCore::BusMemberFactory> memberFactory = std::make_shared<KestruneCore::BusMemberFactory>();
    std::shared_ptr<KestruneCore::ChannelBusSendsAndMembersFactory> sendsFactory =
        std::make_shared<KestruneCore::ChannelBusSendsAndMembersFactory>(&sendFactory, buses, memberFactory);
    std::shared_ptr<RecordingScopeFactory> scopeFactory = std::make_shared<RecordingScopeFactory>();
    // Must stay above gangControllers, whose initialiser falls back to it when the constructor
    // gets no factory.
    std::shared_ptr<RecordingGangControllerFactory> gangs = std::make_shared<RecordingGangControllerFactory>();
    // What the channels really use: the factory passed in, or else the recording one. With a
    // factory passed in, `gangs` sees nothing of the channels' gang controllers. It has to precede
    // channelFactory, which takes it at construction.
    std::shared_ptr<KestruneCore::IGangControllerFactory> gangControllers;
    NotingSoloController soloController;
    // Takes the noting controller by address, so what the channel factory passes to it shows up in
    // its lists.
    KestruneCore::ChannelFactory channelFactory{&inputFactory, &valvoraFactory, &outputFactory, &insertFactory,
                                                &equaliserFactory, &dynamicsFactory, pannerFactory, sourceFactory,
                                                &receiverFactory, sendsFactory, scopeFactory, &soloController,
                                                scopes, gangControllers, meters, settings};
    KestruneCore::OscAddressBuilderFactory builders{settings};
    KestruneCore::ChannelListFactory listFactory{&builders, settings, &channelFactory, buses, sendsFactory};
    // Parent passed for the buses, kept apart from `owner` so that it outlasts the channels.
    QObject busOwner;
    // Parent to pass for everything a test builds. The destructor deletes it, so a test that
    // deletes it earlier must set it to nullptr; deleting null does nothing.
    QObject* owner = new QObject;
};
