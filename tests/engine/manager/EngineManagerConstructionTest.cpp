/*
 * Builds engine managers from different console dimensions and checks the numbers their mirrors
 * receive. Inputs, buses, the master and the matrices lie in that order in one channel list, and
 * their engine channels and bus numbers follow from the counts before them; solo buses and effect
 * slots are kept apart with engine channels of their own. Dimensions have to be set before the
 * manager is built. Two further tests cover the signal links to the meter list and the destruction
 * order of manager and mirrors.
 */
#include "tests/engine/manager/EngineManagerFixture.h"

#include "engine/mirror/BusLeg.h"
#include "engine/mirror/EffectSlot.h"
#include "engine/mirror/IBusMaster.h"
#include "engine/mirror/IConsoleChannel.h"
#include "engine/mirror/MatrixModule.h"
#include "engine/mirror/ModuleRoute.h"
#include "engine/mirror/NoSoloSource.h"
#include "engine/mirror/SoloChannel.h"
#include "engine/protocol/MeterList.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>

using EMS::ConsoleMessage;
using EMS::EngineMessage;
using Kestrune::Engine::BusLeg;
using Kestrune::Engine::ChannelType;
using Kestrune::Engine::IBusMaster;
using Kestrune::Engine::IConsoleChannel;

namespace {

class EngineManagerConstructionTest : public ::testing::Test, public EngineManagerFixture
{
protected:
    // The engine channel a channel mirror stands on: the channel of its input route.
    static quint16 engineChannelOf(const IConsoleChannel* channel)
    {
        // Asking for the left source gives the left engine channel of a pair, so input 5 answers
        // 10.
        const ConsoleMessage route(ConsoleMessage::ChannelMessage, channel->number(), ConsoleMessage::InputModule, 0,
                                   ConsoleMessage::LeftSource, QVariant(0));
        return channel->convertRoute(route).channel();
    }
};

} // namespace

TEST_F(EngineManagerConstructionTest, ConsoleDimensionsGiveTheWholeNumberedGraph)
{
    settings = nullptr;
    const auto console = std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr);
    EMS::EngineManager built(true, std::make_shared<Common::NullLogger>(), console, exo, wire.messenger);

    const auto& channels = built.channels();
    // 60 inputs + 24 buses + 1 master + 8 matrices = 93; the solo buses are not in this list.
    ASSERT_EQ(channels.size(), 93u);
    for (quint16 i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(channels[i]->type(), ChannelType::Input);
        EXPECT_EQ(channels[i]->number(), i);
        EXPECT_EQ(engineChannelOf(channels[i]), 2 * i);
    }
    // Three numberings run side by side. Bus 23 is entry 83 of the list and console number 87, its
    // engine channel is 120 + 46 = 166, and its left bus number is 4 + 46 = 50. Bus numbers start
    // at 4 because the two solo buses take 0 to 3.
    for (quint16 b = 0; b < 24; ++b) {
        SCOPED_TRACE(b);
        const auto* bus = dynamic_cast<const IBusMaster*>(channels[60 + b]);
        ASSERT_NE(bus, nullptr);
        EXPECT_EQ(bus->type(), ChannelType::Bus);
        EXPECT_EQ(bus->number(), 64 + b);
        EXPECT_EQ(engineChannelOf(bus), 120 + 2 * b);
        EXPECT_EQ(bus->busNumber(BusLeg::LeftLeg), 4 + 2 * b);
        EXPECT_EQ(bus->consoleBusIndex(), b);
    }
    // The master continues the rows of the buses: number 64 + 24 = 88, engine channel 2 * 84 =
    // 168, bus number 4 + 48 = 52.
    const auto* master = dynamic_cast<const IBusMaster*>(channels[84]);
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->type(), ChannelType::Master);
    EXPECT_EQ(master->number(), 88);
    EXPECT_EQ(engineChannelOf(master), 168);
    EXPECT_EQ(master->busNumber(BusLeg::LeftLeg), 52);
    EXPECT_EQ(master->consoleBusIndex(), 24);
    // The first matrix begins four engine channels after the master, at 172 and not 170. Console
    // numbers go on without a gap from 88 to 89.
    for (quint16 m = 0; m < 8; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(channels[85 + m]->type(), ChannelType::Matrix);
        EXPECT_EQ(channels[85 + m]->number(), 89 + m);
        EXPECT_EQ(engineChannelOf(channels[85 + m]), 172 + 2 * m);
    }

    ASSERT_EQ(built.soloChannels().size(), 2u);
    for (quint16 s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        const EMS::SoloChannel* solo = built.soloChannel(s);
        ASSERT_NE(solo, nullptr);
        EXPECT_EQ(solo->soloChannelNumber(), 100 + s);
        EXPECT_EQ(solo->leftEngineChannelNumber(), 200 + 2 * s);
        EXPECT_EQ(solo->busNumber(BusLeg::LeftLeg), 2 * s);
        EXPECT_EQ(solo->soloNumber(), s);
        // As QObject children, the solo channels are deleted together with the manager.
        EXPECT_EQ(solo->parent(), &built);
    }
    // An index past the last solo bus gives null, so callers have to check the result.
    EXPECT_EQ(built.soloChannel(2), nullptr);

    ASSERT_EQ(built.matrixModules().size(), 10u);
    for (EMS::MatrixModule* module : built.matrixModules())
        EXPECT_EQ(module->parent(), &built);

    // Each slot spans four engine channels, with the receiver first and the sender two later. Slot
    // 7 receives at 205 + 28 = 233 and sends at 235.
    for (int f = 0; f < 8; ++f) {
        SCOPED_TRACE(f);
        const Kestrune::Engine::EffectSlot* slot = built.effectSlot(f);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->slotNumber(), f);
        EXPECT_EQ(slot->receiverRoute().left().channel(), 205 + 4 * f);
        EXPECT_EQ(slot->senderRoute().left().channel(), 205 + 4 * f + 2);
    }
    EXPECT_EQ(built.effectSlot(8), nullptr);
}

TEST_F(EngineManagerConstructionTest, OnlyTheFirstSoloBusHoldsTheNoSoloSource)
{
    // The manager and solo bus 0 share it; solo bus 1 holds none.
    EXPECT_EQ(manager().noSoloSource().use_count(), 2);
}

TEST_F(EngineManagerConstructionTest, WithoutSoloBusesTheBusNumbersStartAtZero)
{
    // The settings are filled in before the first manager() call, since the graph is laid out when
    // the manager is built.
    settings->solos = 0;
    settings->inputs = 4;
    settings->buses = 3;
    settings->matrices = 1;
    const auto& channels = manager().channels();
    ASSERT_EQ(channels.size(), 4u + 3 + 1 + 1);
    for (quint16 b = 0; b < 3; ++b) {
        const auto* bus = dynamic_cast<const IBusMaster*>(channels[4 + b]);
        ASSERT_NE(bus, nullptr);
        EXPECT_EQ(bus->busNumber(BusLeg::LeftLeg), 2 * b);
        EXPECT_EQ(engineChannelOf(bus), 8 + 2 * b);
    }
    // Three buses take the bus numbers 0 to 5, so the master gets 6. Its engine channel is 2 * (4
    // + 3) = 14, and the matrix follows four later at 18.
    const auto* master = dynamic_cast<const IBusMaster*>(channels[7]);
    EXPECT_EQ(master->busNumber(BusLeg::LeftLeg), 6);
    EXPECT_EQ(engineChannelOf(master), 14);
    EXPECT_EQ(engineChannelOf(channels[8]), 18);
    EXPECT_TRUE(manager().soloChannels().empty());
    EXPECT_EQ(manager().soloChannel(0), nullptr);
    // With no solo bus to share it, the manager is the only holder left.
    EXPECT_EQ(manager().noSoloSource().use_count(), 1);
}

TEST_F(EngineManagerConstructionTest, SoloEngineChannelsStayFixedWhateverTheCounts)
{
    settings->inputs = 2;
    settings->buses = 1;
    settings->solos = 3;
    for (quint16 s = 0; s < 3; ++s) {
        // Inputs and buses use far fewer engine channels here, yet the solo buses still begin at
        // 200: solo 2 has engine channel 204 and bus number 4.
        EXPECT_EQ(manager().soloChannel(s)->leftEngineChannelNumber(), 200 + 2 * s);
        EXPECT_EQ(manager().soloChannel(s)->busNumber(BusLeg::LeftLeg), 2 * s);
    }
    EXPECT_EQ(manager().soloChannel(3), nullptr);
}

TEST_F(EngineManagerConstructionTest, FindChannelForNumberTakesTheFirstMatch)
{
    settings->firstBus = 0; // buses carry the inputs' numbers
    settings->inputs = 3;
    settings->buses = 3;
    // Number 1 now fits both input 1 and bus 1, which is entry 4 of the list. The input wins
    // because inputs come first.
    EXPECT_EQ(manager().findChannelForNumber(1), manager().channels()[1]);
    EXPECT_EQ(manager().findChannelForNumber(1)->type(), ChannelType::Input);
    EXPECT_EQ(manager().findChannelForNumber(500), nullptr);
}

TEST_F(EngineManagerConstructionTest, ConstructionOpensTheMessengerAndConnectsTheMeterList)
{
    QSignalSpy data(&manager(), &EMS::IEngineManager::meterDataAvailable);
    QSignalSpy reset(&manager(), &EMS::IEngineManager::resetMeter);
    QSignalSpy resetAll(&manager(), &EMS::IEngineManager::resetAllMeters);

    // A test block travels the engine's reply road back to the manager's signal. The I/O
    // taps registered after the first start go out on the next tick.
    manager().meterList()->checkNeedsSending();
    // The list is told a meter count equal to its own, as if the engine had confirmed it.
    manager().meterList()->receiveMeterCount(ulong(manager().meterList()->meterCount()));
    manager().meterList()->generateTestLevels(20);
    EXPECT_GT(data.count(), 400);
    EXPECT_EQ(data.at(0).at(1).value<quint8>(), 20);
    EXPECT_EQ(data.at(0).at(2).value<quint8>(), 21);

    // Emitting the list's own signal tests the link to the manager alone, without any meter logic
    // in between.
    emit manager().meterList()->resetMeter(77u);
    ASSERT_EQ(reset.count(), 1);
    EXPECT_EQ(reset.at(0).at(0).toUInt(), 77u);
    emit manager().meterList()->resetMeters();
    EXPECT_EQ(resetAll.count(), 1);
}

// The master's legs go through deleteLater and so outlive the manager and its meter list;
// their meters must not be dropped from a list that no longer exists.
TEST_F(EngineManagerConstructionTest, MirrorsReleasedAfterTheManagerLeaveTheMeterListAlone)
{
    warmBoot = false;
    {
        EMS::EngineManager built(warmBoot, std::make_shared<Common::NullLogger>(), settings, exo, wire.messenger);
    }
    // No event loop runs here, so the pending deleteLater calls are carried out by hand. This has
    // to follow the inner scope: inside it the meter list would still exist, and the case in
    // question would not occur.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SUCCEED();
}
