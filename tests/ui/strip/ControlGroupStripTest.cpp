/*
 * Tests the strip of a control group against a real core group. Adding, moving or removing members
 * through the strip changes the core, whose signals then fill the strip's member model and spill
 * selection; a resolver turns each core channel back into its strip. The tests follow that round
 * trip, a full refresh of the member list, the partial mute state and the refusal of null strips.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/ui/FakeUiChannelResolver.h"
#include "tests/ui/strip/StripGangFixture.h"
#include "ui/strip/ControlGroupChannel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using KestruneCore::ChannelType;
using UserInterface::Channel;
using UserInterface::ControlGroupChannel;

namespace {

// A control group's strip over the real core group, with the strips of the first inputs
// resolvable as its members. The mute notifications are wired as the channel factory does.
class ControlGroupStripTest : public StripGangFixture
{
protected:
    void SetUp() override
    {
        // Gives strips to the first four inputs and no more, which leaves the later ones usable as
        // members that cannot be resolved.
        for (int index = 0; index < 4; ++index) {
            KestruneCore::IGangableChannel* core = input(static_cast<std::size_t>(index));
            auto* strip = new Channel(core, owner);
            wireMute(core, strip);
            // The key is channel type plus channel number. A member whose key is not in this map
            // has no strip and does not appear in the group's models.
            resolver->numbered.insert({static_cast<int>(ChannelType::Input), core->channelNumber()}, strip);
            strips.append(strip);
        }
        groupStrip = new ControlGroupChannel(group(0), resolver, nullptr, nullptr, owner);
        wireMute(group(0), groupStrip);
    }

    // Forwards a core mute change as the strip's own signal. The strips are built directly here,
    // so the test has to make this connection itself.
    static void wireMute(KestruneCore::IChannel* core, Channel* strip)
    {
        QObject::connect(core, &KestruneCore::IChannel::totalMuteEnabledChanged, strip, &Channel::muteEnabledChanged);
    }

    std::shared_ptr<FakeUiChannelResolver> resolver = std::make_shared<FakeUiChannelResolver>();
    QList<Channel*> strips;
    ControlGroupChannel* groupStrip = nullptr;
};

TEST_F(ControlGroupStripTest, TheCoresMemberSignalsFillTheMemberAndSpillModelsInCoreOrder)
{
    QSignalSpy count(groupStrip, &ControlGroupChannel::channelCountChanged);
    groupStrip->addChannels({QVariant::fromValue(strips[2]), QVariant::fromValue(strips[0])});
    groupStrip->addChannel(strips[1]);
    EXPECT_EQ(groupStrip->channelModel()->channels(), (QList<Channel*>{strips[2], strips[0], strips[1]}));
    EXPECT_EQ(groupStrip->channelCount(), 3);
    // One signal per member, including the two that were added in a single call.
    EXPECT_EQ(count.count(), 3);
    EXPECT_EQ(groupStrip->spillSelection()->channels(), (QList<Channel*>{strips[2], strips[0], strips[1]}));
    EXPECT_TRUE(groupStrip->isSpillMember(strips[0]));

    // Spill selection is a subset of the members: taking a strip out of it leaves the strip in the
    // group, so it can be put back afterwards.
    groupStrip->removeSpillSelection(strips[0]);
    EXPECT_FALSE(groupStrip->isSpillMember(strips[0]));
    groupStrip->addSpillSelection(strips[0]);
    EXPECT_TRUE(groupStrip->isSpillMember(strips[0]));
    EXPECT_EQ(groupStrip->spillSelection()->length(), 3);

    // Takes the strip at row 0 out and puts it at row 2, so strips 2, 0, 1 become 0, 1, 2.
    groupStrip->moveChannel(0, 2);
    EXPECT_EQ(groupStrip->channelModel()->channels(), (QList<Channel*>{strips[0], strips[1], strips[2]}));

    // Leaving the group also ends spill membership, and the core channel itself must no longer be
    // in a control group.
    groupStrip->removeChannels({QVariant::fromValue(strips[1])});
    EXPECT_EQ(groupStrip->channelModel()->channels(), (QList<Channel*>{strips[0], strips[2]}));
    EXPECT_FALSE(groupStrip->isSpillMember(strips[1]));
    EXPECT_FALSE(input(1)->inControlGroup());
}

TEST_F(ControlGroupStripTest, AWholeNewMemberListSkipsMembersWithoutAStrip)
{
    groupStrip->addChannel(strips[0]);
    groupStrip->addChannel(strips[1]);
    // The fifth input has no strip.
    input(4)->addToControlGroup(group(0));
    groupStrip->addChannel(strips[3]);
    // Deselected before the refresh to show that rebuilding the member list keeps the user's spill
    // choice instead of selecting every member again.
    groupStrip->removeSpillSelection(strips[1]);

    // Emitted by hand to force the refresh. The core now has four members, but the fifth input
    // resolves to no strip, so three remain, still in core order.
    emit group(0)->controlGroupMembersChanged();
    EXPECT_EQ(groupStrip->channelModel()->channels(), (QList<Channel*>{strips[0], strips[1], strips[3]}));
    EXPECT_EQ(groupStrip->spillSelection()->channels(), (QList<Channel*>{strips[0], strips[3]}));
    EXPECT_EQ(groupStrip->channelCount(), 3);
    EXPECT_FALSE(groupStrip->cgPartialMuteEnabled());
}

TEST_F(ControlGroupStripTest, PartialMuteIsAMutedGroupWithAMemberThatStillSounds)
{
    EXPECT_FALSE(groupStrip->cgPartialMuteEnabled());
    group(0)->setMuted(true);
    // A muted group without members has nobody left sounding, so it does not count as partially
    // muted.
    EXPECT_FALSE(groupStrip->cgPartialMuteEnabled()) << "an empty group";

    groupStrip->addChannel(strips[0]);
    groupStrip->addChannel(strips[1]);
    ASSERT_TRUE(strips[0]->muteEnabled());
    EXPECT_FALSE(groupStrip->cgPartialMuteEnabled());

    QSignalSpy partial(groupStrip, &ControlGroupChannel::cgPartialMuteEnabledChanged);
    // The member is silent through the group at this point. Switching its own mute on and off
    // again leaves it sounding while the group stays muted, which is the partial state.
    input(1)->setMuted(true);
    input(1)->setMuted(false);
    ASSERT_FALSE(strips[1]->muteEnabled());
    EXPECT_TRUE(groupStrip->cgPartialMuteEnabled());
    // At least one signal is asked for, not an exact number, because a single mute change may be
    // announced more than once.
    EXPECT_GE(partial.count(), 1);

    partial.clear();
    group(0)->setMuted(false);
    EXPECT_FALSE(groupStrip->cgPartialMuteEnabled());
    EXPECT_GE(partial.count(), 1);
}

TEST_F(ControlGroupStripTest, NullStripsAreRefusedWithAWarningAndTheModeIsTheCores)
{
    LogCapture log;
    groupStrip->addChannel(nullptr);
    groupStrip->removeChannel(nullptr);
    // A QVariant holding a number converts to a null Channel pointer, so it ends in the same
    // warning as an explicit null and adds no member.
    groupStrip->addChannels({QVariant::fromValue(42)});
    // Each after the function's signature.
    const QStringList warnings = log.messages(QtWarningMsg);
    ASSERT_EQ(warnings.size(), 3);
    EXPECT_TRUE(warnings[0].endsWith(QStringLiteral(") NULL Channel. Can't add it to the control group")));
    EXPECT_TRUE(warnings[1].endsWith(QStringLiteral(") NULL Channel. Can't remove it from the control group")));
    EXPECT_TRUE(warnings[2].endsWith(QStringLiteral(") NULL Channel. Can't add it to the control group")));
    EXPECT_EQ(groupStrip->channelCount(), 0);

    // The strip's mode is written to the core group and read back in the UI's own enum, so both
    // sides are checked.
    groupStrip->setControlMode(UserInterface::ControlGroupControlMode::MuteGroup);
    EXPECT_EQ(group(0)->controlMode(), KestruneCore::ControlGroupControlMode::MuteGroup);
    EXPECT_EQ(groupStrip->controlMode(), UserInterface::ControlGroupControlMode::MuteGroup);
    EXPECT_EQ(groupStrip->type(), KestruneTypes::StripTypeControlGroup);
    EXPECT_FALSE(groupStrip->inControlGroup());
}

} // namespace
