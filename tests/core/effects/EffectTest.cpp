#include "tests/core/effects/EffectFixture.h"

#include "core/console/ConsoleLimitMonitor.h"
#include "core/console/ConsoleSettings.h"
#include "core/effects/EffectFactory.h"
#include "core/effects/EffectListFactory.h"
#include "core/effects/IChorusFx.h"
#include "core/effects/IDelayFx.h"
#include "core/effects/IEnhancerFx.h"
#include "core/effects/IFlangerFx.h"
#include "core/effects/IPhaserFx.h"
#include "core/effects/IReverbFx.h"
#include "core/effects/IStereoThickenFx.h"
#include "core/effects/ITenTapDelayFx.h"
#include "tests/support/ChangeLog.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingConsoleLimits.h"
#include "tests/support/SignalLog.h"

#include <QMetaMethod>
#include <QSignalSpy>

#include <algorithm>
#include <array>
#include <vector>

using namespace KestruneCore;
using Kestrune::Common::ValueChangeReason;

namespace {

// Slots here reach the recording limits through the shared console state. Setting limits.grant to
// false makes requests fail, and limits.calls shows what a slot asked for or gave back, in order.
class EffectTest : public EffectFixture
{
protected:
    EffectTest() { state.limits = &limits; }

    // A slot already at the type, with the test's records cleared.
    Effect* effectAt(EffectType type, quint16 number = 0)
    {
        // Clearing both records after the type is set leaves just the calls of the test itself. A
        // test that wants refusals must set limits.grant to false after this helper, or the
        // starting type could be refused too.
        Effect* effect = makeEffect(number);
        effect->setType(type);
        limits.calls.clear();
        audio.clear();
        return effect;
    }

    RecordingConsoleLimits limits;
};

// The switches are nested: the receiver goes off first and comes back last, with the source off
// and on in between. The list is compared whole, so both a missing step and a different order
// fail.
const QStringList AudioSwitch{"receiver off", "source off", "source on", "receiver on"};

// Construction must stay free of side effects: the slot starts at no effect without a resource
// request and without touching the audio.
TEST_F(EffectTest, NewSlotHasNoEffectAndTouchesNothing)
{
    Effect* effect = makeEffect(3);

    EXPECT_EQ(effect->effectNumber(), 3);
    EXPECT_EQ(effect->type(), EffectType::None);
    EXPECT_EQ(effect->effectType.value(), EffectType::None);
    EXPECT_EQ(effect->name(), "No Effect");
    EXPECT_EQ(effect->groupName(), "No group");
    EXPECT_EQ(effect->commonGroup(), "No group");
    EXPECT_EQ(effect->loadScope(), Kestrune::Core::DataLoadScope::Recalled);
    EXPECT_TRUE(audio.isEmpty());
    EXPECT_TRUE(limits.calls.isEmpty());

    // Eight distinct kinds, children of the slot, whatever the type.
    const std::array<QObject*, 8> kinds{effect->reverbFx(),       effect->delayFx(),   effect->enhancerFx(),
                                        effect->chorusFx(),       effect->stereoThickenFx(), effect->flangerFx(),
                                        effect->phaserFx(),       effect->tenTapDelayFx()};
    for (QObject* kind : kinds) {
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->parent(), effect);
        // A count of one for each pointer proves that no two getters return the same object.
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kind), 1);
    }
    effect->setType(EffectType::Phaser);
    // The kinds stay the same objects across a type change, so a caller may keep a pointer or a
    // connection to one for as long as the slot lives.
    EXPECT_EQ(effect->reverbFx(), kinds[0]);
    EXPECT_EQ(effect->phaserFx(), kinds[6]);
}

// The group is announced only if its name differs between the two types. Both stereo and studio
// delay belong to one group, so that switch sends just two signals, while the step from reverb to
// chorus sends three.
TEST_F(EffectTest, TypeSwitchAnnouncesTypeNameAndGroupBetweenAudioOffAndOn)
{
    struct Case
    {
        EffectType from;
        EffectType to;
        QStringList announced;
    };
    const Case cases[] = {
        {EffectType::Delay_StereoDelay, EffectType::Delay_StudioDelay, {"typeChanged", "nameChanged"}},
        // The common group stays "Delay", the group name does not.
        {EffectType::Delay_StudioDelay, EffectType::TenTapDelay, {"typeChanged", "nameChanged", "groupNameChanged"}},
        {EffectType::Reverb_LargeHall, EffectType::Chorus_Piano, {"typeChanged", "nameChanged", "groupNameChanged"}},
        // The audio is switched off and on for no effect as well.
        {EffectType::Flanger, EffectType::None, {"typeChanged", "nameChanged", "groupNameChanged"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(effectTypeName(c.to).toStdString());
        Effect* effect = effectAt(c.from);
        // The log and the spy are attached after the starting type is in place, so that first
        // switch is not among the recorded signals.
        SignalLog log(effect);
        QSignalSpy typeSpy(effect, &IEffect::typeChanged);

        ASSERT_TRUE(effect->setType(c.to));

        EXPECT_EQ(effect->type(), c.to);
        EXPECT_EQ(log.names, c.announced);
        // A direct setType sends typeChanged exactly once. A write through the effectType property
        // sends it twice.
        ASSERT_EQ(typeSpy.count(), 1);
        EXPECT_EQ(typeSpy.at(0).at(0).value<EffectType>(), c.to);
        EXPECT_EQ(audio, AudioSwitch);
    }
    EXPECT_EQ(effectAt(EffectType::Reverb_KickAmbience)->name(), "Kick Ambience");
    EXPECT_EQ(effectAt(EffectType::TenTapDelay)->commonGroup(), "Delay");
}

// False here means "nothing changed", the same result a refused resource gives. A caller that must
// tell the two apart has to compare the type itself.
TEST_F(EffectTest, SettingTheCurrentTypeChangesNothing)
{
    Effect* effect = effectAt(EffectType::Delay_StereoDelay);
    SignalLog log(effect);

    EXPECT_FALSE(effect->setType(EffectType::Delay_StereoDelay));
    EXPECT_FALSE(effect->initEffect(EffectType::Delay_StereoDelay));

    EXPECT_TRUE(log.names.isEmpty());
    EXPECT_TRUE(audio.isEmpty());
    EXPECT_TRUE(limits.calls.isEmpty());
}

// A slot keeps its delay-effect resource across a switch between two types that need one,
// and a switch to any other type returns it (and drops a request still waiting for it).
TEST_F(EffectTest, DelayResourceIsTakenOnlyWhenNotHeldAndReturnedForEveryOtherType)
{
    struct Case
    {
        EffectType from;
        EffectType to;
        QStringList calls;
    };
    // Chorus and flanger types need the resource just as the delay types do, while reverb, phaser
    // and enhancer do not. The recorded number goes with the requested type: 21 for
    // Delay_StereoDelay, 31 for TenTapDelay. The reverb to enhancer row shows that the return call
    // is made even by a slot that holds nothing, since a request of its may still be waiting.
    const Case cases[] = {
        {EffectType::None, EffectType::Delay_StereoDelay, {"allocateLimit(effect, 21)"}},
        {EffectType::Reverb_WarmHall, EffectType::TenTapDelay, {"allocateLimit(effect, 31)"}},
        {EffectType::Delay_StereoDelay, EffectType::Chorus_Vocal, {}},
        {EffectType::Flanger, EffectType::Delay_DiffuseDelay, {}},
        {EffectType::Chorus_Guitar, EffectType::Phaser, {"deallocateLimit(effect)"}},
        {EffectType::Reverb_LargeHall, EffectType::Enhancer, {"deallocateLimit(effect)"}},
        {EffectType::TenTapDelay, EffectType::None, {"deallocateLimit(effect)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(effectTypeName(c.to).toStdString());
        Effect* effect = effectAt(c.from);
        EXPECT_TRUE(effect->setType(c.to));
        EXPECT_EQ(limits.calls, c.calls);
    }
}

// The refusal is tried on all three ways to change the type: initEffect, setType and the
// effectType property. Type, values and listeners must see nothing of it.
TEST_F(EffectTest, RefusedDelayResourceLeavesTheSlotAsItWas)
{
    Effect* effect = effectAt(EffectType::Reverb_WoodRoom);
    effect->setDecay(3.0f);
    limits.grant = false;
    SignalLog log(effect);
    ChangeLog<EffectType> typeLog(effect->effectType);

    EXPECT_FALSE(effect->initEffect(EffectType::Delay_StereoDelay));
    EXPECT_FALSE(effect->setType(EffectType::Flanger));
    effect->effectType.setValue(EffectType::TenTapDelay, false, ValueChangeReason::DataLoad);

    EXPECT_EQ(effect->type(), EffectType::Reverb_WoodRoom);
    EXPECT_EQ(effect->decay(), 3.0f);
    EXPECT_TRUE(log.names.isEmpty());
    EXPECT_EQ(typeLog.size(), 0u);
    // An empty audio record shows that the resource is requested before the audio is switched off,
    // so a refusal causes no gap in the sound.
    EXPECT_TRUE(audio.isEmpty());

    // A type that needs no resource is still granted.
    EXPECT_TRUE(effect->initEffect(EffectType::Reverb_LargeHall));
}

// initEffect is setType followed by a reset to the defaults of the new type, for a user's choice
// of effect. setType alone leaves the parameters as they are, so a recall can fill them in any
// order relative to the type.
TEST_F(EffectTest, InitEffectResetsTheNewKindWhileSetTypeKeepsItsValues)
{
    Effect* chosen = makeEffect(0);
    chosen->setDecay(3.5f);
    // The slot has no effect yet, but the shared setter still writes the value into the reverb
    // kind. With no effect the getter would return 0, and 0.25 shows up once a reverb type is set.
    chosen->setDryWetMix(0.25f);
    SignalLog log(chosen);

    ASSERT_TRUE(chosen->initEffect(EffectType::Reverb_WarmHall));

    // The defaults belong to the single type and not to the reverb kind as a whole: this type has
    // a decay of 2.7, Reverb_VocalPlate one of 1.84.
    EXPECT_EQ(chosen->decay(), 2.7f);
    EXPECT_EQ(chosen->dryWetMix(), 1.0f);
    EXPECT_EQ(chosen->highPassFrequency(), 64);
    EXPECT_EQ(chosen->lowPassFrequency(), 5440);
    // The reset comes after the type's announcements and before the audio is back.
    EXPECT_EQ(log.names.mid(0, 3), (QStringList{"typeChanged", "nameChanged", "groupNameChanged"}));
    EXPECT_TRUE(log.names.contains("decayChanged"));
    EXPECT_TRUE(log.names.contains("dryWetMixChanged"));
    EXPECT_EQ(audio, AudioSwitch);

    Effect* recalled = makeEffect(1);
    recalled->setDecay(3.5f);
    recalled->setDryWetMix(0.25f);
    ASSERT_TRUE(recalled->setType(EffectType::Reverb_WarmHall));
    EXPECT_EQ(recalled->decay(), 3.5f);
    EXPECT_EQ(recalled->dryWetMix(), 0.25f);
}

// No effect has no kind to reset, and reset() would log a warning for it. The empty message list
// shows that initEffect leaves the reset out in this case.
TEST_F(EffectTest, InitEffectWithNoEffectResetsNothing)
{
    Effect* effect = effectAt(EffectType::Delay_StudioDelay);
    effect->setFeedback(0.7f);
    SignalLog log(effect);
    LogCapture capture;

    ASSERT_TRUE(effect->initEffect(EffectType::None));

    EXPECT_EQ(log.names, (QStringList{"typeChanged", "nameChanged", "groupNameChanged"}));
    EXPECT_EQ(limits.calls, QStringList{"deallocateLimit(effect)"});
    // Read from the delay kind directly, because the slot's own feedback() returns 0 while there
    // is no effect.
    EXPECT_EQ(effect->delayFx()->feedback(), 0.7f);
    EXPECT_TRUE(capture.messages().isEmpty());
}

// The first change carries the reason Refresh, the second the reason given by the writer. A
// listener on typeChanged must therefore accept being told the same type twice in a row.
TEST_F(EffectTest, TypeWrittenThroughThePropertyIsAnnouncedTwice)
{
    Effect* effect = makeEffect();
    QSignalSpy typeSpy(effect, &IEffect::typeChanged);
    ChangeLog<EffectType> typeLog(effect->effectType);

    effect->effectType.setValue(EffectType::Reverb_Cathedral, false, ValueChangeReason::DataLoad);

    EXPECT_EQ(effect->type(), EffectType::Reverb_Cathedral);
    EXPECT_EQ(typeSpy.count(), 2);
    ASSERT_EQ(typeLog.size(), 2u);
    EXPECT_EQ(typeLog.changes()[0].value, EffectType::Reverb_Cathedral);
    EXPECT_EQ(typeLog.changes()[0].reason, ValueChangeReason::Refresh);
    EXPECT_EQ(typeLog.changes()[1].reason, ValueChangeReason::DataLoad);
}

// setType had left the defaults unapplied, so reset() is what brings in the 1.84 and the damping
// of 20000 for this type.
TEST_F(EffectTest, ResetAppliesTheDefaultsOfTheCurrentType)
{
    Effect* effect = effectAt(EffectType::Reverb_VocalPlate);
    effect->setDecay(3.25f);

    effect->reset();

    EXPECT_EQ(effect->decay(), 1.84f);
    EXPECT_EQ(effect->damping(), 20000.0f);
}

// A reset without an effect has nothing to act on and logs a warning. While state.force is set,
// reset() does nothing at all: no warning without an effect, and a decay of 3.25 stays instead of
// going back to 1.84.
TEST_F(EffectTest, ResetWithoutAKindWarnsAndForcedResetDoesNothing)
{
    Effect* effect = makeEffect();
    {
        LogCapture capture;
        effect->reset();
        // The expected text contains the full signature of reset(), so a change to its name, class
        // or return type changes the message as well.
        EXPECT_EQ(capture.messages(QtWarningMsg),
                  QStringList{"virtual void KestruneCore::Effect::reset() Can not reset unknown effect type"});
    }

    state.force = true;
    LogCapture capture;
    effect->reset();
    EXPECT_TRUE(capture.messages().isEmpty());

    Effect* reverb = effectAt(EffectType::Reverb_VocalPlate, 1);
    reverb->setDecay(3.25f);
    reverb->reset();
    EXPECT_EQ(reverb->decay(), 3.25f);
}

// A copy sets the type first and then transfers the values of the source's current kind. No
// defaults are applied in between: decay arrives as 3.75, not as the type's 1.84.
TEST_F(EffectTest, CopyTakesTheSourceTypeWithoutResetAndItsKindInUse)
{
    Effect* source = effectAt(EffectType::Reverb_VocalPlate, 0);
    source->setDecay(3.75f);
    source->setPreDelay(0.1f);
    source->setDelay(0.8f); // not the kind in use: not copied
    Effect* target = effectAt(EffectType::Reverb_LiveRoom, 1);
    QSignalSpy typeSpy(target, &IEffect::typeChanged);

    EXPECT_TRUE(target->copyFrom(source));

    EXPECT_EQ(target->type(), EffectType::Reverb_VocalPlate);
    // Two signals, as with a write through the property and unlike a direct setType.
    EXPECT_EQ(typeSpy.count(), 2);
    EXPECT_EQ(target->decay(), 3.75f);
    EXPECT_EQ(target->preDelay(), 0.1f);
    // The source's delay kind does hold 0.8, because setDelay works whatever the type is. It stays
    // behind since the source is a reverb.
    EXPECT_NE(target->delayFx()->delay(), 0.8f);

    // Same type: only the values.
    source->setDecay(4.0f);
    typeSpy.clear();
    EXPECT_TRUE(target->copyFrom(source));
    EXPECT_EQ(target->decay(), 4.0f);
    EXPECT_EQ(typeSpy.count(), 0);
}

// The copy fails because there are no values to transfer, yet the target has already gone to no
// effect and returned its resource. A false result is thus no sign that the target is unchanged.
TEST_F(EffectTest, CopyOfNoEffectReturnsTheResourceAndFails)
{
    Effect* source = effectAt(EffectType::None, 0);
    Effect* target = effectAt(EffectType::Flanger, 1);
    LogCapture capture;

    EXPECT_FALSE(target->copyFrom(source));

    EXPECT_EQ(target->type(), EffectType::None);
    EXPECT_EQ(limits.calls, QStringList{"deallocateLimit(effect)"});
    EXPECT_EQ(capture.messages(QtWarningMsg),
              QStringList{"virtual bool KestruneCore::Effect::copyFrom(KestruneCore::IEffect *) Can not copy "
                          "unknown effect type"});
}

// Taking over a stereo delay needs a resource that the phaser slot does not have. With the request
// refused the copy stops before any value is written, and the target keeps its type. A null source
// is answered with false as well.
TEST_F(EffectTest, CopyRefusedTheDelayResourceCopiesNothing)
{
    Effect* source = effectAt(EffectType::Delay_StereoDelay, 0);
    source->setFeedback(0.9f);
    Effect* target = effectAt(EffectType::Phaser, 1);
    limits.grant = false;

    EXPECT_FALSE(target->copyFrom(source));

    EXPECT_EQ(target->type(), EffectType::Phaser);
    EXPECT_NE(target->delayFx()->feedback(), 0.9f);
    EXPECT_FALSE(target->copyFrom(nullptr));
}

// The defaults are reached through the console state's notification, so this also covers the
// slot's connection to it. They clear the safe flag and the type but leave effect parameters
// alone: the phaser offset stays at 0.3. The tap-tempo switch is the exception, and only for the
// delay kind.
TEST_F(EffectTest, DefaultsGoToNoEffectAndSwitchOnTheDelayTapTempo)
{
    Effect* effect = effectAt(EffectType::Phaser);
    effect->setOffset(0.3f);
    effect->enableGlobalTapTempo(false);
    effect->tenTapDelayFx()->enableGlobalTapTempo(false);
    effect->enableSafe(true);
    QSignalSpy typeSpy(effect, &IEffect::typeChanged);

    state.notifySetToDefaults();

    EXPECT_EQ(effect->type(), EffectType::None);
    // The type goes out twice, as for a write through the property.
    EXPECT_EQ(typeSpy.count(), 2);
    EXPECT_FALSE(effect->safeEnabled());
    EXPECT_TRUE(effect->globalTapTempoEnabled());
    EXPECT_FALSE(effect->tenTapDelayFx()->globalTapTempoEnabled());
    EXPECT_EQ(effect->offset(), 0.3f);
    EXPECT_EQ(effect->phaserFx()->offset(), 0.3f);

    // Already at no effect: the type is left alone.
    typeSpy.clear();
    effect->setDefaults();
    EXPECT_EQ(typeSpy.count(), 0);
}

// Shared parameters are written to every kind that has one and read from the kind of the
// current group.
TEST_F(EffectTest, SharedSetterWritesEveryKindAndGetterReadsTheCurrentGroup)
{
    Effect* effect = makeEffect();
    QSignalSpy spy(effect, &IEffect::highPassFrequencyChanged);

    effect->setHighPassFrequency(50);

    // One call gives four signals, since each of the four kinds with a high pass changes from 20
    // to 50 and is relayed by itself. A listener should read the value again on each signal and
    // not count them.
    EXPECT_EQ(spy.count(), 4);
    EXPECT_EQ(effect->reverbFx()->highPassFrequency(), 50);
    EXPECT_EQ(effect->delayFx()->highPassFrequency(), 50);
    EXPECT_EQ(effect->stereoThickenFx()->highPassFrequency(), 50);
    EXPECT_EQ(effect->tenTapDelayFx()->highPassFrequency(), 50);
    for (int value = 0; value <= 31; ++value) {
        const auto type = static_cast<EffectType>(value);
        effect->setType(type);
        // Types 1 to 23 and 30 to 31 belong to kinds with a high pass. Type 0 is no effect, and 24
        // to 29 belong to kinds without one, for which the getter returns 0. A new type has to be
        // placed in this condition by hand.
        const bool hasIt = value <= 23 ? value >= 1 : value >= 30;
        EXPECT_EQ(effect->highPassFrequency(), hasIt ? 50 : 0) << value;
    }
}

// The values are written to the kinds one by one because the shared setters would give all of them
// the same number. With distinct numbers, a getter that reads the wrong kind returns a value that
// gives it away.
TEST_F(EffectTest, SharedGettersDispatchOnTheGroupName)
{
    Effect* effect = makeEffect();
    // A value of its own in every kind that has the parameter.
    effect->reverbFx()->setDryWetMix(0.1f);
    effect->delayFx()->setDryWetMix(0.2f);
    effect->chorusFx()->setDryWetMix(0.3f);
    effect->stereoThickenFx()->setDryWetMix(0.4f);
    effect->phaserFx()->setDryWetMix(0.5f);
    effect->tenTapDelayFx()->setDryWetMix(0.6f);
    effect->flangerFx()->setDryWetMix(0.7f);
    effect->reverbFx()->setModulationRate(1.0f);
    effect->delayFx()->setModulationRate(2.0f);
    effect->flangerFx()->setModulationRate(3.0f);
    effect->phaserFx()->setModulationRate(4.0f);
    effect->delayFx()->setFeedback(0.2f);
    effect->chorusFx()->setFeedback(0.3f);
    effect->flangerFx()->setFeedback(0.4f);
    effect->phaserFx()->setFeedback(0.5f);
    effect->delayFx()->setDelay(1.0f);
    effect->flangerFx()->setDelay(0.002f);
    effect->tenTapDelayFx()->setDelay(0.5f);
    effect->reverbFx()->setLowPassFrequency(1000);
    effect->delayFx()->setLowPassFrequency(2000);
    effect->stereoThickenFx()->setLowPassFrequency(3000);
    effect->tenTapDelayFx()->setLowPassFrequency(4000);

    struct Case
    {
        EffectType type;
        float dryWetMix;
        float modulationRate;
        float feedback;
        float delay;
        int lowPassFrequency;
    };
    // A 0 marks a parameter that the kind does not offer in shared form. The chorus has its own
    // left rate and left and right delays, but the shared modulationRate() and delay() still give
    // 0 for it. The last row depends on the group name: by common group, TenTapDelay would count
    // as "Delay" and read 0.2 instead of 0.6.
    const Case cases[] = {
        {EffectType::None, 0.0f, 0.0f, 0.0f, 0.0f, 0},
        {EffectType::Reverb_StageHall, 0.1f, 1.0f, 0.0f, 0.0f, 1000},
        {EffectType::Delay_DiffuseDelay, 0.2f, 2.0f, 0.2f, 1.0f, 2000},
        {EffectType::Enhancer, 0.0f, 0.0f, 0.0f, 0.0f, 0},
        {EffectType::Chorus_Vocal, 0.3f, 0.0f, 0.3f, 0.0f, 0},
        {EffectType::Flanger, 0.7f, 3.0f, 0.4f, 0.002f, 0},
        {EffectType::Phaser, 0.5f, 4.0f, 0.5f, 0.0f, 0},
        {EffectType::StereoThicken, 0.4f, 0.0f, 0.0f, 0.0f, 3000},
        {EffectType::TenTapDelay, 0.6f, 0.0f, 0.0f, 0.5f, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(effectTypeName(c.type).toStdString());
        effect->setType(c.type);
        EXPECT_EQ(effect->dryWetMix(), c.dryWetMix);
        EXPECT_EQ(effect->modulationRate(), c.modulationRate);
        EXPECT_EQ(effect->feedback(), c.feedback);
        EXPECT_EQ(effect->delay(), c.delay);
        EXPECT_EQ(effect->lowPassFrequency(), c.lowPassFrequency);
    }
}

// A parameter that exists in one kind needs no dispatch: setter and getter go straight to that
// kind. Here the slot is a stereo delay throughout, yet reverb, chorus, ten-tap and enhancer
// values can be read and written.
TEST_F(EffectTest, SingleKindParametersIgnoreTheType)
{
    Effect* effect = effectAt(EffectType::Delay_StereoDelay);
    effect->reverbFx()->setEarlyReflections(-3.0f);
    EXPECT_EQ(effect->earlyReflections(), -3.0f);

    effect->setWidth(0.8f);
    effect->setEchoes(7);
    effect->setCrossFrequency(5000.0f);
    effect->setUnit(DelayUnit::Unit_Feet);
    EXPECT_EQ(effect->chorusFx()->width(), 0.8f);
    EXPECT_EQ(effect->tenTapDelayFx()->echoes(), 7);
    EXPECT_EQ(effect->enhancerFx()->crossFrequency(), 5000.0f);
    EXPECT_EQ(effect->unit(), DelayUnit::Unit_Feet);

    // The tap-tempo switch of the union is the delay's only.
    effect->tenTapDelayFx()->enableGlobalTapTempo(false);
    effect->enableGlobalTapTempo(true);
    EXPECT_TRUE(effect->delayFx()->globalTapTempoEnabled());
    EXPECT_FALSE(effect->tenTapDelayFx()->globalTapTempoEnabled());
}

// Emits every signal a kind declares, with zero arguments, and returns the slot signals
// that followed, one entry per kind signal ("" when nothing was relayed).
QStringList relaysOf(QObject* kind, SignalLog& log)
{
    QStringList relays;
    // The signals are declared in the interface directly above the concrete class. Starting at
    // methodOffset() leaves out those inherited from further up, such as QObject's own. Another
    // class between a kind and its interface would make this look at the wrong level.
    const QMetaObject* meta = kind->metaObject()->superClass(); // the kind's interface
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        // Zeroed storage serves as the value for any argument type used here, be it a float, an
        // int, a bool or an enumerator. It has room for two arguments of up to 16 bytes each,
        // which is the limit for a kind's signal in this helper.
        std::array<std::array<char, 16>, 2> storage{};
        std::array<QGenericArgument, 2> arguments;
        for (int a = 0; a < method.parameterCount(); ++a)
            arguments[a] = QGenericArgument(method.parameterTypes().at(a).constData(), storage[a].data());
        log.names.clear();
        // A direct call has run the relays by the time it returns, so the log can be read in the
        // next statement. An argument left unset is taken as absent, which covers signals with
        // fewer than two parameters.
        method.invoke(kind, Qt::DirectConnection, arguments[0], arguments[1]);
        relays << QString::fromLatin1(method.name()) + " -> " + log.names.join(',');
    }
    return relays;
}

// The expected lists follow the order of declaration in each interface, so both a new signal and a
// reordering show up here. An empty right-hand side marks a signal that the slot keeps to itself.
TEST_F(EffectTest, EveryKindSignalOfTheUnionIsRelayedWithoutArguments)
{
    Effect* effect = makeEffect();
    SignalLog log(effect);

    EXPECT_EQ(relaysOf(effect->reverbFx(), log),
              (QStringList{"dryWetMixChanged -> dryWetMixChanged", "decayChanged -> decayChanged",
                           "preDelayChanged -> preDelayChanged",
                           "highPassFrequencyChanged -> highPassFrequencyChanged",
                           "lowPassFrequencyChanged -> lowPassFrequencyChanged",
                           "modulationRateChanged -> modulationRateChanged",
                           "modulationDepthChanged -> modulationDepthChanged",
                           "earlyReflectionsChanged -> earlyReflectionsChanged", "dampingChanged -> dampingChanged"}));
    // Changes of the delay's tap tempo value are not passed on, while those of its on/off switch
    // are.
    EXPECT_EQ(relaysOf(effect->delayFx(), log),
              (QStringList{"dryWetMixChanged -> dryWetMixChanged", "delayChanged -> delayChanged",
                           "feedbackChanged -> feedbackChanged",
                           "highPassFrequencyChanged -> highPassFrequencyChanged",
                           "lowPassFrequencyChanged -> lowPassFrequencyChanged",
                           "modulationRateChanged -> modulationRateChanged",
                           "modulationDepthChanged -> modulationDepthChanged", "unitChanged -> unitChanged",
                           "globalTapTempoEnabledChanged -> globalTapTempoEnabledChanged",
                           "globalTapTempoChanged -> "}));
    EXPECT_EQ(relaysOf(effect->enhancerFx(), log),
              (QStringList{"lowFrequencyChanged -> lowFrequencyChanged", "lowDriveChanged -> lowDriveChanged",
                           "lowListenEnabledChanged -> lowListenEnabledChanged",
                           "midFrequencyChanged -> midFrequencyChanged", "midDriveChanged -> midDriveChanged",
                           "midListenEnabledChanged -> midListenEnabledChanged",
                           "highBoostChanged -> highBoostChanged", "highDriveChanged -> highDriveChanged",
                           "highListenEnabledChanged -> highListenEnabledChanged",
                           "crossFrequencyChanged -> crossFrequencyChanged"}));
    // A change of rate or depth is announced for both channels, but just the left signal is
    // relayed, so listeners on the slot hear of it once.
    EXPECT_EQ(relaysOf(effect->chorusFx(), log),
              (QStringList{"dryWetMixChanged -> dryWetMixChanged", "leftDelayChanged -> leftDelayChanged",
                           "rightDelayChanged -> rightDelayChanged", "feedbackChanged -> feedbackChanged",
                           "leftModulationRateChanged -> leftModulationRateChanged",
                           "rightModulationRateChanged -> ",
                           "leftModulationDepthChanged -> leftModulationDepthChanged",
                           "rightModulationDepthChanged -> ", "modulationShapeChanged -> modulationShapeChanged",
                           "widthChanged -> widthChanged"}));
    EXPECT_EQ(relaysOf(effect->stereoThickenFx(), log),
              (QStringList{"dryWetMixChanged -> dryWetMixChanged",
                           "highPassFrequencyChanged -> highPassFrequencyChanged",
                           "lowPassFrequencyChanged -> lowPassFrequencyChanged"}));
    EXPECT_EQ(relaysOf(effect->flangerFx(), log),
              (QStringList{"delayChanged -> delayChanged", "feedbackChanged -> feedbackChanged",
                           "modulationRateChanged -> modulationRateChanged",
                           "modulationDepthChanged -> modulationDepthChanged",
                           "dryWetMixChanged -> dryWetMixChanged"}));
    EXPECT_EQ(relaysOf(effect->phaserFx(), log),
              (QStringList{"dryWetMixChanged -> dryWetMixChanged", "modulationRateChanged -> modulationRateChanged",
                           "modulationDepthChanged -> modulationDepthChanged", "offsetChanged -> offsetChanged",
                           "feedbackChanged -> feedbackChanged", "stagesChanged -> "}));
    // Both tap-tempo signals stop here because the slot's own tap-tempo switch stands for the
    // delay kind alone.
    EXPECT_EQ(relaysOf(effect->tenTapDelayFx(), log),
              (QStringList{"dryWetMixChanged -> dryWetMixChanged", "delayChanged -> delayChanged",
                           "echoesChanged -> echoesChanged", "rampChanged -> rampChanged",
                           "spreadChanged -> spreadChanged",
                           "highPassFrequencyChanged -> highPassFrequencyChanged",
                           "lowPassFrequencyChanged -> lowPassFrequencyChanged",
                           "globalTapTempoEnabledChanged -> ", "globalTapTempoChanged -> "}));
}

TEST_F(EffectTest, DestroyedSlotReturnsItsResource)
{
    Effect* delay = effectAt(EffectType::Delay_StereoDelay, 0);
    Effect* untouched = makeEffect(1);

    // The slot that never changed its type is deleted first: an empty list afterwards proves that
    // it made no call, and the entry that follows must come from the delay slot.
    delete untouched;
    EXPECT_TRUE(limits.calls.isEmpty());
    delete delay;
    EXPECT_EQ(limits.calls, QStringList{"deallocateLimit(effect)"});
}

// The slot is declared last and so destroyed first, but by then the limits are already gone. Its
// destructor has a resource to return and nobody to return it to, and must not use a pointer kept
// from earlier. There is no final check: the test passes by reaching its end.
TEST(EffectLifetime, SlotOutlivingItsLimitMonitorIsDestroyedSafely)
{
    FakeConsoleState state;
    auto limits = std::make_unique<RecordingConsoleLimits>();
    state.limits = limits.get();
    Effect effect(0, nullptr, nullptr, &state);
    ASSERT_TRUE(effect.setType(EffectType::Flanger));
    // The state's pointer is cleared before the object behind it is deleted, so it never points to
    // a destroyed monitor.
    state.limits = nullptr;
    limits.reset();
}

} // namespace

namespace {

// Starting at methodOffset() gives the methods a class declares itself, in order of declaration
// and without the inherited ones.
QStringList ownSignatures(const QMetaObject& meta)
{
    QStringList signatures;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        signatures << QString::fromLatin1(meta.method(i).methodSignature());
    return signatures;
}

// Other parts of the program connect to the slot by signature and method index.
TEST(EffectSurface, SlotDeclaresItsSignalsInOrderAndNothingElse)
{
    // The position in this list is part of the contract: a signal inserted in the middle shifts
    // the index of those after it. The signals carry no values except typeChanged, so listeners
    // fetch the new value through the getter.
    const QStringList expected{
        "nameChanged()", "groupNameChanged()", "typeChanged(KestruneCore::EffectType)", "dryWetMixChanged()",
        "highPassFrequencyChanged()", "lowPassFrequencyChanged()", "modulationRateChanged()",
        "modulationDepthChanged()", "decayChanged()", "preDelayChanged()", "dampingChanged()",
        "earlyReflectionsChanged()", "delayChanged()", "feedbackChanged()", "unitChanged()",
        "globalTapTempoEnabledChanged()", "globalTapTempoChanged()", "lowFrequencyChanged()", "lowDriveChanged()",
        "lowListenEnabledChanged()", "midFrequencyChanged()", "midDriveChanged()", "midListenEnabledChanged()",
        "highBoostChanged()", "highDriveChanged()", "highListenEnabledChanged()", "crossFrequencyChanged()",
        "leftDelayChanged()", "rightDelayChanged()", "leftModulationRateChanged()", "leftModulationDepthChanged()",
        "modulationShapeChanged()", "widthChanged()", "echoesChanged()", "rampChanged()", "spreadChanged()",
        "offsetChanged()"};
    const QMetaObject& slot = IEffect::staticMetaObject;
    EXPECT_EQ(slot.superClass(), &CoreObject::staticMetaObject);
    EXPECT_EQ(ownSignatures(slot), expected);
    for (int i = slot.methodOffset(); i < slot.methodCount(); ++i)
        EXPECT_EQ(slot.method(i).methodType(), QMetaMethod::Signal);
    // Equal count and offset mean that the class declares no Qt property of its own. The same
    // comparison is used for Effect below.
    EXPECT_EQ(slot.propertyCount(), slot.propertyOffset());

    // The implementing class adds no methods, so the indexes known from IEffect also hold for an
    // Effect object.
    EXPECT_TRUE(ownSignatures(Effect::staticMetaObject).isEmpty());
    EXPECT_EQ(Effect::staticMetaObject.propertyCount(), Effect::staticMetaObject.propertyOffset());
    EXPECT_EQ(ownSignatures(IEffectFactory::staticMetaObject), QStringList{"effectCreated(KestruneCore::IEffect*)"});
    EXPECT_TRUE(ownSignatures(EffectFactory::staticMetaObject).isEmpty());
    EXPECT_TRUE(ownSignatures(EffectListFactory::staticMetaObject).isEmpty());
    const Effect effect(0, nullptr, nullptr, nullptr);
    // A lookup by name gives an unknown type if the name was never registered. Comparing it with
    // the id of the C++ type checks that the fully qualified name in the signature above leads to
    // the same type.
    EXPECT_EQ(QMetaType::type("KestruneCore::EffectType"), qMetaTypeId<EffectType>());
}

} // namespace

namespace {

using Kestrune::Core::ConsoleLimitType;

// Slots on the console's real limit monitor: six delay-effect resources.
class EffectLimitTest : public EffectFixture
{
protected:
    // The console state hands the slots the real monitor, so requests are counted against its six
    // resources and freed by actual returns.
    EffectLimitTest() { state.limits = &monitor; }

    quint32 freeDelays() const { return monitor.freeLimitCount(ConsoleLimitType::SharcDelay); }

    // Destroyed before the base fixture's slots, which must then leave it alone.
    Kestrune::Core::ConsoleLimitMonitor monitor{std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr)};
};

// Six chorus slots use up the resources, which also shows that chorus draws on the same supply as
// the delays. The seventh slot is refused without a trace, and a reverb is then accepted with the
// free count still at 0.
TEST_F(EffectLimitTest, SeventhDelayIsRefusedWhileOtherTypesPass)
{
    for (quint16 n = 1; n <= 6; ++n)
        ASSERT_TRUE(makeEffect(n)->initEffect(EffectType::Chorus_Guitar));
    EXPECT_EQ(freeDelays(), 0u);
    Effect* effect = makeEffect(0);
    SignalLog log(effect);

    EXPECT_FALSE(effect->initEffect(EffectType::Delay_StereoDelay));
    EXPECT_EQ(effect->type(), EffectType::None);
    EXPECT_TRUE(log.names.isEmpty());

    EXPECT_TRUE(effect->initEffect(EffectType::Reverb_LargeHall));
    EXPECT_EQ(freeDelays(), 0u);
}

// With no resource free, a slot that returned its own before asking again could lose it to
// another. The spy would catch even a brief return, as the count would go to 1 and back to 0.
TEST_F(EffectLimitTest, SwitchBetweenDelayTypesKeepsTheResourceOfAFullRack)
{
    std::vector<Effect*> effects;
    for (quint16 n = 0; n < 6; ++n) {
        effects.push_back(makeEffect(n));
        ASSERT_TRUE(effects.back()->setType(EffectType::Delay_StereoDelay));
    }
    QSignalSpy freeCount(&monitor, &Kestrune::Core::IConsoleLimits::freeLimitCountChanged);

    EXPECT_TRUE(effects[0]->setType(EffectType::TenTapDelay));
    EXPECT_TRUE(effects[1]->initEffect(EffectType::Flanger));

    EXPECT_EQ(freeCount.count(), 0);
    EXPECT_EQ(freeDelays(), 0u);
    // A further slot is still refused, so the two switches above freed nothing.
    EXPECT_FALSE(makeEffect(6)->setType(EffectType::Chorus_Piano));

    // Leaving the delay types gives the resource back at once.
    EXPECT_TRUE(effects[2]->setType(EffectType::Phaser));
    EXPECT_EQ(freeCount.count(), 1);
    EXPECT_EQ(freeDelays(), 1u);
}

// The count goes from 6 to 5 with the type and back to 6 with the deletion, so a slot need not be
// set to no effect before it is destroyed.
TEST_F(EffectLimitTest, DestroyedSlotGivesItsResourceBack)
{
    Effect* effect = makeEffect();
    ASSERT_TRUE(effect->setType(EffectType::Delay_DiffuseDelay));
    EXPECT_EQ(freeDelays(), 5u);

    delete effect;

    EXPECT_EQ(freeDelays(), 6u);
}

// During a recall a refused request waits for the end of the recall; a later switch of the
// slot to a type without a resource withdraws it.
TEST_F(EffectLimitTest, WaitingRequestIsWithdrawnByALaterNonDelayType)
{
    // The six holders leave nothing free, so both requests made below with the waiting list
    // enabled are refused for now and queued. setType returns false for a queued request, just as
    // for a final refusal.
    std::vector<Effect*> holders;
    for (quint16 n = 1; n <= 6; ++n) {
        holders.push_back(makeEffect(n));
        ASSERT_TRUE(holders.back()->setType(EffectType::Flanger));
    }
    Effect* withdrawn = makeEffect(0);
    Effect* kept = makeEffect(7);
    monitor.enableLimitWaitList();
    EXPECT_FALSE(withdrawn->setType(EffectType::Delay_StereoDelay));
    EXPECT_FALSE(kept->setType(EffectType::Delay_StudioDelay));

    // Going to a reverb makes the slot call the limits although it holds nothing, and that call
    // takes its request off the list.
    ASSERT_TRUE(withdrawn->setType(EffectType::Reverb_ClearRoom));
    // Two resources are freed for two original requests. If the withdrawn one were still listed,
    // both would be granted: the reverb would turn into a delay and the free count would end at 0
    // instead of 1.
    holders[0]->setType(EffectType::None);
    holders[1]->setType(EffectType::None);
    QSignalSpy keptType(kept, &IEffect::typeChanged);
    monitor.disableLimitWaitList();

    EXPECT_EQ(withdrawn->type(), EffectType::Reverb_ClearRoom);
    EXPECT_EQ(kept->type(), EffectType::Delay_StudioDelay);
    // The monitor grants the request by setting the type on the slot, which is announced twice, as
    // for a property write.
    EXPECT_EQ(keptType.count(), 2);
    EXPECT_EQ(freeDelays(), 1u);
}

// The slot is deleted while its request is waiting, and the list is worked off afterwards. The
// destructor has to withdraw the request, or the monitor would be left with a pointer to a deleted
// slot. The free count is 0 throughout, as the six holders keep their resources.
TEST_F(EffectLimitTest, DestroyedWaitingSlotIsForgotten)
{
    for (quint16 n = 1; n <= 6; ++n)
        ASSERT_TRUE(makeEffect(n)->setType(EffectType::TenTapDelay));
    Effect* waiting = makeEffect(0);
    monitor.enableLimitWaitList();
    EXPECT_FALSE(waiting->setType(EffectType::Chorus_Vocal));

    delete waiting;
    monitor.disableLimitWaitList();

    EXPECT_EQ(freeDelays(), 0u);
}

} // namespace
