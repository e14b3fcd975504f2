/*
 * Checks the messages sent when an effect slot changes its type or a parameter. The fixture works
 * on one slot: it switches the type, throws away what the switch sent, and hands the slot back for
 * a change made through a model setter or by emitting the model's signal directly. The central
 * rule is that a parameter change goes out while the slot runs the matching kind and is dropped
 * otherwise. Sent messages are read after each step, so that leftovers don't spoil the next
 * comparison.
 */
#include "core/effects/IChorusFx.h"
#include "core/effects/IDelayFx.h"
#include "core/effects/IEnhancerFx.h"
#include "core/effects/IFlangerFx.h"
#include "core/effects/IPhaserFx.h"
#include "core/effects/IReverbFx.h"
#include "core/effects/IStereoThickenFx.h"
#include "core/effects/ITenTapDelayFx.h"
#include "tests/engine/connector/ConnectedConsoleTest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace KestruneCore;
using Kestrune::Common::ValueChangeReason;

namespace {

class EffectMessagesTest : public ConnectedConsoleTest
{
protected:
    // Index 5 here is the 5 in the second field of the expected rows; the first field, also 5, is
    // the message kind for effects.
    IEffect* slot() const { return effects.at(5); }

    // The slot switched to the type, and what the switch itself sent forgotten.
    IEffect* slotRunning(EffectType type)
    {
        // The type change has to come before the clearing, because it sends the effect's load
        // message itself. Left in place, that message would be counted with the parameter under
        // test.
        slot()->setType(type);
        takeMessages();
        return slot();
    }
};

TEST_F(EffectMessagesTest, ATypeChangeLoadsTheEngineEffectOfTheType)
{
    // Indexed by the model type from 0 to 31; the value is what parameter 200 must carry.
    const int engineTypes[] = {0,  65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 80, 81, 82, 83,  84,
                               90, 91, 92, 93, 94, 100, 101, 10, 3, 12, 12, 12, 9, 18, 102, 11};
    // Counting down means type 0 is reached from type 1, so unloading is a real change and must
    // send its message too. The steps from 27 to 26 to 25 must also send, although the engine
    // number stays 12.
    for (int type = 31; type >= 0; --type) {
        SCOPED_TRACE(type);
        slot()->setType(static_cast<EffectType>(type));
        // Narrowed to slot 5 and module 0. The load message has to be the first of them; further
        // messages after it are allowed and not compared.
        const std::vector<std::string> messages = sentTo(5, 5, 0);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front(), texts({{5, 5, 0, 0, 200, QVariant(engineTypes[type])}}).front());
    }

    // The type travels through the value's observer: a refresh without a change is sent too.
    slot()->effectType.notifyObservers(EffectType::Chorus_Piano, ValueChangeReason::Refresh);
    // The loop left the slot at type 0, yet the message carries 12, the number of the announced
    // type Chorus_Piano.
    EXPECT_EQ(sent(), texts({{5, 5, 0, 0, 200, QVariant(12)}}));
}

TEST_F(EffectMessagesTest, EveryParameterOfEveryKindWhileTheSlotRunsThatKind)
{
    using Change = std::function<void(IEffect*)>;
    const struct
    {
        EffectType type;
        const char* name;
        // Some changes use a setter, the others emit the model's signal, which tests the
        // subscription without involving a setter. Where a signal carries two values, the second
        // is the one sent: phaser feedback 10 to 20 sends 20, ten-tap echoes 4 to 7 sends 7.
        Change change;
        // Tells the two sides of a chorus apart: the right delay, rate and depth use band 1, their
        // left counterparts band 0. The remaining rows use band 0.
        int band;
        // Kinds share numbers: 2 is the mix of the reverb, the delay and the flanger alike, and
        // 129 is the feedback of the delay, the chorus and the phaser. The message doesn't name
        // the kind, which is why a change meant for another kind must not go out: it could alter
        // the running effect.
        int parameter;
        // Sent as a float even where the change is made with a whole number, so a high-pass of 120
        // becomes 120.0. The stereo thickener's filter frequencies lose their fraction without
        // rounding: 120.7 is sent as 120.0 and 8000.9 as 8000.0.
        QVariant value;
    } rows[] = {
        {EffectType::Reverb_LargeHall, "reverb mix", [](IEffect* e) { e->reverbFx()->setDryWetMix(0.4f); }, 0, 2, QVariant(0.4f)},
        {EffectType::Reverb_LargeHall, "reverb decay", [](IEffect* e) { e->reverbFx()->setDecay(3.5f); }, 0, 18, QVariant(3.5f)},
        {EffectType::Reverb_LargeHall, "reverb pre-delay", [](IEffect* e) { e->reverbFx()->setPreDelay(0.03f); }, 0, 15, QVariant(0.03f)},
        {EffectType::Reverb_WarmHall, "reverb high-pass", [](IEffect* e) { e->reverbFx()->setHighPassFrequency(120); }, 0, 21, QVariant(120.0f)},
        {EffectType::Reverb_WarmHall, "reverb low-pass", [](IEffect* e) { e->reverbFx()->setLowPassFrequency(9000); }, 0, 20, QVariant(9000.0f)},
        {EffectType::Reverb_VocalPlate, "reverb rate", [](IEffect* e) { emit e->reverbFx()->modulationRateChanged(0.0f, 1.5f); }, 0, 37, QVariant(1.5f)},
        {EffectType::Reverb_VocalPlate, "reverb depth", [](IEffect* e) { emit e->reverbFx()->modulationDepthChanged(0.0f, 20.0f); }, 0, 38, QVariant(20.0f)},
        {EffectType::Reverb_KickAmbience, "reverb early", [](IEffect* e) { emit e->reverbFx()->earlyReflectionsChanged(0.0f, -6.0f); }, 0, 46, QVariant(-6.0f)},
        {EffectType::Reverb_KickAmbience, "reverb damping", [](IEffect* e) { emit e->reverbFx()->dampingChanged(0.0f, 0.5f); }, 0, 55, QVariant(0.5f)},
        {EffectType::Delay_StereoDelay, "delay mix", [](IEffect* e) { emit e->delayFx()->dryWetMixChanged(0.0f, 30.0f); }, 0, 2, QVariant(30.0f)},
        {EffectType::Delay_StereoDelay, "delay time", [](IEffect* e) { emit e->delayFx()->delayChanged(0.0f, 250.0f); }, 0, 128, QVariant(250.0f)},
        {EffectType::Delay_DiffuseDelay, "delay feedback", [](IEffect* e) { emit e->delayFx()->feedbackChanged(0.0f, 45.0f); }, 0, 129, QVariant(45.0f)},
        {EffectType::Delay_DiffuseDelay, "delay high-pass", [](IEffect* e) { emit e->delayFx()->highPassFrequencyChanged(20, 150); }, 0, 21, QVariant(150.0f)},
        {EffectType::Delay_StudioDelay, "delay low-pass", [](IEffect* e) { emit e->delayFx()->lowPassFrequencyChanged(20, 7000); }, 0, 20, QVariant(7000.0f)},
        {EffectType::Delay_StudioDelay, "delay rate", [](IEffect* e) { emit e->delayFx()->modulationRateChanged(0.0f, 2.0f); }, 0, 37, QVariant(2.0f)},
        {EffectType::Delay_StudioDelay, "delay depth", [](IEffect* e) { emit e->delayFx()->modulationDepthChanged(0.0f, 10.0f); }, 0, 38, QVariant(10.0f)},
        {EffectType::Enhancer, "enhancer low frequency", [](IEffect* e) { emit e->enhancerFx()->lowFrequencyChanged(0.0f, 80.0f); }, 0, 64, QVariant(80.0f)},
        {EffectType::Enhancer, "enhancer low drive", [](IEffect* e) { emit e->enhancerFx()->lowDriveChanged(0.0f, 3.0f); }, 0, 65, QVariant(3.0f)},
        {EffectType::Enhancer, "enhancer mid frequency", [](IEffect* e) { emit e->enhancerFx()->midFrequencyChanged(0.0f, 900.0f); }, 0, 67, QVariant(900.0f)},
        {EffectType::Enhancer, "enhancer mid drive", [](IEffect* e) { emit e->enhancerFx()->midDriveChanged(0.0f, 2.0f); }, 0, 68, QVariant(2.0f)},
        {EffectType::Enhancer, "enhancer high boost", [](IEffect* e) { emit e->enhancerFx()->highBoostChanged(0.0f, 4.0f); }, 0, 73, QVariant(4.0f)},
        {EffectType::Enhancer, "enhancer high drive", [](IEffect* e) { emit e->enhancerFx()->highDriveChanged(0.0f, 5.0f); }, 0, 71, QVariant(5.0f)},
        {EffectType::Enhancer, "enhancer cross", [](IEffect* e) { emit e->enhancerFx()->crossFrequencyChanged(0.0f, 2500.0f); }, 0, 70, QVariant(2500.0f)},
        {EffectType::Chorus_Guitar, "chorus mix", [](IEffect* e) { emit e->chorusFx()->dryWetMixChanged(0.0f, 50.0f); }, 0, 2, QVariant(50.0f)},
        {EffectType::Chorus_Guitar, "chorus left delay", [](IEffect* e) { emit e->chorusFx()->leftDelayChanged(0.0f, 12.0f); }, 0, 128, QVariant(12.0f)},
        {EffectType::Chorus_Piano, "chorus right delay", [](IEffect* e) { emit e->chorusFx()->rightDelayChanged(0.0f, 14.0f); }, 1, 128, QVariant(14.0f)},
        {EffectType::Chorus_Piano, "chorus feedback", [](IEffect* e) { emit e->chorusFx()->feedbackChanged(0.0f, 20.0f); }, 0, 129, QVariant(20.0f)},
        {EffectType::Chorus_Vocal, "chorus left rate", [](IEffect* e) { emit e->chorusFx()->leftModulationRateChanged(0.8f); }, 0, 37, QVariant(0.8f)},
        {EffectType::Chorus_Vocal, "chorus right rate", [](IEffect* e) { emit e->chorusFx()->rightModulationRateChanged(0.9f); }, 1, 37, QVariant(0.9f)},
        {EffectType::Chorus_Vocal, "chorus left depth", [](IEffect* e) { emit e->chorusFx()->leftModulationDepthChanged(30.0f); }, 0, 38, QVariant(30.0f)},
        {EffectType::Chorus_Vocal, "chorus right depth", [](IEffect* e) { emit e->chorusFx()->rightModulationDepthChanged(35.0f); }, 1, 38, QVariant(35.0f)},
        {EffectType::Chorus_Vocal, "chorus shape", [](IEffect* e) { emit e->chorusFx()->modulationShapeChanged(0.0f, 1.0f); }, 0, 39, QVariant(1.0f)},
        {EffectType::Chorus_Vocal, "chorus width", [](IEffect* e) { emit e->chorusFx()->widthChanged(0.0f, 80.0f); }, 0, 135, QVariant(80.0f)},
        {EffectType::StereoThicken, "thicken mix", [](IEffect* e) { emit e->stereoThickenFx()->dryWetMixChanged(0.0f, 60.0f); }, 0, 2, QVariant(60.0f)},
        {EffectType::StereoThicken, "thicken high-pass", [](IEffect* e) { emit e->stereoThickenFx()->highPassFrequencyChanged(0.0f, 120.7f); }, 0, 21, QVariant(120.0f)},
        {EffectType::StereoThicken, "thicken low-pass", [](IEffect* e) { emit e->stereoThickenFx()->lowPassFrequencyChanged(0.0f, 8000.9f); }, 0, 20, QVariant(8000.0f)},
        {EffectType::Flanger, "flanger delay", [](IEffect* e) { emit e->flangerFx()->delayChanged(0.0f, 3.0f); }, 0, 128, QVariant(3.0f)},
        {EffectType::Flanger, "flanger feedback", [](IEffect* e) { emit e->flangerFx()->feedbackChanged(0.0f, 40.0f); }, 0, 129, QVariant(40.0f)},
        {EffectType::Flanger, "flanger rate", [](IEffect* e) { emit e->flangerFx()->modulationRateChanged(0.0f, 0.3f); }, 0, 37, QVariant(0.3f)},
        {EffectType::Flanger, "flanger depth", [](IEffect* e) { emit e->flangerFx()->modulationDepthChanged(0.0f, 70.0f); }, 0, 38, QVariant(70.0f)},
        {EffectType::Flanger, "flanger mix", [](IEffect* e) { emit e->flangerFx()->dryWetMixChanged(0.0f, 55.0f); }, 0, 2, QVariant(55.0f)},
        {EffectType::Phaser, "phaser mix", [](IEffect* e) { emit e->phaserFx()->dryWetMixChanged(0.0f, 45.0f); }, 0, 2, QVariant(45.0f)},
        {EffectType::Phaser, "phaser rate", [](IEffect* e) { emit e->phaserFx()->modulationRateChanged(0.0f, 0.5f); }, 0, 37, QVariant(0.5f)},
        {EffectType::Phaser, "phaser depth", [](IEffect* e) { emit e->phaserFx()->modulationDepthChanged(0.0f, 65.0f); }, 0, 38, QVariant(65.0f)},
        {EffectType::Phaser, "phaser offset", [](IEffect* e) { emit e->phaserFx()->offsetChanged(300.0f); }, 0, 136, QVariant(300.0f)},
        {EffectType::Phaser, "phaser feedback", [](IEffect* e) { emit e->phaserFx()->feedbackChanged(10.0f, 20.0f); }, 0, 129, QVariant(20.0f)},
        {EffectType::Phaser, "phaser stages", [](IEffect* e) { emit e->phaserFx()->stagesChanged(4.0f, 8.0f); }, 0, 137, QVariant(8.0f)},
        {EffectType::TenTapDelay, "ten-tap delay", [](IEffect* e) { emit e->tenTapDelayFx()->delayChanged(0.0f, 500.0f); }, 0, 128, QVariant(500.0f)},
        {EffectType::TenTapDelay, "ten-tap echoes", [](IEffect* e) { emit e->tenTapDelayFx()->echoesChanged(4, 7); }, 0, 132, QVariant(7.0f)},
        {EffectType::TenTapDelay, "ten-tap mix", [](IEffect* e) { emit e->tenTapDelayFx()->dryWetMixChanged(0.0f, 35.0f); }, 0, 2, QVariant(35.0f)},
        {EffectType::TenTapDelay, "ten-tap ramp", [](IEffect* e) { emit e->tenTapDelayFx()->rampChanged(0.0f, -3.0f); }, 0, 133, QVariant(-3.0f)},
        {EffectType::TenTapDelay, "ten-tap spread", [](IEffect* e) { emit e->tenTapDelayFx()->spreadChanged(0.0f, 50.0f); }, 0, 134, QVariant(50.0f)},
        {EffectType::TenTapDelay, "ten-tap high-pass", [](IEffect* e) { emit e->tenTapDelayFx()->highPassFrequencyChanged(20, 100); }, 0, 21, QVariant(100.0f)},
        {EffectType::TenTapDelay, "ten-tap low-pass", [](IEffect* e) { emit e->tenTapDelayFx()->lowPassFrequencyChanged(20, 6000); }, 0, 20, QVariant(6000.0f)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.change(slotRunning(row.type));
        // The whole output is compared, so an extra message fails the row as well.
        EXPECT_EQ(sent(), texts({{5, 5, 0, row.band, row.parameter, row.value}}));

        // The same change while the slot runs another kind, or nothing, is dropped.
        const EffectType other = row.type == EffectType::Flanger ? EffectType::Phaser : EffectType::Flanger;
        // The other kind is the flanger, except for flanger rows, which use the phaser.
        for (EffectType type : {other, EffectType::None}) {
            // The lambda calls the same accessor as before, so the slot must hand out the object
            // of a kind it isn't running. An emitted signal still leaves that object, and the
            // connector has to hold the change back.
            row.change(slotRunning(type));
            EXPECT_EQ(sent(), texts({})) << "while running " << static_cast<int>(type);
        }
    }
}

TEST_F(EffectMessagesTest, EnhancerListenSwitchesAreReadBackAndSentAsInts)
{
    IEnhancerFx* enhancer = slotRunning(EffectType::Enhancer)->enhancerFx();
    // Parameters 66, 69 and 72 stand for low, mid and high; the state goes out as 1 or 0 rather
    // than as a bool.
    enhancer->enableLowListen(true);
    enhancer->enableMidListen(true);
    enhancer->enableHighListen(true);
    // Switching low off while mid and high stay on shows that the value follows the low switch
    // itself: 66 is sent again, now with 0.
    enhancer->enableLowListen(false);
    EXPECT_EQ(sent(), texts({{5, 5, 0, 0, 66, QVariant(1)},
                             {5, 5, 0, 0, 69, QVariant(1)},
                             {5, 5, 0, 0, 72, QVariant(1)},
                             {5, 5, 0, 0, 66, QVariant(0)}}));
}

TEST_F(EffectMessagesTest, TheSettersOfTheModelReachTheEngine)
{
    IEffect* effect = slotRunning(EffectType::Delay_StereoDelay);
    // Real setters this time, so the path from setter through signal to message is covered. The
    // numbers arrive unscaled: 0.3 stays 0.3 and 0.25 stays 0.25.
    effect->delayFx()->setDelay(0.3f);
    effect->delayFx()->setFeedback(0.25f);
    EXPECT_EQ(sent(), texts({{5, 5, 0, 0, 128, QVariant(0.3f)}, {5, 5, 0, 0, 129, QVariant(0.25f)}}));

    effect = slotRunning(EffectType::Chorus_Guitar);
    // Right is set before left, so band 1 must come out before band 0: messages follow the calls,
    // not the band numbers.
    effect->chorusFx()->setRightDelay(0.015f);
    effect->chorusFx()->setLeftDelay(0.011f);
    EXPECT_EQ(sent(), texts({{5, 5, 0, 1, 128, QVariant(0.015f)}, {5, 5, 0, 0, 128, QVariant(0.011f)}}));
}

} // namespace
