/*
 * Exercises bus channels, the buses in front of them and the factory that creates the buses. A bus
 * answers for name, width and mode through the channel that is its master: requests go from the
 * bus to the channel, and changes come back as signals that the bus sends on. The tests therefore
 * often act on one side and watch the other. Most of them build a fresh BusConsole, whose state
 * carries the force flag that makes a channel announce an unchanged mode again.
 */
#include "tests/core/console/BusConsole.h"

#include "core/console/BusFactory.h"
#include "core/console/ConsoleSettings.h"
#include "core/console/IBusMembers.h"
#include "tests/support/FakeConsoleInfo.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::Core::ChannelCopyScope;
using Kestrune::Core::ChannelMode;
using KestruneCore::Bus;
using KestruneCore::BusMode;
using KestruneCore::BusType;
using KestruneCore::ChannelType;
using KestruneCore::IBus;
using KestruneCore::IBusChannel;
using KestruneCore::IChannel;

TEST(BusChannel, DefaultsFollowNumberAndMode)
{
    BusConsole console;
    struct Case
    {
        quint16 busId;
        const char* name;
        ChannelMode width;
        BusMode mode;
    };
    // The rows sit on both sides of each change of mode or width. Names count from 1 within their
    // mode, so id 10 is "Group 1" and id 23 is "Group 14". The width turns from mono to stereo
    // between ids 4 and 5 for aux buses and between 16 and 17 for groups.
    const Case cases[] = {
        {0, "Aux 1", ChannelMode::Mono, BusMode::Aux},       {4, "Aux 5", ChannelMode::Mono, BusMode::Aux},
        {5, "Aux 6", ChannelMode::Stereo, BusMode::Aux},     {9, "Aux 10", ChannelMode::Stereo, BusMode::Aux},
        {10, "Group 1", ChannelMode::Mono, BusMode::Group},  {16, "Group 7", ChannelMode::Mono, BusMode::Group},
        {17, "Group 8", ChannelMode::Stereo, BusMode::Group}, {23, "Group 14", ChannelMode::Stereo, BusMode::Group},
        {24, "Master", ChannelMode::Stereo, BusMode::Master},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KestruneCore::BusChannel* channel = console.busChannel(c.busId);
        EXPECT_EQ(channel->name(), QString::fromLatin1(c.name));
        EXPECT_EQ(channel->stereoMode(), c.width);
        EXPECT_EQ(channel->busMode(), c.mode);
        EXPECT_EQ(channel->busId(), c.busId);
        // Ids count from 0 and numbers from 1, on the channel as well as on its bus.
        EXPECT_EQ(channel->channelNumber(), c.busId + 1);
        // The bus answers with its master's values.
        IBus* bus = console.bus(c.busId);
        EXPECT_EQ(bus->busMaster(), channel);
        EXPECT_EQ(bus->busNumber(), c.busId + 1);
        EXPECT_EQ(bus->name(), channel->name());
        EXPECT_EQ(bus->mode(), c.mode);
        EXPECT_EQ(bus->stereoMode(), c.width);
    }
    EXPECT_EQ(console.master()->type(), ChannelType::Master);
    EXPECT_EQ(console.master()->channelType(), ChannelType::Master);
    EXPECT_EQ(console.busChannel(3)->channelType(), ChannelType::Bus);
    // The master reports no bus channels, while an ordinary bus channel reports the count that
    // BusConsole passes to its constructor.
    EXPECT_EQ(console.master()->busChannelCount(), 0);
    EXPECT_EQ(console.busChannel(3)->busChannelCount(), 24);
}

TEST(BusChannel, SwitchToGroupKeepsNameAndWidthAndIsRelayedByTheBus)
{
    BusConsole console;
    KestruneCore::BusChannel* channel = console.busChannel(2);
    QSignalSpy channelModes(channel, &IBusChannel::busModeChanged);
    QSignalSpy busModes(console.bus(2), &IBus::modeChanged);
    QSignalSpy names(channel, &IChannel::nameChanged);
    QSignalSpy widths(channel, &IChannel::stereoModeChanged);

    // Set on the bus, taken over by the channel and sent back through the bus, so both spies see
    // it exactly once.
    console.bus(2)->setMode(BusMode::Group);

    ASSERT_EQ(channelModes.count(), 1);
    EXPECT_EQ(channelModes.at(0).at(0).value<BusMode>(), BusMode::Group);
    ASSERT_EQ(busModes.count(), 1);
    EXPECT_EQ(busModes.at(0).at(0).value<BusMode>(), BusMode::Group);
    // The default name and width were chosen by mode, but a later switch leaves them: the channel
    // is a group now and is still called "Aux 3".
    EXPECT_EQ(channel->name(), QStringLiteral("Aux 3"));
    EXPECT_EQ(channel->stereoMode(), ChannelMode::Mono);
    EXPECT_EQ(names.count(), 0);
    EXPECT_EQ(widths.count(), 0);

    // Asking for the mode it already has is silent, until the force flag makes the same request
    // announce it again.
    channel->setBusMode(BusMode::Group);
    EXPECT_EQ(busModes.count(), 1);
    console.state.force = true;
    channel->setBusMode(BusMode::Group);
    EXPECT_EQ(busModes.count(), 2);
}

TEST(BusChannel, MasterIgnoresModeRequestsAndReannouncesOnlyWhenForced)
{
    BusConsole console;
    QSignalSpy modes(console.master(), &IBusChannel::busModeChanged);
    console.master()->setBusMode(BusMode::Aux);
    EXPECT_EQ(modes.count(), 0);
    EXPECT_EQ(console.master()->busMode(), BusMode::Master);

    console.state.force = true;
    // Even when forced, the request does not change the master. It is answered with the mode the
    // master has, so the signal carries Master and not the requested Aux.
    console.master()->setBusMode(BusMode::Aux);
    ASSERT_EQ(modes.count(), 1);
    EXPECT_EQ(modes.at(0).at(0).value<BusMode>(), BusMode::Master);
}

TEST(BusChannel, RenameAndWidthChangeAreRelayedByTheBus)
{
    BusConsole console;
    QSignalSpy names(console.bus(1), &IBus::nameChanged);
    QSignalSpy widths(console.bus(1), &IBus::stereoModeChanged);
    console.busChannel(1)->setName(QStringLiteral("Drums"));
    // Bus id 1 starts out mono, so stereo is a real change that has to be signalled. It is written
    // through the property and still has to reach the bus.
    console.busChannel(1)->stereoModeProperty.setValue(ChannelMode::Stereo, false,
                                                       Kestrune::Common::ValueChangeReason::Direct);
    EXPECT_EQ(names.count(), 1);
    EXPECT_EQ(console.bus(1)->name(), QStringLiteral("Drums"));
    EXPECT_EQ(widths.count(), 1);
    EXPECT_EQ(console.bus(1)->stereoMode(), ChannelMode::Stereo);
}

TEST(BusChannel, OnlyTheMasterTakesLcr)
{
    BusConsole console;
    QSignalSpy widths(console.busChannel(0), &IChannel::stereoModeChanged);
    // An ordinary bus channel refuses the three-channel width outright: it keeps mono and sends no
    // signal. The master accepts the same call.
    console.busChannel(0)->stereoModeProperty.setValue(ChannelMode::LCR, false,
                                                       Kestrune::Common::ValueChangeReason::Direct);
    EXPECT_EQ(console.busChannel(0)->stereoMode(), ChannelMode::Mono);
    EXPECT_EQ(widths.count(), 0);

    console.master()->stereoModeProperty.setValue(ChannelMode::LCR, false, Kestrune::Common::ValueChangeReason::Direct);
    EXPECT_EQ(console.master()->stereoMode(), ChannelMode::LCR);
}

TEST(BusChannel, CopyAppliesTheBusModeAfterTheRestWhenTheScopeAsksForIt)
{
    BusConsole console;
    // Id 12 is a group and id 1 an aux by default, so the copy has a mode to change as well as a
    // name.
    KestruneCore::BusChannel* group = console.busChannel(12);
    KestruneCore::BusChannel* aux = console.busChannel(1);
    group->setName(QStringLiteral("Vocals"));

    // The name arrives while the destination is still aux: the mode comes last.
    std::vector<BusMode> modeAtRename;
    // Samples the mode at the moment of the rename, because the final state alone would not show
    // the order of the two steps. Had the mode been copied first, Group would be recorded here.
    QObject::connect(aux, &IChannel::nameChanged, [&] { modeAtRename.push_back(aux->busMode()); });
    aux->copy(*group, ChannelCopyScope::All(), nullptr);
    EXPECT_EQ(aux->name(), QStringLiteral("Vocals"));
    EXPECT_EQ(aux->busMode(), BusMode::Group);
    ASSERT_EQ(modeAtRename.size(), 1u);
    EXPECT_EQ(modeAtRename[0], BusMode::Aux);

    KestruneCore::BusChannel* other = console.busChannel(2);
    // The master's scope copies the name but not the bus mode.
    const ChannelCopyScope withoutMode = ChannelCopyScope::ForBusChannel(BusMode::Master);
    // Secures the premise: if this scope included the mode, the check that the destination stays
    // aux would fail for the wrong reason.
    ASSERT_FALSE(withoutMode.busMode());
    other->copy(*group, withoutMode, nullptr);
    EXPECT_EQ(other->name(), QStringLiteral("Vocals"));
    EXPECT_EQ(other->busMode(), BusMode::Aux);
}

TEST(Bus, WithoutMasterAnswersZeroValuesAndIgnoresRequests)
{
    // No channel is attached here, so name, number, mode and width have nothing to be read from
    // and fall back to empty, 0, Aux and Mono. Number 0 can't be mistaken for a real bus, as those
    // start at 1.
    Bus bus(3, BusType::ChannelOutput);
    EXPECT_EQ(bus.busId(), 3);
    EXPECT_EQ(bus.busType(), BusType::ChannelOutput);
    EXPECT_EQ(bus.busNumber(), 0);
    EXPECT_TRUE(bus.name().isEmpty());
    EXPECT_EQ(bus.mode(), BusMode::Aux);
    EXPECT_EQ(bus.stereoMode(), ChannelMode::Mono);
    // Both requests have to be harmless without a master, and the mode must not be remembered by
    // the bus itself.
    bus.setMode(BusMode::Group);
    bus.soloBusMaster(true);
    EXPECT_EQ(bus.mode(), BusMode::Aux);
    // The bus is its own list of members. An index outside the list gives a null pointer, also
    // when the list is empty.
    EXPECT_EQ(bus.members(), &bus);
    EXPECT_EQ(bus.count(), 0);
    EXPECT_EQ(bus.at(-1), nullptr);
    EXPECT_EQ(bus.at(0), nullptr);
}

TEST(Bus, SolosItsMaster)
{
    BusConsole console;
    // The solo state is read from the channel, since the bus just passes the request on, in both
    // directions.
    console.bus(4)->soloBusMaster(true);
    EXPECT_TRUE(console.busChannel(4)->soloed());
    console.bus(4)->soloBusMaster(false);
    EXPECT_FALSE(console.busChannel(4)->soloed());
}

TEST(BusFactory, MakesTheConfiguredBusesInIdOrder)
{
    FakeConsoleInfo info;
    auto settings = std::make_shared<Kestrune::Core::ConsoleSettings>(&info);
    auto repository = std::make_shared<KestruneCore::BusRepository>();
    QObject parent;
    // The factory is a temporary. The buses outlive it because they are children of the given
    // parent and are reached through the repository.
    KestruneCore::BusFactory(settings, repository).createConsoleBusses(&parent);

    const auto& outputs = repository->channelOutputBusses();
    ASSERT_EQ(outputs.size(), 25u);
    for (quint16 i = 0; i < 25; ++i) {
        EXPECT_EQ(outputs[i]->busId(), i);
        // The master is the last output bus, with id 24 after the 24 ordinary ones.
        EXPECT_EQ(outputs[i]->busType(), i == 24 ? BusType::Master : BusType::ChannelOutput);
        EXPECT_EQ(outputs[i]->parent(), &parent);
    }
    const auto& matrix = repository->matrixBusses();
    ASSERT_EQ(matrix.size(), 8u);
    // Matrix ids start from 0 again, so an id identifies a bus only within its own list.
    for (quint16 j = 0; j < 8; ++j) {
        EXPECT_EQ(matrix[j]->busId(), j);
        EXPECT_EQ(matrix[j]->busType(), BusType::Matrix);
    }
}
