/*
 * Checks how a channel or graphic equaliser enters, changes and leaves a gang through its
 * controller, and how touching one member locks the rest. A case builds a gang with the fixture,
 * acts on one member, then reads the gang's member list, the member's gang id, the lock states and
 * the signal counts. Membership is held on both sides, in the gang's list and in the member's id
 * and controller, so both are checked. Signal spies are created after the setup joins, so they
 * count what the tested step emits.
 */
#include "tests/core/gangs/GangFixture.h"

#include <QSignalSpy>

using KestruneCore::GangLockState;
using KestruneCore::IGangableChannel;

namespace {

class GangControllerTest : public GangFixture
{
protected:
    static GangLockState lockOf(IGangableChannel* channel) { return channel->gangController()->lockState(); }
};

TEST_F(GangControllerTest, LeavingReportsFalseAndTakesTheMemberOut)
{
    const auto gang = channelGang({input(0), input(1), input(2)});

    EXPECT_FALSE(input(1)->gangController()->leave());
    EXPECT_EQ(gang->members, (std::vector<IGangableChannel*>{input(0), input(2)}));
    EXPECT_TRUE(input(1)->gangController()->gang().expired());
    EXPECT_EQ(input(1)->gangId(), 0u);
    // Leaving without a gang gives the same false, so the return value cannot tell a real
    // departure from an idle call.
    EXPECT_FALSE(input(1)->gangController()->leave());
}

TEST_F(GangControllerTest, JoiningAGoneGangFailsAfterLeavingTheCurrentOne)
{
    const auto current = channelGang({input(0), input(1)});
    // The temporary shared pointer is the sole owner and dies at the end of this statement, so
    // join is handed a pointer that has already expired.
    std::weak_ptr<ChannelGang> gone = std::make_shared<ChannelGang>(&state, 9, QStringLiteral("#fff"), &manager);

    EXPECT_FALSE(input(0)->gangController()->join(gone));
    // The member has no gang by now, so this covers an empty pointer with nothing left to leave.
    EXPECT_FALSE(input(0)->gangController()->join({}));
    // The failed join is not rolled back: input(0) has left its old gang and ends up in none, with
    // id 0.
    EXPECT_EQ(current->members, std::vector<IGangableChannel*>{input(1)});
    EXPECT_EQ(input(0)->gangId(), 0u);
}

// The data loaders join on every recall: joining the gang the member is in must not make it
// leave, which would delete a gang of one and reorder the others.
TEST_F(GangControllerTest, JoiningTheCurrentGangSucceedsAndChangesNothing)
{
    const auto alone = channelGang({input(0)});
    const auto pair = channelGang({input(1), input(2)});
    QSignalSpy gangChanged(input(1), &IGangableChannel::currentGangChanged);
    QSignalSpy idChanged(input(1), &IGangableChannel::gangIdChanged);

    EXPECT_TRUE(input(0)->gangController()->join(alone));
    EXPECT_TRUE(input(1)->gangController()->join(pair));

    EXPECT_EQ(alone->members, std::vector<IGangableChannel*>{input(0)});
    EXPECT_EQ(pair->members, (std::vector<IGangableChannel*>{input(1), input(2)}));
    EXPECT_EQ(manager.channelGangs().size(), 2);
    EXPECT_TRUE(repository->deleted.isEmpty());
    // A leave followed by a rejoin would restore the same members but emit id changes, so the zero
    // counts are what rule it out.
    EXPECT_EQ(gangChanged.size(), 0);
    EXPECT_EQ(idChanged.size(), 0);
}

TEST_F(GangControllerTest, JoiningAnotherGangLeavesTheOldOneFirst)
{
    const auto old = channelGang({input(0)});
    const quint64 oldId = old->id;
    const auto other = channelGang({input(1)});
    std::weak_ptr<ChannelGang> weakOld = old;
    QSignalSpy idChanged(input(0), &IGangableChannel::gangIdChanged);

    EXPECT_TRUE(input(0)->gangController()->join(other));

    // A joining member goes to the end of the list, so input(0) comes after input(1).
    EXPECT_EQ(other->members, (std::vector<IGangableChannel*>{input(1), input(0)}));
    EXPECT_EQ(input(0)->gangId(), other->id);
    // input(0) was the old gang's sole member, so its leaving emptied that gang and the manager
    // deleted the record.
    EXPECT_EQ(repository->deleted, QList<quint64>{oldId});
    EXPECT_EQ(manager.channelGangs().size(), 1);
    // The id changes twice, from the old id to 0 on leaving and from 0 to the new id on joining.
    EXPECT_EQ(idChanged.size(), 2);
}

TEST_F(GangControllerTest, TouchingOneMemberLocksTheOthersUntilItIsReleased)
{
    channelGang({input(0), input(1)});
    QSignalSpy firstLock(input(0), &IGangableChannel::gangLockChanged);
    QSignalSpy secondLock(input(1), &IGangableChannel::gangLockChanged);

    input(0)->setFaderTouched(true);
    EXPECT_EQ(lockOf(input(0)), GangLockState::Holder);
    EXPECT_EQ(lockOf(input(1)), GangLockState::Locked);
    EXPECT_TRUE(input(1)->gangLock());
    // Locking also switches off loading of the fader property; the release further down has to
    // switch it on again.
    EXPECT_FALSE(input(1)->faderGainProperty.loadEnabled());
    // The holder is signalled as well, because going from Free to Holder is a lock change too.
    EXPECT_EQ(firstLock.size(), 1);
    EXPECT_EQ(secondLock.size(), 1);

    // A locked member refuses its own fader.
    const float before = input(1)->faderGainProperty.value();
    // This calls the channel's own setter, not the fixture's setFader, because the refusal under
    // test belongs to setFaderGain.
    input(1)->setFaderGain(-20.0f);
    EXPECT_FLOAT_EQ(input(1)->faderGainProperty.value(), before);

    // A second touch changes no holder.
    input(1)->setFaderTouched(true);
    EXPECT_EQ(lockOf(input(0)), GangLockState::Holder);
    input(1)->setFaderTouched(false);

    input(0)->setFaderTouched(false);
    EXPECT_EQ(lockOf(input(0)), GangLockState::Free);
    EXPECT_EQ(lockOf(input(1)), GangLockState::Free);
    EXPECT_TRUE(input(1)->faderGainProperty.loadEnabled());
}

TEST_F(GangControllerTest, AMemberJoiningAHeldGangIsLockedAtOnce)
{
    const auto gang = channelGang({input(0), input(1)});
    input(0)->setFaderTouched(true);

    // The touch came before this join and nothing is touched after it, so the lock can only come
    // from joining.
    ASSERT_TRUE(input(2)->gangController()->join(gang));

    EXPECT_EQ(lockOf(input(2)), GangLockState::Locked);
    EXPECT_FALSE(input(2)->faderGainProperty.loadEnabled());
}

// A member that leaves while it is touched must not leave the others locked for good: they
// would refuse their faders and never be recalled again.
TEST_F(GangControllerTest, ATouchedMemberThatLeavesLeavesNoOneLocked)
{
    channelGang({input(0), input(1), input(2)});
    input(0)->setFaderTouched(true);
    // The spy starts after the touch, so it sees the change away from Holder and not the one into
    // it.
    QSignalSpy leaverLock(input(0), &IGangableChannel::gangLockChanged);

    input(0)->gangController()->leave();

    EXPECT_EQ(lockOf(input(0)), GangLockState::Free);
    EXPECT_EQ(lockOf(input(1)), GangLockState::Free);
    EXPECT_EQ(lockOf(input(2)), GangLockState::Free);
    EXPECT_TRUE(input(1)->faderGainProperty.loadEnabled());
    EXPECT_GE(leaverLock.size(), 1);
    // The release arrives when the member is no longer in the gang; the others must still accept
    // their faders afterwards.
    input(0)->setFaderTouched(false);
    input(1)->setFaderGain(-20.0f);
    EXPECT_FLOAT_EQ(input(1)->faderGainProperty.value(), -20.0f);
}

TEST_F(GangControllerTest, AnotherMemberLeavingKeepsTheHolder)
{
    channelGang({input(0), input(1), input(2)});
    input(0)->setFaderTouched(true);

    // The leaver is a locked member, not the holder, so it alone is freed while input(0) goes on
    // holding the lock.
    input(2)->gangController()->leave();

    EXPECT_EQ(lockOf(input(0)), GangLockState::Holder);
    EXPECT_EQ(lockOf(input(1)), GangLockState::Locked);
    EXPECT_EQ(lockOf(input(2)), GangLockState::Free);
    EXPECT_TRUE(input(2)->faderGainProperty.loadEnabled());
}

TEST_F(GangControllerTest, WithoutAGangAMemberIsFreeAndItsTouchesGoNowhere)
{
    input(0)->setFaderTouched(true);
    EXPECT_EQ(lockOf(input(0)), GangLockState::Free);
    input(0)->setFaderTouched(false);
    EXPECT_EQ(input(0)->gangController()->member(), input(0));
}

TEST_F(GangControllerTest, AChannelResetToDefaultsLeavesItsGang)
{
    const auto gang = channelGang({input(0), input(1), input(2)});

    input(1)->setDefaults();

    EXPECT_EQ(gang->members, (std::vector<IGangableChannel*>{input(0), input(2)}));
    EXPECT_EQ(input(1)->gangId(), 0u);
}

TEST_F(GangControllerTest, GraphicEqualisersJoinAndLeaveLikeChannels)
{
    KestruneCore::IGraphicEqualiser* first = graphicEqualiser(0);
    KestruneCore::IGraphicEqualiser* second = graphicEqualiser(1);
    const auto gang = equaliserGang({first, second});
    QSignalSpy gangChanged(first, &KestruneCore::IGraphicEqualiser::currentGangChanged);

    // equaliserGang has already joined both, so this repeats a join to the current gang and emits
    // nothing. The single signal counted at the end comes from leave.
    EXPECT_TRUE(first->gangController()->join(gang));
    EXPECT_EQ(first->gangId(), gang->id);
    // setActive is called directly on the controller here, where the channel cases reach the lock
    // through a fader touch.
    first->gangController()->setActive(true);
    EXPECT_EQ(first->gangController()->lockState(), GangLockState::Holder);
    EXPECT_EQ(second->gangController()->lockState(), GangLockState::Locked);
    first->gangController()->setActive(false);
    EXPECT_EQ(second->gangController()->lockState(), GangLockState::Free);

    EXPECT_FALSE(first->gangController()->leave());
    EXPECT_EQ(first->gangId(), 0u);
    EXPECT_EQ(gangChanged.size(), 1);
    EXPECT_EQ(gang->members, std::vector<KestruneCore::IGraphicEqualiser*>{second});
}

} // namespace
