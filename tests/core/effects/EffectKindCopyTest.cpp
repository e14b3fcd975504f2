/*
 * Checks copyFrom() of the effect kinds: which parameters the target takes, in which order it
 * announces them, and what it keeps for itself. Each test but the last gives a source values of
 * its own and passes it with a target to expectCopyAnnounces(), which copies twice. Equal values
 * are not announced, so an expected list names exactly the parameters in which source and target
 * differed. The signal order belongs to each kind's copy and does not depend on the order in which
 * a test calls the setters.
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
#include "tests/support/FakeSession.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SignalLog.h"

#include <gtest/gtest.h>

using namespace KestruneCore;

namespace {

// Copies source into target, expects target's signals in the given order, and then
// expects a second copy to announce nothing.
template <typename Kind>
void expectCopyAnnounces(Kind& target, Kind& source, const QStringList& expected)
{
    // The log starts here, so whatever a test set on the target earlier is not in it. Callers name
    // the interface as Kind, for example IReverbFx, so the copy goes through the interface and not
    // the concrete class.
    SignalLog log(&target);
    target.copyFrom(&source);
    EXPECT_EQ(log.names, expected);

    // Without clearing, the signals of the first copy would still be listed. The second copy finds
    // every value equal and must stay silent.
    log.names.clear();
    target.copyFrom(&source);
    EXPECT_TRUE(log.names.isEmpty()) << log.names.join(", ").toStdString();
}

} // namespace

TEST(EffectKindCopy, ReverbTakesEveryParameterInOrder)
{
    // All nine values have to differ from those of a new ReverbFx. A value equal to the default
    // would produce no signal and the list would come up short.
    ReverbFx source;
    source.setDryWetMix(0.3f);
    source.setDecay(2.0f);
    source.setPreDelay(0.1f);
    source.setHighPassFrequency(80);
    source.setLowPassFrequency(9000);
    source.setModulationRate(1.5f);
    source.setModulationDepth(0.4f);
    source.setEarlyReflections(-6.0f);
    source.setDamping(8000.0f);
    ReverbFx target;

    expectCopyAnnounces<IReverbFx>(target, source,
                                   { "dryWetMixChanged", "decayChanged", "preDelayChanged",
                                     "highPassFrequencyChanged", "lowPassFrequencyChanged", "modulationRateChanged",
                                     "modulationDepthChanged", "earlyReflectionsChanged", "dampingChanged" });
    // The log proves only that signals were sent; these spot checks prove that the values arrived.
    EXPECT_EQ(target.decay(), 2.0f);
    EXPECT_EQ(target.lowPassFrequency(), 9000);
    EXPECT_EQ(target.damping(), 8000.0f);
}

TEST(EffectKindCopy, OnlyChangedParametersAreAnnounced)
{
    // Apart from feedback both flangers hold the same defaults, so one signal is expected. The
    // negative value must arrive with its sign.
    FlangerFx source;
    source.setFeedback(-0.5f);
    FlangerFx target;

    expectCopyAnnounces<IFlangerFx>(target, source, { "feedbackChanged" });
    EXPECT_EQ(target.feedback(), -0.5f);
}

TEST(EffectKindCopy, DelayTakesTheFollowSwitchButKeepsItsOwnControl)
{
    FakeSession ownSession;
    FakeSession otherSession;
    // The two sessions get different tempos, so the tempo read from the target at the end tells
    // which control it is using.
    ownSession.setGlobalTapTempo(250);
    otherSession.setGlobalTapTempo(900);
    GlobalTapTempoControl ownControl(&ownSession);
    GlobalTapTempoControl otherControl(&otherSession);

    DelayFx source;
    source.setGlobalTapTempoControl(&otherControl);
    source.setDryWetMix(0.5f);
    source.setDelay(0.7f);
    source.setFeedback(0.4f);
    source.setHighPassFrequency(120);
    source.setLowPassFrequency(8000);
    source.setModulationRate(0.3f);
    source.setModulationDepth(0.2f);
    source.setUnit(DelayUnit::Unit_BPM);
    source.enableGlobalTapTempo(true);
    DelayFx target;
    // The target has its own control before the copy, as the source has the other one.
    target.setGlobalTapTempoControl(&ownControl);

    // Depth is announced before rate although the source was given its rate first. The follow
    // switch comes last.
    expectCopyAnnounces<IDelayFx>(target, source,
                                  { "dryWetMixChanged", "delayChanged", "feedbackChanged",
                                    "highPassFrequencyChanged", "lowPassFrequencyChanged", "modulationDepthChanged",
                                    "modulationRateChanged", "unitChanged", "globalTapTempoEnabledChanged" });
    EXPECT_EQ(target.unit(), DelayUnit::Unit_BPM);
    EXPECT_TRUE(target.globalTapTempoEnabled());
    // The tempo is 250 from the target's own session, not 900: the switch was copied, the link to
    // the control was not.
    EXPECT_EQ(target.globalTapTempo(), 250);
}

TEST(EffectKindCopy, ChorusAnnouncesBothChannelsOfDepthThenRate)
{
    ChorusFx source;
    source.setDryWetMix(0.4f);
    source.setLeftDelay(0.005f);
    source.setRightDelay(0.01f);
    source.setFeedback(0.2f);
    // Only the left rate and depth are set here, yet the target must announce the right channel
    // too. The two delays, in contrast, are set one by one.
    source.setLeftModulationRate(2.0f);
    source.setLeftModulationDepth(0.5f);
    source.setModulationShape(0.7f);
    source.setWidth(0.3f);
    ChorusFx target;

    expectCopyAnnounces<IChorusFx>(target, source,
                                   { "dryWetMixChanged", "leftDelayChanged", "rightDelayChanged", "feedbackChanged",
                                     "leftModulationDepthChanged", "rightModulationDepthChanged",
                                     "leftModulationRateChanged", "rightModulationRateChanged",
                                     "modulationShapeChanged", "widthChanged" });
    EXPECT_EQ(target.leftModulationRate(), 2.0f);
    EXPECT_EQ(target.width(), 0.3f);
}

TEST(EffectKindCopy, EnhancerSwitchesItsListenFlagsOffInsteadOfCopyingThem)
{
    EnhancerFx source;
    source.setLowFrequency(100.0f);
    source.setLowDrive(5.0f);
    source.setMidFrequency(1000.0f);
    source.setMidDrive(10.0f);
    source.setHighBoost(0.8f);
    source.setHighDrive(1.5f);
    source.setCrossFrequency(3000.0f);
    source.enableLowListen(true);
    source.enableMidListen(true);
    source.enableHighListen(true);
    EnhancerFx target;
    // The target starts with low and high listen on and mid listen off. The copy switches the
    // first two off and announces both. Mid is already off, so it has no signal in the list even
    // though the source has it on.
    target.enableLowListen(true);
    target.enableHighListen(true);

    // Each listen signal comes right after the drive of its band, not in a group at the end.
    expectCopyAnnounces<IEnhancerFx>(target, source,
                                     { "lowFrequencyChanged", "lowDriveChanged", "lowListenEnabledChanged",
                                       "midFrequencyChanged", "midDriveChanged", "highBoostChanged",
                                       "highDriveChanged", "highListenEnabledChanged", "crossFrequencyChanged" });
    EXPECT_FALSE(target.lowListenEnabled());
    EXPECT_FALSE(target.midListenEnabled());
    EXPECT_FALSE(target.highListenEnabled());
    // The copy leaves the source's own listen flags as they were.
    EXPECT_TRUE(source.lowListenEnabled());
    EXPECT_EQ(target.crossFrequency(), 3000.0f);
}

TEST(EffectKindCopy, StereoThickenAndFlangerTakeEveryParameterInOrder)
{
    // Just three parameters make up this kind, so the list below covers it completely.
    StereoThickenFx thickenSource;
    thickenSource.setDryWetMix(0.9f);
    thickenSource.setHighPassFrequency(200);
    thickenSource.setLowPassFrequency(12000);
    StereoThickenFx thicken;
    expectCopyAnnounces<IStereoThickenFx>(thicken, thickenSource,
                                          { "dryWetMixChanged", "highPassFrequencyChanged",
                                            "lowPassFrequencyChanged" });

    FlangerFx flangerSource;
    flangerSource.setDelay(0.01f);
    flangerSource.setFeedback(0.5f);
    flangerSource.setModulationRate(3.0f);
    flangerSource.setModulationDepth(0.6f);
    flangerSource.setDryWetMix(0.2f);
    FlangerFx flanger;
    // Depth again comes before rate, the reverse of the setter calls above, and the mix comes
    // last.
    expectCopyAnnounces<IFlangerFx>(flanger, flangerSource,
                                    { "delayChanged", "feedbackChanged", "modulationDepthChanged",
                                      "modulationRateChanged", "dryWetMixChanged" });
    EXPECT_EQ(flanger.delay(), 0.01f);
}

TEST(EffectKindCopy, PhaserLeavesFeedbackAndStagesAlone)
{
    PhaserFx source;
    source.setDryWetMix(0.2f);
    source.setModulationRate(4.0f);
    source.setModulationDepth(0.3f);
    source.setOffset(0.5f);
    // These two differ from the target as well, but no signal for them is expected.
    source.setFeedback(0.9f);
    source.setStages(12.0f);
    PhaserFx target;

    expectCopyAnnounces<IPhaserFx>(target, source,
                                   { "dryWetMixChanged", "modulationDepthChanged", "modulationRateChanged",
                                     "offsetChanged" });
    EXPECT_EQ(target.offset(), 0.5f);
    // Feedback 0.0 and stages 4.0 are the starting values of a new phaser; the source's 0.9 and
    // 12.0 must not get through.
    EXPECT_EQ(target.feedback(), 0.0f);
    EXPECT_EQ(target.stages(), 4.0f);
}

TEST(EffectKindCopy, TenTapDelayTakesEveryParameterAndTheFollowSwitch)
{
    TenTapDelayFx source;
    source.setDryWetMix(0.8f);
    source.setDelay(0.4f);
    source.setEchoes(8);
    source.setRamp(-6.0f);
    source.setSpread(0.9f);
    source.setHighPassFrequency(60);
    source.setLowPassFrequency(15000);
    // Neither side has a tap tempo control here, and the switch is copied all the same.
    source.enableGlobalTapTempo(true);
    TenTapDelayFx target;

    expectCopyAnnounces<ITenTapDelayFx>(target, source,
                                        { "dryWetMixChanged", "delayChanged", "echoesChanged", "rampChanged",
                                          "spreadChanged", "highPassFrequencyChanged", "lowPassFrequencyChanged",
                                          "globalTapTempoEnabledChanged" });
    EXPECT_EQ(target.echoes(), 8);
    EXPECT_TRUE(target.globalTapTempoEnabled());
}

TEST(EffectKindCopy, WithoutASourceNothingChanges)
{
    // The capture has to exist before the copy so that it catches the warning.
    LogCapture capture;
    ReverbFx reverb;
    SignalLog log(&reverb);
    // A null source is answered with a warning and no signal. The decay of 4.25 checked below is
    // the value a new reverb starts with.
    reverb.copyFrom(nullptr);
    EXPECT_TRUE(log.names.isEmpty());
    EXPECT_TRUE(capture.contains(QtWarningMsg, "ReverbFx: no source to copy from"));
    EXPECT_EQ(reverb.decay(), 4.25f);
}
