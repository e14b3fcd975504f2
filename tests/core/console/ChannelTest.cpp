/*
 * Checks how a channel combines its own fader, mute and solo with those of its control groups, and
 * how it reacts to gang moves, recalls, copies, resets and listeners in other threads. The channel
 * and the groups share one fake console state and are linked through addToControlGroup. A test
 * writes to the channel or to a group, then reads the combined values back or counts the signals.
 * Counts and indexes start where a spy is created or cleared, so moving a spy or adding a write
 * changes the expected numbers.
 */
#include "core/console/Channel.h"

#include "core/console/ControlGroupChannel.h"
#include "tests/support/ChangeLog.h"
#include "tests/support/FakeChannel.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/RecordingSoloBus.h"
#include "tests/support/SignalLog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <memory>

using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::ChannelCopyScope;
using Kestrune::Core::ChannelMode;
using Kestrune::Core::ControlGroupChannel;
using KestruneCore::ChannelType;
using KestruneCore::GangingMode;
using KestruneCore::IChannel;
using KestruneCore::ISoloable;
using KestruneCore::SoloBusType;

namespace {

// Members are destroyed in reverse order: the channel first, then owner with the groups handed to
// it, and last the state they point at. Keep this order when adding members.
class ChannelTest : public ::testing::Test
{
protected:
    FakeConsoleState state;
    QObject owner;
    FakeChannel channel{3, 4, ChannelType::Input, "Kick", &owner, &state};

    // The gain is written after setDefaults, so the reset cannot replace the value the test asked
    // for. Nothing here deletes the group by hand; it is handed to owner. A second call with the
    // same number makes another group object.
    ControlGroupChannel* group(unsigned short number, float gain = 0.0f)
    {
        auto* created = new ControlGroupChannel(&state, number, nullptr, &owner);
        created->setDefaults();
        created->setFaderGain(gain);
        return created;
    }
};

TEST_F(ChannelTest, TotalGainAddsTheGroupsToTheFaderWithinItsRange)
{
    struct Case
    {
        float fader;
        int groups;
        float total;
    };
    // A closed fader stays closed whatever the groups add; the sum stops at +30.
    const Case cases[] = {{-150.0f, 2, -150.0f}, {0.0f, 2, 20.0f}, {10.0f, 3, 30.0f}, {-20.0f, 1, -10.0f}};
    // Worked through: 0 + 2 × 10 gives 20, -20 + 10 gives -10, and 10 + 3 × 10 would be 40 but
    // ends at 30. Plain addition would lift the -150 row to -130.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fader);
        // A new member for each row keeps the groups of the previous row out of the sum.
        FakeChannel member(5, 1, ChannelType::Input, "Snare", &owner, &state);
        member.setFaderGain(c.fader);
        for (int n = 0; n < c.groups; ++n)
            member.addToControlGroup(group(n, 10.0f));
        // The groups' share is reported apart from the fader: the closed row still gives 20 here
        // while its total stays at -150.
        EXPECT_EQ(member.controlGroupGain(), 10.0f * c.groups);
        EXPECT_EQ(member.totalGain(), c.total);
    }
}

TEST_F(ChannelTest, AGangPushPastTheFaderRangeIsKeptButNeverReported)
{
    channel.setFaderGain(10.0f);
    QSignalSpy totalChanged(&channel, &IChannel::totalGainChanged);

    // The fader now holds 10 + 15 = 25 internally, while faderGain and totalGain go on showing 10.
    // The return value is the delta that was taken, not the visible movement, which is 0.
    EXPECT_EQ(channel.faderGainProperty.accessor().setByGangDelta(15.0f), 15.0f);
    EXPECT_EQ(channel.faderGain(), 10.0f);
    EXPECT_EQ(channel.totalGain(), 10.0f);
    // The total is announced although its value is still 10, so a listener cannot take the signal
    // as proof of a new value.
    ASSERT_EQ(totalChanged.count(), 1);
    EXPECT_EQ(totalChanged.at(0).at(0).toFloat(), 10.0f);

    // In a group at +10 the pushed fader still counts as +10.
    channel.addToControlGroup(group(0, 10.0f));
    // The sum uses the clamped level, 10 + 10 = 20. With the held 25 it would be 35 and end at the
    // +30 stop.
    EXPECT_EQ(channel.totalGain(), 20.0f);

    // The gang's offset memory: the opposite delta returns to the former level.
    channel.faderGainProperty.accessor().setByGangDelta(-20.0f);
    EXPECT_EQ(channel.faderGain(), 5.0f);
}

TEST_F(ChannelTest, FaderWritesAreClampedAndReportTheirDelta)
{
    channel.setFaderGain(0.0f);
    QSignalSpy faderChanged(&channel, &IChannel::faderGainChanged);
    QSignalSpy totalChanged(&channel, &IChannel::totalGainChanged);

    // The setter returns the change it really made: from 0, a write of 12 stops at 10 and returns
    // 10. The same write again returns 0 and announces nothing.
    EXPECT_EQ(channel.gainPropertySetter(12.0f), 10.0f);
    EXPECT_EQ(channel.faderGain(), 10.0f);
    EXPECT_EQ(totalChanged.count(), 1);
    EXPECT_EQ(channel.gainPropertySetter(12.0f), 0.0f);
    EXPECT_EQ(totalChanged.count(), 1);

    // The fader already stands at 10, so this write is silent. The zero count also shows that
    // gainPropertySetter announced the total gain but not faderGainChanged.
    channel.setFaderGain(10.0f);
    EXPECT_EQ(faderChanged.count(), 0);
    // With force set, an equal write is announced too. The second signal argument is the delta,
    // hence 10 with a delta of 0.
    state.force = true;
    channel.setFaderGain(10.0f);
    ASSERT_EQ(faderChanged.count(), 1);
    EXPECT_EQ(faderChanged.at(0).at(0).toFloat(), 10.0f);
    EXPECT_EQ(faderChanged.at(0).at(1).toFloat(), 0.0f);
}

TEST_F(ChannelTest, ManualWritesAndTouchesEndACrossfadeAndATouchBlocksRecalls)
{
    auto& fader = channel.faderGainProperty;
    // The flag is set by hand, so no real fade has to run. A manual write and a touch must each
    // clear it, or the fade would go on moving a fader that has been taken over.
    fader.crossfadeRunning().store(true);
    channel.setFaderGain(-10.0f);
    EXPECT_FALSE(fader.crossfadeRunning().load());

    fader.crossfadeRunning().store(true);
    channel.setFaderTouched(true);
    EXPECT_FALSE(fader.loadEnabled());
    EXPECT_FALSE(fader.crossfadeRunning().load());
    // While the fader is touched, a write with the DataLoad reason is dropped, so the -10 of the
    // manual write stays.
    fader.setValue(-40.0f, false, ValueChangeReason::DataLoad);
    EXPECT_EQ(channel.faderGain(), -10.0f);

    channel.setFaderTouched(false);
    EXPECT_TRUE(fader.loadEnabled());
    // The same write passes after the touch, which shows that the touch and not the value caused
    // the refusal.
    fader.setValue(-40.0f, false, ValueChangeReason::DataLoad);
    EXPECT_EQ(channel.faderGain(), -40.0f);
}

TEST_F(ChannelTest, NamesAreCutTo18CharactersAndAnnouncedOnChange)
{
    QSignalSpy nameChanged(&channel, &IChannel::nameChanged);
    // This name has 19 characters and loses its final S. Writing the 18 that remain is then no
    // change, so the count stays at 1 until force is set.
    channel.setName(QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
    EXPECT_EQ(channel.name(), QStringLiteral("ABCDEFGHIJKLMNOPQR"));
    channel.setName(QStringLiteral("ABCDEFGHIJKLMNOPQR"));
    EXPECT_EQ(nameChanged.count(), 1);
    state.force = true;
    channel.setName(QStringLiteral("ABCDEFGHIJKLMNOPQR"));
    EXPECT_EQ(nameChanged.count(), 2);
}

TEST_F(ChannelTest, OnlyTheMasterTakesLcrAndLrm)
{
    FakeChannel master(88, 0, ChannelType::Master, "Master", &owner, &state);
    ChangeLog<ChannelMode> inputModes(channel.stereoModeProperty);
    ChangeLog<ChannelMode> masterModes(master.stereoModeProperty);

    // A refused mode leaves the property as it was: the input stays on Stereo instead of falling
    // back to Mono, and its log holds just the one accepted change.
    channel.stereoModeProperty.setValue(ChannelMode::Stereo, false, ValueChangeReason::Direct);
    channel.stereoModeProperty.setValue(ChannelMode::LCR, false, ValueChangeReason::Direct);
    channel.stereoModeProperty.setValue(ChannelMode::LRM, false, ValueChangeReason::Direct);
    EXPECT_EQ(channel.stereoMode(), ChannelMode::Stereo);
    EXPECT_EQ(inputModes.size(), 1u);

    QSignalSpy masterChanged(&master, &IChannel::stereoModeChanged);
    master.stereoModeProperty.setValue(ChannelMode::LCR, false, ValueChangeReason::Direct);
    EXPECT_EQ(master.stereoMode(), ChannelMode::LCR);
    ASSERT_EQ(masterChanged.count(), 1);
    EXPECT_EQ(masterModes.last().value, ChannelMode::LCR);
}

TEST_F(ChannelTest, AGroupMuteMutesTheMemberAndDropsOnlyAMutePressedDuringIt)
{
    // muted() shows the member's own mute alone, totalMuteEnabled() the combined result. What
    // happens to the own mute at the end depends on whether it was written before or during the
    // group mute.
    ControlGroupChannel* cg = group(0);
    channel.addToControlGroup(cg);
    QSignalSpy mutedChanged(&channel, &IChannel::mutedChanged);

    cg->setMuted(true);
    EXPECT_FALSE(channel.muted());
    EXPECT_TRUE(channel.totalMuteEnabled());
    EXPECT_TRUE(channel.controlGroupMute());

    // Pressed during the group mute: the member's own mute decides until the group unmutes.
    channel.setMuted(true);
    EXPECT_TRUE(channel.totalMuteEnabled());
    // Clearing the own mute opens the member although the group is still muted.
    channel.setMuted(false);
    EXPECT_FALSE(channel.totalMuteEnabled());
    // Muted again so that the group's unmute has an own mute to drop.
    channel.setMuted(true);
    cg->setMuted(false);
    EXPECT_FALSE(channel.muted());
    EXPECT_FALSE(channel.totalMuteEnabled());
    // The dropped mute is announced like any other change of the own mute.
    ASSERT_EQ(mutedChanged.count(), 4);
    // Three own writes and the drop make four signals, so index 3 is the drop. The group's mute
    // changes add none, because they leave the own mute alone until then.
    EXPECT_FALSE(mutedChanged.at(3).at(0).toBool());
    // The drop carries NoFollow, whereas a plain setMuted is seen with FollowDelta in the thread
    // test below.
    EXPECT_EQ(mutedChanged.at(3).at(1).value<GangingMode>(), GangingMode::NoFollow);

    // A mute from before the group mute stays.
    channel.setMuted(true);
    cg->setMuted(true);
    cg->setMuted(false);
    EXPECT_TRUE(channel.muted());
    EXPECT_TRUE(channel.totalMuteEnabled());
}

TEST_F(ChannelTest, WithTwoGroupsMutedUnmutingOneChangesNothing)
{
    // The own mute is pressed while both groups are muted. It survives the first unmute, because
    // the second group still holds the member, and is dropped with the last one. Group mute and
    // own mute then end together, so the total mute is announced once.
    ControlGroupChannel* first = group(0);
    ControlGroupChannel* second = group(1);
    channel.addToControlGroup(first);
    channel.addToControlGroup(second);
    first->setMuted(true);
    second->setMuted(true);
    channel.setMuted(true);
    QSignalSpy totalMuteChanged(&channel, &IChannel::totalMuteEnabledChanged);

    first->setMuted(false);
    EXPECT_TRUE(channel.muted());
    EXPECT_TRUE(channel.totalMuteEnabled());
    EXPECT_EQ(totalMuteChanged.count(), 0);

    second->setMuted(false);
    EXPECT_FALSE(channel.muted());
    EXPECT_EQ(totalMuteChanged.count(), 1);
}

TEST_F(ChannelTest, AGroupSoloHoldsTheMemberUntilTheMemberUnsolosItself)
{
    ControlGroupChannel* cg = group(0);
    channel.addToControlGroup(cg);
    RecordingSoloBus soloBus;
    channel.registerSoloBus(&soloBus);
    // Registering the same bus twice must not make it hear a change twice.
    channel.registerSoloBus(&soloBus);
    QSignalSpy soloedChanged(&channel, &ISoloable::soloedChanged);

    cg->setSoloed(true);
    // soloed() is the effective state, directlySoloed() the member's own flag and
    // controlGroupSolo() the groups' part.
    EXPECT_TRUE(channel.soloed());
    EXPECT_FALSE(channel.directlySoloed());
    EXPECT_TRUE(channel.controlGroupSolo());
    ASSERT_EQ(soloedChanged.count(), 1);

    // The member leaves the group's solo by itself, and the group stays soloed.
    channel.setSoloed(false);
    EXPECT_FALSE(channel.soloed());
    EXPECT_TRUE(cg->soloed());
    // The single entry covers two rules: the group's solo was not passed to the bus, and the
    // member's own unsolo arrived once despite the double registration.
    ASSERT_EQ(soloBus.changes.size(), 1u);
    EXPECT_EQ(soloBus.changes[0], std::make_pair(static_cast<ISoloable*>(&channel), false));

    // The next group solo takes the member again.
    cg->setSoloed(false);
    cg->setSoloed(true);
    EXPECT_TRUE(channel.soloed());

    // A member solo while the group holds it keeps the own flag clear.
    channel.setSoloed(false);
    // The group is still soloed, so this returns the member to the group's hold instead of setting
    // its own flag.
    channel.setSoloed(true);
    EXPECT_TRUE(channel.soloed());
    EXPECT_FALSE(channel.directlySoloed());
}

TEST_F(ChannelTest, ChangingTheSoloTargetBusUnsolosFirstAndDefaultsRestoreBusOne)
{
    channel.setSoloed(true);
    SignalLog log(&channel);

    channel.setSoloTargetBus(SoloBusType::SoloBus2);
    EXPECT_FALSE(channel.soloed());
    EXPECT_EQ(channel.soloTargetBus(), SoloBusType::SoloBus2);
    // The order counts here: the solo ends before the target moves, so a listener to
    // soloTargetBusChanged finds the channel unsoloed.
    EXPECT_EQ(log.names, (QStringList{"soloedChanged", "soloTargetBusChanged"}));
    log.names.clear();
    channel.setSoloTargetBus(SoloBusType::SoloBus2);
    EXPECT_TRUE(log.names.isEmpty());

    // The channel is on SoloBus2, so the reset has a real change to announce. Other reset signals
    // may be logged as well, hence contains instead of an exact list.
    channel.setDefaults();
    EXPECT_EQ(channel.soloTargetBus(), SoloBusType::SoloBus1);
    EXPECT_TRUE(log.names.contains("soloTargetBusChanged"));
}

TEST_F(ChannelTest, SuspendedGroupsAreIgnoredUntilResumed)
{
    ControlGroupChannel* cg = group(0, 10.0f);
    channel.addToControlGroup(cg);
    cg->setMuted(true);
    cg->setSoloed(true);

    // Suspending hides the membership rather than ending it, so resuming brings the group mute
    // back without another addToControlGroup.
    channel.suspendControlGroups();
    EXPECT_FALSE(channel.inControlGroup());
    EXPECT_FALSE(channel.controlGroupMute());
    EXPECT_FALSE(channel.controlGroupSolo());
    EXPECT_FALSE(channel.totalMuteEnabled());
    EXPECT_FALSE(channel.soloed());

    QSignalSpy totalMuteChanged(&channel, &IChannel::totalMuteEnabledChanged);
    channel.resumeControlGroups();
    EXPECT_EQ(totalMuteChanged.count(), 1);
    EXPECT_TRUE(channel.totalMuteEnabled());
    EXPECT_TRUE(channel.inControlGroup());
}

TEST_F(ChannelTest, ADataLoadLeavesTheGroupMuteOutOfTheTotalMuteUntilItEnds)
{
    ControlGroupChannel* cg = group(0, 0.0f);
    channel.addToControlGroup(cg);
    cg->setMuted(true);
    ASSERT_TRUE(channel.totalMuteEnabled());

    // Unlike suspendControlGroups, a load leaves the membership visible. When it ends, the total
    // mute goes from false back to true and is announced once.
    channel.startDataLoad();
    EXPECT_FALSE(channel.totalMuteEnabled());
    EXPECT_TRUE(channel.inControlGroup()) << "only the total mute is held back";

    QSignalSpy totalMuteChanged(&channel, &IChannel::totalMuteEnabledChanged);
    channel.endDataLoad();
    EXPECT_EQ(totalMuteChanged.count(), 1);
    EXPECT_TRUE(channel.totalMuteEnabled());
}

TEST_F(ChannelTest, JoiningAndLeavingAGroupKeepBothListsAndAnnounceTheCombinedState)
{
    ControlGroupChannel* cg = group(0, 6.0f);
    // The group is muted and at +6 before the channel joins, so joining itself has to pick up
    // both; no later group signal would deliver them.
    cg->setMuted(true);
    QSignalSpy inGroupChanged(&channel, &IChannel::inControlGroupChanged);
    QSignalSpy totalChanged(&channel, &IChannel::totalGainChanged);
    channel.setFaderGain(0.0f);
    // Setting the fader announced a total too. After clearing, index 0 is the total caused by
    // joining, 0 + 6 = 6.
    totalChanged.clear();

    channel.addToControlGroup(cg);
    channel.addToControlGroup(cg);
    channel.addToControlGroup(nullptr);
    EXPECT_EQ(cg->memberCount(), 1u);
    EXPECT_EQ(inGroupChanged.count(), 1);
    EXPECT_EQ(totalChanged.at(0).at(0).toFloat(), 6.0f);
    EXPECT_TRUE(channel.totalMuteEnabled());

    // The group's fader reaches the member.
    cg->setFaderGain(-4.0f);
    EXPECT_EQ(totalChanged.last().at(0).toFloat(), -4.0f);

    channel.removeFromControlGroup(cg);
    // Leaving twice adds no announcement, so the count goes from 1 to 2 and not to 3.
    channel.removeFromControlGroup(cg);
    EXPECT_EQ(cg->memberCount(), 0u);
    EXPECT_EQ(inGroupChanged.count(), 2);
    EXPECT_FALSE(channel.totalMuteEnabled());
    EXPECT_EQ(channel.totalGain(), 0.0f);
    // Taken after leaving, so it does not matter how many totals leaving announced. A link kept to
    // the group would raise the count with the next fader move.
    const int announced = totalChanged.count();
    cg->setFaderGain(3.0f);
    EXPECT_EQ(totalChanged.count(), announced);
}

TEST_F(ChannelTest, CopyTakesTheScopedChannelValues)
{
    FakeChannel source(7, 2, ChannelType::Input, "Vox", &owner, &state);
    source.stereoModeProperty.setValue(ChannelMode::Stereo, false, ValueChangeReason::Direct);
    source.setFaderGain(-6.0f);
    source.setMuted(true);
    ChangeLog<float> faderLog(channel.faderGainProperty);
    QSignalSpy mutedChanged(&channel, &IChannel::mutedChanged);

    // Name, mode, fader and mute are taken even with the scope None(), so the scope does not hold
    // these four back.
    channel.copy(source, ChannelCopyScope::None(), nullptr);
    EXPECT_EQ(channel.name(), "Vox");
    EXPECT_EQ(channel.stereoMode(), ChannelMode::Stereo);
    EXPECT_EQ(channel.faderGain(), -6.0f);
    ASSERT_EQ(faderLog.size(), 1u);
    // The reason Copy, and NoFollow on the mute below, let listeners tell a copy from a direct
    // write.
    EXPECT_EQ(faderLog.last().reason, ValueChangeReason::Copy);
    ASSERT_EQ(mutedChanged.count(), 1);
    EXPECT_EQ(mutedChanged.at(0).at(1).value<GangingMode>(), GangingMode::NoFollow);

    // A copy onto itself changes nothing.
    channel.setFaderGain(0.0f);
    channel.copy(channel, ChannelCopyScope::None(), nullptr);
    EXPECT_EQ(channel.faderGain(), 0.0f);
}

TEST_F(ChannelTest, ChannelSignalsReachAReceiverInAnotherThread)
{
    QThread thread;
    QObject receiver;
    // The receiver lives in another thread, so Qt queues the signals, and it can queue an argument
    // only if its type is known to the metatype system. One unknown type among the four signals
    // would leave delivered below 4.
    receiver.moveToThread(&thread);
    thread.start();
    std::atomic<int> delivered{0};
    GangingMode mode = GangingMode::FollowValue;
    std::chrono::milliseconds crossfade{0};
    // Passing receiver as the context makes the lambda run in its thread. The value is written
    // before the counter goes up.
    QObject::connect(&channel, &IChannel::mutedChanged, &receiver, [&](bool, GangingMode gangingMode) {
        mode = gangingMode;
        ++delivered;
    });
    QObject::connect(&channel, &IChannel::crossfadeTimeChanged, &receiver, [&](std::chrono::milliseconds time) {
        crossfade = time;
        ++delivered;
    });
    QObject::connect(&channel, &IChannel::stereoModeChanged, &receiver, [&](ChannelMode) { ++delivered; });
    QObject::connect(&channel, &ISoloable::soloTargetBusChanged, &receiver, [&](SoloBusType) { ++delivered; });

    channel.setMuted(true);
    channel.crossfadeTimeProperty.setValue(std::chrono::milliseconds(1500), false, ValueChangeReason::DataLoad);
    channel.stereoModeProperty.setValue(ChannelMode::Stereo, false, ValueChangeReason::DataLoad);
    channel.setSoloTargetBus(SoloBusType::BothSoloBuses);
    // Waits for the queued calls before quitting, because a stopped event loop could leave some
    // undelivered. The bound is 200 × 5 ms, about one second.
    for (int round = 0; round < 200 && delivered < 4; ++round)
        QThread::msleep(5);
    thread.quit();
    // Once the thread has ended, mode and crossfade can be read here without being atomic. mode
    // began as FollowValue, so FollowDelta must have come with the signal.
    thread.wait();
    EXPECT_EQ(delivered, 4);
    EXPECT_EQ(mode, GangingMode::FollowDelta);
    EXPECT_EQ(crossfade, std::chrono::milliseconds(1500));
}

TEST_F(ChannelTest, DefaultsResetTheChannelValues)
{
    // The values are moved off their defaults first, or the reset would prove nothing. The name
    // then returns to the one given to the constructor, the fader to the closed level.
    channel.setFaderGain(0.0f);
    channel.setMuted(true);
    channel.setSoloed(true);
    channel.stereoModeProperty.setValue(ChannelMode::Stereo, false, ValueChangeReason::Direct);
    channel.crossfadeTimeProperty.setValue(std::chrono::milliseconds(2500), false, ValueChangeReason::Direct);
    channel.setName("Other");

    channel.setDefaults();
    EXPECT_EQ(channel.faderGain(), -150.0f);
    EXPECT_FALSE(channel.muted());
    EXPECT_FALSE(channel.soloed());
    EXPECT_EQ(channel.stereoMode(), ChannelMode::Mono);
    EXPECT_EQ(channel.name(), "Kick");
    EXPECT_EQ(channel.crossfadeTimeProperty.value(), std::chrono::milliseconds(0));
}

TEST_F(ChannelTest, AChannelResetAloneStillFollowsTheGroupsItIsListedIn)
{
    ControlGroupChannel* cg = group(0, 5.0f);
    channel.addToControlGroup(cg);
    QSignalSpy inGroupChanged(&channel, &IChannel::inControlGroupChanged);

    // Resetting the channel does not take it off the group's list, so it has to go on following.
    // The reset announces inControlGroup once although it reads true afterwards.
    channel.setDefaults();
    EXPECT_EQ(inGroupChanged.count(), 1);
    EXPECT_TRUE(channel.inControlGroup());

    channel.setFaderGain(0.0f);
    QSignalSpy totalChanged(&channel, &IChannel::totalGainChanged);
    cg->setFaderGain(-5.0f);
    ASSERT_EQ(totalChanged.count(), 1);
    // 0 - 5 gives -5: the group's fader still reaches the member after the reset.
    EXPECT_EQ(totalChanged.at(0).at(0).toFloat(), -5.0f);

    // The group's own reset ends the membership on both sides.
    cg->setDefaults();
    EXPECT_FALSE(channel.inControlGroup());
}

} // namespace
