/*
 * Feeds console messages to a complete channel strip and reads the resulting engine messages back
 * from a recording sender. Source routing is checked through the header carried by a message to
 * parameter 0 of a module, other state through the strip's accessors. The fixture's helper empties
 * the recorder after building a strip, so a test sees what was sent after construction. Strips
 * built in one test share that recorder, so building a second one also discards what the first has
 * sent.
 */
#include "engine/mirror/BusSend.h"
#include "engine/mirror/BusSendModule.h"
#include "engine/mirror/EmsChannel.h"
#include "engine/mirror/FaderModule.h"
#include "engine/mirror/InputModule.h"
#include "engine/mirror/InsertModule.h"

#include "tests/engine/mirror/MirrorTestHelpers.h"
#include "tests/support/FakeEngineBus.h"
#include "tests/support/FakeEngineChannel.h"
#include "tests/support/RecordingEngineMessageSender.h"
#include "tests/support/RecordingMeterList.h"

#include <gtest/gtest.h>

#include <memory>

using EMS::ConsoleMessage;
using EMS::EmsChannel;
using EMS::EngineMessage;
using Kestrune::Engine::ChannelType;
using Kestrune::Engine::ModuleRoute;
using MirrorTest::channelMessage;
using MirrorTest::header;

namespace {

// Engine channel of the strip's first leg; the second leg is expected at C + 1, which is 41.
constexpr quint16 C = 40;

class EmsChannelTest : public ::testing::Test
{
protected:
    std::unique_ptr<EmsChannel> make(ChannelType type, bool stereo = false, quint16 bus = 10)
    {
        // Building a strip already sends its initial routing, so the recorder is emptied before
        // the strip is handed out.
        auto strip = std::make_unique<EmsChannel>(&meters, type, stereo, 20, C, bus, sender, false, nullptr);
        sender->clear();
        return strip;
    }
    void config(EmsChannel& strip, int parameter, const QVariant& value, int band = 0)
    {
        // The second argument carries a source route in other tests; configuration messages need
        // none, hence 0.
        strip.onReceiveConsoleMessage(channelMessage(ConsoleMessage::ConfigurationModule, band, parameter, value), 0);
    }
    // The sources last written into the EQ, the dynamics and the fader input of c.
    quint64 sourceOf(EngineMessage::EngineModule module) const
    {
        // The last message wins, because a source may be written more than once. With nothing sent
        // the result has all bits set, which matches none of the expected headers, so a missing
        // message fails the comparison instead of reading from an empty list.
        const auto sent = sender->to(C, 0, module, 0);
        return sent.isEmpty() ? ~0ull : sent.last().headerValue();
    }

    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
    // Strips receive a plain pointer to this list. They are locals of the test bodies, so they are
    // destroyed before the fixture and its list.
    RecordingMeterList meters;
};

TEST_F(EmsChannelTest, ConstructionChainsTheModules)
{
    // Built directly, not with make(), because make() would throw away the construction messages
    // that this test reads.
    auto strip = std::make_unique<EmsChannel>(&meters, ChannelType::Input, false, 20, C, 10, sender, false, nullptr);
    // An input strip reports NoBus although 10 was passed in; the solo bus below keeps its 10.
    EXPECT_EQ(strip->busNumber(), EmsChannel::NoBus);
    EXPECT_NE(strip->panModule(), nullptr);
    EXPECT_NE(strip->busSendModule(), nullptr);
    // EQ first: input -> EQ -> dynamics -> post insert -> fader.
    EXPECT_EQ(sourceOf(EngineMessage::EQ), quint64(header(C, 0, EngineMessage::Input, 206)));
    EXPECT_EQ(sourceOf(EngineMessage::Dynamics), quint64(header(C, 0, EngineMessage::EQ, 206)));
    // The insert has not been switched on, so the fader reads the dynamics output directly.
    EXPECT_EQ(sourceOf(EngineMessage::Fader), quint64(header(C, 0, EngineMessage::Dynamics, 206)));

    auto solo = make(ChannelType::SoloBus, true);
    EXPECT_EQ(solo->busSendModule(), nullptr);
    EXPECT_EQ(solo->panModule(), nullptr);
    EXPECT_EQ(solo->busNumber(), 10);
}

TEST_F(EmsChannelTest, DynamicsBeforeEqRewiresAndResendsEveryTime)
{
    auto strip = make(ChannelType::AuxBus);
    // Swapping the two processors changes the predecessor of three modules: the dynamics move from
    // EQ to input, the EQ from input to dynamics, and the fader from dynamics to EQ. Leaving one
    // out would break the chain or close it into a loop.
    config(*strip, ConsoleMessage::ConfigurationDynEqOrder, true);
    EXPECT_EQ(sourceOf(EngineMessage::Dynamics), quint64(header(C, 0, EngineMessage::Input, 206)));
    EXPECT_EQ(sourceOf(EngineMessage::EQ), quint64(header(C, 0, EngineMessage::Dynamics, 206)));
    EXPECT_EQ(sourceOf(EngineMessage::Fader), quint64(header(C, 0, EngineMessage::EQ, 206)));

    sender->clear();
    // The order is unchanged this time, yet both sources must go out again. A single
    // EqModule::setSourceModuleRoute call with the route it already has sends nothing, so the
    // strip cannot rely on just that.
    config(*strip, ConsoleMessage::ConfigurationDynEqOrder, true);
    EXPECT_FALSE(sender->to(C, 0, EngineMessage::EQ, 0).isEmpty());
    EXPECT_FALSE(sender->to(C, 0, EngineMessage::Dynamics, 0).isEmpty());
}

TEST_F(EmsChannelTest, PreProcessingInsertFeedsTheFirstProcessor)
{
    auto strip = make(ChannelType::Input);
    const auto insertReturn = header(3, 0, EngineMessage::IOmodule, 206);
    // The route of the insert return travels in the second argument; the message value is a plain
    // 0 and plays no part in the expected source.
    strip->onReceiveConsoleMessage(channelMessage(ConsoleMessage::InsertModule, 0, 0, 0), insertReturn);
    strip->onReceiveConsoleMessage(channelMessage(ConsoleMessage::InsertModule, 0, 180, true), 0);
    EXPECT_EQ(sourceOf(EngineMessage::EQ), quint64(insertReturn));
    EXPECT_EQ(strip->getInsertSourceModule(0), EngineMessage::Input);
    EXPECT_EQ(strip->getInsertSourceModule(1), EngineMessage::Dynamics);
    // Insert 0 taps the strip before the processors and insert 1 after them; an index without an
    // insert, such as 7, is answered with System.
    EXPECT_EQ(strip->getInsertSourceModule(7), EngineMessage::System);
}

TEST_F(EmsChannelTest, TypeChangesOnlyBetweenBuses)
{
    auto input = make(ChannelType::Input);
    EXPECT_FALSE(input->setChannelType(ChannelType::AuxBus));
    // The console path must refuse the change just as the direct call does, and without sending
    // anything.
    config(*input, ConsoleMessage::ConfigurationType, 2);
    EXPECT_EQ(input->channelType(), ChannelType::Input);
    EXPECT_TRUE(sender->sent.isEmpty());

    // Building the bus strip clears the shared recorder, so the emptiness check below covers this
    // strip alone.
    auto bus = make(ChannelType::AuxBus);
    EXPECT_FALSE(bus->setChannelType(ChannelType::Input));
    config(*bus, ConsoleMessage::ConfigurationType, 2);
    EXPECT_TRUE(sender->sent.isEmpty());
    config(*bus, ConsoleMessage::ConfigurationType, 3);
    EXPECT_EQ(bus->channelType(), ChannelType::GroupBus);
    // The input module keeps a channel type of its own, so the strip has to pass the change on or
    // the two would disagree.
    EXPECT_EQ(bus->inputModule()->channelType(), ChannelType::GroupBus);
}

TEST_F(EmsChannelTest, StereoAndPostFadeInsertConfiguration)
{
    auto strip = make(ChannelType::Input);
    config(*strip, ConsoleMessage::ConfigurationPostFadeInsert, 1, 2);
    EXPECT_TRUE(strip->postFadeInsertEnabled());
    EXPECT_EQ(strip->insertModule(1)->automixerRoute(), header(20, 33, EngineMessage::IOmodule, 206));

    // Values other than 0 and 1 are not taken as "on": 7 leaves the strip mono.
    config(*strip, ConsoleMessage::ConfigurationStereo, 7);
    EXPECT_FALSE(strip->isStereo());
    // With a post-fade insert the fader output is found on C + 1, as the route test shows. A
    // stereo strip needs that engine channel for its right leg, so the two settings exclude each
    // other.
    config(*strip, ConsoleMessage::ConfigurationStereo, 1);
    EXPECT_TRUE(strip->isStereo());
    EXPECT_FALSE(strip->postFadeInsertEnabled()); // switched off first

    config(*strip, ConsoleMessage::ConfigurationPostFadeInsert, 1);
    EXPECT_FALSE(strip->postFadeInsertEnabled()); // not on a stereo strip
    // Back to mono first, so that the refusal of the value 2 below is due to the value and not to
    // the strip being stereo.
    config(*strip, ConsoleMessage::ConfigurationStereo, 0);
    config(*strip, ConsoleMessage::ConfigurationPostFadeInsert, 2);
    EXPECT_FALSE(strip->postFadeInsertEnabled());

    auto matrix = make(ChannelType::Matrix);
    config(*matrix, ConsoleMessage::ConfigurationStereo, 1);
    EXPECT_FALSE(matrix->isStereo());
}

TEST_F(EmsChannelTest, RouteConversion)
{
    auto strip = make(ChannelType::Input);
    // Converts a message into a route without dispatching it; the strip's state changes just
    // through the calls made between the checks.
    const auto route = [&](ConsoleMessage::ChannelModule module, int band, int parameter) {
        return strip->convertToRoute(channelMessage(module, band, parameter, 0));
    };
    EXPECT_EQ(route(ConsoleMessage::OutputModule, 0, 160), header(C, 0, EngineMessage::Fader, 206));
    // The same question gets three answers as the state changes: C with 206, then C + 1 with 206
    // once the post-fade insert is on, then C with 204 after output parameter 163 is set to 1.
    config(*strip, ConsoleMessage::ConfigurationPostFadeInsert, 1);
    EXPECT_EQ(route(ConsoleMessage::OutputModule, 0, 160), header(C + 1, 0, EngineMessage::Fader, 206));
    strip->onReceiveConsoleMessage(channelMessage(ConsoleMessage::OutputModule, 0, 163, 1), 0);
    EXPECT_EQ(route(ConsoleMessage::OutputModule, 0, 160), header(C, 0, EngineMessage::Fader, 204));

    // Parameter 161 asks for the second leg, hence C + 1, while an insert number that does not
    // exist gives the System module on C. For the EQ the band is carried over into the route.
    EXPECT_EQ(route(ConsoleMessage::InsertModule, 1, 161), header(C + 1, 0, EngineMessage::Dynamics, 206));
    EXPECT_EQ(route(ConsoleMessage::InsertModule, 9, 160), header(C, 0, EngineMessage::System, 206));
    EXPECT_EQ(route(ConsoleMessage::EqModule, 2, 1), header(C + 1, 2, EngineMessage::EQ, 206));

    const auto source = header(7, 0, EngineMessage::IOmodule, 206);
    // Insert 2 is fed from whatever feeds the strip itself, so the header stored here must come
    // back unchanged.
    strip->onReceiveConsoleMessage(channelMessage(ConsoleMessage::InputModule, 0, 0, 0), source);
    EXPECT_EQ(route(ConsoleMessage::InsertModule, 2, 160), source);
}

TEST_F(EmsChannelTest, DispatchDropsWhatTheStripDoesNotHave)
{
    auto solo = make(ChannelType::SoloBus, true);
    // The pan and bus send modules of a solo bus are null, so the dispatch has to drop their
    // messages before reaching for them.
    solo->onReceiveConsoleMessage(channelMessage(ConsoleMessage::PanModule, 0, 227, -3.0f), 0);
    solo->onReceiveConsoleMessage(channelMessage(ConsoleMessage::BusSendModule, 0, 36, 0.0f), 0);
    solo->onReceiveConsoleMessage(channelMessage(ConsoleMessage::InsertModule, 3, 180, true), 0);
    // The console blocks are numbered 0 to 11; 12 is the first value beyond them and 200 lies far
    // outside.
    solo->onReceiveConsoleMessage(channelMessage(ConsoleMessage::ChannelModule(12), 0, 1, 1), 0);
    solo->onReceiveConsoleMessage(channelMessage(ConsoleMessage::ChannelModule(200), 0, 1, 1), 0);
    EXPECT_TRUE(sender->sent.isEmpty());

    // The pan position still reaches the direct outputs of a strip without pan block.
    solo->onReceiveConsoleMessage(channelMessage(ConsoleMessage::OutputModule, 0, 160, 0),
                                  header(9, 0, EngineMessage::IOmodule, 0));
    // Setting the destination above sends messages of its own; without this the count of one would
    // not belong to the pan message.
    sender->clear();
    solo->onReceiveConsoleMessage(channelMessage(ConsoleMessage::PanModule, 0, 35, 1.0f), 0);
    EXPECT_EQ(sender->sent.size(), 1);
}

TEST_F(EmsChannelTest, LrmGainReachesTheBusSends)
{
    auto strip = make(ChannelType::Input);
    FakeEngineChannel self(sender, C);
    FakeEngineBus master(ChannelType::GroupBus, Kestrune::Engine::AudioMode::LeftRightPlusMono, 52, 24);
    // Index 2 is the centre leg, so its gain is looked for at bus 54 below.
    master.buses[2] = 54;
    // The bus nodes must exist before the level arrives, as the test reads the result from the
    // first node.
    strip->busSendModule()->createBusNodes(&self, &self, { &master });
    sender->clear();

    strip->onReceiveConsoleMessage(channelMessage(ConsoleMessage::PanModule, 0, 227, 30.0f), 0);
    // 30 dB is limited to 10 dB, which leaves as a linear gain of 10^(10/20), about 3.162.
    EXPECT_EQ(strip->busSendModule()->nodes().front()->lrmGain(), 10.0f);
    const auto centre = sender->to(C, 54, EngineMessage::Bussing, EngineMessage::NodeGain);
    ASSERT_FALSE(centre.isEmpty());
    EXPECT_NEAR(centre.last().floatValue(), EMS::EmsModule::dbToGain(10.0f), 1e-4);
    // The LRM level is no pan message.
    EXPECT_TRUE(sender->to(C, 1, EngineMessage::Bussing, EngineMessage::PanCoefficient).isEmpty());
}

TEST_F(EmsChannelTest, BusOutputRouting)
{
    auto matrix = make(ChannelType::Matrix, false, 3);
    // A matrix strip takes its input from the matrix result of its bus number in one message, here
    // 3.
    matrix->initialiseBusOutput();
    ASSERT_EQ(sender->sent.size(), 1);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(C, 0, EngineMessage::Input, 0));
    EXPECT_EQ(sender->sent.at(0).headerValue(), quint64(header(3, 0, EngineMessage::MatResult, 206)));

    sender->clear();
    auto bus = make(ChannelType::AuxBus, false, 12);
    bus->initialiseBusOutput();
    // An aux bus writes both legs even when mono: bus 12 into C and bus 13 into C + 1.
    ASSERT_EQ(sender->sent.size(), 2);
    EXPECT_EQ(sender->sent.at(0).headerValue(), quint64(header(12, 0, EngineMessage::BussResult, 206)));
    EXPECT_TRUE(sender->sent.at(1).hasAddress(C + 1, 0, EngineMessage::Input, 0));
    EXPECT_EQ(sender->sent.at(1).headerValue(), quint64(header(13, 0, EngineMessage::BussResult, 206)));

    sender->clear();
    auto input = make(ChannelType::Input);
    input->initialiseChannel();
    // An input strip must not be fed from a bus. The size test comes first because only an
    // eight-byte payload can be read as a header; shorter values are skipped before headerValue()
    // is called.
    for (const auto& sent : sender->sent)
        EXPECT_FALSE(sent.hasAddress(C, 0, EngineMessage::Input, 0) && sent.data.size() == 8
                     && EngineMessage::EngineHeader(sent.headerValue()).module() == EngineMessage::BussResult);
}

} // namespace
