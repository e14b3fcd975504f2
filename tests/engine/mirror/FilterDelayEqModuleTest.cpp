/*
 * Covers three processing blocks of a strip, in each case by giving the block a console message
 * and reading what it sends. The filters spread one console filter over two engine sections, the
 * delay remembers its time while switched off, and the EQ merges several console switches into one
 * mode value per band. The EQ also adds and removes a meter as its dynamic part is switched, and
 * tracks the route of its source. Parameters go to two neighbouring engine channels, so most
 * counts here are even.
 */
#include "engine/mirror/DelayModule.h"
#include "engine/mirror/EqModule.h"
#include "engine/mirror/FiltersModule.h"

#include "tests/engine/mirror/MirrorTestHelpers.h"
#include "tests/support/RecordingEngineMessageSender.h"
#include "tests/support/RecordingMeterList.h"

#include <gtest/gtest.h>

#include <memory>

using EMS::ConsoleMessage;
using EMS::EngineMessage;
using Kestrune::Engine::ModuleRoute;
using MirrorTest::channelMessage;

namespace {

constexpr quint16 C = 10;

class FilterDelayEqModuleTest : public ::testing::Test
{
protected:
    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
    RecordingMeterList meters;
};

TEST_F(FilterDelayEqModuleTest, EachConsoleFilterIsTwoEngineSections)
{
    EMS::FiltersModule filters(sender, false, C, nullptr);
    filters.receiveConsoleMessage(channelMessage(ConsoleMessage::FilterModule, 1, ConsoleMessage::BandOn, true), 0);

    ASSERT_EQ(sender->sent.size(), 4);
    // Console filter n becomes sections 2n and 2n + 1, so filter 1 uses sections 2 and 3. Both
    // channels of a section are written before the next section, and four messages go out although
    // the module is mono.
    const quint16 expected[][2] = { { C, 2 }, { C + 1, 2 }, { C, 3 }, { C + 1, 3 } };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(sender->sent.at(i).hasAddress(expected[i][0], expected[i][1], EngineMessage::Input,
                                                  EngineMessage::EqBandBypass));
        // The engine has a bypass switch, so "on" must be sent as 0.
        EXPECT_EQ(sender->sent.at(i).intValue(), 0);
    }

    sender->clear();
    filters.receiveConsoleMessage(
        channelMessage(ConsoleMessage::FilterModule, 0, ConsoleMessage::BandFrequency, 80.0f), 0);
    ASSERT_EQ(sender->sent.size(), 4);
    EXPECT_TRUE(sender->sent.at(2).hasAddress(C, 1, EngineMessage::Input, EngineMessage::EqFrequency));
    EXPECT_FLOAT_EQ(sender->sent.at(3).floatValue(), 80.0f);
}

TEST_F(FilterDelayEqModuleTest, DelayIsKeptWhileSwitchedOff)
{
    EMS::DelayModule delay(sender, true, C, nullptr);
    auto receive = [&](int parameter, const QVariant& value) {
        delay.receiveConsoleMessage(channelMessage(ConsoleMessage::DelayModule, 0, parameter, value), 0);
        // Returns what the second leg received, as that message is sent last.
        return sender->sent.last().floatValue();
    };
    EXPECT_EQ(receive(ConsoleMessage::DelayTime, 5.0f), 0.0f); // stored as 3, but off
    // Switching on sends the stored time, so it does not have to be set again. The sequence sent
    // is 0, 3, 0, 3 and then 0.25, which takes effect at once because the delay is on.
    EXPECT_FLOAT_EQ(receive(ConsoleMessage::DelayOn, true), 3.0f);
    EXPECT_EQ(receive(ConsoleMessage::DelayOn, false), 0.0f);
    EXPECT_FLOAT_EQ(receive(ConsoleMessage::DelayOn, true), 3.0f);
    EXPECT_FLOAT_EQ(receive(ConsoleMessage::DelayTime, 0.25f), 0.25f);
    // Five console messages times two legs; the last pair, at 8 and 9, belongs to the change to
    // 0.25.
    ASSERT_EQ(sender->sent.size(), 10);
    EXPECT_TRUE(sender->sent.at(8).hasAddress(C, 0, EngineMessage::Input, EngineMessage::DelayTime));
    EXPECT_TRUE(sender->sent.at(9).hasAddress(C + 1, 0, EngineMessage::Input, EngineMessage::DelayTime));
}

class EqModuleTest : public FilterDelayEqModuleTest
{
protected:
    void receive(int band, int parameter, const QVariant& value)
    {
        eq.receiveConsoleMessage(channelMessage(ConsoleMessage::EqModule, band, parameter, value), 0);
    }
    QList<int> modesSent(quint16 band) const
    {
        // Collects the first leg's messages only, so one mode change gives one entry.
        QList<int> modes;
        for (const auto& sent : sender->to(C, band, EngineMessage::EQ, EngineMessage::EqMode))
            modes << sent.intValue();
        return modes;
    }

    // Must stay above eq, whose initialiser reads it.
    const ModuleRoute inputOutput{ C, EngineMessage::Input, 206 };
    EMS::EqModule eq{ sender, &meters, true, C, 3, inputOutput, false, nullptr };
};

TEST_F(EqModuleTest, BandModeCombinesTypeFlagAndDynamicEq)
{
    receive(2, ConsoleMessage::BandType, 2);
    receive(2, EMS::EqModule::BandFlag, true);
    receive(2, ConsoleMessage::DynOn, true);
    // The mode is a sum: type 2, then 2 + 8 with the flag, then 10 + 256 with the dynamic EQ. Each
    // step must keep the parts set before.
    EXPECT_EQ(modesSent(2), (QList<int>{ 2, 10, 266 }));
    EXPECT_EQ(sender->to(C + 1, 2, EngineMessage::EQ, EngineMessage::EqMode).size(), 3);

    // Type 9 is limited to 4, while the flag and the dynamic part remain: 4 + 8 + 256 = 268.
    receive(2, ConsoleMessage::BandType, 9);
    EXPECT_EQ(modesSent(2).last(), 4 + 8 + 256);
}

TEST_F(EqModuleTest, DynamicEqSwitchResendsParametersAndMovesTheMeter)
{
    receive(1, ConsoleMessage::DynThreshold, -80.0f);
    receive(1, ConsoleMessage::DynRatio, 20.0f);
    // A threshold of -80 dB is limited to -60 dB, which is a gain of 0.001.
    EXPECT_NEAR(sender->sent.at(0).floatValue(), 0.001f, 1e-6);
    // The clamped ratio, as the later re-send would give it.
    EXPECT_FLOAT_EQ(sender->sent.at(2).floatValue(), 10.0f);

    sender->clear();
    receive(1, ConsoleMessage::DynOn, true);
    QList<int> parameters;
    for (const auto& sent : sender->sent)
        parameters << sent.parameter;
    // Each parameter appears twice, once per leg. Threshold (14), ratio (16) and parameter 11 go
    // out before the band mode (4), so the values are in place when the mode switches the dynamic
    // part on.
    EXPECT_EQ(parameters, (QList<int>{ 14, 14, 16, 16, 11, 11, 4, 4 }));
    EXPECT_NEAR(sender->sent.at(0).floatValue(), 0.001f, 1e-6);
    EXPECT_EQ(sender->sent.at(4).intValue(), 16);
    ASSERT_EQ(meters.current().size(), 1);
    EXPECT_EQ(meters.current().first().key.parameter(), 244);
    EXPECT_EQ(meters.current().first().key.band(), 1);
    // The meter reads parameter 208 of this EQ band in the engine, while the console knows it by
    // parameter 244.
    EXPECT_EQ(meters.current().first().header, quint64(MirrorTest::header(C, 1, EngineMessage::EQ, 208)));

    // Already on: the parameters again, but neither band mode nor meter change.
    sender->clear();
    const int changes = meters.changes.size();
    receive(1, ConsoleMessage::DynOn, true);
    // Three parameters on two legs make six; the pair for the band mode is left out.
    EXPECT_EQ(sender->sent.size(), 6);
    EXPECT_EQ(meters.changes.size(), changes);

    sender->clear();
    receive(1, ConsoleMessage::DynOn, false);
    // The 256 is gone and the band type 1 remains; the meter disappears with it.
    EXPECT_EQ(modesSent(1), (QList<int>{ 1 }));
    EXPECT_TRUE(meters.current().isEmpty());
}

TEST_F(EqModuleTest, SwitchesAreInvertedAndOtherParametersPassUnchanged)
{
    receive(0, ConsoleMessage::BlockOn, true);
    receive(3, ConsoleMessage::BandOn, false);
    receive(3, ConsoleMessage::BandGain, 4.5f);
    receive(3, ConsoleMessage::DynMode, true);
    receive(3, ConsoleMessage::LeftSignal, 1);
    // Four of the five messages reach both legs, which makes eight; LeftSignal sends nothing.
    ASSERT_EQ(sender->sent.size(), 8);
    // Block and band switches become bypass values, so on is sent as 0 and off as 1.
    EXPECT_EQ(sender->sent.at(0).intValue(), 0);
    EXPECT_EQ(sender->sent.at(2).intValue(), 1);
    EXPECT_TRUE(sender->sent.at(4).hasAddress(C, 3, EngineMessage::EQ, EngineMessage::EqGain));
    EXPECT_FLOAT_EQ(sender->sent.at(4).floatValue(), 4.5f);
    EXPECT_EQ(sender->sent.at(6).intValue(), 16);
}

TEST_F(EqModuleTest, BandsBeyondTheFourthAreIgnored)
{
    for (int parameter : { 2, 4, 7, 11, 14, 16, 24, 25 })
        receive(4, parameter, 1);
    receive(200, ConsoleMessage::DynOn, true);
    EXPECT_TRUE(sender->sent.isEmpty());
    EXPECT_TRUE(meters.changes.isEmpty());
}

TEST_F(EqModuleTest, SourceRouteIsSentOnceAndInOrder)
{
    const ModuleRoute dynamicsOutput(C, EngineMessage::Dynamics, 206);
    // This route was given at construction, so setting it again must stay silent.
    eq.setSourceModuleRoute(inputOutput);
    EXPECT_TRUE(sender->sent.isEmpty());
    eq.setSourceModuleRoute(dynamicsOutput);
    // The repeated call is dropped as well, which keeps the total at two messages, one per leg.
    eq.setSourceModuleRoute(dynamicsOutput);
    ASSERT_EQ(sender->sent.size(), 2);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(C, 0, EngineMessage::EQ, 0));
    EXPECT_EQ(sender->sent.at(0).headerValue(), quint64(dynamicsOutput.left()));
    EXPECT_TRUE(sender->sent.at(1).hasAddress(C + 1, 0, EngineMessage::EQ, 0));
    EXPECT_EQ(sender->sent.at(1).headerValue(), quint64(dynamicsOutput.right()));
    // Source messages are marked as not overridable, unlike the parameter messages checked for
    // EmsModule.
    EXPECT_FALSE(sender->sent.at(0).overridable);
    EXPECT_FALSE(sender->sent.at(1).overridable);
    EXPECT_EQ(eq.inputRoute(), ModuleRoute(C, EngineMessage::EQ, 0));
    // The next block uses the output route as its source, while sources for this EQ are written to
    // parameter 0, its input route.
    EXPECT_EQ(eq.outputRoute(), ModuleRoute(C, EngineMessage::EQ, 206));
}

TEST_F(FilterDelayEqModuleTest, CentreLegEqHasNoMeters)
{
    EMS::EqModule centre(sender, &meters, false, C, 3, ModuleRoute(), true, nullptr);
    // On the other EQ this switch adds a meter; the centre leg gets the same list but must leave
    // it untouched.
    centre.receiveConsoleMessage(channelMessage(ConsoleMessage::EqModule, 0, ConsoleMessage::DynOn, true), 0);
    EXPECT_TRUE(meters.changes.isEmpty());
}

} // namespace
