/*
 * Checks how console messages for the graphic equalisers and for one tube stage become engine
 * messages. A test hands a message to the object under test, whose output lands in a recording
 * sender, and then reads address and payload back by position, so the order of sending is part of
 * what is checked. A recording meter list does the same for the meters that the equaliser object
 * registers. GoogleTest builds a new fixture for each TEST_F, so those tests start with empty
 * recordings, while the tube test sets up its own sender.
 */
#include "engine/mirror/GraphicEqs.h"
#include "engine/mirror/TubeModule.h"

#include "tests/support/RecordingEngineMessageSender.h"
#include "tests/support/RecordingMeterList.h"

#include <gtest/gtest.h>

#include <memory>

using EMS::ConsoleMessage;
using EMS::EngineMessage;

namespace {

class GraphicEqsTest : public ::testing::Test
{
protected:
    void receive(quint16 equaliser, quint8 band, int parameter, const QVariant& value,
                 EngineMessage::EngineHeader route = 0)
    {
        eqs->receiveConsoleMessage(ConsoleMessage(ConsoleMessage::GraphicEqMessage, equaliser,
                                                  ConsoleMessage::ConfigurationModule, band,
                                                  ConsoleMessage::Parameter(parameter), value),
                                   route);
    }

    // The sender and the meter list stand before eqs because eqs is built from both. Members are
    // destroyed in reverse order, so the list still exists when the destructor of eqs takes its
    // meters out of it.
    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
    RecordingMeterList meters;
    std::unique_ptr<EMS::GraphicEqs> eqs = std::make_unique<EMS::GraphicEqs>(sender, &meters);
};

TEST_F(GraphicEqsTest, BandGainIsClampedAndStaysInDecibels)
{
    // The limits are 12 dB either way: 15 becomes 12, -20 becomes -12 and 3.5 passes unchanged.
    // Unlike the trim, the value is not turned into a linear factor.
    receive(4, 7, ConsoleMessage::BandGain, QVariant(15.0f));
    receive(4, 8, ConsoleMessage::BandGain, QVariant(-20.0f));
    receive(4, 9, ConsoleMessage::BandGain, QVariant(3.5f));
    ASSERT_EQ(sender->sent.size(), 3);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(4, 7, EngineMessage::GraphicEQ, EngineMessage::EqGain));
    EXPECT_FLOAT_EQ(sender->sent.at(0).floatValue(), 12.0f);
    EXPECT_FLOAT_EQ(sender->sent.at(1).floatValue(), -12.0f);
    EXPECT_FLOAT_EQ(sender->sent.at(2).floatValue(), 3.5f);
    EXPECT_TRUE(sender->sent.at(0).overridable);
}

TEST_F(GraphicEqsTest, TrimSwitchAndSource)
{
    const EngineMessage::EngineHeader route = EngineMessage::makeHeader(64, 0, EngineMessage::Fader, 206);
    // The trim leaves as a linear factor: 6 dB gives 10^(6/20), about 1.9953. It is limited to 18
    // dB first, so 40 dB gives about 7.94.
    receive(2, 0, ConsoleMessage::GraphicEqTrim, QVariant(6.0f));
    receive(2, 0, ConsoleMessage::GraphicEqTrim, QVariant(40.0f));
    receive(2, 0, ConsoleMessage::BlockOn, QVariant(true));
    receive(2, 0, ConsoleMessage::BlockOn, QVariant(false));
    receive(2, 0, ConsoleMessage::LeftSource, QVariant(0), route);

    ASSERT_EQ(sender->sent.size(), 5);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(2, 0, EngineMessage::GraphicEQ, EngineMessage::OutputTrim));
    EXPECT_NEAR(sender->sent.at(0).floatValue(), 1.9953f, 1e-4);
    EXPECT_NEAR(sender->sent.at(1).floatValue(), EMS::EmsModule::dbToGain(18.0f), 1e-4);
    // The switch changes sense on the way: block on is sent as bypass 0, block off as bypass 1.
    EXPECT_TRUE(sender->sent.at(2).hasAddress(2, 0, EngineMessage::GraphicEQ, EngineMessage::EqBypass));
    EXPECT_EQ(sender->sent.at(2).intValue(), 0);
    EXPECT_EQ(sender->sent.at(3).intValue(), 1);
    EXPECT_TRUE(sender->sent.at(4).hasAddress(2, 0, EngineMessage::GraphicEQ, EngineMessage::InputSource));
    EXPECT_EQ(sender->sent.at(4).headerValue(), quint64(route));
}

TEST_F(GraphicEqsTest, SignalParametersSendNothingAndOthersGoBare)
{
    receive(1, 0, ConsoleMessage::LeftSignal, QVariant(1));
    receive(1, 0, ConsoleMessage::ClearSignal, QVariant(1));
    EXPECT_TRUE(sender->sent.isEmpty());

    // A parameter without a conversion of its own is still forwarded, but the payload stays empty
    // and the value 1 is dropped.
    receive(1, 0, ConsoleMessage::RightSource, QVariant(1));
    ASSERT_EQ(sender->sent.size(), 1);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(1, 0, EngineMessage::GraphicEQ, 1));
    EXPECT_TRUE(sender->sent.at(0).data.isEmpty());
}

TEST_F(GraphicEqsTest, MetersOfThirtyEqualisersLiveWithTheObject)
{
    const auto added = meters.added();
    ASSERT_EQ(added.size(), 60);
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        // The input meters of all thirty equalisers come first, then the output meters. Entry 31,
        // for example, is equaliser 1 with parameter 242 and engine parameter 206.
        const bool input = i < 30;
        const quint16 g = quint16(i % 30);
        const auto& change = added.at(i);
        EXPECT_EQ(change.key.messageType(), ConsoleMessage::GraphicEqMessage);
        EXPECT_EQ(change.key.channel(), g);
        EXPECT_EQ(change.key.module(), 0);
        EXPECT_EQ(change.key.band(), 0);
        EXPECT_EQ(change.key.parameter(), input ? 240 : 242);
        EXPECT_EQ(change.header, quint64(EngineMessage::makeHeader(g, 0, EngineMessage::GraphicEQ, input ? 200 : 206)));
    }

    // Destroying the object is what takes its meters off the list, and the removals again run from
    // an input meter to the output meter of equaliser 29.
    eqs.reset();
    const auto removed = meters.removed();
    ASSERT_EQ(removed.size(), 60);
    EXPECT_EQ(removed.first().key.parameter(), 240);
    EXPECT_EQ(removed.last().key.parameter(), 242);
    EXPECT_EQ(removed.last().key.channel(), 29);
    EXPECT_TRUE(meters.current().isEmpty());
}

TEST(TubeModuleTest, DriveGoesToBothChannelsOfAMonoStrip)
{
    auto sender = std::make_shared<RecordingEngineMessageSender>();
    EMS::TubeModule tube(sender, false, 8, nullptr);
    tube.receiveConsoleMessage(ConsoleMessage(ConsoleMessage::ChannelMessage, 4, ConsoleMessage::TubeModule, 0,
                                              ConsoleMessage::TubeDrive, QVariant(2.5f)),
                               0);
    tube.receiveConsoleMessage(ConsoleMessage(ConsoleMessage::ChannelMessage, 4, ConsoleMessage::TubeModule, 0,
                                              ConsoleMessage::TubeOn, QVariant(true)),
                               0);
    tube.receiveConsoleMessage(ConsoleMessage(ConsoleMessage::ChannelMessage, 4, ConsoleMessage::TubeModule, 0,
                                              ConsoleMessage::TubeBias, QVariant(3)),
                               0);

    // Three console messages make six engine messages, a pair for each: even positions go to
    // channel 8 and odd ones to channel 9. The engine channel comes from the constructor argument
    // 8, not from console channel 4.
    ASSERT_EQ(sender->sent.size(), 6);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(8, 0, EngineMessage::Input, EngineMessage::TubeDrive));
    EXPECT_TRUE(sender->sent.at(1).hasAddress(9, 0, EngineMessage::Input, EngineMessage::TubeDrive));
    EXPECT_FLOAT_EQ(sender->sent.at(1).floatValue(), 2.5f);
    EXPECT_TRUE(sender->sent.at(2).hasAddress(8, 0, EngineMessage::Input, EngineMessage::TubeOn));
    EXPECT_EQ(sender->sent.at(3).intValue(), 1);
    EXPECT_TRUE(sender->sent.at(5).hasAddress(9, 0, EngineMessage::Input, EngineMessage::TubeBias));
    EXPECT_EQ(sender->sent.at(5).intValue(), 3);
}

} // namespace
