/*
 * Checks reset() of the effect kinds, which loads a record of defaults and announces each
 * parameter of it, changed or not. The reverb picks its record by the effect type of its slot,
 * while the enhancer and stereo thickener use one of their own whatever the slot runs. With no
 * record or no slot the values are zeros, raised to the minimum where a parameter has one. State
 * outside the record, such as the tap tempo switch, survives. Logs are attached after the setters,
 * so they hold the signals of the reset alone.
 */
#include "core/effects/ChorusFx.h"
#include "core/effects/DelayFx.h"
#include "core/effects/EnhancerFx.h"
#include "core/effects/FlangerFx.h"
#include "core/effects/PhaserFx.h"
#include "core/effects/ReverbFx.h"
#include "core/effects/StereoThickenFx.h"
#include "core/effects/TenTapDelayFx.h"

#include "core/console/GlobalTapTempoControl.h"
#include "tests/support/FakeEffect.h"
#include "tests/support/FakeSession.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SignalLog.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace KestruneCore;

namespace {

// Both resets in the first test must give this order. It is not the order of copyFrom(), which
// starts with the dry/wet mix.
const QStringList ReverbResetOrder{ "earlyReflectionsChanged", "preDelayChanged", "highPassFrequencyChanged",
                                    "lowPassFrequencyChanged", "dampingChanged",  "decayChanged",
                                    "dryWetMixChanged",        "modulationRateChanged", "modulationDepthChanged" };

} // namespace

TEST(EffectKindReset, ReverbTakesTheRecordOfItsSlotsTypeAndAnnouncesEveryParameter)
{
    FakeEffect slot(EffectType::Reverb_WarmHall);
    auto* reverb = new ReverbFx(&slot);
    // The record puts both modulation values at zero, so they are moved away first to make their
    // return visible.
    reverb->setModulationRate(2.0f);
    reverb->setModulationDepth(0.5f);
    SignalLog log(reverb);

    reverb->reset();

    EXPECT_EQ(log.names, ReverbResetOrder);
    EXPECT_EQ(reverb->earlyReflections(), 0.0f);
    EXPECT_EQ(reverb->preDelay(), 0.0f);
    EXPECT_EQ(reverb->highPassFrequency(), 64);
    EXPECT_EQ(reverb->lowPassFrequency(), 5440);
    EXPECT_EQ(reverb->damping(), 15396.0f);
    EXPECT_EQ(reverb->decay(), 2.7f);
    EXPECT_EQ(reverb->dryWetMix(), 1.0f);
    EXPECT_EQ(reverb->modulationRate(), 0.0f);
    EXPECT_EQ(reverb->modulationDepth(), 0.0f);

    // A second reset announces everything again although nothing changes...
    log.names.clear();
    reverb->reset();
    EXPECT_EQ(log.names, ReverbResetOrder);

    // ...and afterwards an unchanged value is silent again.
    log.names.clear();
    // These are the values the record has just set. Announcing unchanged values is limited to the
    // reset itself and must not stay switched on for the setters.
    reverb->setDecay(2.7f);
    reverb->setHighPassFrequency(64);
    EXPECT_TRUE(log.names.isEmpty());
}

TEST(EffectKindReset, ReverbWithoutARecordGoesToTheClampedZeros)
{
    // This reverb type has no record, so zeros are applied through the usual limits. A frequency
    // of 0 becomes 20 and damping 0 becomes 100, while decay and mix accept 0 as it is. The
    // low-pass therefore also ends at 20 and not at its upper end.
    FakeEffect slot(EffectType::Reverb_NonLinearThick);
    auto* reverb = new ReverbFx(&slot);

    reverb->reset();

    EXPECT_EQ(reverb->earlyReflections(), 0.0f);
    EXPECT_EQ(reverb->preDelay(), 0.0f);
    EXPECT_EQ(reverb->highPassFrequency(), 20);
    EXPECT_EQ(reverb->lowPassFrequency(), 20);
    EXPECT_EQ(reverb->damping(), 100.0f);
    EXPECT_EQ(reverb->decay(), 0.0f);
    EXPECT_EQ(reverb->dryWetMix(), 0.0f);
    EXPECT_EQ(reverb->modulationRate(), 0.0f);
    EXPECT_EQ(reverb->modulationDepth(), 0.0f);
}

TEST(EffectKindReset, AKindWithoutASlotWarnsAndResetsToTheEmptyRecord)
{
    LogCapture capture;
    // Built without a slot, so there is no effect type to look up. The reset still runs to its end
    // after the warning.
    FlangerFx flanger;

    flanger.reset();

    EXPECT_TRUE(capture.contains(
        QtWarningMsg, "Effect kind KestruneCore::FlangerFx belongs to no effect slot; resetting to empty defaults"));
    // Zero is below the minimum of these two parameters, so delay is raised to 0.0001 and rate to
    // 0.01. The mix may be zero.
    EXPECT_EQ(flanger.delay(), 0.0001f);
    EXPECT_EQ(flanger.modulationRate(), 0.01f);
    EXPECT_EQ(flanger.dryWetMix(), 0.0f);
}

TEST(EffectKindReset, DelayResetsTheUnitButKeepsItsTapTempoLink)
{
    FakeSession session;
    session.setGlobalTapTempo(400);
    GlobalTapTempoControl control(&session);
    FakeEffect slot(EffectType::Delay_StudioDelay);
    auto* delay = new DelayFx(&slot);
    delay->setGlobalTapTempoControl(&control);
    delay->enableGlobalTapTempo(true);
    // The unit is moved off milliseconds so that the signal has two different values to carry.
    delay->setUnit(DelayUnit::Unit_Samples);
    SignalLog log(delay);
    // SignalLog keeps names only, so the arguments need a spy of their own.
    QSignalSpy unit(delay, &IDelayFx::unitChanged);

    delay->reset();

    // The follow switch is missing from this list because the reset does not touch it.
    EXPECT_EQ(log.names, QStringList({ "delayChanged", "feedbackChanged", "highPassFrequencyChanged",
                                       "lowPassFrequencyChanged", "dryWetMixChanged", "modulationRateChanged",
                                       "modulationDepthChanged", "unitChanged" }));
    ASSERT_EQ(unit.count(), 1);
    // The first argument is the old unit, the second the new one.
    EXPECT_EQ(unit.last().at(0).value<DelayUnit>(), DelayUnit::Unit_Samples);
    EXPECT_EQ(unit.last().at(1).value<DelayUnit>(), DelayUnit::Unit_Ms);
    // The record's 0.25 stands although the delay is following a tempo of 400. The reset does not
    // apply the tempo again; the delay waits for the next tempo change.
    EXPECT_EQ(delay->delay(), 0.25f);
    EXPECT_EQ(delay->feedback(), 0.3f);
    EXPECT_EQ(delay->highPassFrequency(), 100);
    EXPECT_EQ(delay->lowPassFrequency(), 5000);
    EXPECT_EQ(delay->modulationRate(), 0.2f);
    EXPECT_TRUE(delay->globalTapTempoEnabled());
    EXPECT_EQ(delay->globalTapTempo(), 400);

    // Again with nothing to change: still every parameter, the unit included.
    log.names.clear();
    delay->reset();
    EXPECT_EQ(log.names.size(), 8);
    // The second signal comes although the unit already was Unit_Ms.
    EXPECT_EQ(unit.count(), 2);

    // Still following the tempo afterwards.
    session.setGlobalTapTempo(600);
    // The tempo is in milliseconds and the delay in seconds: 600 gives 0.6. This works only if the
    // reset kept both the switch and the link to the control.
    EXPECT_EQ(delay->delay(), 0.6f);
}

TEST(EffectKindReset, ChorusAnnouncesBothChannelsOfRateAndDepth)
{
    FakeEffect slot(EffectType::Chorus_Guitar);
    auto* chorus = new ChorusFx(&slot);
    // The spies read the values sent for each channel, since the log would not show a right
    // channel announced with the left channel's value.
    QSignalSpy leftRate(chorus, &IChorusFx::leftModulationRateChanged);
    QSignalSpy rightRate(chorus, &IChorusFx::rightModulationRateChanged);
    QSignalSpy rightDepth(chorus, &IChorusFx::rightModulationDepthChanged);
    SignalLog log(chorus);

    chorus->reset();

    // Rate comes before depth here, while copyFrom() announces depth first. The two orders are
    // separate and have to be kept apart.
    EXPECT_EQ(log.names, QStringList({ "leftDelayChanged", "rightDelayChanged", "feedbackChanged",
                                       "dryWetMixChanged", "leftModulationRateChanged",
                                       "rightModulationRateChanged", "leftModulationDepthChanged",
                                       "rightModulationDepthChanged", "modulationShapeChanged", "widthChanged" }));
    EXPECT_FLOAT_EQ(leftRate.last().at(0).toFloat(), 0.7f);
    // The right rate is 0.8 against 0.7 on the left, so the channels do not simply share one
    // value. The float comparison allows for rounding, unlike the exact checks below.
    EXPECT_FLOAT_EQ(rightRate.last().at(0).toFloat(), 0.8f);
    EXPECT_FLOAT_EQ(rightDepth.last().at(0).toFloat(), 0.15f);
    EXPECT_EQ(chorus->leftDelay(), 0.0059f);
    EXPECT_EQ(chorus->rightDelay(), 0.0111f);
    EXPECT_EQ(chorus->feedback(), 0.33f);
    EXPECT_EQ(chorus->modulationShape(), 1.0f);
    EXPECT_EQ(chorus->width(), 0.5f);
}

TEST(EffectKindReset, EnhancerAndStereoThickenUseTheirOwnRecordsWhateverTheSlotRuns)
{
    // The slot runs a reverb, so a lookup by slot type would not lead to the records these two
    // kinds need.
    FakeEffect slot(EffectType::Reverb_LargeHall);
    auto* enhancer = new EnhancerFx(&slot);
    auto* thicken = new StereoThickenFx(&slot);
    enhancer->setLowFrequency(150.0f);
    enhancer->setCrossFrequency(1000.0f);
    enhancer->enableMidListen(true);
    thicken->setDryWetMix(1.0f);
    thicken->setHighPassFrequency(500);
    thicken->setLowPassFrequency(900);
    SignalLog enhancerLog(enhancer);
    SignalLog thickenLog(thicken);

    enhancer->reset();
    thicken->reset();

    // Seven parameters and three listen flags make ten signals. The low and high flags are
    // announced too, although they were never switched on.
    EXPECT_EQ(enhancerLog.names.size(), 10);
    EXPECT_EQ(enhancer->lowFrequency(), 78.0f);
    EXPECT_EQ(enhancer->crossFrequency(), 4000.0f);
    EXPECT_FALSE(enhancer->midListenEnabled());
    // Low-pass comes before high-pass here, the reverse of the copy order.
    EXPECT_EQ(thickenLog.names,
              QStringList({ "dryWetMixChanged", "lowPassFrequencyChanged", "highPassFrequencyChanged" }));
    EXPECT_EQ(thicken->dryWetMix(), 0.5f);
    EXPECT_EQ(thicken->highPassFrequency(), 20);
    EXPECT_EQ(thicken->lowPassFrequency(), 20000);
}

TEST(EffectKindReset, FlangerTakesTheFlangerRecord)
{
    FakeEffect slot(EffectType::Flanger);
    auto* flanger = new FlangerFx(&slot);
    // Both values are moved away so that the reset has something to bring back.
    flanger->setDelay(0.015f);
    flanger->setModulationDepth(0.9f);
    SignalLog log(flanger);

    flanger->reset();

    EXPECT_EQ(log.names, QStringList({ "delayChanged", "feedbackChanged", "modulationRateChanged",
                                       "modulationDepthChanged", "dryWetMixChanged" }));
    // A flanger without a slot also ends at 0.0001, so this value alone would not show that the
    // record was found.
    EXPECT_EQ(flanger->delay(), 0.0001f);
    EXPECT_EQ(flanger->modulationDepth(), 0.1f);
}

TEST(EffectKindReset, PhaserRaisesTheOffsetToItsMinimumAndLeavesFeedbackAndStages)
{
    FakeEffect slot(EffectType::Phaser);
    auto* phaser = new PhaserFx(&slot);
    phaser->setModulationRate(5.0f);
    phaser->setOffset(0.5f);
    // Feedback and stages are set to unusual values because the reset, like the copy, must pass
    // them by without a signal.
    phaser->setFeedback(0.4f);
    phaser->setStages(12.0f);
    SignalLog log(phaser);
    QSignalSpy offset(phaser, &IPhaserFx::offsetChanged);

    phaser->reset();

    EXPECT_EQ(log.names, QStringList({ "dryWetMixChanged", "modulationRateChanged", "modulationDepthChanged",
                                       "offsetChanged" }));
    // The signal carries the same 0.01 as the getter, so listeners receive the value after it was
    // raised to the minimum, not the one before.
    EXPECT_EQ(offset.last().at(0).toFloat(), 0.01f);
    EXPECT_EQ(phaser->offset(), 0.01f);
    EXPECT_EQ(phaser->modulationRate(), 1.0f);
    EXPECT_EQ(phaser->feedback(), 0.4f);
    EXPECT_EQ(phaser->stages(), 12.0f);
}

TEST(EffectKindReset, TenTapDelayTakesItsRecordAndKeepsItsFollowSwitch)
{
    FakeEffect slot(EffectType::TenTapDelay);
    auto* tenTap = new TenTapDelayFx(&slot);
    tenTap->setEchoes(9);
    tenTap->setRamp(10.0f);
    // The switch is on without any control attached, and the reset has to leave it on.
    tenTap->enableGlobalTapTempo(true);
    SignalLog log(tenTap);

    tenTap->reset();

    // Seven signals, in the order of the copy but without the follow switch, which copyFrom() adds
    // as the eighth.
    EXPECT_EQ(log.names, QStringList({ "dryWetMixChanged", "delayChanged", "echoesChanged", "rampChanged",
                                       "spreadChanged", "highPassFrequencyChanged", "lowPassFrequencyChanged" }));
    EXPECT_EQ(tenTap->echoes(), 5);
    EXPECT_EQ(tenTap->ramp(), 0.0f);
    EXPECT_EQ(tenTap->delay(), 0.1f);
    EXPECT_TRUE(tenTap->globalTapTempoEnabled());
}
