// First, so that every printer made below sees it.
#include "tests/support/QStringPrinter.h"

#include "core/console/CompressCGMemberData.h"
#include "core/console/IBusChannel.h"
#include "core/console/IControlGroupChannel.h"
#include "core/loading/ControlGroupChannelDataLoader.h"
#include "tests/core/loading/StripBlockLoaderFixture.h"
#include "tests/support/FakeControlGroupChannelRecord.h"
#include "tests/support/FakeMemberResolver.h"
#include "tests/support/ManualCrossfadeManager.h"
#include "tests/support/SignalLog.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace std::chrono_literals;
using Kestrune::Common::ValueChangeReason;
using KestruneCore::ChannelType;
using KestruneCore::ControlGroupControlMode;

namespace {

using Entry = KestruneCore::IControlGroupChannel::MemberEntry;

// Loads one control group through the real loader while its records, the scope answers, the
// crossfade clock and the member lookup are test doubles. A test typically binds the group once,
// fills the snapshot record and scope answers, loads again, and then compares the group with both
// its session record (id 0) and its snapshot record.
class ControlGroupLoaderTest : public StripBlockLoaderFixture
{
protected:
    using GroupRepository = FakeRepository<KestruneCore::IControlGroupChannel, KestruneCore::IControlGroupChannelData,
                                           FakeControlGroupChannelRecord>;

    // The loader already exists when this body runs, because its member initialiser needs only the
    // address of the resolver. The members pushed here are in place before a test makes its first
    // load.
    ControlGroupLoaderTest()
    {
        busList = listFactory.createBusChannels(&state, owner);
        groups = listFactory.createControlGroupChannels(&state, owner);
        group = groups.at(0);
        // The session resolves inputs and buses; control groups and solo channels never.
        for (auto* input : inputs)
            resolver.members.push_back(input);
        for (auto* bus : busList.busChannels)
            resolver.members.push_back(bus);
    }

    KestruneCore::IChannel* input(unsigned short number) const { return find(inputs, number); }
    KestruneCore::IChannel* bus(unsigned short number) const { return find(busList.busChannels, number); }

    // ADD_FAILURE marks the test as failed but does not stop it, and word() and entry()
    // dereference the pointer they are given. Ask only for channel numbers that the list holds.
    template <typename List>
    static KestruneCore::IChannel* find(const List& channels, unsigned short number)
    {
        for (auto* channel : channels) {
            if (channel->channelNumber() == number)
                return channel;
        }
        ADD_FAILURE() << "no channel " << number;
        return nullptr;
    }

    // Builds one stored member word as four bytes, least significant first. Input 5 with spill
    // gives 05 00 00 01 and bus 3 without spill gives 03 00 01 00: the number is in the low bytes,
    // the type in the third and the spill flag in the fourth.
    static std::string word(ChannelType type, unsigned short number, bool spill = false)
    {
        // The bytes are cut out by shifts, so the text is the same whatever byte order the machine
        // has. The braces below make a string of exactly four characters, zero bytes included.
        const quint32 value = Kestrune::Core::CompressCGMemberData(type, number, spill);
        return std::string{char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF),
                           char((value >> 24) & 0xFF)};
    }
    static std::string word(const KestruneCore::IChannel* channel, bool spill = false)
    {
        return word(channel->channelType(), channel->channelNumber(), spill);
    }
    // The expected counterpart of word(): the same three facts in the form in which members()
    // returns them, so stored bytes and resolved members can be written from one channel.
    static Entry entry(const KestruneCore::IChannel* channel, bool spill = false)
    {
        return Entry{channel->channelType(), channel->channelNumber(), spill};
    }

    // Bound once, so that the next load is a recall of a snapshot record the test fills.
    std::shared_ptr<FakeControlGroupChannelRecord> bindAndFetchRecord()
    {
        // The first load binds the group, and a first bind follows other rules than a recall: it
        // also resolves the session's member list when the predicate refuses. Tests of plain
        // recalls therefore get it out of the way here.
        loader.loadDataTo(group, recall());
        return groupRecords->record(group, Snapshot);
    }

    // Members are initialised in the order they are declared. The records, the crossfade manager
    // and the resolver must stay above the loader, whose initialiser uses all three.
    std::shared_ptr<GroupRepository> groupRecords = std::make_shared<GroupRepository>();
    std::shared_ptr<ManualCrossfadeManager> crossfadeManager = std::make_shared<ManualCrossfadeManager>();
    FakeMemberResolver resolver;
    Kestrune::Core::ControlGroupChannelDataLoader loader{groupRecords, scopes, crossfadeManager, &resolver};
    KestruneCore::BusChannelList busList;
    std::vector<KestruneCore::IControlGroupChannel*> groups;
    KestruneCore::IControlGroupChannel* group = nullptr;
};

TEST_F(ControlGroupLoaderTest, ARecallAsksEachRowInOrderAndNeverTakesTheMode)
{
    auto record = bindAndFetchRecord();
    // Each stored value differs from what the group is expected to hold before the recall, so a
    // row that is skipped shows up in the checks below.
    record->controlModeValue().store(ControlGroupControlMode::MuteGroup);
    record->controlGroupMemberDataValue().store(word(input(5)));
    record->gainValue().store(-20.0f);
    record->mutedValue().store(true);
    record->nameValue().store(QStringLiteral("Drums"));
    // As the scope manager of the console answers.
    scopes->answers["controlGroupMode"] = false;
    // The bind inside bindAndFetchRecord() has asked its own questions. Clearing them leaves those
    // of the recall under test.
    scopes->calls.clear();

    loader.loadDataTo(group, recall());

    QStringList asked;
    // A recorded call has its arguments in brackets. Cutting at the first bracket keeps the bare
    // predicate name, so the comparison covers order and repetition but not arguments.
    for (const QString& call : scopes->calls)
        asked << call.section(QLatin1Char('('), 0, 0);
    // The order is part of the contract: the mode is asked before the gain because taking a mode
    // can change the fader. The group and member predicates each appear twice in one recall, so
    // dropping a repeated question would fail here too.
    EXPECT_EQ(asked, (QStringList{"controlGroupChannel", "controlGroupMode", "controlGroupMembers",
                                  "controlGroupChannel", "channelGain", "channelMute", "controlGroupName",
                                  "controlGroupMembers"}));
    EXPECT_EQ(group->controlMode(), ControlGroupControlMode::ControlGroup);
    // A refused value is written back. The stored MuteGroup is replaced by the mode the group
    // kept, so that record and group agree after the recall.
    EXPECT_EQ(record->controlMode(), ControlGroupControlMode::ControlGroup);
    EXPECT_EQ(group->faderGainProperty.value(), -20.0f);
    EXPECT_TRUE(group->muted());
    EXPECT_EQ(group->name(), "Drums");
    EXPECT_EQ(group->members(), (std::vector<Entry>{entry(input(5))}));
    // Recalled through the setters, so written like edits, into both records.
    EXPECT_EQ(groupRecords->record(group, 0)->name(), "Drums");
    EXPECT_TRUE(groupRecords->record(group, 0)->muted());
}

// Runs a table of stored member lists through the same bound group. It fixes how words are split,
// how duplicates and unresolvable channels are dropped, how spill indices are numbered, and that
// the records receive the list that remains.
TEST_F(ControlGroupLoaderTest, StoredMemberWordsBecomeMembersAndTheRecordsKeepWhatResolved)
{
    // The length must be given. The text contains zero bytes, and without the 8 the string would
    // end after its first character.
    const std::string spillInputFiveThenBusThree("\x05\x00\x00\x01\x03\x00\x01\x00", 8);
    struct Case
    {
        const char* name;
        std::string stored;
        std::vector<Entry> members;
        std::vector<unsigned char> spillIndices;
    };
    // The spill index of a member that is not spilled. Spilled members are numbered from 0 in list
    // order, counting the spilled ones only: with spill on the second and fourth of four members
    // the indices are none, 0, none, 1.
    const unsigned char none = 255;
    // Two bytes after the last full word are ignored, so 6 bytes give one member. When a channel
    // occurs twice the first word wins with its own flag: the later spilled word for input 5 adds
    // no member and does not turn spill on. Control group, solo and unknown input words are
    // dropped while the words around them stay.
    const Case cases[] = {
        {"input 5 spilled and bus 3", spillInputFiveThenBusThree, {entry(input(5), true), entry(bus(3))}, {0, none}},
        {"a 6-byte list", word(input(5)) + std::string("\x07\x00", 2), {entry(input(5))}, {none}},
        {"the same channel twice", word(input(5)) + word(bus(3)) + word(input(5), true),
         {entry(input(5)), entry(bus(3))}, {none, none}},
        {"spill on the second and fourth", word(input(1)) + word(input(2), true) + word(input(3)) + word(input(4), true),
         {entry(input(1)), entry(input(2), true), entry(input(3)), entry(input(4), true)}, {none, 0, none, 1}},
        {"unresolvable words",
         word(ChannelType::ControlGroup, group->channelNumber()) + word(ChannelType::Solo, 1) + word(input(5)) +
             word(ChannelType::Input, 999),
         {entry(input(5))}, {none}},
        {"an empty list", std::string(), {}, {}},
    };
    auto record = bindAndFetchRecord();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a group with another member.
        record->controlGroupMemberDataValue().store(word(input(9)));
        // Loading input 9 first makes each case a visible change. Without it the empty list could
        // pass on a group that had no members, and a load that did nothing could pass on
        // leftovers.
        loader.loadDataTo(group, recall());
        ASSERT_EQ(group->members(), (std::vector<Entry>{entry(input(9))}));

        record->controlGroupMemberDataValue().store(c.stored);
        loader.loadDataTo(group, recall());

        EXPECT_EQ(group->members(), c.members);
        // The casts make a failure print numbers. An unsigned char would be printed as a
        // character.
        for (std::size_t index = 0; index < c.spillIndices.size(); ++index)
            EXPECT_EQ(int(group->memberSpillIndex(index)), int(c.spillIndices[index])) << index;
        // The resolved list, dropped words gone, reaches the session and the recalled record.
        EXPECT_EQ(record->controlGroupMemberData(), group->controlGroupMemberData());
        EXPECT_EQ(groupRecords->record(group, 0)->controlGroupMemberData(), group->controlGroupMemberData());
    }
    // The group still holds the result of the last table row here. The list loaded next resolves
    // completely, so it must come back byte for byte, spill flag included.
    EXPECT_EQ(group->controlGroupMemberData(), std::string());
    record->controlGroupMemberDataValue().store(spillInputFiveThenBusThree);
    loader.loadDataTo(group, recall());
    EXPECT_EQ(groupRecords->record(group, 0)->controlGroupMemberData(), spillInputFiveThenBusThree);
}

// Separates the two occasions on which members are resolved: the first bind, whatever the
// predicate says, and later recalls, only when it allows them.
TEST_F(ControlGroupLoaderTest, MembersResolveWhenTheirPredicateAllowsOrOnTheFirstBind)
{
    // The first bind resolves the session's list although the predicate refuses.
    groupRecords->add(group, 0)->controlGroupMemberDataValue().store(word(input(2)) + word(bus(1)));
    // The answer is set before the group has ever been loaded, so the load below is the first bind
    // and runs under a refusal.
    scopes->answers["controlGroupMembers"] = false;
    loader.loadDataTo(group, recall());
    EXPECT_EQ(group->members(), (std::vector<Entry>{entry(input(2)), entry(bus(1))}));

    // Later recalls leave the members alone and write them into the recalled record.
    auto record = groupRecords->record(group, Snapshot);
    record->controlGroupMemberDataValue().store(word(input(7)));
    // The first bind has questioned the resolver. With the list emptied, the check below shows
    // that a refused recall does not even look the stored channels up.
    resolver.questions.clear();
    loader.loadDataTo(group, recall());
    EXPECT_EQ(group->members(), (std::vector<Entry>{entry(input(2)), entry(bus(1))}));
    // The refused list is written back: input 7 is gone from the record, replaced by the two
    // members the group kept.
    EXPECT_EQ(record->controlGroupMemberData(), word(input(2)) + word(bus(1)));
    EXPECT_TRUE(resolver.questions.isEmpty());

    scopes->answers["controlGroupMembers"] = true;
    // Stored again because the refused recall has just overwritten this word with the group's own
    // members.
    record->controlGroupMemberDataValue().store(word(input(7)));
    loader.loadDataTo(group, recall());
    EXPECT_EQ(group->members(), (std::vector<Entry>{entry(input(7))}));
    // The members that left no longer count the group.
    EXPECT_FALSE(input(2)->inControlGroup());
    EXPECT_TRUE(input(7)->inControlGroup());
}

// Fixes the order of the mode row and the gain row by giving each possible source of the fader
// value its own number, so the result tells which row acted last.
TEST_F(ControlGroupLoaderTest, TheMuteGroupModeZeroesTheFaderBeforeTheGainRowRuns)
{
    // First bind: the session's mute-group mode zeroes the fader, which a mute group then
    // holds against the gain row.
    auto session = groupRecords->add(group, 0);
    session->controlModeValue().store(ControlGroupControlMode::MuteGroup);
    session->gainValue().store(-10.0f);
    // The group starts at -30 and the session record holds -10. The expected 0 can then come only
    // from the mode change, not from a gain that was kept or loaded.
    group->faderGainProperty.setValue(-30.0f, false, ValueChangeReason::Direct);
    loader.loadDataTo(group, recall());
    EXPECT_EQ(group->controlMode(), ControlGroupControlMode::MuteGroup);
    EXPECT_EQ(group->faderGainProperty.value(), 0.0f);

    // A recall that takes the mode but refuses the gain: the record takes the 0 dB that the
    // mode row left, not the gain the group had before.
    group->setControlMode(ControlGroupControlMode::ControlGroup);
    // Possible only because the group has just been taken out of mute-group mode, which holds the
    // fader at 0 dB.
    group->faderGainProperty.setValue(-20.0f, false, ValueChangeReason::Direct);
    auto record = groupRecords->record(group, Snapshot);
    record->controlModeValue().store(ControlGroupControlMode::MuteGroup);
    // Of the three candidates, -5 is stored, -20 is what the group had and 0 is what the mode
    // leaves. The record must end with 0, which shows that the refused gain is read from the group
    // after the mode row has run.
    record->gainValue().store(-5.0f);
    scopes->answers["controlGroupMode"] = true;
    scopes->answers["channelGain"] = false;
    loader.loadDataTo(group, recall());
    EXPECT_EQ(group->controlMode(), ControlGroupControlMode::MuteGroup);
    EXPECT_EQ(group->faderGainProperty.value(), 0.0f);
    EXPECT_EQ(record->gain(), 0.0f);

    // Taken back to a control group, the recalled gain applies.
    record->controlModeValue().store(ControlGroupControlMode::ControlGroup);
    // The previous recall wrote 0 into this field when the gain was refused, so the value has to
    // be stored again.
    record->gainValue().store(-5.0f);
    scopes->answers["channelGain"] = true;
    // The gain is checked directly after the load, with no step of the crossfade manager in
    // between: in this recall it arrives at once.
    loader.loadDataTo(group, recall());
    EXPECT_EQ(group->controlMode(), ControlGroupControlMode::ControlGroup);
    EXPECT_EQ(group->faderGainProperty.value(), -5.0f);
}

// A recalled crossfade time is in force for the gain of the same recall, so one load sets the time
// and hands a ramp to the manager.
TEST_F(ControlGroupLoaderTest, TheGainRampsOverTheRecalledCrossfadeTime)
{
    auto record = bindAndFetchRecord();
    // Fixes the start of the ramp. From 0 to -40 dB in 2000ms the halfway point is -20 dB, a value
    // that neither end can explain.
    group->faderGainProperty.setValue(0.0f, false, ValueChangeReason::Direct);
    record->gainValue().store(-40.0f);
    record->faderCrossfadeTimeValue().store(2000ms);
    loader.loadDataTo(group, recall());
    EXPECT_EQ(group->crossfadeTimeProperty.value(), 2000ms);
    ASSERT_EQ(crossfadeManager->added, 1);
    // The load itself leaves the fader where it is. It moves only when the manager is advanced.
    EXPECT_EQ(group->faderGainProperty.value(), 0.0f);
    crossfadeManager->advance(1000ms);
    EXPECT_EQ(group->faderGainProperty.value(), -20.0f);
    // Past the 2000ms the ramp writes its exact target and the manager reports the end.
    EXPECT_TRUE(crossfadeManager->advance(2025ms));
    EXPECT_EQ(group->faderGainProperty.value(), -40.0f);
}

} // namespace
