#pragma once

#include "core/console/BusChannelList.h"
#include "core/console/IBusChannel.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/ISoloChannel.h"
#include "tests/support/ConsoleAssemblyFixture.h"
#include "tests/support/FakeSession.h"
#include "tests/support/RecordingAutomixer.h"
#include "tests/support/ui/InterfaceFacadeFactories.h"

#include <memory>

// The M40 console's real core channels in a session, and the interface's real channel and
// list factories with all their real block factories over them. The core channels (and with
// them every facade) belong to the fixture's owner.
class ChannelListFixture : public ConsoleAssemblyFixture, protected InterfaceFacadeFactories
{
protected:
    // The channels take their gang controllers from the given factory, or record them.
    explicit ChannelListFixture(std::shared_ptr<KestruneCore::IGangControllerFactory> gangControllerFactory = {})
        : ConsoleAssemblyFixture(std::move(gangControllerFactory))
        , InterfaceFacadeFactories(&state)
    {
        fillSession(session, owner);
    }
    // The facades and their sockets go before the facade factories they were made with.
    ~ChannelListFixture() override
    {
        delete owner;
        owner = nullptr;
    }

    // A session's worth of core channels made by the console's own channel list factory.
    void fillSession(FakeSession& target, QObject* parent)
    {
        KestruneCore::BusChannelList buses = listFactory.createBusChannels(&state, parent);
        target.inputs = listFactory.createInputChannels(&state, automixerDevice, parent);
        target.buses = buses.busChannels;
        target.master = buses.masterChannel;
        target.matrices = listFactory.createMatrixChannels(&state, parent);
        target.groups = listFactory.createControlGroupChannels(&state, parent);
        std::vector<KestruneCore::ISoloable*> soloables(target.inputs.begin(), target.inputs.end());
        soloables.insert(soloables.end(), target.buses.begin(), target.buses.end());
        soloables.push_back(target.master);
        soloables.insert(soloables.end(), target.matrices.begin(), target.matrices.end());
        soloables.insert(soloables.end(), target.groups.begin(), target.groups.end());
        target.solos = listFactory.createSoloChannels(&state, soloables, parent);
    }

    // The automixer of the session's input channels, on a card's device; its mixers start
    // switched off.
    std::shared_ptr<RecordingAutomixer> automixerDevice = std::make_shared<RecordingAutomixer>();
    FakeSession session;
};
