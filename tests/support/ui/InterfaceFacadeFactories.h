/*
 * Builds a whole graph of facade factories as members of one object, with the channel list factory
 * at its outer end. The factories are wired mostly by address, each pointing at helpers that are
 * members of the same object. Members are constructed in declaration order and destroyed in
 * reverse, so a helper declared above its users exists before them and outlives them. Moving a
 * declaration below one of its users breaks that.
 */
#pragma once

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

namespace KestruneCore {
class IConsoleState;
}

// The interface's real channel and list factories with all their real block, socket and meter
// factories, over the given console state. What they make must go before they do.
struct InterfaceFacadeFactories
{
    // sendLists is set here because it needs the constructor's argument. It is still initialised
    // at its place among the members, after sendFacades and before stripFactory, which takes its
    // address.
    explicit InterfaceFacadeFactories(KestruneCore::IConsoleState* consoleState)
        : sendLists(&sendFacades, consoleState)
    {
    }

    // Declared first and so destroyed last, because factories from the sockets down to the strips
    // keep being handed its address.
    UserInterface::MeterFactory meterFacades;
    UserInterface::SocketStore store;
    UserInterface::SocketFactory socketFacades{&meterFacades, &store};
    UserInterface::AudioReceiverFactory receiverGroups{&socketFacades};
    UserInterface::AudioSourceFactory sourceGroups{&socketFacades};
    // One instance serves both the output factory and the send factory.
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
    UserInterface::ChannelBusSendsFactory sendLists;
    UserInterface::GroupMemberFactory memberFacades;
    UserInterface::GroupMembersModelFactory memberModels{&memberFacades};
    // The strip factory receives this shared pointer and the next one themselves, not their
    // addresses, so both must already hold their objects when stripFactory is initialised.
    std::shared_ptr<UserInterface::UiChannelResolver> resolver = std::make_shared<UserInterface::UiChannelResolver>();
    std::shared_ptr<UserInterface::ChannelScopeFactory> channelScopes =
        std::make_shared<UserInterface::ChannelScopeFactory>();
    UserInterface::ChannelFactory stripFactory{&inputFacades,     &valvoraFacades, &outputFacades, &insertFacades,
                                                 &equaliserFacades, &dynamicsFacades, &sendLists,   &memberModels,
                                                 resolver,          channelScopes,    &receiverGroups, &meterFacades};
    UserInterface::ChannelListFactory channelLists{&stripFactory};
};
