/*
 * Follows the link between a channel's send and the member that represents it in a bus. The same
 * pair can be reached from both ends, through the list of members of the bus or through the sends
 * of the channel, and the tests change one end and read the other. Indexes rely on the order in
 * which BusConsole creates its channels: 0 to 23 for the bus channels, 24 for the master and 25
 * for the first input.
 */
#include "tests/core/console/BusConsole.h"

#include "core/console/BusMember.h"
#include "core/console/BusMemberFactory.h"
#include "core/console/IBusMembers.h"
#include "core/console/MatrixBusMember.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingMatrixBusSend.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using KestruneCore::BusMode;
using KestruneCore::ChannelBusSendPosition;
using KestruneCore::IBusMember;
using KestruneCore::IBusMembers;

TEST(BusMember, EveryChannelJoinsEveryBusOnceInCreationOrder)
{
    BusConsole console;
    KestruneCore::InputChannel* input = console.addInput(1);
    IBusMembers* members = console.bus(0)->members();
    // 24 bus channels and the master, then the input.
    ASSERT_EQ(members->count(), 26);
    EXPECT_EQ(members->at(0)->memberName(), QStringLiteral("Aux 1"));
    EXPECT_EQ(members->at(24)->memberName(), QStringLiteral("Master"));
    EXPECT_EQ(members->at(25)->memberName(), QStringLiteral("Input 1"));
    EXPECT_EQ(members->at(26), nullptr);
    EXPECT_EQ(members->at(-1), nullptr);
    // The list refuses a member it already holds as well as a null pointer, so the count stays at
    // 26.
    members->append(members->at(25));
    members->append(nullptr);
    EXPECT_EQ(members->count(), 26);

    QSignalSpy names(members->at(25), &IBusMember::memberNameChanged);
    // The member has no copy to go stale: it announces the rename and then reads the new name from
    // the channel.
    input->setName(QStringLiteral("Kick"));
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(names.at(0).at(0).toString(), QStringLiteral("Kick"));
    EXPECT_EQ(members->at(25)->memberName(), QStringLiteral("Kick"));
}

TEST(BusMember, ForwardsToTheSendAndReportsTheGainWithoutDelta)
{
    BusConsole console;
    KestruneCore::InputChannel* input = console.addInput(1);
    IBusMember* member = console.bus(2)->members()->at(25);
    // The input's send to bus 2, which is the counterpart of the member fetched above from bus 2.
    KestruneCore::IChannelBusSend* send = input->busSends()->at(2);
    QSignalSpy gains(member, &IBusMember::gainChanged);
    QSignalSpy enables(member, &IBusMember::enabledChanged);
    QSignalSpy positions(member, &IBusMember::memberPositionChanged);

    member->setGain(-20.0f);
    ASSERT_EQ(gains.count(), 1);
    // The member's signal carries the gain alone, so there must be exactly one argument.
    ASSERT_EQ(gains.at(0).size(), 1);
    EXPECT_FLOAT_EQ(gains.at(0).at(0).toFloat(), -20.0f);
    EXPECT_FLOAT_EQ(send->gain(), -20.0f);
    member->setEnabled(true);
    EXPECT_TRUE(member->enabled());
    // A lower bound, which leaves open whether enabling is announced more than once.
    EXPECT_GE(enables.count(), 1);
    member->setMemberPosition(ChannelBusSendPosition::PreMute);
    EXPECT_EQ(member->memberPosition(), ChannelBusSendPosition::PreMute);
    EXPECT_EQ(positions.count(), 1);
    EXPECT_FALSE(member->isSendingToGroupBus());
    // The member asks its bus for the mode, so the answer changes although the member itself was
    // not touched.
    console.bus(2)->setMode(BusMode::Group);
    EXPECT_TRUE(member->isSendingToGroupBus());
    console.bus(2)->setMode(BusMode::Aux);

    // Undoes the three settings made above: the gain drops to -150, the send is switched off and
    // its position returns to post fade.
    console.bus(2)->resetMembers();
    EXPECT_FLOAT_EQ(send->gain(), -150.0f);
    EXPECT_FALSE(send->enabled());
    EXPECT_EQ(send->busSendPosition(), ChannelBusSendPosition::PostFade);

    console.bus(2)->setAllMembersPositions(ChannelBusSendPosition::PreFade);
    EXPECT_EQ(send->busSendPosition(), ChannelBusSendPosition::PreFade);
    // A bus channel's send to the same bus moved too, so the call is not limited to inputs.
    EXPECT_EQ(console.busChannel(5)->busSends()->at(2)->busSendPosition(), ChannelBusSendPosition::PreFade);
}

TEST(BusMember, NameSourceIsAnnouncedOnceAndAnEmptyOneIsRefused)
{
    BusConsole console;
    // A second member on the master's send to bus 0, made by hand so that it has no name source
    // yet.
    KestruneCore::BusMember member(console.master()->busSends()->at(0));
    QSignalSpy names(&member, &IBusMember::memberNameChanged);
    EXPECT_TRUE(member.memberName().isEmpty());

    LogCapture log;
    // Calling an empty std::function throws, so it is refused here with a warning and no signal.
    // The member is returned all the same, so that a caller can go on with it.
    EXPECT_EQ(member.setAuxBusMemberNameSource(std::function<QString()>()), &member);
    EXPECT_EQ(names.count(), 0);
    EXPECT_TRUE(member.memberName().isEmpty());
    EXPECT_TRUE(log.contains(QtWarningMsg, QStringLiteral("BusMember: empty member name source ignored")));

    EXPECT_EQ(member.setAuxBusMemberNameSource([] { return QStringLiteral("Master"); }), &member);
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(names.at(0).at(0).toString(), QStringLiteral("Master"));
}

TEST(BusMemberFactory, MatrixMemberRelaysSwitchAndLevelAndJoinsItsBus)
{
    KestruneCore::Bus bus(0, KestruneCore::BusType::Matrix);
    RecordingMatrixBusSend send;
    QObject parent;
    KestruneCore::BusMemberFactory factory;
    // The kind of send decides the kind of member. The factory also appends the member to the bus
    // and gives it the parent as owner.
    KestruneCore::IUninitializedBusMember* created = factory.createAndRegisterBusMemberFor(&send, &bus, &parent);
    auto* member = dynamic_cast<KestruneCore::MatrixBusMember*>(created);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->parent(), &parent);
    ASSERT_EQ(bus.count(), 1);
    EXPECT_EQ(bus.at(0), member);

    QSignalSpy enables(member, &IBusMember::enabledChanged);
    QSignalSpy gains(member, &IBusMember::gainChanged);
    // Changes the send and not the member, to show that the member passes on what happens below
    // it.
    send.setEnabled(true);
    send.setGain(-3.0f);
    EXPECT_EQ(enables.count(), 1);
    ASSERT_EQ(gains.count(), 1);
    EXPECT_FLOAT_EQ(gains.at(0).at(0).toFloat(), -3.0f);

    bus.resetMembers();
    EXPECT_FALSE(send.on);
    // Resetting a matrix member switches it off but keeps its level at -3, unlike the aux send
    // above, whose gain falls to -150.
    EXPECT_FLOAT_EQ(send.level, -3.0f);
}
