/*
 * Tests a control group channel: its member list, the spill selection within it, the mute group
 * mode, and storing, recalling and copying members. Channels join and leave through the member, so
 * both sides of the membership can be checked. A recall takes two steps: setting the stored bytes
 * changes no membership, and resolving them afterwards replaces the list. Signal logs pin down the
 * order of notifications as well as their number. The last two tests run the group on a worker
 * thread while the test thread receives its signals or reads its lists.
 */
#include "core/console/ControlGroupChannel.h"

#include "core/console/CompressCGMemberData.h"
#include "tests/support/FakeChannel.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/FakeMemberResolver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingChannelLoadScope.h"
#include "tests/support/SignalLog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::ChannelCopyScope;
using Kestrune::Core::ChannelMode;
using Kestrune::Core::CompressCGMemberData;
using Kestrune::Core::ControlGroupChannel;
using Kestrune::Core::IControlGroupMember;
using KestruneCore::ChannelType;
using KestruneCore::ControlGroupControlMode;
using KestruneCore::IChannel;
using KestruneCore::IControlGroupChannel;

namespace {

using Entry = IControlGroupChannel::MemberEntry;

// A member's stored word, least significant byte first.
std::string storedWord(const FakeChannel* channel, bool spill)
{
    // The low 16 bits hold the channel number, the next byte the type and the top byte the spill
    // flag. Bus 12 without spill gives 0x0001000C, stored as 0C 00 01 00.
    const quint32 value = CompressCGMemberData(channel->channelType(), channel->channelNumber(), spill);
    // The string is built from a list of chars because the word contains zero bytes, at which a C
    // string would end.
    return std::string{char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF),
                       char((value >> 24) & 0xFF)};
}

class ControlGroupChannelTest : public ::testing::Test
{
protected:
    FakeConsoleState state;
    QObject owner;
    RecordingChannelLoadScope loadScope;
    // Fixture members are destroyed in reverse order: the channels go first, then the group, and
    // last the load scope, owner and state that the group was given pointers to.
    ControlGroupChannel group{&state, 0, &loadScope, &owner};
    std::vector<std::unique_ptr<FakeChannel>> channels;

    void SetUp() override { group.setDefaults(); }

    FakeChannel* input(unsigned short number)
    {
        return add(number, ChannelType::Input, QStringLiteral("Input %1").arg(number));
    }

    FakeChannel* add(unsigned short number, ChannelType type, const QString& name)
    {
        // Each channel has its own heap object, so the raw pointers held by groups, resolvers and
        // tests stay valid when the vector grows.
        channels.push_back(std::make_unique<FakeChannel>(number, number, type, name, nullptr, &state));
        return channels.back().get();
    }

    // Members join through the member, as the interface does.
    void join(std::initializer_list<FakeChannel*> members, ControlGroupChannel& target)
    {
        for (FakeChannel* member : members)
            member->addToControlGroup(&target);
    }

    // Builds the list that members() should return. Entries are compared by type, number and spill
    // flag, in list order.
    std::vector<Entry> spilled(std::initializer_list<std::pair<FakeChannel*, bool>> members)
    {
        std::vector<Entry> entries;
        for (const auto& [member, spill] : members)
            entries.emplace_back(member->channelType(), member->channelNumber(), spill);
        return entries;
    }

    // Gives one index per member in list order, with 255 for a member outside the spill selection.
    // {0, 2, 255} means the first two members are spilled, with a gap at 1.
    std::vector<int> spillIndices() const
    {
        std::vector<int> indices;
        for (unsigned long i = 0; i < group.memberCount(); ++i)
            indices.push_back(group.memberSpillIndex(i));
        return indices;
    }
};

TEST_F(ControlGroupChannelTest, DefaultsNameTheGroupAndEmptyItOnBothSides)
{
    FakeChannel* a = input(1);
    FakeChannel* b = input(2);
    join({a, b}, group);
    // Mode, stereo mode, name and members are all moved away from their defaults first, so that
    // the reset has something to undo.
    group.setControlMode(ControlGroupControlMode::MuteGroup);
    group.stereoModeProperty.setValue(ChannelMode::Stereo, false, ValueChangeReason::Direct);
    group.setName("Drums");
    QSignalSpy membersChanged(&group, &IControlGroupChannel::controlGroupMembersChanged);
    QSignalSpy modeChanged(&group, &IControlGroupChannel::controlModeChanged);

    group.setDefaults();
    EXPECT_EQ(group.name(), "CG 1");
    EXPECT_EQ(group.stereoMode(), ChannelMode::Mono);
    EXPECT_EQ(group.faderGain(), 0.0f);
    EXPECT_EQ(group.controlMode(), ControlGroupControlMode::ControlGroup);
    EXPECT_EQ(modeChanged.count(), 1);
    EXPECT_EQ(group.memberCount(), 0u);
    // Two members leave, but the list change is announced once.
    EXPECT_EQ(membersChanged.count(), 1);
    // The members must forget the group too, or they would still count as grouped after the reset.
    EXPECT_FALSE(a->inControlGroup());
    EXPECT_FALSE(b->inControlGroup());

    // Names count from one: channel 0 is "CG 1" and channel 9 is "CG 10".
    ControlGroupChannel last(&state, 9, nullptr);
    last.setDefaults();
    EXPECT_EQ(last.name(), "CG 10");
    EXPECT_EQ(last.engineChannelId(), 10000);
    EXPECT_EQ(last.channelType(), ChannelType::ControlGroup);
    EXPECT_EQ(group.channelLoadScope(), &loadScope);
}

TEST_F(ControlGroupChannelTest, TheFirstTenMembersEnterTheSpillSelection)
{
    SignalLog log(&group);
    for (unsigned short n = 1; n <= 11; ++n)
        input(n)->addToControlGroup(&group);

    // Ten members take the indices 0 to 9. The eleventh still joins the group but gets 255.
    EXPECT_EQ(spillIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 255}));
    QStringList expected;
    for (int n = 0; n < 10; ++n)
        expected << "controlGroupMemberAdded" << "spillSelectionAdded" << "controlGroupMemberDataChanged";
    // The eleventh member has no spill signal between its two others, because it never entered the
    // selection.
    expected << "controlGroupMemberAdded" << "controlGroupMemberDataChanged";
    EXPECT_EQ(log.names, expected);

    // An eleventh spill is refused without a signal.
    log.names.clear();
    group.addToSpillSelection(channels.back().get());
    EXPECT_TRUE(log.names.isEmpty());
    EXPECT_EQ(group.memberSpillIndex(10), 255);
}

TEST_F(ControlGroupChannelTest, RemovalsLeaveAGapThatTheNextSpillCloses)
{
    FakeChannel* a = input(1);
    FakeChannel* b = input(2);
    FakeChannel* c = input(3);
    FakeChannel* d = input(4);
    join({a, b, c, d}, group);
    // The indices are now 0, 1, 2 and 255. The spy is created after this line, so it counts only
    // the removal caused by b leaving the group.
    group.removeFromSpillSelection(d);
    QSignalSpy removed(&group, &IControlGroupChannel::spillSelectionRemoved);

    b->removeFromControlGroup(&group);
    // Leaving does not renumber the others: c keeps index 2 and index 1 stays free.
    EXPECT_EQ(spillIndices(), (std::vector<int>{0, 2, 255}));
    ASSERT_EQ(removed.count(), 1);

    QSignalSpy moved(&group, &IControlGroupChannel::spillMemberMoved);
    group.addToSpillSelection(d);
    // Adding d first closes the gap, moving c from 2 to 1 as the signal reports, and then gives d
    // the free index 2.
    EXPECT_EQ(spillIndices(), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0), (QVariantList{2, 1}));
}

TEST_F(ControlGroupChannelTest, ANewMemberAfterAGapDoesNotShareAnIndex)
{
    FakeChannel* a = input(1);
    FakeChannel* b = input(2);
    FakeChannel* c = input(3);
    join({a, b, c}, group);
    b->removeFromControlGroup(&group);

    // a and c hold 0 and 2 here. Using the count of spilled members, 2, as the new index would
    // collide with c, so the gap must be closed first.
    input(4)->addToControlGroup(&group);
    EXPECT_EQ(spillIndices(), (std::vector<int>{0, 1, 2}));
}

TEST_F(ControlGroupChannelTest, MovingAMemberRotatesTheListAndRenumbersTheSpill)
{
    FakeChannel* a = input(1);
    FakeChannel* b = input(2);
    FakeChannel* c = input(3);
    join({a, b, c}, group);
    SignalLog log(&group);
    QSignalSpy moved(&group, &IControlGroupChannel::memberMoved);
    QSignalSpy spillMoved(&group, &IControlGroupChannel::spillMemberMoved);

    // Moving c from 2 to 0 pushes a and b back by one. The spill indices follow the new list
    // order, so c now has spill index 0.
    group.moveMember(2, 0);
    EXPECT_EQ(group.members(), spilled({{c, true}, {a, true}, {b, true}}));
    // member() returns the interface pointer, so the channel is converted to the same type before
    // comparing.
    EXPECT_EQ(group.member(0), static_cast<IControlGroupMember*>(c));
    EXPECT_EQ(spillIndices(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(moved.at(0), (QVariantList{2, 0}));
    EXPECT_EQ(spillMoved.at(0), (QVariantList{2, 0}));
    EXPECT_EQ(log.names.last(), "controlGroupMemberDataChanged");

    group.moveMember(0, 2);
    EXPECT_EQ(group.members(), spilled({{a, true}, {b, true}, {c, true}}));

    // Out of range, negative, past 16 bits or equal: refused without a signal.
    log.names.clear();
    // Cut to 16 bits, 65537 and 65538 would become the valid positions 1 and 2, so the range has
    // to be checked on the full int. Position 3 is one past the end of three members.
    for (const auto& [from, to] : std::vector<std::pair<int, int>>{{65537, 0}, {0, 65538}, {-1, 0}, {3, 0}, {1, 1}})
        group.moveMember(from, to);
    EXPECT_TRUE(log.names.isEmpty());
    EXPECT_EQ(group.members(), spilled({{a, true}, {b, true}, {c, true}}));
}

TEST_F(ControlGroupChannelTest, AMuteGroupHoldsItsFaderAtZero)
{
    group.setFaderGain(-10.0f);
    SignalLog log(&group);
    QSignalSpy faderChanged(&group, &IChannel::faderGainChanged);

    group.setControlMode(ControlGroupControlMode::MuteGroup);
    ASSERT_EQ(faderChanged.count(), 1);
    // The arguments are the new gain and the change: going from -10 to 0 is a step of +10.
    EXPECT_EQ(faderChanged.at(0), (QVariantList{0.0f, 10.0f}));
    // The fader is already at zero when listeners hear of the new mode. A missing fader signal
    // would give index -1 and pass this comparison, but the count asserted above rules that out.
    EXPECT_LT(log.names.indexOf("faderGainChanged"), log.names.indexOf("controlModeChanged"));

    log.names.clear();
    group.setFaderGain(-5.0f);
    EXPECT_EQ(group.faderGain(), 0.0f);
    ASSERT_EQ(faderChanged.count(), 2);
    // The refused gain is still answered with a signal carrying the held 0 and a change of 0,
    // while the total gain stays silent.
    EXPECT_EQ(faderChanged.at(1), (QVariantList{0.0f, 0.0f}));
    EXPECT_FALSE(log.names.contains("totalGainChanged"));

    group.setControlMode(ControlGroupControlMode::ControlGroup);
    // Leaving the mute mode does not bring back the earlier -10; the fader stays at 0 until it is
    // set again.
    EXPECT_EQ(group.faderGain(), 0.0f);
    group.setFaderGain(-5.0f);
    EXPECT_EQ(group.faderGain(), -5.0f);
    EXPECT_EQ(group.totalGain(), -5.0f);

    LogCapture capture;
    // 7 is no known mode, so the call keeps the current one and logs a single warning.
    group.setControlMode(static_cast<ControlGroupControlMode>(7));
    EXPECT_EQ(group.controlMode(), ControlGroupControlMode::ControlGroup);
    EXPECT_EQ(capture.messages(QtWarningMsg).size(), 1);
}

TEST_F(ControlGroupChannelTest, MemberBytesRoundTripThroughTheResolver)
{
    FakeChannel* input3 = input(3);
    FakeChannel* bus12 = add(12, ChannelType::Bus, "Aux 12");
    join({input3, bus12}, group);
    group.removeFromSpillSelection(bus12);

    const std::string bytes = group.controlGroupMemberData();
    // The length is given because the literal contains zero bytes. The first four bytes are input
    // 3 with spill, the last four bus 12 without.
    EXPECT_EQ(bytes, std::string("\x03\x00\x00\x01\x0C\x00\x01\x00", 8));
    EXPECT_EQ(CompressCGMemberData(ChannelType::Bus, 12, false), 0x0001000Cu);

    ControlGroupChannel other(&state, 1, nullptr, &owner);
    other.setDefaults();
    FakeMemberResolver resolver;
    resolver.members = {input3, bus12};
    QSignalSpy membersChanged(&other, &IControlGroupChannel::controlGroupMembersChanged);
    other.setControlGroupMemberData(bytes);
    // Setting the bytes only keeps them. Members appear once the resolver has turned type and
    // number into channels.
    EXPECT_EQ(other.memberCount(), 0u);

    other.resolveMembersAfterSnapshotLoad(&resolver);
    EXPECT_EQ(other.members(), spilled({{input3, true}, {bus12, false}}));
    EXPECT_EQ(other.memberSpillIndex(0), 0);
    EXPECT_EQ(membersChanged.count(), 1);
    // Joining the second group does not take the channel out of the first.
    EXPECT_EQ(input3->listedControlGroups().size(), 2u);
    // The resolver is asked once per stored word, as type/number and in stored order.
    EXPECT_EQ(resolver.questions, (QStringList{"0/3", "1/12"}));
}

TEST_F(ControlGroupChannelTest, RecallKeepsTheStoredOrderOnceAndDropsWhatDoesNotResolve)
{
    FakeChannel* a = input(1);
    FakeChannel* b = input(2);
    FakeChannel* c = input(3);
    FakeChannel* gone = input(4);
    // The group starts with one member that the stored data names and one that it does not, so the
    // recall has to keep a and drop the other.
    join({a, gone}, group);
    FakeMemberResolver resolver;
    resolver.members = {a, b, c};

    // c spilled, a not, b spilled, a again (dropped), an unknown type, and 2 trailing bytes.
    std::string stored = storedWord(c, true) + storedWord(a, false) + storedWord(b, true) + storedWord(a, true);
    stored += std::string("\x01\x00\x07\x00", 4) + std::string("\x05\x00", 2);
    LogCapture capture;
    group.setControlGroupMemberData(stored);
    // The malformed data brings one warning in total, counted before anything is resolved.
    EXPECT_EQ(capture.messages(QtWarningMsg).size(), 1);

    SignalLog log(&group);
    group.resolveMembersAfterSnapshotLoad(&resolver);
    // The first word for a channel wins: a stays without spill although its second word asks for
    // it.
    EXPECT_EQ(group.members(), spilled({{c, true}, {a, false}, {b, true}}));
    // Spill indices are dealt out in stored order and skip a, so c gets 0 and b gets 1.
    EXPECT_EQ(spillIndices(), (std::vector<int>{0, 255, 1}));
    EXPECT_FALSE(gone->inControlGroup());
    EXPECT_TRUE(b->inControlGroup());
    EXPECT_EQ(log.names.mid(log.names.size() - 2),
              (QStringList{"controlGroupMemberDataChanged", "controlGroupMembersChanged"}));
}

TEST_F(ControlGroupChannelTest, RecallingNoMembersMakesEveryMemberLeave)
{
    FakeChannel* a = input(1);
    FakeChannel* b = input(2);
    join({a, b}, group);
    FakeMemberResolver resolver;
    SignalLog log(&group);

    group.setControlGroupMemberData(std::string());
    group.resolveMembersAfterSnapshotLoad(&resolver);
    EXPECT_EQ(group.memberCount(), 0u);
    EXPECT_FALSE(a->inControlGroup());
    EXPECT_FALSE(b->inControlGroup());
    // An empty recall sends just these two signals, with no separate removal signal per member.
    EXPECT_EQ(log.names, (QStringList{"controlGroupMembersChanged", "controlGroupMemberDataChanged"}));
}

TEST_F(ControlGroupChannelTest, CopyTakesTheSourceMembersWithTheirSpillButNotTheMode)
{
    FakeChannel* a = input(1);
    FakeChannel* b = input(2);
    FakeChannel* c = input(3);
    FakeChannel* d = input(4);
    ControlGroupChannel source(&state, 1, nullptr, &owner);
    source.setDefaults();
    join({a, b}, source);
    source.removeFromSpillSelection(a);
    source.setFaderGain(-3.0f);
    join({c, d}, group);
    // The target is a mute group and the source is not, so the copy shows which values the
    // target's mode holds back.
    group.setControlMode(ControlGroupControlMode::MuteGroup);

    group.copy(source, ChannelCopyScope::ForControlGroupChannel(source.controlMode()), nullptr);
    EXPECT_EQ(group.members(), spilled({{a, false}, {b, true}}));
    EXPECT_FALSE(c->inControlGroup());
    EXPECT_FALSE(d->inControlGroup());
    // Copied members belong to both groups afterwards; the source loses nothing.
    EXPECT_EQ(a->listedControlGroups().size(), 2u);
    EXPECT_EQ(group.controlMode(), ControlGroupControlMode::MuteGroup);
    // A mute group keeps its fader at 0 dB.
    EXPECT_EQ(group.faderGain(), 0.0f);
    // The name does come from the source, whose channel number is 1.
    EXPECT_EQ(group.name(), "CG 2");

    // Without the member scope only the channel values are copied.
    group.setControlMode(ControlGroupControlMode::ControlGroup);
    ControlGroupChannel empty(&state, 2, nullptr, &owner);
    empty.setDefaults();
    group.copy(empty, ChannelCopyScope::None(), nullptr);
    // The source is empty, so a copy that included members would leave 0 here. Only the name
    // follows, now "CG 3".
    EXPECT_EQ(group.memberCount(), 2u);
    EXPECT_EQ(group.name(), "CG 3");

    // Copying a group onto itself must keep its members. Emptying the target before reading the
    // source would lose them.
    group.copy(group, ChannelCopyScope::ForControlGroupChannel(group.controlMode()), nullptr);
    EXPECT_EQ(group.memberCount(), 2u);
}

TEST_F(ControlGroupChannelTest, AccessorsOutsideTheListAnswerNothing)
{
    input(1)->addToControlGroup(&group);
    EXPECT_EQ(group.member(1), nullptr);
    EXPECT_EQ(group.memberSpillIndex(1), 255);
    // Null is ignored for adding and removing alike, and the count at the end is still 1.
    group.addMember(nullptr);
    group.removeMember(nullptr);
    QSignalSpy removed(&group, &IControlGroupChannel::controlGroupMemberRemoved);
    // Input 2 never joined, so its removal must neither signal nor change the list.
    group.removeMember(input(2));
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(group.memberCount(), 1u);
}

TEST_F(ControlGroupChannelTest, ChangesMadeByTheRecallWorkerReachTheGuiThreadWithTheirArguments)
{
    FakeChannel* member = input(3);
    // The receiver lives on the test thread, so signals emitted by the worker are queued to it.
    // Queued delivery copies the arguments, which requires their types to be known to Qt's
    // meta-type system.
    QObject receiver;
    QStringList received;
    QObject::connect(&group, &IControlGroupChannel::controlModeChanged, &receiver,
                     [&](ControlGroupControlMode mode) { received << QStringLiteral("mode %1").arg(int(mode)); });
    QObject::connect(&group, &IControlGroupChannel::controlGroupMemberAdded, &receiver,
                     [&](ChannelType type, unsigned short number) {
                         received << QStringLiteral("added %1/%2").arg(int(type)).arg(number);
                     });
    QObject::connect(&group, &IControlGroupChannel::spillSelectionAdded, &receiver,
                     [&](IControlGroupMember* added) {
                         received << QStringLiteral("spilled %1").arg(added == member ? "member" : "other");
                     });

    QThread* worker = QThread::create([&] {
        group.setControlMode(ControlGroupControlMode::MuteGroup);
        member->addToControlGroup(&group);
    });
    worker->start();
    // No events are processed during the wait, so the handlers run only in the loop below and can
    // fill the list without a lock.
    worker->wait();
    delete worker;
    // The loop ends after three entries or 100 rounds, so a lost signal fails the comparison and
    // does not hang the test.
    for (int round = 0; round < 100 && received.size() < 3; ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(received, (QStringList{"mode 1", "added 0/3", "spilled member"}));
}

TEST_F(ControlGroupChannelTest, ReadersOnTheGuiThreadSurviveARecallWorker)
{
    for (unsigned short n = 1; n <= 8; ++n)
        input(n);
    FakeMemberResolver resolver;
    for (const auto& channel : channels)
        resolver.members.push_back(channel.get());
    std::string full;
    for (const auto& channel : channels)
        full += storedWord(channel.get(), true);

    std::atomic<bool> done{false};
    QThread* worker = QThread::create([&] {
        for (int round = 0; round < 300; ++round) {
            // Even rounds recall an empty group and odd rounds all eight members. Round 299 is the
            // last and odd, so the group ends full.
            group.setControlGroupMemberData(round % 2 ? full : std::string());
            group.resolveMembersAfterSnapshotLoad(&resolver);
        }
        done = true;
    });
    worker->start();
    while (!done) {
        for (unsigned long i = 0; i < 8; ++i) {
            // The pointer is fetched once and then used, since a second lookup could already
            // return null. The channel itself belongs to the fixture and stays alive after leaving
            // the group.
            if (IControlGroupMember* member = group.member(i)) {
                EXPECT_EQ(member->channelType(), ChannelType::Input);
            }
            const unsigned char spillIndex = group.memberSpillIndex(i);
            // Whatever stage the recall is in, a reader may see only an index from 0 to 7 or 255.
            EXPECT_TRUE(spillIndex < 8 || spillIndex == 255);
        }
        // The results are dropped; the two calls are here to copy the lists while the worker
        // replaces them.
        group.members();
        group.controlGroupMemberData();
    }
    worker->wait();
    delete worker;
    EXPECT_EQ(spillIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

} // namespace
