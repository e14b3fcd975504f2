/*
 * Checks the adapter that presents a matrix bus send as a bus member. The switch is passed through
 * in both directions, while the level can be read but not written and the position stays pre-fade.
 * The name is not stored: the member asks a source function for it on each read, and setting a
 * source announces the name at that moment.
 */
#include "core/console/MatrixBusMember.h"

#include "tests/support/LogCapture.h"
#include "tests/support/RecordingMatrixBusSend.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using KestruneCore::ChannelBusSendPosition;
using KestruneCore::IBusMember;
using KestruneCore::MatrixBusMember;

TEST(MatrixBusMember, ForwardsSwitchAndLevelReadsButNotLevelOrPositionWrites)
{
    RecordingMatrixBusSend send;
    MatrixBusMember member(&send);
    send.level = -12.0f;

    member.setEnabled(true);
    EXPECT_TRUE(send.on);
    EXPECT_TRUE(member.enabled());
    EXPECT_FLOAT_EQ(member.gain(), -12.0f);

    // Both writes are dropped without an error. The recording send counts gain writes, so even a
    // write of the same value would show.
    member.setGain(3.0f);
    member.setMemberPosition(ChannelBusSendPosition::PostFade);
    EXPECT_EQ(send.gainWrites, 0);
    EXPECT_FLOAT_EQ(member.gain(), -12.0f);
    EXPECT_EQ(member.memberPosition(), ChannelBusSendPosition::PreFade);
    EXPECT_FALSE(member.isSendingToGroupBus());
}

TEST(MatrixBusMember, ResetSwitchesTheSendOffAndKeepsItsLevel)
{
    RecordingMatrixBusSend send;
    send.on = true;
    send.level = -6.0f;
    MatrixBusMember member(&send);

    // A reset goes through the switch alone. The level survives, so switching the send on again
    // restores the -6 dB.
    member.reset();

    EXPECT_FALSE(send.on);
    EXPECT_FLOAT_EQ(send.level, -6.0f);
    EXPECT_EQ(send.gainWrites, 0);
}

TEST(MatrixBusMember, NameSourceIsAnnouncedOnceAndAnEmptyOneIsRefused)
{
    RecordingMatrixBusSend send;
    MatrixBusMember member(&send);
    QSignalSpy names(&member, &IBusMember::memberNameChanged);
    EXPECT_TRUE(member.memberName().isEmpty());

    QString current = QStringLiteral("Matrix In 1");
    EXPECT_EQ(member.setAuxBusMemberNameSource([&current] { return current; }), &member);
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(names.at(0).at(0).toString(), QStringLiteral("Matrix In 1"));
    // No signal follows this change, yet the next read returns the new text, because the source
    // reads `current` by reference each time.
    current = QStringLiteral("Stage");
    EXPECT_EQ(member.memberName(), QStringLiteral("Stage"));

    LogCapture log;
    // An empty function could not be called later, so it is refused with a warning and the earlier
    // source stays in use.
    EXPECT_EQ(member.setAuxBusMemberNameSource(std::function<QString()>()), &member);
    EXPECT_EQ(names.count(), 1);
    EXPECT_EQ(member.memberName(), QStringLiteral("Stage"));
    EXPECT_TRUE(log.contains(QtWarningMsg, QStringLiteral("MatrixBusMember: empty member name source ignored")));
}
