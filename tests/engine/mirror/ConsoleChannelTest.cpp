/*
 * Runs the channel mirrors for inputs, buses and the master against a recording sender, a fake
 * manager and a meter list. Most channels come from the factory; the master is also built directly
 * where a test needs its own methods. Console messages go into a channel, and what it passes on to
 * its modules, legs and registered sends shows up as engine messages or as changed state. Tests
 * clear the sender after the setup, because only later traffic is of interest.
 */
#include "engine/mirror/BusSend.h"
#include "engine/mirror/ConsoleBusChannel.h"
#include "engine/mirror/ConsoleChannel.h"
#include "engine/mirror/ConsoleMasterChannel.h"
#include "engine/mirror/EngineChannelFactory.h"
#include "engine/mirror/MasterChannelWrapper.h"
#include "engine/mirror/SoloBusSend.h"

#include "tests/engine/mirror/MirrorTestHelpers.h"
#include "tests/support/FakeEngineChannel.h"
#include "tests/support/FakeEngineManager.h"
#include "tests/support/FakeEngineSoloBus.h"
#include "tests/support/RecordingEngineMessageSender.h"
#include "tests/support/RecordingMeterList.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <memory>

using EMS::ConsoleMessage;
using EMS::EngineMessage;
using Kestrune::Engine::AudioMode;
using Kestrune::Engine::BusLeg;
using Kestrune::Engine::ChannelType;
using Kestrune::Engine::ConsoleBusChannel;
using Kestrune::Engine::ConsoleMasterChannel;
using Kestrune::Engine::EngineChannelType;
using Kestrune::Engine::IBusMaster;
using Kestrune::Engine::IConsoleChannel;
using MirrorTest::channelMessage;
using MirrorTest::header;

namespace {

// Counts the notices a bus gives its sends and does nothing else, so a test can tell a missed
// notice from a repeated one.
class CountingSend : public Kestrune::Engine::IBusSend
{
public:
    int changes = 0;
    void onBusMasterChanged() override { ++changes; }
};

class ConsoleChannelTest : public ::testing::Test
{
protected:
    // The master's legs go with the event loop; let them go before the meter list does.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The order of members is also the order of lifetimes: the factory takes pointers to those
    // above it, and the manager, as parent of the created channels, goes before the meter list and
    // the test's hold on the sender.
    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
    RecordingMeterList meters;
    FakeEngineManager manager;
    Kestrune::Engine::EngineChannelFactory factory{ sender, &manager, &meters };
};

TEST_F(ConsoleChannelTest, FactoryNumbersAndParents)
{
    IConsoleChannel* input = factory.createInputChannel(3, 6);
    EXPECT_EQ(input->number(), 3);
    EXPECT_EQ(input->type(), ChannelType::Input);
    EXPECT_EQ(input->mode(), AudioMode::Mono);
    // The manager is the QObject parent and deletes the channel, so the test must not.
    EXPECT_EQ(dynamic_cast<QObject*>(input)->parent(), &manager);

    IConsoleChannel* odd = factory.createChannel(ChannelType::Input, 4, 8, 30);
    // An input has no engine bus, so the 30 passed in does not turn up as its bus number.
    EXPECT_EQ(dynamic_cast<EMS::EmsChannel*>(odd)->busNumber(), EMS::EmsChannel::NoBus);

    IBusMaster* bus = factory.createConsoleBusChannel(ChannelType::AuxBus, 64 + 5, 120 + 10, 4 + 10, 5);
    // The right leg follows the left one, 14 and 15, and an aux bus has no centre leg.
    EXPECT_EQ(bus->busNumber(BusLeg::LeftLeg), 14);
    EXPECT_EQ(bus->busNumber(BusLeg::RightLeg), 15);
    EXPECT_EQ(bus->busNumber(BusLeg::CentreLeg), IBusMaster::NoBus);
    EXPECT_EQ(bus->consoleBusIndex(), 5);

    // The test owns the master itself, unlike the input above, which belongs to its parent.
    std::unique_ptr<IBusMaster> master(factory.createConsoleMasterChannel(88, 168, 52, 24));
    EXPECT_EQ(master->busNumber(BusLeg::LeftLeg), 52);
    EXPECT_EQ(master->busNumber(BusLeg::RightLeg), 53);
    // The master has a centre bus number from the start, before any mode change: 52, 53 and 54.
    EXPECT_EQ(master->busNumber(BusLeg::CentreLeg), 54);
    EXPECT_EQ(master->type(), ChannelType::GroupBus);
    EXPECT_EQ(master->consoleBusIndex(), 24);
    EXPECT_FALSE(master->postFadeInsertEnabled());
}

TEST_F(ConsoleChannelTest, StripsSendForTheirSendsOnTheirOwnChannels)
{
    auto* input = dynamic_cast<Kestrune::Engine::ConsoleChannel*>(factory.createInputChannel(0, 10));
    ASSERT_NE(input, nullptr);
    sender->clear();
    const EngineMessage message(0, 4, EngineMessage::Bussing, EngineMessage::NodeMode, true);
    // A strip has no centre channel, so the message is dropped and not sent elsewhere.
    input->sendToEngineChannel(EngineChannelType::CentreChannel, message);
    EXPECT_TRUE(sender->sent.isEmpty());
    input->sendToEngineChannel(EngineChannelType::LeftAndRightChannels, message);
    ASSERT_EQ(sender->sent.size(), 2);
    // The channel in the message, 0, is replaced by the strip's own: 10 for left and 11 for right.
    EXPECT_EQ(sender->sent.at(0).channel, 10);
    EXPECT_EQ(sender->sent.at(1).channel, 11);

    // The bus index 24 comes second here but last in the factory call, so the two argument lists
    // must not be mixed up.
    ConsoleMasterChannel master(sender, &meters, 88, 24, 168, 52);
    sender->clear();
    master.sendToEngineChannel(EngineChannelType::CentreChannel, message);
    master.sendToEngineChannel(EngineChannelType::RightChannel, message);
    ASSERT_EQ(sender->sent.size(), 2);
    // The master's channels start at 168, so right is 169 and centre is 170.
    EXPECT_EQ(sender->sent.at(0).channel, 170);
    EXPECT_EQ(sender->sent.at(1).channel, 169);
}

TEST_F(ConsoleChannelTest, BusTypeChangesTellTheLiveSends)
{
    auto* bus = dynamic_cast<ConsoleBusChannel*>(factory.createConsoleBusChannel(ChannelType::AuxBus, 64, 120, 4, 0));
    auto live = std::make_shared<CountingSend>();
    auto gone = std::make_shared<CountingSend>();
    bus->registerSend(live);
    bus->registerSend(gone);
    // Dropping the test's only reference checks that the bus can still notify its sends when one
    // of them has gone.
    gone.reset();

    EXPECT_TRUE(bus->setChannelType(ChannelType::GroupBus));
    EXPECT_EQ(live->changes, 1);
    // A bus cannot become an input: the call returns false and the sends hear nothing.
    EXPECT_FALSE(bus->setChannelType(ChannelType::Input));
    EXPECT_EQ(live->changes, 1);

    bus->receiveConsoleMessage(channelMessage(ConsoleMessage::ConfigurationModule, 0, 201, 1), 0);
    // A mode change gives the same notice as a type change, and exactly one of them.
    EXPECT_EQ(live->changes, 2);
    EXPECT_EQ(bus->mode(), AudioMode::Stereo);
}

TEST_F(ConsoleChannelTest, BusNodesFromEveryStripButItself)
{
    IConsoleChannel* input = factory.createInputChannel(0, 0);
    IBusMaster* bus0 = factory.createConsoleBusChannel(ChannelType::AuxBus, 64, 120, 4, 0);
    IBusMaster* bus1 = factory.createConsoleBusChannel(ChannelType::AuxBus, 65, 122, 6, 1);
    std::unique_ptr<IBusMaster> master(factory.createConsoleMasterChannel(88, 168, 52, 24));
    const std::vector<IBusMaster*> buses{ bus0, bus1, master.get() };
    input->createBusNodes(buses);
    bus0->createBusNodes(buses);
    master->createBusNodes(buses);
    // The input gets a node for each of the three buses, while bus 0 leaves itself out and ends up
    // with two.
    EXPECT_EQ(dynamic_cast<EMS::EmsChannel*>(input)->busSendModule()->nodes().size(), 3u);
    EXPECT_EQ(dynamic_cast<EMS::EmsChannel*>(bus0)->busSendModule()->nodes().size(), 2u);

    // A change of the master's mode re-sends every send into it.
    sender->clear();
    master->receiveConsoleMessage(channelMessage(ConsoleMessage::ConfigurationModule, 0, 201, 2), 0);
    EXPECT_EQ(master->mode(), AudioMode::LeftCentreRight);
    // Engine channel 0 is the input's left channel and 54 the master's centre bus, so a message
    // here proves that the notice went from the master to the strip's send.
    EXPECT_FALSE(sender->to(0, 54, EngineMessage::Bussing, EngineMessage::NodeMode).isEmpty());
    auto* masterChannel = dynamic_cast<ConsoleMasterChannel*>(master.get());
    EXPECT_TRUE(masterChannel->leftRightLeg()->isStereo());
    EXPECT_FALSE(masterChannel->centreLeg()->isStereo());

    // Setting the mode it already has must not start another round of sends.
    sender->clear();
    master->receiveConsoleMessage(channelMessage(ConsoleMessage::ConfigurationModule, 0, 201, 2), 0);
    EXPECT_TRUE(sender->sent.isEmpty());
}

TEST_F(ConsoleChannelTest, MasterMessagesReachTheirLegs)
{
    ConsoleMasterChannel master(sender, &meters, 88, 24, 168, 52);
    FakeEngineSoloBus first(0);
    FakeEngineSoloBus second(2);
    master.createSoloNodes({ &first, &second });
    // An assertion and not an expectation, because the pointer is used further down.
    ASSERT_NE(master.soloSend(0), nullptr);
    sender->clear();

    const auto source = header(5, 0, EngineMessage::IOmodule, 206);
    master.receiveConsoleMessage(channelMessage(ConsoleMessage::EqModule, 0, 225, 0), source);
    ASSERT_EQ(sender->sent.size(), 2);
    // This EQ parameter belongs to the centre leg, so it goes out on channel 168 + 2 = 170.
    EXPECT_TRUE(sender->sent.at(0).hasAddress(170, 0, EngineMessage::EQ, 0));

    sender->clear();
    master.receiveConsoleMessage(channelMessage(ConsoleMessage::FaderModule, 0, 186, true), 0);
    // 186 switches the first solo send only; the second keeps its state.
    EXPECT_TRUE(master.soloSend(0)->enabled());
    EXPECT_FALSE(master.soloSend(1)->enabled());
    for (const auto& sent : sender->sent)
        EXPECT_LT(sent.band, 2); // only solo bus 0 (engine buses 0 and 1)

    sender->clear();
    master.receiveConsoleMessage(channelMessage(ConsoleMessage::FaderModule, 0, 30, 1.0f), 0);
    master.receiveConsoleMessage(channelMessage(ConsoleMessage::FaderModule, 0, 33, 0.0f), 0);
    // The two fader messages give one gain for channel 168 and one for 170, so neither fader moves
    // the other.
    EXPECT_EQ(sender->to(168, 0, EngineMessage::Fader, EngineMessage::FaderGain).size(), 1);
    EXPECT_EQ(sender->to(170, 0, EngineMessage::Fader, EngineMessage::FaderGain).size(), 1);

    // convertRoute() answers with the engine address of the leg concerned, here centre and then
    // right.
    EXPECT_EQ(master.convertRoute(channelMessage(ConsoleMessage::OutputModule, 0, 226, 0)),
              header(170, 0, EngineMessage::Fader, 206));
    EXPECT_EQ(master.convertRoute(channelMessage(ConsoleMessage::OutputModule, 0, 161, 0)),
              header(169, 0, EngineMessage::Fader, 206));
}

TEST_F(ConsoleChannelTest, SoloNodesOnlyWithBothSoloBuses)
{
    ConsoleMasterChannel master(sender, &meters, 88, 24, 168, 52);
    FakeEngineSoloBus only(0);
    master.createSoloNodes({ &only });
    // With one solo bus no node is made at all, not even for the bus that is there.
    EXPECT_EQ(master.soloSend(0), nullptr);
    // There is nothing to check afterwards: the point is that a solo message gets through without
    // a solo node to act on.
    master.receiveConsoleMessage(channelMessage(ConsoleMessage::FaderModule, 0, 187, true), 0);
}

} // namespace
