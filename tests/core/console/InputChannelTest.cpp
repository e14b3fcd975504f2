/*
 * Drives input channels on a test console and checks what their automixer settings, width and
 * copies pass on. A channel keeps the mixer it was assigned to, but takes part only while a device
 * is present, that mixer is enabled and the channel is mono. When the outcome changes, the channel
 * emits a signal and the automixer records the new mode together with the engine channel id. Tests
 * clear those records after the setup, so the counts cover just the step under test.
 */
#include "tests/core/console/BusConsole.h"

#include "tests/support/ChangeLog.h"
#include "tests/support/RecordingAudioReceiver.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::AutomixerDevice;
using Kestrune::Core::AutomixerMode;
using Kestrune::Core::ChannelCopyScope;
using Kestrune::Core::ChannelMode;
using Kestrune::Core::MixerType;
using KestruneCore::IInputChannel;
using KestruneCore::InputChannel;

namespace {

class InputChannelTest : public ::testing::Test
{
protected:
    // Writes the property directly, the way the other settings are changed in these tests, so the
    // width change runs through the property's own handling and reaches the automixer or the
    // receiver.
    void setMode(InputChannel* channel, ChannelMode mode)
    {
        channel->stereoModeProperty.setValue(mode, false, ValueChangeReason::Direct);
    }

    BusConsole console;
    // A shortcut into the console's automixer. It is bound while the fixture is constructed, so it
    // must stay declared after `console`.
    RecordingAutomixer& automixer = *console.automixer;
};

} // namespace

TEST_F(InputChannelTest, Defaults)
{
    // Two numbers are tried so that the name is shown to come from the number: 7 gives "Input 7"
    // and 60 gives "Input 60".
    for (quint16 number : {7, 60}) {
        InputChannel* channel = console.addInput(number);
        EXPECT_EQ(channel->name(), QStringLiteral("Input %1").arg(number));
        EXPECT_EQ(channel->stereoMode(), ChannelMode::Mono);
        EXPECT_EQ(channel->automixMode(), AutomixerMode::MixerOff);
        EXPECT_FLOAT_EQ(channel->automixWeight(), 0.0f);
        EXPECT_FALSE(channel->automixerActive());
        EXPECT_EQ(channel->type(), KestruneCore::ChannelType::Input);
        EXPECT_EQ(channel->channelType(), KestruneCore::ChannelType::Input);
    }
}

TEST_F(InputChannelTest, JoinsItsMixerOnlyWhileThatMixerIsEnabled)
{
    InputChannel* channel = console.addInput(3);
    // Drops anything recorded while the channel was created, so the sizes checked below start from
    // zero.
    automixer.modes.clear();
    QSignalSpy active(channel, &IInputChannel::automixerActiveChanged);
    QSignalSpy engine(channel, &IInputChannel::automixModeForEngineChanged);

    // Mixer A is still off, so the assignment is kept but the mode for the engine stays as it was
    // and nothing goes out.
    channel->automixModeProperty.setValue(AutomixerMode::MixerA, false, ValueChangeReason::Direct);
    EXPECT_FALSE(channel->automixerActive());
    EXPECT_EQ(engine.count(), 0);
    EXPECT_TRUE(automixer.modes.empty());

    // Enabling the mixer is enough to bring the channel in. The mode assigned earlier is used
    // without being set again.
    automixer.mixerAEnabled.setValue(true, false, ValueChangeReason::Direct);
    EXPECT_TRUE(channel->automixerActive());
    EXPECT_EQ(active.count(), 1);
    ASSERT_EQ(engine.count(), 1);
    EXPECT_EQ(engine.at(0).at(0).value<AutomixerMode>(), AutomixerMode::MixerA);
    EXPECT_EQ(engine.at(0).at(1).value<AutomixerDevice>(), AutomixerDevice::Exo1);
    ASSERT_EQ(automixer.modes.size(), 1u);
    // The id is one below the input number, so input 3 is recorded as 2.
    EXPECT_EQ(automixer.modes[0].first, 2); // the engine channel id
    EXPECT_EQ(automixer.modes[0].second, AutomixerMode::MixerA);

    // Nothing changed: nothing is sent.
    channel->updateAutomixerModeForEngine();
    EXPECT_EQ(automixer.modes.size(), 1u);
    EXPECT_EQ(engine.count(), 1);

    // Mixer B's switch does not concern a mixer A member.
    automixer.mixerBEnabled.setValue(true, false, ValueChangeReason::Direct);
    EXPECT_EQ(automixer.modes.size(), 1u);
}

TEST_F(InputChannelTest, StereoLeavesTheMixerAndMonoRejoinsIt)
{
    InputChannel* channel = console.addInput(1);
    // Here the mixer is enabled before the channel is assigned to it, the reverse of the test
    // above. Either order ends with an active channel.
    automixer.mixerAEnabled.setValue(true, false, ValueChangeReason::Direct);
    channel->automixModeProperty.setValue(AutomixerMode::MixerA, false, ValueChangeReason::Direct);
    ASSERT_TRUE(channel->automixerActive());
    automixer.modes.clear();

    // Going stereo sends MixerOff to the engine but leaves the assignment in place. That is why
    // the return to mono below sends MixerA again without a new assignment.
    setMode(channel, ChannelMode::Stereo);
    EXPECT_FALSE(channel->automixerActive());
    ASSERT_EQ(automixer.modes.size(), 1u);
    EXPECT_EQ(automixer.modes[0].second, AutomixerMode::MixerOff);

    setMode(channel, ChannelMode::Mono);
    EXPECT_TRUE(channel->automixerActive());
    ASSERT_EQ(automixer.modes.size(), 2u);
    EXPECT_EQ(automixer.modes[1].second, AutomixerMode::MixerA);
}

TEST_F(InputChannelTest, WithoutDeviceNoChannelTakesPartAndANewDeviceLearnsTheMember)
{
    // The device is removed before the channel exists. Mixer B is then enabled and assigned, so
    // the missing device is the one thing that keeps the channel out.
    automixer.device = AutomixerDevice::None;
    InputChannel* channel = console.addInput(1);
    automixer.mixerBEnabled.setValue(true, false, ValueChangeReason::Direct);
    channel->automixModeProperty.setValue(AutomixerMode::MixerB, false, ValueChangeReason::Direct);
    channel->automixWeightProperty.setValue(-6.0f, false, ValueChangeReason::Direct);
    EXPECT_FALSE(channel->automixerActive());
    // Both records are emptied because the setup may have left entries in them. What follows is
    // caused by the device change.
    automixer.modes.clear();
    automixer.weights.clear();
    QSignalSpy engine(channel, &IInputChannel::automixModeForEngineChanged);

    automixer.chooseDevice(AutomixerDevice::Exo2);
    EXPECT_TRUE(channel->automixerActive());
    // Once from the re-evaluation, once from the device change.
    ASSERT_EQ(engine.count(), 2);
    EXPECT_EQ(engine.at(1).at(1).value<AutomixerDevice>(), AutomixerDevice::Exo2);
    ASSERT_EQ(automixer.modes.size(), 2u);
    EXPECT_EQ(automixer.modes[1].second, AutomixerMode::MixerB);
    // A new device has not seen the weight yet, so it is sent again although its value did not
    // change.
    ASSERT_EQ(automixer.weights.size(), 1u);
    EXPECT_FLOAT_EQ(automixer.weights[0].second, -6.0f);
}

TEST_F(InputChannelTest, WeightResetsFollowTheMixer)
{
    // This test enables neither mixer, so a reset picks its channels by the mixer they are
    // assigned to and not by whether they are active.
    InputChannel* onA = console.addInput(1);
    InputChannel* onB = console.addInput(2);
    onA->automixModeProperty.setValue(AutomixerMode::MixerA, false, ValueChangeReason::Direct);
    onB->automixModeProperty.setValue(AutomixerMode::MixerB, false, ValueChangeReason::Direct);
    onA->automixWeightProperty.setValue(-10.0f, false, ValueChangeReason::Direct);
    onB->automixWeightProperty.setValue(-10.0f, false, ValueChangeReason::Direct);
    // The last weight written belongs to input 2, whose engine id is 1.
    EXPECT_EQ(automixer.weights.back().first, 1);

    // Only members of mixer B go back to 0 dB. The channel on A keeps its -10 until the reset for
    // both mixers below.
    automixer.notifyResetMixerWeightToDefault(MixerType::B);
    EXPECT_FLOAT_EQ(onA->automixWeight(), -10.0f);
    EXPECT_FLOAT_EQ(onB->automixWeight(), 0.0f);

    automixer.notifyResetAllMixerWeightsToDefault();
    EXPECT_FLOAT_EQ(onA->automixWeight(), 0.0f);
    // The weight is clamped to its range.
    onA->automixWeightProperty.setValue(50.0f, false, ValueChangeReason::Direct);
    EXPECT_FLOAT_EQ(onA->automixWeight(), 20.0f);
}

TEST_F(InputChannelTest, CopyTakesAutomixerSettingsAndTheEngineModeFollows)
{
    automixer.mixerAEnabled.setValue(true, false, ValueChangeReason::Direct);
    InputChannel* source = console.addInput(1);
    InputChannel* target = console.addInput(2);
    source->automixModeProperty.setValue(AutomixerMode::MixerA, false, ValueChangeReason::Direct);
    source->automixWeightProperty.setValue(-4.0f, false, ValueChangeReason::Direct);
    // The log is attached to the target before the copy, so it catches the change together with
    // its reason.
    ChangeLog<float> weights(target->automixWeightProperty);

    target->copy(*source, ChannelCopyScope::ForInputChannel(), nullptr);
    // The result depends on this scope including the automixer settings. If the scope lost them,
    // this line would name the cause.
    ASSERT_TRUE(ChannelCopyScope::ForInputChannel().amm());
    EXPECT_EQ(target->automixMode(), AutomixerMode::MixerA);
    EXPECT_FLOAT_EQ(target->automixWeight(), -4.0f);
    ASSERT_EQ(weights.size(), 1u);
    EXPECT_EQ(weights.last().reason, ValueChangeReason::Copy);
    // Mixer A was enabled at the start, so the copied assignment takes effect at once, without a
    // further step on the target.
    EXPECT_TRUE(target->automixerActive());

    // A copy onto itself changes nothing.
    target->copy(*target, ChannelCopyScope::All(), nullptr);
    EXPECT_EQ(weights.size(), 1u);
}

TEST_F(InputChannelTest, ReceiverFollowsTheWidthAndIsCopied)
{
    // Each channel gets its own receiver, so a call can be traced to the channel that caused it.
    RecordingAudioReceiver sourceSockets;
    RecordingAudioReceiver targetSockets;
    InputChannel* source = console.addInput(1, &sourceSockets);
    InputChannel* target = console.addInput(2, &targetSockets);
    EXPECT_EQ(target->inputSockets(), &targetSockets);
    EXPECT_EQ(target->copyableInputSockets(), &targetSockets);

    targetSockets.calls.clear();
    // Making the target stereo also prepares the copy below: the source is still mono, so copying
    // its width is a real change and the receiver must hear of it.
    setMode(target, ChannelMode::Stereo);
    EXPECT_TRUE(targetSockets.calls.contains(QStringLiteral("setStereoMode(1)")));

    targetSockets.calls.clear();
    target->copy(*source, ChannelCopyScope::ForInputChannel(), nullptr);
    EXPECT_TRUE(targetSockets.calls.contains(QStringLiteral("copy")));
    // The width came along and reached the receiver as well.
    EXPECT_EQ(target->stereoMode(), ChannelMode::Mono);
    EXPECT_TRUE(targetSockets.calls.contains(QStringLiteral("setStereoMode(0)")));
}
