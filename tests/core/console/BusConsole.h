/*
 * Builds a working set of buses, bus channels, sends and members for tests, without the full
 * console around it. The constructor first fills the repository with buses and then makes one
 * channel for each, because a channel's sends are created from the buses the repository holds.
 * Channels, buses and address builders are children of one parent object, so the raw pointers
 * handed out are valid as long as the BusConsole lives. Input channels added later join the same
 * buses, after the bus channels and the master.
 */
#pragma once

#include "core/console/Bus.h"
#include "core/console/BusChannel.h"
#include "core/console/BusMemberFactory.h"
#include "core/console/BusRepository.h"
#include "core/console/ChannelBusSendFactory.h"
#include "core/console/ChannelBusSendsAndMembersFactory.h"
#include "core/console/ChannelOscAddressBuilder.h"
#include "core/console/IBusMember.h"
#include "core/console/IChannelBusSendsAndMembers.h"
#include "core/console/IUninitializedBusMember.h"
#include "core/console/InputChannel.h"
#include "core/console/MasterChannel.h"
#include "core/processing/PannerFactory.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/RecordingAutomixer.h"

#include <memory>
#include <vector>

// The buses of the console with their bus channels and master, built the way the channel
// assembly builds them (bus strips first, each with its sends and members), and input
// channels on request. Strip blocks are left out: these channels carry none.
class BusConsole
{
public:
    static constexpr quint16 BusChannelCount = 24;
    // Equal to the count, because the ordinary buses use the ids 0 to 23.
    static constexpr quint16 MasterBusId = 24;
    // Bus ids are shifted by this, so bus 0 gets engine id 64 and bus 23 gets 87, just below the
    // master's 88. Inputs use their number minus 1 and stay clear of this range up to input 64.
    static constexpr quint16 FirstBusEngineId = 64;
    static constexpr quint16 MasterEngineId = 88;

    // Members are initialised in the order of their declaration, so the repository and the send
    // factory are ready when the sends factory takes them.
    BusConsole()
        : sendFactory(std::make_shared<Kestrune::Core::PannerFactory>())
        , sendsFactory(&sendFactory, repository, std::make_shared<KestruneCore::BusMemberFactory>())
    {
        using namespace KestruneCore;
        // All the buses have to exist before the first channel is made, or the early channels
        // would have no sends to the later buses.
        for (quint16 id = 0; id < BusChannelCount; ++id)
            repository->addChannelOutputBus(new Bus(id, BusType::ChannelOutput, &parent));
        repository->addChannelOutputBus(new Bus(MasterBusId, BusType::Master, &parent));

        // The repository keeps the buses sorted by id. The master therefore comes last, and the
        // position of a channel in busChannels equals its bus id.
        for (IBus* bus : repository->channelOutputBusses()) {
            const bool isMaster = bus->busType() == BusType::Master;
            const quint16 engineId = isMaster ? MasterEngineId : quint16(FirstBusEngineId + bus->busId());
            const quint16 number = quint16(bus->busId() + 1);
            IChannelBusSendsAndMembers* sends = createSends(engineId, number, isMaster ? ChannelType::Master : ChannelType::Bus);
            BusChannel* channel = isMaster
                ? new MasterChannel(&state, engineId, number, bus, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, sends, nullptr, nullptr, &parent)
                : new BusChannel(&state, engineId, number, bus, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, sends, nullptr, nullptr, BusChannelCount, &parent);
            // Connected before the defaults are applied, so a rename made by that step already
            // reaches the members.
            nameMembers(sends, channel);
            // Done for bus channels and the master but not for inputs, which have no bus of their
            // own.
            sends->setSendingBusChannel(channel);
            channel->setDefaults();
            busChannels.push_back(channel);
        }
    }

    // Ids run from 0 to 24 here and in busChannel; a larger one throws std::out_of_range.
    KestruneCore::IBus* bus(quint16 id) const { return repository->channelOutputBusses().at(id); }
    KestruneCore::BusChannel* busChannel(quint16 id) const { return busChannels.at(id); }
    // The last channel made, which is the one of the master bus.
    KestruneCore::BusChannel* master() const { return busChannels.back(); }

    // Input channel n (from 1) with engine id n - 1.
    KestruneCore::InputChannel* addInput(quint16 number, KestruneCore::IAudioReceiver* inputSockets = nullptr)
    {
        using namespace KestruneCore;
        // A number of 0 would wrap around to engine id 65535, so counting has to start at 1.
        const quint16 engineId = quint16(number - 1);
        IChannelBusSendsAndMembers* sends = createSends(engineId, number, ChannelType::Input);
        auto* channel = new InputChannel(&state, engineId, number, inputSockets, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, nullptr, sends, nullptr, nullptr,
                                         automixer, nullptr, &parent);
        nameMembers(sends, channel);
        channel->setDefaults();
        return channel;
    }

    // Shared by the channels and their sends, so a flag set here acts on the whole console. It is
    // declared before the parent and thus destroyed after it, when the channels that point to it
    // are gone.
    FakeConsoleState state;
    QObject parent;
    // Has to stay above the sends factory, whose constructor receives it.
    std::shared_ptr<KestruneCore::BusRepository> repository = std::make_shared<KestruneCore::BusRepository>();
    KestruneCore::ChannelBusSendFactory sendFactory;
    KestruneCore::ChannelBusSendsAndMembersFactory sendsFactory;
    std::shared_ptr<RecordingAutomixer> automixer = std::make_shared<RecordingAutomixer>();
    std::vector<KestruneCore::BusChannel*> busChannels;

private:
    KestruneCore::IChannelBusSendsAndMembers* createSends(quint16 engineId, quint16 number,
                                                          KestruneCore::ChannelType type)
    {
        // The parent owns the builder, which stays alive along with the sends that are given its
        // address builder.
        auto* builder = new KestruneCore::ChannelOscAddressBuilder(Common::OscAddress(QStringLiteral("/channel")),
                                                                   engineId, &parent);
        return sendsFactory.createChannelBusSendsAndMembers(builder->channelBusSendsAddressBuilder(), &state, number,
                                                            type, &parent);
    }

    // As the channel assembly names them: after the channel, following its renames.
    static void nameMembers(KestruneCore::IChannelBusSendsAndMembers* sends, KestruneCore::IChannel* channel)
    {
        // The source holds the plain channel pointer and asks for the name when called, so it
        // gives the current name and not the one at creation. Channel and sends share the same
        // parent.
        sends->initializeMembers([channel](KestruneCore::IUninitializedBusMember* member) {
            KestruneCore::IBusMember* named = member->setAuxBusMemberNameSource([channel] { return channel->name(); });
            // Signal to signal: the new name is passed on as the argument of the member's own
            // signal.
            QObject::connect(channel, &KestruneCore::IChannel::nameChanged, named,
                             &KestruneCore::IBusMember::memberNameChanged);
        });
    }
};
