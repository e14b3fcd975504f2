/*
 * Checks the input stage of a channel: clamping, change signals, gain tracking, polarity rules,
 * defaults, copying and what the factory builds. Each test makes its inputs through the factory
 * with the console state of the fixture, writes to them, and reads the result from getters, Qt
 * signal spies and change logs that also keep a reason and a delta. Spies and logs are attached
 * after the preparing writes, so their counts start with the behaviour under test. The state is
 * shared by the inputs of a test, and a force flag switched on stays on until that test ends.
 */
#include "core/processing/Input.h"

#include "core/console/ILcrMeter.h"
#include "core/console/InputCopyScope.h"
#include "core/console/InputOscAddressBuilder.h"
#include "core/processing/InputFactory.h"
#include "tests/core/processing/ProcessingFixture.h"
#include "tests/support/ChangeLog.h"
#include "tests/support/SignalLog.h"

#include <QSignalSpy>
#include <QStringList>

using Common::OscAddress;
using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::ChannelMode;
using Kestrune::Core::DataLoadScope;
using Kestrune::Core::InputCopyScope;
using KestruneCore::ChannelType;
using KestruneCore::IInput;
using KestruneCore::InputFactory;
using KestruneCore::InputOscAddressBuilder;
using KestruneCore::InputPolarity;

namespace {

// GoogleTest constructs a new fixture object for every test, so a test starts with its own factory
// and has to create the inputs it needs.
class InputTest : public ProcessingFixture
{
protected:
    // The meter factory is inherited, and base classes are constructed before members, so it is
    // ready when this initializer uses it.
    InputFactory factory{meterFactory};

    // The engine channel id also forms the OSC address: id 3 gives /channel/3. Two inputs in one
    // test therefore get different ids.
    IInput* create(ChannelType type = ChannelType::Input, quint16 engineChannelId = 3,
                   ChannelMode mode = ChannelMode::Mono)
    {
        // The builder is a local that is gone when this helper returns, so whatever the input
        // needs from it has to be taken during creation.
        InputOscAddressBuilder builder(engineChannelId, OscAddress(QStringLiteral("/channel/%1").arg(engineChannelId)),
                                       nullptr);
        IInput* input = factory.createInput(engineChannelId, type, &state, &builder, &owner);
        // The width is set after creation and decides later results: one-leg polarity, width and
        // balance are accepted or copied on a stereo input but not on a mono one.
        input->setStereoMode(mode);
        return input;
    }
};

TEST_F(InputTest, ValuesAreClampedAndGainLikeOnesCarryTheirDelta)
{
    IInput* input = create();
    // Starting from 10 rather than 0 makes the delta differ from the new value, so the two signal
    // arguments cannot be mistaken for each other.
    input->setTrim(10.0f);
    QSignalSpy trimChanged(input, &IInput::trimChanged);
    QSignalSpy delayChanged(input, &IInput::delayChanged);
    QSignalSpy balanceChanged(input, &IInput::balanceChanged);

    input->setTrim(45.0f);
    input->setDelay(1.0f);
    input->setBalance(1.5f);
    input->setWidth(-3.0f);

    EXPECT_EQ(input->trim(), 40.0f);
    ASSERT_EQ(trimChanged.count(), 1);
    EXPECT_EQ(trimChanged.at(0).at(0).toFloat(), 40.0f);
    // The delta is taken after clamping: 45 is stored as 40, and 40 - 10 gives 30, not 35.
    EXPECT_EQ(trimChanged.at(0).at(1).toFloat(), 30.0f);
    EXPECT_FLOAT_EQ(input->delay(), 0.682f);
    ASSERT_EQ(delayChanged.count(), 1);
    // The delay started at 0, so its delta equals the clamped value.
    EXPECT_FLOAT_EQ(delayChanged.at(0).at(1).toFloat(), 0.682f);
    EXPECT_EQ(input->balance(), 1.0f);
    EXPECT_EQ(balanceChanged.at(0).at(0).toFloat(), 1.0f);
    EXPECT_EQ(input->width(), -1.0f);

    input->setTrim(-45.0f);
    EXPECT_EQ(input->trim(), -40.0f);
    // The delta spans the whole range, from the earlier 40 down to the clamped -40, which makes
    // -80.
    EXPECT_EQ(trimChanged.at(1).at(1).toFloat(), -80.0f);
}

TEST_F(InputTest, SettersPassTheForceFlagWithReasonDirect)
{
    IInput* input = create();
    QSignalSpy enabledChanged(input, &IInput::delayEnabledChanged);
    ChangeLog<bool> log(input->delayEnabledProperty);
    // The switch is already off, so without the force flag this write is silent.
    input->setDelayEnabled(false);
    EXPECT_EQ(enabledChanged.count(), 0);

    // With the flag set, writing the same value again is announced, and the change still carries
    // the reason Direct.
    state.force = true;
    input->setDelayEnabled(false);
    input->setGainTrackingEnabled(false);
    ASSERT_EQ(enabledChanged.count(), 1);
    EXPECT_EQ(log.last().reason, ValueChangeReason::Direct);
}

TEST_F(InputTest, TrackedGainMovesTheTrimAgainstTheGainOnlyWhileTracking)
{
    IInput* input = create();
    ChangeLog<float> log(input->trimProperty);

    // Tracking is off on a new input, so the gain change is dropped: no trim movement and no log
    // entry.
    input->trackedGainChanged(6.0f);
    EXPECT_EQ(input->trim(), 0.0f);
    EXPECT_EQ(log.size(), 0u);

    input->setGainTrackingEnabled(true);
    // The trim moves by the opposite amount, 0 - 6 = -6, so gain and trim together stay the same.
    input->trackedGainChanged(6.0f);
    EXPECT_EQ(input->trim(), -6.0f);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.last().delta, -6.0f);
    // Gang separates a trim moved by tracking from one set directly, which is logged as Direct.
    EXPECT_EQ(log.last().reason, ValueChangeReason::Gang);

    // The trim still stops at its limit.
    input->trackedGainChanged(50.0f);
    // -6 - 50 would be -56, so the trim is held at -40.
    EXPECT_EQ(input->trim(), -40.0f);

    // Reached as a slot, the way the channel connects its input socket.
    QMetaObject::invokeMethod(input, "trackedGainChanged", Q_ARG(float, -10.0f));
    // The call is looked up by name at run time, so renaming the slot would still compile but fail
    // here. The result counts from the clamped value, -40 + 10 = -30; the 16 cut off earlier are
    // not remembered.
    EXPECT_EQ(input->trim(), -30.0f);
}

TEST_F(InputTest, OneLegPolarityIsRefusedOutsideStereoAndTheCurrentValueReannounced)
{
    IInput* mono = create(ChannelType::Input, 3, ChannelMode::Mono);
    // A value other than the default is set first, so the later announcement can be told from a
    // reset to NotReversed.
    mono->setPolarity(InputPolarity::BothReversed);
    QSignalSpy monoChanged(mono, &IInput::polarityChanged);
    mono->setPolarity(InputPolarity::LeftReversed);
    EXPECT_EQ(mono->polarity(), InputPolarity::BothReversed);
    // The refused write signals although nothing changed, and it carries the kept value, so a
    // listener that already shows LeftReversed is corrected.
    ASSERT_EQ(monoChanged.count(), 1);
    EXPECT_EQ(monoChanged.at(0).at(0).value<InputPolarity>(), InputPolarity::BothReversed);

    IInput* stereo = create(ChannelType::Input, 4, ChannelMode::Stereo);
    QSignalSpy stereoChanged(stereo, &IInput::polarityChanged);
    stereo->setPolarity(InputPolarity::LeftReversed);
    EXPECT_EQ(stereo->polarity(), InputPolarity::LeftReversed);
    ASSERT_EQ(stereoChanged.count(), 1);
    EXPECT_EQ(stereoChanged.at(0).at(0).value<InputPolarity>(), InputPolarity::LeftReversed);

    // Out of range lands on the last value; an unchanged one is announced only when forced.
    stereo->setPolarity(static_cast<InputPolarity>(7));
    EXPECT_EQ(stereo->polarity(), InputPolarity::RightReversed);
    stereo->setPolarity(InputPolarity::RightReversed);
    // The count went from 1 to 2 with the clamped write of 7; repeating RightReversed added
    // nothing.
    EXPECT_EQ(stereoChanged.count(), 2);
    state.force = true;
    stereo->setPolarity(InputPolarity::RightReversed);
    EXPECT_EQ(stereoChanged.count(), 3);
}

TEST_F(InputTest, LeavingStereoDropsOneLegReversalForGood)
{
    IInput* input = create(ChannelType::Input, 3, ChannelMode::Stereo);
    input->setPolarity(InputPolarity::RightReversed);
    QSignalSpy changed(input, &IInput::polarityChanged);

    // A reversal of one leg has no place in mono, so the mode change itself resets the polarity
    // and announces it once.
    input->setStereoMode(ChannelMode::Mono);
    EXPECT_EQ(input->polarity(), InputPolarity::NotReversed);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<InputPolarity>(), InputPolarity::NotReversed);

    // The dropped reversal is not kept aside: going back to stereo neither restores it nor sends
    // another signal.
    input->setStereoMode(ChannelMode::Stereo);
    EXPECT_EQ(input->polarity(), InputPolarity::NotReversed);
    EXPECT_EQ(changed.count(), 1);

    // Both legs reversed survives any width.
    input->setPolarity(InputPolarity::BothReversed);
    input->setStereoMode(ChannelMode::Mono);
    EXPECT_EQ(input->polarity(), InputPolarity::BothReversed);
}

TEST_F(InputTest, DefaultsRunInOrderWithReasonDirectAndTheForceFlag)
{
    // Stereo is needed because LeftReversed would be refused on a mono input. The writes below
    // move every value off its default, so each one has a change to announce.
    IInput* input = create(ChannelType::Input, 3, ChannelMode::Stereo);
    input->setGainTrackingEnabled(true);
    input->setTrim(3.0f);
    input->setDelay(0.1f);
    input->setDelayEnabled(true);
    input->setBalance(0.5f);
    input->setWidth(0.5f);
    input->setPolarity(InputPolarity::LeftReversed);
    input->enableSafe(true);
    SignalLog order(input);
    ChangeLog<float> trimLog(input->trimProperty);

    input->setDefaults();
    // The safe flag is left out of this list because the forced run at the end announces the
    // values but not the safe flag.
    const QStringList all{"gainTrackingEnabledChanged", "trimChanged",    "delayChanged", "delayEnabledChanged",
                          "balanceChanged",             "widthChanged",   "polarityChanged"};
    // Safe is released before the first value is reset, and the values then follow in this fixed
    // order.
    EXPECT_EQ(order.names, QStringList("safeEnabledChanged") + all);
    EXPECT_EQ(trimLog.last().reason, ValueChangeReason::Direct);
    EXPECT_FALSE(input->gainTrackingEnabled() || input->delayEnabled() || input->safeEnabled());
    EXPECT_EQ(input->trim() + input->delay() + input->balance() + input->width(), 0.0f);
    EXPECT_EQ(input->polarity(), InputPolarity::NotReversed);

    order.names.clear();
    input->setDefaults();
    // The second run finds everything at its default and stays silent.
    EXPECT_TRUE(order.names.isEmpty());

    // A forcing console (the first defaults broadcast of a run) announces every value.
    state.force = true;
    // The broadcast goes through the console state, so this also shows that the input listens to
    // it without a direct call.
    state.notifySetToDefaults();
    EXPECT_EQ(order.names, all);
}

TEST_F(InputTest, CopyTakesTheScopedValuesAndWidthAndBalanceOnlyOntoStereo)
{
    IInput* source = create(ChannelType::Input, 1, ChannelMode::Stereo);
    source->setTrim(12.0f);
    source->setPolarity(InputPolarity::BothReversed);
    source->setDelay(0.25f);
    source->setDelayEnabled(true);
    source->setGainTrackingEnabled(true);
    source->setWidth(-0.5f);
    source->setBalance(0.75f);
    // The flags are positional. Later tests show that the second selects polarity and the last two
    // select width and balance.
    const InputCopyScope everything(true, true, true, true, true, true, true);

    IInput* mono = create(ChannelType::Input, 2, ChannelMode::Mono);
    SignalLog monoOrder(mono);
    ChangeLog<float> trimLog(mono->trimProperty);
    mono->copy(*source, everything);
    // Width and balance are in the scope but missing here, because the mono target skips them.
    // Copying also runs in another order than the defaults do.
    EXPECT_EQ(monoOrder.names, QStringList({"trimChanged", "polarityChanged", "delayChanged", "delayEnabledChanged",
                                            "gainTrackingEnabledChanged"}));
    EXPECT_EQ(trimLog.last().reason, ValueChangeReason::Copy);
    EXPECT_EQ(mono->trim(), 12.0f);
    EXPECT_EQ(mono->polarity(), InputPolarity::BothReversed);
    EXPECT_EQ(mono->delay(), 0.25f);
    EXPECT_TRUE(mono->delayEnabled());
    EXPECT_TRUE(mono->gainTrackingEnabled());
    EXPECT_EQ(mono->width(), 0.0f);
    EXPECT_EQ(mono->balance(), 0.0f);

    IInput* stereo = create(ChannelType::Input, 3, ChannelMode::Stereo);
    SignalLog stereoOrder(stereo);
    // With the first five flags off, the trim of 12 stays behind and the target keeps 0.
    stereo->copy(*source, InputCopyScope(false, false, false, false, false, true, true));
    EXPECT_EQ(stereoOrder.names, QStringList({"widthChanged", "balanceChanged"}));
    EXPECT_EQ(stereo->width(), -0.5f);
    EXPECT_EQ(stereo->balance(), 0.75f);
    EXPECT_EQ(stereo->trim(), 0.0f);
}

TEST_F(InputTest, CopyOfAOneLegPolarityOntoMonoKeepsItsOwn)
{
    IInput* source = create(ChannelType::Input, 1, ChannelMode::Stereo);
    source->setPolarity(InputPolarity::LeftReversed);
    IInput* mono = create(ChannelType::Input, 2, ChannelMode::Mono);
    QSignalSpy changed(mono, &IInput::polarityChanged);

    // Copying follows the same rule as the setter: the mono target refuses LeftReversed, keeps
    // NotReversed and announces it again.
    mono->copy(*source, InputCopyScope(false, true, false, false, false, false, false));
    EXPECT_EQ(mono->polarity(), InputPolarity::NotReversed);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<InputPolarity>(), InputPolarity::NotReversed);
}

TEST_F(InputTest, CopyFromItselfChangesNothing)
{
    IInput* input = create(ChannelType::Input, 1, ChannelMode::Stereo);
    input->setTrim(5.0f);
    SignalLog order(input);
    // Under the force flag even an unchanged write would be announced, so an empty log shows that
    // copying onto itself writes nothing at all.
    state.force = true;
    input->copy(*input, InputCopyScope(true, true, true, true, true, true, true));
    EXPECT_TRUE(order.names.isEmpty());
}

TEST_F(InputTest, FactoryGivesTheMasterAnLcrMeterAndSoloStagesTheSessionScope)
{
    QSignalSpy created(&factory, &InputFactory::inputCreated);
    InputOscAddressBuilder masterBuilder(88, OscAddress(QStringLiteral("/channel/88")), nullptr);
    // The first argument is 0 while the builder carries 88, so the engine channel id checked below
    // comes from the builder.
    IInput* master = factory.createBusInput(0, ChannelType::Master, &state, &masterBuilder, &owner);
    IInput* solo = create(ChannelType::Solo, 100);
    IInput* bus = create(ChannelType::Bus, 64);

    ASSERT_EQ(created.count(), 3);
    EXPECT_EQ(created.at(0).at(0).value<IInput*>(), master);
    EXPECT_EQ(master->address().address(), QStringLiteral("/channel/88/input"));
    EXPECT_EQ(master->engineChannelId(), 88);
    EXPECT_EQ(master->channelType(), ChannelType::Master);
    // The cast succeeds only for a meter with a center leg; the bus further down gives null here.
    const auto lcr = std::dynamic_pointer_cast<KestruneCore::ILcrMeter>(master->meter());
    ASSERT_NE(lcr, nullptr);
    // The center meter must be the very object registered under the input's address, not a second
    // one with the same name.
    EXPECT_EQ(registeredMeter(QStringLiteral("/channel/88/input/centermeter")), lcr->centerMeter());

    EXPECT_EQ(std::dynamic_pointer_cast<KestruneCore::ILcrMeter>(bus->meter()), nullptr);
    EXPECT_EQ(registeredMeter(QStringLiteral("/channel/64/input/leftmeter")), bus->meter()->leftMeter());

    // Solo inputs are scoped to the session, while a bus input can be recalled.
    EXPECT_EQ(solo->loadScope(), DataLoadScope::SessionOnly);
    EXPECT_EQ(bus->loadScope(), DataLoadScope::Recalled);
    EXPECT_EQ(solo->parent(), &owner);
}

} // namespace
