/*
 * Checks a mirror of two analysers that sit on the engine's graphic equalisers. A source message
 * is turned into a single routing message for that analyser's input, and the other parameters
 * tried here are dropped. The meters do not depend on messages: they are registered when the
 * object is built and removed when it is destroyed.
 */
#include "engine/mirror/SpectrumAnalyser.h"

#include "tests/support/RecordingEngineMessageSender.h"
#include "tests/support/RecordingMeterList.h"

#include <gtest/gtest.h>

#include <memory>

using EMS::ConsoleMessage;
using EMS::EngineMessage;

namespace {

class SpectrumAnalyserTest : public ::testing::Test
{
protected:
    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
    RecordingMeterList meters;
    // Declared last, so it is destroyed first, while the meter list it must unregister from still
    // exists. The pointer also lets a test destroy it early.
    std::unique_ptr<EMS::SpectrumAnalyser> analyser = std::make_unique<EMS::SpectrumAnalyser>(sender, &meters);
};

TEST_F(SpectrumAnalyserTest, SourceIsRoutedAboveTheEqualisers)
{
    const EngineMessage::EngineHeader route = EngineMessage::makeHeader(6, 0, EngineMessage::Fader, 206);
    analyser->receiveConsoleMessage(ConsoleMessage(ConsoleMessage::AnalyserMessage, 1,
                                                   ConsoleMessage::ConfigurationModule, 0, ConsoleMessage::LeftSource,
                                                   QVariant(0)),
                                    route);
    ASSERT_EQ(sender->sent.size(), 1);
    // Console channel 1 maps to engine channel 31, as the inputs start at 30. The address is the
    // analyser's input, and the routed fader output travels as the value.
    EXPECT_TRUE(sender->sent.at(0).hasAddress(31, 0, EngineMessage::GraphicEQ, 0));
    EXPECT_EQ(sender->sent.at(0).headerValue(), quint64(route));
    EXPECT_TRUE(sender->sent.at(0).overridable);
}

TEST_F(SpectrumAnalyserTest, OtherParametersAreIgnored)
{
    for (int parameter : { 1, 2, 7, 60, 160, 240 }) {
        analyser->receiveConsoleMessage(ConsoleMessage(ConsoleMessage::AnalyserMessage, 0,
                                                       ConsoleMessage::ConfigurationModule, 0,
                                                       ConsoleMessage::Parameter(parameter), QVariant(1)),
                                        0);
    }
    EXPECT_TRUE(sender->sent.isEmpty());
}

TEST_F(SpectrumAnalyserTest, InputAndBandMetersLiveWithTheAnalyser)
{
    const auto added = meters.added();
    // Two input meters come first, then 2 x 32 band meters, 66 in all.
    ASSERT_EQ(added.size(), 66);
    for (quint16 a = 0; a < 2; ++a) {
        const auto& input = added.at(a);
        EXPECT_EQ(input.key.messageType(), ConsoleMessage::AnalyserMessage);
        EXPECT_EQ(input.key.channel(), a);
        EXPECT_EQ(input.key.parameter(), 240);
        EXPECT_EQ(input.header, quint64(EngineMessage::makeHeader(30 + a, 0, EngineMessage::GraphicEQ, 200)));
    }
    const auto& lastBand = added.last();
    EXPECT_EQ(lastBand.key.channel(), 1);
    EXPECT_EQ(lastBand.key.band(), 31);
    EXPECT_EQ(lastBand.key.parameter(), 242);
    // The bands follow on from channel 32, with 32 channels for each analyser. Band 31 of analyser
    // 1 is therefore on 32 + 32 + 31 = 95.
    EXPECT_EQ(lastBand.header, quint64(EngineMessage::makeHeader(95, 0, EngineMessage::GraphicEQ, 206)));
    EXPECT_EQ(added.at(2).header, quint64(EngineMessage::makeHeader(32, 0, EngineMessage::GraphicEQ, 206)));

    // Destroying the analyser must remove as many meters as it added and leave none standing.
    analyser.reset();
    EXPECT_EQ(meters.removed().size(), 66);
    EXPECT_TRUE(meters.current().isEmpty());
}

} // namespace
