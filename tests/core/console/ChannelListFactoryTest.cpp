/*
 * Checks which channels the list factory asks for and with what arguments. The channel factory is
 * replaced by a recorder that notes each call and answers with a token, so no real channels are
 * needed. Settings, address builders and bus repository are real, which makes the numbers, ids and
 * addresses in the calls the ones these classes produce. Most tests start from a full set of
 * buses; the last one builds its own repository to show what happens with few or none.
 */
#include "core/console/ChannelListFactory.h"

#include "core/console/BusRepository.h"
#include "core/console/ConsoleSettings.h"
#include "core/console/OscAddressBuilderFactory.h"
#include "core/processing/Automixer.h"
#include "tests/support/FakeBus.h"
#include "tests/support/FakeChannel.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/RecordingChannelFactory.h"

#include <gtest/gtest.h>

using namespace KestruneCore;

namespace {

// The real settings and address builders of the M40 over a repository of fake buses: 24
// aux/group buses and the master (bus id 24) as channel outputs, 8 matrix buses.
class ChannelListFactoryTest : public ::testing::Test
{
protected:
    ChannelListFactoryTest()
    {
        // Bus ids double as positions here, 0 to 23 with the master at 24 in the same list. Matrix
        // buses sit in a list of their own, and their ids start at 0 again.
        for (quint16 id = 0; id < 24; ++id)
            buses->addChannelOutputBus(new FakeBus(id, &busOwner));
        buses->addChannelOutputBus(new FakeBus(24, &busOwner, BusType::Master));
        for (quint16 id = 0; id < 8; ++id)
            buses->addMatrixBus(new FakeBus(id, &busOwner, BusType::Matrix));
    }

    // Each call is checked for the kind, number, engine id and address, that its builder was
    // a child of the call's temporary object (and is gone now), and that the state and the
    // parent were passed through; the list holds the answers in call order.
    template <typename Channel>
    void expectCalls(const std::vector<Channel*>& list, std::size_t first, const QString& kind,
                     unsigned short firstNumber, quint16 firstEngineId, bool addressed)
    {
        // Guards the indexing below. A failed ASSERT leaves only this helper, so the calling test
        // carries on with its next check.
        ASSERT_GE(channels.calls.size(), first + list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& call = channels.calls[first + i];
            SCOPED_TRACE((kind + " %1").arg(i).toStdString());
            EXPECT_EQ(call.kind, kind);
            EXPECT_EQ(call.channelNumber, firstNumber + i);
            EXPECT_EQ(call.engineChannelId, firstEngineId + i);
            if (addressed) {
                // The slash in front of the id matters: without it, an address ending in 164 would
                // pass for id 64.
                EXPECT_TRUE(call.address.endsWith(QStringLiteral("/%1").arg(firstEngineId + i))) << call.address.toStdString();
            }
            EXPECT_NE(call.builderParent, nullptr);
            EXPECT_NE(call.builderParent, &owner);
            EXPECT_TRUE(call.builder.isNull());
            EXPECT_EQ(call.consoleState, &state);
            EXPECT_EQ(call.parent, &owner);
            // Compared purely as addresses, to show that the list returns the recorder's answers
            // in order.
            EXPECT_EQ(static_cast<void*>(list[i]), call.token);
        }
    }

    // Members are destroyed from the bottom up. The factory goes first, while the builders and the
    // recorder it was given by address still exist, and the owner of the fake buses goes last,
    // after the repository.
    QObject busOwner;
    QObject owner;
    FakeConsoleState state;
    std::shared_ptr<Kestrune::Core::ConsoleSettings> settings = std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr);
    OscAddressBuilderFactory builders{settings};
    RecordingChannelFactory channels;
    std::shared_ptr<BusRepository> buses = std::make_shared<BusRepository>();
    ChannelListFactory factory{&builders, settings, &channels, buses, nullptr};
};

TEST_F(ChannelListFactoryTest, TheSessionOrderNumbersEveryKindOfChannel)
{
    // The order in which the session asks for the lists.
    const BusChannelList busChannels = factory.createBusChannels(&state, &owner);
    const auto automixer = std::shared_ptr<Kestrune::Core::IAutomixer>();
    const auto inputs = factory.createInputChannels(&state, automixer, &owner);
    const auto matrices = factory.createMatrixChannels(&state, &owner);
    // The calls recorded for these carry the builder's running ids 0 to 9, whereas the finished
    // channels in ChannelFactoryTest all report 10000.
    const auto groups = factory.createControlGroupChannels(&state, &owner);
    FakeChannel member(0, 1, ChannelType::Input, QStringLiteral("Ch 1"));
    const std::vector<ISoloable*> soloables{&member};
    const auto solos = factory.createSoloChannels(&state, soloables, &owner);

    ASSERT_EQ(busChannels.busChannels.size(), 24u);
    ASSERT_EQ(inputs.size(), 60u);
    ASSERT_EQ(matrices.size(), 8u);
    ASSERT_EQ(groups.size(), 10u);
    ASSERT_EQ(solos.size(), 2u);
    ASSERT_EQ(channels.calls.size(), 24u + 1 + 60 + 8 + 10 + 2);

    // The second argument is where the kind begins among all calls, the sum of the lists before
    // it: 24 buses and the master put the inputs at 25, 60 inputs later the matrices start at 85,
    // then the control groups at 93 and the solos at 103.
    expectCalls(busChannels.busChannels, 0, "bus", 1, 64, true);
    const std::vector<IBusChannel*> master{busChannels.masterChannel};
    expectCalls(master, 24, "master", 25, 88, true);
    EXPECT_EQ(channels.calls[24].address, "/channel/88");
    expectCalls(inputs, 25, "input", 1, 0, true);
    EXPECT_EQ(channels.calls[25].address, "/channel/0");
    expectCalls(matrices, 85, "matrix", 1, 89, true);
    // Control groups take no address from their builder, though it counts their ids.
    expectCalls(groups, 93, "control group", 0, 0, false);
    expectCalls(solos, 103, "solo", 1, 100, true);
    EXPECT_EQ(channels.calls[103].address, "/solo/100");

    for (std::size_t i = 0; i < 24; ++i)
        EXPECT_EQ(channels.calls[i].bus, buses->channelOutputBusses()[i]);
    // The master is found at the end of the channel outputs, not in a list of its own.
    EXPECT_EQ(channels.calls[24].bus, buses->channelOutputBusses()[24]);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(channels.calls[85 + i].bus, buses->matrixBusses()[i]);
}

TEST_F(ChannelListFactoryTest, OnlyTheFirstSoloChannelListensOnSoloBusOneAndIsRegistered)
{
    FakeChannel first(0, 1, ChannelType::Input, QStringLiteral("Ch 1"));
    FakeChannel second(64, 1, ChannelType::Bus, QStringLiteral("Aux 1"));
    const std::vector<ISoloable*> soloables{&first, &second};
    factory.createSoloChannels(&state, soloables, &owner);
    ASSERT_EQ(channels.calls.size(), 2u);
    EXPECT_EQ(channels.calls[0].soloBusType, SoloBusType::SoloBus1);
    EXPECT_TRUE(channels.calls[0].registerWithSoloController);
    EXPECT_EQ(channels.calls[1].soloBusType, SoloBusType::SoloBus2);
    EXPECT_FALSE(channels.calls[1].registerWithSoloController);
    // Both solo channels get the complete list in the same order, whichever bus they listen on.
    for (const auto& call : channels.calls)
        EXPECT_EQ(call.soloables, soloables);
}

TEST_F(ChannelListFactoryTest, TheAutomixerReachesEveryInputChannel)
{
    const std::shared_ptr<Kestrune::Core::IAutomixer> automixer = std::make_shared<Kestrune::Core::Automixer>(&state);
    factory.createInputChannels(&state, automixer, &owner);
    ASSERT_EQ(channels.calls.size(), 60u);
    for (const auto& call : channels.calls)
        EXPECT_EQ(call.automixer, automixer);
}

TEST(ChannelListFactoryBusesTest, BusesDecideTheirChannelsAndTheMasterMayBeMissing)
{
    QObject owner;
    FakeConsoleState state;
    auto settings = std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr);
    OscAddressBuilderFactory builders{settings};
    RecordingChannelFactory channels;
    auto buses = std::make_shared<BusRepository>();
    ChannelListFactory factory{&builders, settings, &channels, buses, nullptr};

    // With no buses there is nothing to create: the lists are empty, the master is null and the
    // channel factory isn't called.
    EXPECT_TRUE(factory.createBusChannels(&state, &owner).busChannels.empty());
    EXPECT_EQ(factory.createBusChannels(&state, &owner).masterChannel, nullptr);
    EXPECT_TRUE(factory.createMatrixChannels(&state, &owner).empty());
    EXPECT_TRUE(channels.calls.empty());

    // A bus that is neither aux/group nor master has no channel in this list; the numbers
    // follow the bus ids, not the position in the list.
    buses->addChannelOutputBus(new FakeBus(3, &owner));
    // The matrix bus is put between two ordinary ones so that skipping it would show up as a gap
    // if it used up a number or an id.
    buses->addChannelOutputBus(new FakeBus(5, &owner, BusType::Matrix));
    buses->addChannelOutputBus(new FakeBus(7, &owner));
    const BusChannelList list = factory.createBusChannels(&state, &owner);
    ASSERT_EQ(list.busChannels.size(), 2u);
    EXPECT_EQ(list.masterChannel, nullptr);
    ASSERT_EQ(channels.calls.size(), 2u);
    // The channel number is the bus id plus one, so ids 3 and 7 give 4 and 8. Engine ids instead
    // count the channels made, 64 and 65: the skipped bus takes none, and the earlier calls
    // without buses left the count at its start.
    EXPECT_EQ(channels.calls[0].channelNumber, 4);
    EXPECT_EQ(channels.calls[1].channelNumber, 8);
    EXPECT_EQ(channels.calls[0].engineChannelId, 64);
    EXPECT_EQ(channels.calls[1].engineChannelId, 65);
}

} // namespace
