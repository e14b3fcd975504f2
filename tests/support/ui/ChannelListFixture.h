#pragma once

#include "core/console/BusChannelList.h"
#include "core/console/IBusChannel.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/ISoloChannel.h"
#include "tests/support/ConsoleAssemblyFixture.h"
#include "tests/support/FakeSession.h"
#include "ui/io/AudioReceiverFactory.h"
#include "ui/io/AudioSourceFactory.h"
#include "ui/io/SocketFactory.h"
#include "ui/io/SocketStore.h"
#include "ui/scopes/ChannelScopeFactory.h"
#include "ui/strip/ChannelBusSendFactory.h"
#include "ui/strip/ChannelBusSendsFactory.h"
#include "ui/strip/ChannelFactory.h"
#include "ui/strip/ChannelList.h"
#include "ui/strip/ChannelListFactory.h"
#include "ui/strip/DynamicsFactory.h"
#include "ui/strip/DynamicsProcessorFactory.h"
#include "ui/strip/EqualiserBandFactory.h"
#include "ui/strip/EqualiserBandsFactory.h"
#include "ui/strip/EqualiserFactory.h"
#include "ui/strip/GroupMemberFactory.h"
#include "ui/strip/GroupMembersModelFactory.h"
#include "ui/strip/InputFactory.h"
#include "ui/strip/InsertFactory.h"
#include "ui/strip/MeterFactory.h"
#include "ui/strip/OutputFactory.h"
#include "ui/strip/PanFactory.h"
#include "ui/strip/PassbandFactory.h"
#include "ui/strip/UiChannelResolver.h"
#include "ui/strip/ValvoraFactory.h"

#include <memory>

// The M40 console's real core channels in a session, and the interface's real channel and
// list factories with all their real block factories over them. The core channels (and with
// them every facade) belong to the fixture's owner.
class ChannelListFixture : public ConsoleAssemblyFixture
{
protected:
    ChannelListFixture() { fillSession(session, owner); }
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
        target.inputs = listFactory.createInputChannels(&state, nullptr, parent);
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

    UserInterface::MeterFactory meterFacades;
    UserInterface::SocketStore store;
    UserInterface::SocketFactory socketFacades{&meterFacades, &store};
    UserInterface::AudioReceiverFactory receiverGroups{&socketFacades};
    UserInterface::AudioSourceFactory sourceGroups{&socketFacades};
    UserInterface::PanFactory pans;
    UserInterface::PassbandFactory passbands;
    UserInterface::InputFactory inputFacades{&receiverGroups, &meterFacades};
    UserInterface::ValvoraFactory valvoraFacades{&meterFacades};
    UserInterface::OutputFactory outputFacades{&pans, &sourceGroups, &meterFacades};
    UserInterface::InsertFactory insertFacades{&receiverGroups, &sourceGroups};
    UserInterface::EqualiserBandFactory bandFacades{&meterFacades};
    UserInterface::EqualiserBandsFactory bandListFacades{&bandFacades};
    UserInterface::EqualiserFactory equaliserFacades{&passbands, &bandListFacades, &sourceGroups};
    UserInterface::DynamicsProcessorFactory processorFacades{&meterFacades};
    UserInterface::DynamicsFactory dynamicsFacades{&processorFacades, &passbands, &socketFacades, &meterFacades};
    UserInterface::ChannelBusSendFactory sendFacades{&pans};
    UserInterface::ChannelBusSendsFactory sendLists{&sendFacades, &state};
    UserInterface::GroupMemberFactory memberFacades;
    UserInterface::GroupMembersModelFactory memberModels{&memberFacades};
    std::shared_ptr<UserInterface::UiChannelResolver> resolver = std::make_shared<UserInterface::UiChannelResolver>();
    std::shared_ptr<UserInterface::ChannelScopeFactory> channelScopes =
        std::make_shared<UserInterface::ChannelScopeFactory>();
    UserInterface::ChannelFactory stripFactory{&inputFacades,     &valvoraFacades, &outputFacades, &insertFacades,
                                                 &equaliserFacades, &dynamicsFacades, &sendLists,   &memberModels,
                                                 resolver,          channelScopes,    &receiverGroups, &meterFacades};
    UserInterface::ChannelListFactory channelLists{&stripFactory};
    FakeSession session;
};
