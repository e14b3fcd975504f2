#pragma once

#include "core/console/BusChannelList.h"
#include "core/console/BusMode.h"
#include "core/console/IBusChannel.h"
#include "core/console/IChannelBusSend.h"
#include "core/console/IChannelBusSends.h"
#include "core/console/IInputChannel.h"
#include "tests/support/ConsoleAssemblyFixture.h"
#include "ui/strip/ChannelBusSendFactory.h"
#include "ui/strip/ChannelBusSendsFactory.h"
#include "ui/strip/GroupMemberFactory.h"
#include "ui/strip/GroupMembersModelFactory.h"
#include "ui/strip/PanFactory.h"

#include <vector>

// The console's real bus channels, master and input channels with their real sends and bus
// members, and the interface's real send and member factories over them. Facades are made
// with the fixture's owner, as the channel factory makes them with the core channel.
class BusStripFixture : public ConsoleAssemblyFixture
{
protected:
    static constexpr quint16 MasterBusId = 24;

    KestruneCore::IBusChannel* busChannel(int id) const { return buses.busChannels.at(id); }
    KestruneCore::IInputChannel* input(int index) const { return inputs.at(index); }
    // The send of input channel `index` (from 0) to the bus with that id.
    KestruneCore::IChannelBusSend* inputSend(int index, quint16 busId) const
    {
        return inputs.at(index)->busSends()->at(busId);
    }
    void makeGroup(int busId) { busChannel(busId)->setBusMode(KestruneCore::BusMode::Group); }
    void endRecall()
    {
        state.snapshot = false;
        emit state.snapshotLoadEnds();
    }

    KestruneCore::BusChannelList buses = listFactory.createBusChannels(&state, owner);
    std::vector<KestruneCore::IInputChannel*> inputs = listFactory.createInputChannels(&state, nullptr, owner);

    UserInterface::PanFactory pans;
    UserInterface::ChannelBusSendFactory sendFacades{&pans};
    UserInterface::ChannelBusSendsFactory sendLists{&sendFacades, &state};
    UserInterface::GroupMemberFactory memberFacades;
    UserInterface::GroupMembersModelFactory memberModels{&memberFacades};
};
