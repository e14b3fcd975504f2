/*
 * Drives the eight concrete effect kinds directly through their setters and reads the outcome back
 * through getters and QSignalSpy. A setter first clamps or rejects its input, then stores and
 * announces the result if it differs from the stored value. Because an equal value stays silent,
 * several tests first move a parameter away from its bound and then push it past that bound. Two
 * templates run this sequence for the integer high-pass and low-pass frequencies that four kinds
 * have in common. Signal arguments differ by kind: the reverb sends old then new value, while the
 * phaser offset sends the new one alone.
 */
#include "core/effects/ChorusFx.h"
#include "core/effects/DelayFx.h"
#include "core/effects/EnhancerFx.h"
#include "core/effects/FlangerFx.h"
#include "core/effects/PhaserFx.h"
#include "core/effects/ReverbFx.h"
#include "core/effects/StereoThickenFx.h"
#include "core/effects/TenTapDelayFx.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

using namespace KestruneCore;

namespace {

// The setter/getter pair of one int frequency with its change signal. Stereo thicken
// announces its frequencies as floats, which a double reading takes alike.
template <typename Kind, typename Signal>
void expectFrequencyClamps(Kind& kind, void (Kind::*set)(int), int (Kind::*get)() const, Signal signal)
{
    // The spy is created per call, so its counts start at zero for each frequency. The first
    // value, 1000, differs from both construction values (20 for high pass, 20000 for low pass)
    // and is therefore a change in either case. Sending 5 straight away to a high pass already at
    // 20 would clamp to 20 and emit nothing.
    QSignalSpy spy(&kind, signal);
    (kind.*set)(1000);
    (kind.*set)(5);
    EXPECT_EQ((kind.*get)(), 20);
    ASSERT_EQ(spy.count(), 2);
    // Argument 0 is the previous value and argument 1 the clamped one, so the step from 1000 to a
    // requested 5 reads 1000 then 20, not 5.
    EXPECT_EQ(spy.last().at(0).value<double>(), 1000.0);
    EXPECT_EQ(spy.last().at(1).value<double>(), 20.0);

    (kind.*set)(30000);
    EXPECT_EQ((kind.*get)(), 20000);
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.last().at(1).value<double>(), 20000.0);

    (kind.*set)(20000);
    (kind.*set)(25000);
    // Both requests end at the stored 20000, the second one after the clamp, so the count stays at
    // three.
    EXPECT_EQ(spy.count(), 3);
}

template <typename Kind>
void expectEveryFrequencyClamps(Kind& kind)
{
    // The trace takes the class name from the object at run time, so a failure inside the shared
    // helper says which kind it came from.
    SCOPED_TRACE(kind.metaObject()->className());
    // Kind is passed explicitly as the interface, which makes the setter, getter and signal
    // pointers match one class. The high pass and the low pass each get a run of their own with a
    // fresh spy.
    expectFrequencyClamps<Kind>(kind, &Kind::setHighPassFrequency, &Kind::highPassFrequency,
                                &Kind::highPassFrequencyChanged);
    expectFrequencyClamps<Kind>(kind, &Kind::setLowPassFrequency, &Kind::lowPassFrequency,
                                &Kind::lowPassFrequencyChanged);
}

} // namespace

// Floats are compared exactly, so a default must be stored as the same float literal. Later tests
// build on these numbers: decay starts at its upper bound 4.25 and damping at its lower bound 100,
// so a changed default also alters which of their steps emit a signal.
TEST(EffectKinds, ConstructionValues)
{
    ReverbFx reverb;
    EXPECT_EQ(reverb.dryWetMix(), 1.0f);
    EXPECT_EQ(reverb.decay(), 4.25f);
    EXPECT_EQ(reverb.preDelay(), 0.0f);
    EXPECT_EQ(reverb.highPassFrequency(), 20);
    EXPECT_EQ(reverb.lowPassFrequency(), 20000);
    EXPECT_EQ(reverb.modulationRate(), 0.0f);
    EXPECT_EQ(reverb.modulationDepth(), 0.0f);
    EXPECT_EQ(reverb.earlyReflections(), -150.0f);
    EXPECT_EQ(reverb.damping(), 100.0f);

    DelayFx delay;
    EXPECT_EQ(delay.dryWetMix(), 1.0f);
    EXPECT_EQ(delay.delay(), 5.0f);
    EXPECT_EQ(delay.feedback(), 0.0f);
    EXPECT_EQ(delay.highPassFrequency(), 20);
    EXPECT_EQ(delay.lowPassFrequency(), 20000);
    EXPECT_EQ(delay.unit(), DelayUnit::Unit_Ms);
    EXPECT_FALSE(delay.globalTapTempoEnabled());
    EXPECT_EQ(delay.globalTapTempo(), 0);

    ChorusFx chorus;
    EXPECT_EQ(chorus.dryWetMix(), 1.0f);
    EXPECT_EQ(chorus.leftDelay(), 0.02f);
    EXPECT_EQ(chorus.rightDelay(), 0.02f);
    EXPECT_EQ(chorus.feedback(), 0.0f);
    EXPECT_EQ(chorus.leftModulationRate(), 0.1f);
    EXPECT_EQ(chorus.leftModulationDepth(), 0.0f);
    EXPECT_EQ(chorus.modulationShape(), 0.0f);
    EXPECT_EQ(chorus.width(), -1.0f);

    EnhancerFx enhancer;
    EXPECT_EQ(enhancer.lowFrequency(), 78.0f);
    EXPECT_EQ(enhancer.lowDrive(), 2.0f);
    EXPECT_FALSE(enhancer.lowListenEnabled());
    EXPECT_EQ(enhancer.midFrequency(), 600.0f);
    EXPECT_EQ(enhancer.midDrive(), 1.0f);
    EXPECT_FALSE(enhancer.midListenEnabled());
    EXPECT_EQ(enhancer.highBoost(), 0.4f);
    EXPECT_EQ(enhancer.highDrive(), 1.0f);
    EXPECT_FALSE(enhancer.highListenEnabled());
    EXPECT_EQ(enhancer.crossFrequency(), 4000.0f);

    StereoThickenFx thicken;
    EXPECT_EQ(thicken.dryWetMix(), 0.5f);
    EXPECT_EQ(thicken.highPassFrequency(), 20);
    EXPECT_EQ(thicken.lowPassFrequency(), 20000);

    FlangerFx flanger;
    EXPECT_EQ(flanger.delay(), 0.0001f);
    EXPECT_EQ(flanger.feedback(), 0.0f);
    EXPECT_EQ(flanger.modulationRate(), 1.0f);
    EXPECT_EQ(flanger.modulationDepth(), 0.1f);
    EXPECT_EQ(flanger.dryWetMix(), 0.5f);

    PhaserFx phaser;
    EXPECT_EQ(phaser.dryWetMix(), 0.6f);
    EXPECT_EQ(phaser.modulationRate(), 1.0f);
    EXPECT_EQ(phaser.modulationDepth(), 0.7f);
    EXPECT_EQ(phaser.offset(), 0.01f) << "the lowest centre, as a reset and a load give";
    EXPECT_EQ(phaser.feedback(), 0.0f);
    EXPECT_EQ(phaser.stages(), 4.0f);

    TenTapDelayFx tenTap;
    EXPECT_EQ(tenTap.dryWetMix(), 0.5f);
    EXPECT_EQ(tenTap.delay(), 0.1f);
    EXPECT_EQ(tenTap.echoes(), 5);
    EXPECT_EQ(tenTap.ramp(), 0.0f);
    EXPECT_EQ(tenTap.spread(), 0.5f);
    EXPECT_EQ(tenTap.highPassFrequency(), 20);
    EXPECT_EQ(tenTap.lowPassFrequency(), 20000);
    EXPECT_FALSE(tenTap.globalTapTempoEnabled());
}

// Decay starts at 4.25, so 2.0 comes first to make the clamp of 10.0 back to 4.25 a visible
// change. Damping gets the same treatment with 5000 and then 50. Early reflections start at the
// other end, at -150, so 3.0 clamped to 0 is a change at once.
TEST(EffectKinds, ReverbClampsAndAnnouncesOldAndNewValue)
{
    ReverbFx reverb;
    QSignalSpy decay(&reverb, &IReverbFx::decayChanged);
    QSignalSpy early(&reverb, &IReverbFx::earlyReflectionsChanged);
    QSignalSpy damping(&reverb, &IReverbFx::dampingChanged);

    reverb.setDecay(2.0f);
    reverb.setDecay(10.0f);
    EXPECT_EQ(reverb.decay(), 4.25f);
    ASSERT_EQ(decay.count(), 2);
    EXPECT_EQ(decay.last().at(0).toFloat(), 2.0f);
    EXPECT_EQ(decay.last().at(1).toFloat(), 4.25f);

    reverb.setEarlyReflections(3.0f);
    EXPECT_EQ(reverb.earlyReflections(), 0.0f);
    ASSERT_EQ(early.count(), 1);
    EXPECT_EQ(early.last().at(0).toFloat(), -150.0f);

    reverb.setDamping(5000.0f);
    reverb.setDamping(50.0f);
    EXPECT_EQ(reverb.damping(), 100.0f);
    EXPECT_EQ(damping.last().at(1).toFloat(), 100.0f);

    // Values equal to the stored one, before or after the clamp, stay silent.
    reverb.setDecay(4.25f);
    // 12 clamps to 0 and -3 clamps to 100, both already stored. The comparison must therefore use
    // the clamped value, not the requested one.
    reverb.setEarlyReflections(12.0f);
    reverb.setDamping(-3.0f);
    EXPECT_EQ(decay.count(), 2);
    EXPECT_EQ(early.count(), 1);
    EXPECT_EQ(damping.count(), 2);
}

// Comparisons with a NaN are false, so a clamp that merely tests for "too low" and "too high" can
// let it through. Both parameters start elsewhere, at 4.25 and 0.1, which shows that the NaN was
// replaced by the lower bound and not simply ignored.
TEST(EffectKinds, ANotANumberLandsOnTheLowerBound)
{
    ReverbFx reverb;
    reverb.setDecay(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(reverb.decay(), 0.0f);

    TenTapDelayFx tenTap;
    tenTap.setDelay(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(tenTap.delay(), 0.001f);
}

// Each kind is handed over as its interface, since the helper takes the member pointers from the
// type named here.
TEST(EffectKinds, EveryHighAndLowPassFrequencyClampsTo20To20000)
{
    ReverbFx reverb;
    expectEveryFrequencyClamps<IReverbFx>(reverb);
    DelayFx delay;
    expectEveryFrequencyClamps<IDelayFx>(delay);
    StereoThickenFx thicken;
    expectEveryFrequencyClamps<IStereoThickenFx>(thicken);
    TenTapDelayFx tenTap;
    expectEveryFrequencyClamps<ITenTapDelayFx>(tenTap);
}

// The three ranges differ and overlap, so each setter needs its own limits. The inputs 5 and 30000
// lie outside all three: the mid frequency, for example, goes to 200 and then to 2000.
TEST(EffectKinds, EnhancerFrequenciesClampToTheirOwnRanges)
{
    struct Case
    {
        void (IEnhancerFx::*set)(float);
        float (IEnhancerFx::*get)() const;
        float minimum;
        float maximum;
    };
    const std::vector<Case> cases{
        { &IEnhancerFx::setLowFrequency, &IEnhancerFx::lowFrequency, 30.0f, 200.0f },
        { &IEnhancerFx::setMidFrequency, &IEnhancerFx::midFrequency, 200.0f, 2000.0f },
        { &IEnhancerFx::setCrossFrequency, &IEnhancerFx::crossFrequency, 800.0f, 6000.0f },
    };
    EnhancerFx enhancer;
    for (const Case& c : cases) {
        (enhancer.*c.set)(5.0f);
        EXPECT_EQ((enhancer.*c.get)(), c.minimum);
        (enhancer.*c.set)(30000.0f);
        EXPECT_EQ((enhancer.*c.get)(), c.maximum);
    }
}

// The two delay times have different bounds: 0 becomes 0.01 for the delay, and 2.0 becomes 1.0 for
// the ten-tap delay. Echoes start at 5, so 0 gives 1 and 11 gives 10, two changes whose last
// signal reads 1 then 10.
TEST(EffectKinds, DelayAndTenTapDelayClampTheirTimesAndEchoes)
{
    DelayFx delay;
    delay.setDelay(0.0f);
    EXPECT_EQ(delay.delay(), 0.01f);

    TenTapDelayFx tenTap;
    QSignalSpy echoes(&tenTap, &ITenTapDelayFx::echoesChanged);
    tenTap.setEchoes(0);
    EXPECT_EQ(tenTap.echoes(), 1);
    tenTap.setEchoes(11);
    EXPECT_EQ(tenTap.echoes(), 10);
    ASSERT_EQ(echoes.count(), 2);
    EXPECT_EQ(echoes.last().at(0).toInt(), 1);
    EXPECT_EQ(echoes.last().at(1).toInt(), 10);
    tenTap.setDelay(2.0f);
    EXPECT_EQ(tenTap.delay(), 1.0f);
}

TEST(EffectKinds, DelayUnitTakesOnlyTheFiveUnits)
{
    DelayFx delay;
    EXPECT_NE(QMetaType::type("KestruneCore::DelayUnit"), int(QMetaType::UnknownType));
    QSignalSpy unit(&delay, &IDelayFx::unitChanged);

    // An enumerator has no sensible nearest value, so 5 and -1 are ignored where a number would be
    // clamped. The unit stays at milliseconds and no signal goes out.
    delay.setUnit(static_cast<DelayUnit>(5));
    delay.setUnit(static_cast<DelayUnit>(-1));
    EXPECT_EQ(delay.unit(), DelayUnit::Unit_Ms);
    EXPECT_EQ(unit.count(), 0);

    delay.setUnit(DelayUnit::Unit_Feet);
    ASSERT_EQ(unit.count(), 1);
    EXPECT_EQ(unit.last().at(0).value<DelayUnit>(), DelayUnit::Unit_Ms);
    EXPECT_EQ(unit.last().at(1).value<DelayUnit>(), DelayUnit::Unit_Feet);
    delay.setUnit(DelayUnit::Unit_Feet);
    EXPECT_EQ(unit.count(), 1);
}

// One stored value is announced as two, with the right channel slightly above the left: 0.1 more
// for the rate, 0.01 more for the depth. Near the top the left value gives way so that the right
// one stays in range, so a rate of 5.0 is announced as 4.9 and 5.0 while the getter still returns
// 5.0.
TEST(EffectKinds, ChorusAnnouncesRateAndDepthPerChannelButStoresOneValue)
{
    struct Case
    {
        float given;
        float left;
        float right;
    };
    ChorusFx chorus;
    QSignalSpy leftRate(&chorus, &IChorusFx::leftModulationRateChanged);
    QSignalSpy rightRate(&chorus, &IChorusFx::rightModulationRateChanged);
    // The order matters: 1.0 stands between 5.0 and 9.0 because 9.0 clamps to 5.0 and would be no
    // change directly after it.
    for (const Case& c : { Case{ 5.0f, 4.9f, 5.0f }, Case{ 1.0f, 1.0f, 1.1f }, Case{ 9.0f, 4.9f, 5.0f } }) {
        chorus.setLeftModulationRate(c.given);
        EXPECT_EQ(chorus.leftModulationRate(), std::min(c.given, 5.0f));
        EXPECT_FLOAT_EQ(leftRate.last().at(0).toFloat(), c.left) << c.given;
        EXPECT_FLOAT_EQ(rightRate.last().at(0).toFloat(), c.right) << c.given;
    }

    QSignalSpy leftDepth(&chorus, &IChorusFx::leftModulationDepthChanged);
    QSignalSpy rightDepth(&chorus, &IChorusFx::rightModulationDepthChanged);
    for (const Case& c : { Case{ 1.0f, 0.9f, 0.91f }, Case{ 0.14f, 0.14f, 0.15f } }) {
        chorus.setLeftModulationDepth(c.given);
        EXPECT_EQ(chorus.leftModulationDepth(), c.given);
        EXPECT_FLOAT_EQ(leftDepth.last().at(0).toFloat(), c.left) << c.given;
        EXPECT_FLOAT_EQ(rightDepth.last().at(0).toFloat(), c.right) << c.given;
    }

    // An unchanged stored value announces neither channel.
    chorus.setLeftModulationDepth(0.14f);
    EXPECT_EQ(leftDepth.count(), 2);
    EXPECT_EQ(rightDepth.count(), 2);
}

TEST(EffectKinds, PhaserOffsetIsAnnouncedWithItsNewValueAlone)
{
    PhaserFx phaser;
    QSignalSpy offset(&phaser, &IPhaserFx::offsetChanged);

    phaser.setOffset(0.0f);
    EXPECT_EQ(phaser.offset(), 0.01f);
    EXPECT_EQ(offset.count(), 0) << "already at the lowest centre";

    phaser.setOffset(0.5f);
    phaser.setOffset(0.0f);
    EXPECT_EQ(phaser.offset(), 0.01f);
    ASSERT_EQ(offset.count(), 2);
    // The signal has a single argument, so a receiver that needs the old offset has to remember it
    // itself.
    ASSERT_EQ(offset.last().size(), 1);
    EXPECT_EQ(offset.last().at(0).toFloat(), 0.01f);

    phaser.setOffset(-4.0f);
    EXPECT_EQ(offset.count(), 2);
}

TEST(EffectKinds, PhaserFeedbackAndStagesClampToTheirRanges)
{
    PhaserFx phaser;
    QSignalSpy stages(&phaser, &IPhaserFx::stagesChanged);
    phaser.setFeedback(-2.0f);
    EXPECT_EQ(phaser.feedback(), -1.0f);
    phaser.setStages(100.0f);
    EXPECT_EQ(phaser.stages(), 80.0f);
    ASSERT_EQ(stages.count(), 1);
    // Unlike the offset signal, this one has the old value in first place: 4, the construction
    // value, before the 80 that 100 was clamped to.
    EXPECT_EQ(stages.last().at(0).toFloat(), 4.0f);
}

TEST(EffectKinds, StereoThickenAnnouncesItsIntegerFrequenciesAsFloats)
{
    StereoThickenFx thicken;
    QSignalSpy highPass(&thicken, &IStereoThickenFx::highPassFrequencyChanged);

    thicken.setHighPassFrequency(100);

    ASSERT_EQ(highPass.count(), 1);
    // The recorded argument type is checked because toFloat() would convert an integer argument as
    // well and hide a changed signature.
    EXPECT_EQ(highPass.last().at(0).userType(), int(QMetaType::Float));
    EXPECT_EQ(highPass.last().at(0).toFloat(), 20.0f);
    EXPECT_EQ(highPass.last().at(1).toFloat(), 100.0f);
}

TEST(EffectKinds, SwitchesAnnounceOnlyAChange)
{
    EnhancerFx enhancer;
    QSignalSpy low(&enhancer, &IEnhancerFx::lowListenEnabledChanged);
    enhancer.enableLowListen(true);
    enhancer.enableLowListen(true);
    EXPECT_TRUE(enhancer.lowListenEnabled());
    EXPECT_EQ(low.count(), 1);

    TenTapDelayFx tenTap;
    QSignalSpy follow(&tenTap, &ITenTapDelayFx::globalTapTempoEnabledChanged);
    // The switch is already off after construction, so this call is silent and the single signal
    // belongs to the next one.
    tenTap.enableGlobalTapTempo(false);
    tenTap.enableGlobalTapTempo(true);
    EXPECT_EQ(follow.count(), 1);
}
