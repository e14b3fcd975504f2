/*
 * Checks how the effect modules turn console values into engine parameters. make() builds a module
 * and sets its effect type, which sends the type, the values of its resource and the module's own
 * defaults. After that, fx() messages change one value at a time, and the tests look at limits, at
 * inverted values and at values that depend on each other, such as feedback and cross feedback.
 * Some modules share message types but not behaviour, so a few tests check that a message is
 * ignored.
 */
#include "engine/mirror/ChorusModule.h"
#include "engine/mirror/EnhancerModule.h"
#include "engine/mirror/FlangerModule.h"
#include "engine/mirror/PhaserModule.h"
#include "engine/mirror/SharcDelayModule.h"
#include "engine/mirror/TenTapDelayModule.h"

#include "tests/engine/mirror/EffectTestFixture.h"

using EMS::ConsoleMessage;
using EMS::EngineMessage;

namespace {

constexpr quint16 C = 6;

class DspEffectModuleTest : public EffectTestFixture
{
protected:
    // The sender already holds the whole start-up traffic when this returns. Tests that count
    // messages clear it first or skip the two type messages at the front.
    template <typename Module>
    std::unique_ptr<Module> make(ConsoleMessage::FxType type)
    {
        auto module = std::make_unique<Module>(sender, &meters, C, Slot, nullptr);
        module->setEffectType(type);
        return module;
    }
    // (band, value) of every write of a parameter since the last clear, in order.
    QList<QPair<int, float>> writes(quint8 parameter) const
    {
        QList<QPair<int, float>> found;
        for (const auto& sent : sender->sent) {
            // The channel is not part of the filter, so writes on either channel turn up in the
            // result.
            if (sent.parameter == parameter && sent.module == EngineMessage::FXcontrol)
                found << qMakePair(int(sent.band), sent.floatValue());
        }
        return found;
    }
    // The boost is expected in two places, band 1 parameter 6 and band 0 parameter 19, because
    // both must follow it.
    void expectMix(float low, float mid, float both, float boost)
    {
        EXPECT_FLOAT_EQ(written(C, 0, 3), low);
        EXPECT_FLOAT_EQ(written(C, 1, 10), mid);
        EXPECT_FLOAT_EQ(written(C, 0, 9), both);
        EXPECT_FLOAT_EQ(written(C, 1, 6), boost);
        EXPECT_FLOAT_EQ(written(C, 0, 19), boost);
    }
};

TEST_F(DspEffectModuleTest, EnhancerMixFollowsListenAndBoost)
{
    auto enhancer = make<EMS::EnhancerModule>(ConsoleMessage::Enhancer);
    // The resource's mix records carry the state: everything mixed, boost 0.4.
    expectMix(-0.5f, 1.0f, 1.0f, 0.4f);
    EXPECT_FLOAT_EQ(written(C, 1, 8), 50.0f); // a record of its own value
    // Only the engine type reaches the right channel.
    for (const auto& sent : sender->sent.mid(2))
        EXPECT_NE(sent.channel, C + 1);

    enhancer->receiveConsoleMessage(fx(ConsoleMessage::FxMidListen, true), 0);
    // Only one listen is active at a time: low takes over from mid, so releasing low brings back
    // the full mix and not mid listen.
    enhancer->receiveConsoleMessage(fx(ConsoleMessage::FxLoListen, true), 0);
    expectMix(-0.5f, 0.0f, 0.0f, 0.0f);
    enhancer->receiveConsoleMessage(fx(ConsoleMessage::FxLoListen, false), 0);
    expectMix(-0.5f, 1.0f, 1.0f, 0.4f);

    enhancer->receiveConsoleMessage(fx(ConsoleMessage::FxMidListen, true), 0);
    // While mid listen is on, the new boost is stored but 0 is written. Releasing it brings out
    // the stored 0.7.
    enhancer->receiveConsoleMessage(fx(ConsoleMessage::FxHiBoost, 0.7f), 0);
    EXPECT_FLOAT_EQ(written(C, 0, 6), 0.0f);
    enhancer->receiveConsoleMessage(fx(ConsoleMessage::FxMidListen, false), 0);
    EXPECT_FLOAT_EQ(written(C, 0, 6), 0.7f);

    // Reloading the resource keeps the state.
    sender->clear();
    enhancer->receiveConsoleMessage(fx(ConsoleMessage::FxHiListen, true), 0);
    // The resource would bring back the full mix and the boost of 0.4, so the module has to write
    // its own state after it.
    enhancer->setEffectType(ConsoleMessage::Enhancer);
    expectMix(0.0f, 0.0f, 0.0f, 0.7f);

    sender->clear();
    enhancer->receiveConsoleMessage(fx(ConsoleMessage::FxCrossFrequency, 10000.0f), 0);
    EXPECT_EQ(sender->sent.size(), 4);
    // 10000 is limited to 6000 and goes to two parameters in two bands each, which makes the four
    // messages.
    EXPECT_EQ(writes(4), (QList<QPair<int, float>>{ { 0, 6000.0f }, { 1, 6000.0f } }));
    EXPECT_EQ(writes(13), (QList<QPair<int, float>>{ { 0, 6000.0f }, { 1, 6000.0f } }));

    sender->clear();
    // The enhancer has no use for this message and must stay silent.
    enhancer->receiveConsoleMessage(fx(ConsoleMessage::FxDryWetMix, 0.5f), 0);
    EXPECT_TRUE(sender->sent.isEmpty());
}

TEST_F(DspEffectModuleTest, SharcDelayFeedbackMovesBetweenStraightAndCross)
{
    auto delay = make<EMS::SharcDelayModule>(ConsoleMessage::StudioDelay);
    // The studio delay's own defaults follow its resource.
    EXPECT_EQ(writes(15).mid(writes(15).size() - 4),
              (QList<QPair<int, float>>{ { 0, 1.0f }, { 1, 1.0f }, { 1, 1.0f }, { 2, 1.0f } }));

    delay->receiveConsoleMessage(fx(ConsoleMessage::FxFeedback, 0.5f), 0);
    sender->clear();
    delay->receiveConsoleMessage(fx(ConsoleMessage::FxCrossFeedback, true), 0);
    // The stored 0.5 moves from parameter 3 to parameter 4. The old path gets an explicit 0, since
    // otherwise both would feed back at once.
    EXPECT_EQ(writes(3), (QList<QPair<int, float>>{ { 0, 0.0f }, { 1, 0.0f }, { 1, 0.0f }, { 2, 0.0f } }));
    EXPECT_EQ(writes(4), (QList<QPair<int, float>>{ { 0, 0.5f }, { 1, 0.5f }, { 1, 0.5f }, { 2, 0.5f } }));

    sender->clear();
    delay->receiveConsoleMessage(fx(ConsoleMessage::FxCrossFeedback, false), 0);
    EXPECT_EQ(writes(4).first().second, 0.0f);
    EXPECT_EQ(writes(3).first().second, 0.5f);

    delay->receiveConsoleMessage(fx(ConsoleMessage::FxFeedback, -1.5f), 0);
    EXPECT_EQ(delay->feedback(), -1.0f);

    sender->clear();
    delay->receiveConsoleMessage(fx(ConsoleMessage::FxDryWetMix, 0.3f), 0);
    EXPECT_EQ(sender->sent.size(), 8);
    // The mix is also written as its complement: 1 - 0.3 = 0.7.
    EXPECT_FLOAT_EQ(writes(11).first().second, 0.7f);
}

TEST_F(DspEffectModuleTest, SharcDelayDiffuserAndMeters)
{
    auto delay = make<EMS::SharcDelayModule>(ConsoleMessage::StudioDelay);
    sender->clear();
    delay->receiveConsoleMessage(fx(ConsoleMessage::FxDiffuser, true), 0);
    // Five bands with two parameters each.
    ASSERT_EQ(sender->sent.size(), 10);
    const float times[] = { 0.002f, 0.003f, 0.005f, 0.007f, 0.009f };
    for (int band = 0; band < 5; ++band) {
        EXPECT_NEAR(written(C, quint16(band), 17), times[band], 1e-7);
        // Rises by 0.1 per band, from 0.3 in band 0 to 0.7 in band 4.
        EXPECT_NEAR(written(C, quint16(band), 18), 0.3f + 0.1f * band, 1e-6);
    }
    delay->receiveConsoleMessage(fx(ConsoleMessage::FxDiffuser, false), 0);
    // Switching off sets this parameter back to 0; band 4 shows that the last band is covered too.
    EXPECT_EQ(written(C, 4, 18), 0.0f);

    QList<int> parameters;
    for (const auto& standing : meters.current())
        parameters << standing.key.parameter();
    EXPECT_EQ(parameters, (QList<int>{ 240, 241, 245, 246 }));
    EXPECT_EQ(meters.current().at(2).header, quint64(EngineMessage::makeHeader(C, 0, EngineMessage::FXsend, 211)));
    // The module takes its meters off the list when it is destroyed.
    delay.reset();
    EXPECT_TRUE(meters.current().isEmpty());
}

TEST_F(DspEffectModuleTest, FlangerHasItsOwnRangesAndDefaults)
{
    auto flanger = make<EMS::FlangerModule>(ConsoleMessage::Flanger);
    // Defaults after the resource: feedback 0, shape 1 on both voices, rate 1.
    EXPECT_FLOAT_EQ(written(C, 1, 12), 1.0f);
    EXPECT_FLOAT_EQ(written(C, 2, 15), 1.0f);

    sender->clear();
    flanger->receiveConsoleMessage(fx(ConsoleMessage::FxModulationDepth, 1.0f), 0);
    // The second pair of writes gets 1.01 where the first gets 1.0, so the two voices do not run
    // exactly alike.
    EXPECT_EQ(writes(13), (QList<QPair<int, float>>{ { 0, 1.0f }, { 1, 1.0f }, { 1, 1.01f }, { 2, 1.01f } }));
    flanger->receiveConsoleMessage(fx(ConsoleMessage::FxFeedback, -1.5f), 0);
    // The limit is -0.9 here, tighter than the -1 of the delay above.
    EXPECT_FLOAT_EQ(flanger->feedback(), -0.9f);

    sender->clear();
    // The delay acts on both of these messages, but the flanger must ignore them.
    flanger->receiveConsoleMessage(fx(ConsoleMessage::FxDiffuser, true), 0);
    flanger->receiveConsoleMessage(fx(ConsoleMessage::FxCrossFeedback, true), 0);
    EXPECT_TRUE(sender->sent.isEmpty());
}

TEST_F(DspEffectModuleTest, TenTapDefaultsAndTaps)
{
    auto taps = make<EMS::TenTapDelayModule>(ConsoleMessage::TenTapDelay);
    EXPECT_FLOAT_EQ(written(C, 0, 10), 1.0f);
    // Taps are 16 bands apart, so band 144 is the tenth one, and each has a second side in the
    // band after its first.
    EXPECT_FLOAT_EQ(written(C, 144, 2), 2.5f);
    EXPECT_FLOAT_EQ(written(C, 16, 6), 100.0f);
    EXPECT_FLOAT_EQ(written(C, 32, 9), 5000.0f);
    EXPECT_FLOAT_EQ(written(C, 0, 16), 1.0f);
    EXPECT_FLOAT_EQ(written(C, 1, 16), 1.0f);
    // Only the first tap sounds by default; the second is at 0.
    EXPECT_EQ(written(C, 16, 16), 0.0f);

    // 12 is limited to the ten taps there are, so the ramp of 10 dB ends at -10 dB in band 144.
    taps->receiveConsoleMessage(fx(ConsoleMessage::FxEchoes, 12), 0);
    taps->receiveConsoleMessage(fx(ConsoleMessage::FxRamp, 10.0f), 0);
    EXPECT_FLOAT_EQ(written(C, 0, 16), 1.0f);
    EXPECT_NEAR(written(C, 144, 16), EMS::EmsModule::dbToGain(-10.0f), 1e-5);

    taps->receiveConsoleMessage(fx(ConsoleMessage::FxRamp, -10.0f), 0);
    taps->receiveConsoleMessage(fx(ConsoleMessage::FxSpread, 0.5f), 0);
    // The negative ramp starts at -10 dB and ends at 0 dB. A spread of 0.5 halves one side of each
    // tap, and the side alternates: the first side in band 0, the second in band 145, where 1.0
    // becomes 0.5.
    EXPECT_NEAR(written(C, 0, 16), EMS::EmsModule::dbToGain(-10.0f) * 0.5f, 1e-5);
    EXPECT_NEAR(written(C, 1, 16), EMS::EmsModule::dbToGain(-10.0f), 1e-5);
    EXPECT_NEAR(written(C, 145, 16), 0.5f, 1e-5);

    // At full spread the weaker side is silent: the first side of the third tap, band 32, and the
    // second side of the fourth, band 49.
    taps->receiveConsoleMessage(fx(ConsoleMessage::FxSpread, 1.0f), 0);
    EXPECT_EQ(written(C, 32, 16), 0.0f);
    EXPECT_EQ(written(C, 49, 16), 0.0f);
    EXPECT_GT(written(C, 48, 16), 0.0f);

    sender->clear();
    taps->receiveConsoleMessage(fx(ConsoleMessage::FxEchoes, 0), 0);
    // Ten taps with two sides each are all written as 0, so no old level is left standing.
    ASSERT_EQ(sender->sent.size(), 20);
    for (const auto& sent : sender->sent)
        EXPECT_EQ(sent.floatValue(), 0.0f);

    taps->receiveConsoleMessage(fx(ConsoleMessage::FxEchoes, 3), 0);
    // The spread goes back to 0 so that the ramp can be read without a side factor.
    taps->receiveConsoleMessage(fx(ConsoleMessage::FxSpread, 0.0f), 0);
    taps->receiveConsoleMessage(fx(ConsoleMessage::FxRamp, 0.5f), 0);
    // Three echoes split the 0.5 dB into two steps: 0.5, 0.25 and 0 dB, the last being a factor of
    // 1.
    EXPECT_NEAR(written(C, 0, 16), EMS::EmsModule::dbToGain(0.5f), 1e-6);
    EXPECT_NEAR(written(C, 16, 16), EMS::EmsModule::dbToGain(0.25f), 1e-6);
    EXPECT_NEAR(written(C, 32, 16), 1.0f, 1e-6);
}

TEST_F(DspEffectModuleTest, PhaserConversions)
{
    auto phaser = make<EMS::PhaserModule>(ConsoleMessage::Phaser);
    QList<int> defaults;
    // The first two messages carry the effect type; the rest are the six defaults, whose order is
    // checked as well.
    for (const auto& sent : sender->sent.mid(2))
        defaults << sent.parameter;
    EXPECT_EQ(defaults, (QList<int>{ 2, 3, 1, 4, 7, 5 }));

    phaser->receiveConsoleMessage(fx(ConsoleMessage::FxModulationDepth, 0.25f), 0);
    // Depth is sent inverted: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(written(C, 0, 4), 0.75f);
    phaser->receiveConsoleMessage(fx(ConsoleMessage::FxPhaserOffset, 1.0f), 0);
    // The offset runs the other way round as well: 1.0 gives 0.01, and the small 0.001 gives 1.0.
    EXPECT_NEAR(written(C, 0, 5), 0.01f, 1e-6);
    phaser->receiveConsoleMessage(fx(ConsoleMessage::FxPhaserOffset, 0.001f), 0);
    EXPECT_FLOAT_EQ(written(C, 0, 5), 1.0f);
    phaser->receiveConsoleMessage(fx(ConsoleMessage::FxPhaserStages, 120), 0);
    // 120 stages are limited to 80.
    EXPECT_FLOAT_EQ(written(C, 0, 8), 80.0f);
    EXPECT_EQ(meters.current().last().key.parameter(), 245);
}

TEST_F(DspEffectModuleTest, ChorusVoicesAndDefaults)
{
    auto chorus = make<EMS::ChorusModule>(ConsoleMessage::Chorus);
    // Two messages for the effect type and fifteen for the defaults.
    EXPECT_EQ(sender->sent.size(), 2 + 15);
    EXPECT_FLOAT_EQ(written(C, 32, 16), 0.5f);
    EXPECT_FLOAT_EQ(written(C, 1, 13), 0.45f);
    EXPECT_FLOAT_EQ(written(C, 0, 9), -0.6f);

    sender->clear();
    chorus->receiveConsoleMessage(fx(ConsoleMessage::FxWidth, 0.4f), 0);
    chorus->receiveConsoleMessage(fx(ConsoleMessage::FxFeedback, 0.8f, 1), 0);
    chorus->receiveConsoleMessage(fx(ConsoleMessage::FxDelay, 0.001f), 0);
    chorus->receiveConsoleMessage(fx(ConsoleMessage::FxDryWetMix, 0.3f, 1), 0);
    // Width is sent with its sign turned, so 0.4 becomes -0.4. Further down, -2 is first limited
    // to -1 and then goes out as 1.
    EXPECT_FLOAT_EQ(written(C, 0, 9), -0.4f);
    // 0.8 is limited to 0.5 and goes to both feedback parameters of the voice.
    EXPECT_FLOAT_EQ(written(C, 1, 3), 0.5f);
    EXPECT_FLOAT_EQ(written(C, 1, 4), 0.5f);
    // 0.004 is the shortest delay, so 0.001 is raised to it.
    EXPECT_FLOAT_EQ(written(C, 0, 2), 0.004f);
    // The mix belongs to the whole effect: sent for voice 1, it still lands in band 0, as 1 - 0.3
    // = 0.7, and band 1 gets nothing.
    EXPECT_FLOAT_EQ(written(C, 0, 11), 0.7f);
    EXPECT_EQ(count(C, 1, 10), 0);
    chorus->receiveConsoleMessage(fx(ConsoleMessage::FxWidth, -2.0f), 0);
    EXPECT_FLOAT_EQ(written(C, 0, 9), 1.0f);
    for (const auto& sent : sender->sent)
        EXPECT_EQ(sent.channel, C);
}

} // namespace
