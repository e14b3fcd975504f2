/*
 * Runs ChannelAssigner::assignChannels over bank and strip records kept in memory and checks where
 * the strips end up. A test either starts with empty stores, which gives the default layout, or
 * adds records first and sees how stored places, pins and master flags are taken over. Results are
 * compared in three places: the records, the banks of the console and its lists of unused and
 * pinned strips. A second load has to go through startLoading, then reopen, then assignChannels.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/QStringPrinter.h"
#include "tests/ui/layout/ChannelAssignerFixture.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <vector>

using KestruneCore::ChannelType;
using Kestrune::UI::IConsoleSettings;
using UserInterface::Channel;
using UserInterface::ChannelBank;

namespace {

// The assigner over layout records kept in memory.
class ChannelAssignerTest : public ChannelAssignerFixture
{
protected:
    // The base class has already built the strips, session and console, and the initializers below
    // have made both stores, so the assigner can be created here. It is given the fixture's owner,
    // and the test does not delete it.
    ChannelAssignerTest() { assigner = makeAssigner(bankStore, channelStore); }

    // Twelve stored non-master banks numbered and indexed 0 to 11.
    void storeBanks()
    {
        // Number and index are equal here, so tests that must tell them apart add their banks
        // themselves.
        for (quint16 n = 0; n < 12; ++n)
            bankStore->add(n, n);
    }

    QList<Channel*> unused() const { return console->unusedChannels()->channels(); }

    // What reopening the session file does to the stores: the records are read anew, so
    // those of the previous load expire.
    void reopen()
    {
        // The loop variable is a reference, so the store itself gets the copy and gives up the old
        // record. Record pointers a test took earlier then no longer lead to what is stored.
        for (auto& bank : bankStore->records)
            bank = std::make_shared<MemoryBankData>(*bank);
        for (auto& channel : channelStore->records)
            channel = std::make_shared<MemoryUiChannelData>(*channel);
    }

    std::shared_ptr<MemoryUiBankRepository> bankStore = std::make_shared<MemoryUiBankRepository>();
    std::shared_ptr<MemoryUiChannelRepository> channelStore = std::make_shared<MemoryUiChannelRepository>();
    UserInterface::ChannelAssigner* assigner = nullptr;
};

// One strip of the default layout and its expected place, given as bank number and position within
// the bank.
struct DefaultPlace
{
    ChannelType type;
    int number;
    int bank;
    int position;
};

struct DefaultLayoutCase
{
    IConsoleSettings::ConsoleType console;
    // The one bank of this console model that gets no strip.
    int emptyBank;
    std::vector<DefaultPlace> places;
};

// The added parameter runs the same test body once for each console model.
class ChannelAssignerDefaultLayoutTest : public ChannelAssignerTest,
                                         public ::testing::WithParamInterface<DefaultLayoutCase>
{
};

TEST_P(ChannelAssignerDefaultLayoutTest, ANewSessionGetsTwelveStoredBanksAndTheDefaultLayoutOfTheConsoleModel)
{
    // Has to be set before assignChannels, since the default layout depends on the console model
    // at that time.
    settings.type = GetParam().console;
    QSignalSpy finished(assigner, &UserInterface::IChannelAssigner::channelLoadingFinished);

    assigner->assignChannels();

    // Comparing the whole list checks the order and rules out further calls. For n = 3 the entry
    // is createBankData(3, 3, "", false), as one arg call replaces both marks.
    QStringList expectedCalls;
    for (int n = 0; n < 12; ++n)
        expectedCalls << QStringLiteral("createBankData(%1, %1, \"\", false)").arg(n);
    EXPECT_EQ(bankStore->calls, expectedCalls);
    ASSERT_EQ(banks.count(), 12);
    for (int row = 0; row < 12; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(banks.bankAt(row)->bankNumber(), row);
        EXPECT_EQ(banks.bankAt(row)->bankIndex(), row);
        // One comparison checks both ways: the named bank must be empty and the other eleven must
        // not be.
        EXPECT_EQ(banks.bankAt(row)->isEmpty(), row == GetParam().emptyBank);
    }
    // A new session has no master bank; the master strip sits in bank 11 of the list.
    EXPECT_EQ(console->masterBank(), nullptr);
    EXPECT_TRUE(unused().isEmpty());
    EXPECT_EQ(console->pinnedChannels()->length(), 0);
    // Each strip gets a record: 60 + 24 + 1 + 8 + 10 + 2 = 105.
    EXPECT_EQ(channelStore->records.size(), static_cast<size_t>(channels->count()));
    EXPECT_EQ(finished.count(), 1);

    for (const DefaultPlace& place : GetParam().places) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(place.type) << " number " << place.number);
        Channel* channel = strip(place.type, place.number);
        // The stored place is what the strip reads from its record; the shown place proves that
        // the bank really holds the strip there.
        EXPECT_EQ(storedPlace(channel), Place(place.bank, place.position));
        EXPECT_EQ(shownAt(channel), Place(place.bank, place.position));
        EXPECT_EQ(channel->pinnedIndex(), -1);
    }
}

// Ten strips fill a bank. On the M40 the inputs run straight on, so input 37 is 36 places after
// the first: bank 3, position 6. On the M60 bank 2 holds control groups and bank 5 buses, so
// inputs 21 to 30 are in bank 3 and 31 to 40 in bank 4, which puts input 37 at bank 4, position 6.
INSTANTIATE_TEST_SUITE_P(
    ConsoleModels, ChannelAssignerDefaultLayoutTest,
    ::testing::Values(DefaultLayoutCase{IConsoleSettings::QuorvelM40,
                                        10,
                                        {{ChannelType::Input, 1, 0, 0},
                                         {ChannelType::Input, 37, 3, 6},
                                         {ChannelType::Input, 60, 5, 9},
                                         {ChannelType::Bus, 10, 7, 9},
                                         {ChannelType::Bus, 15, 9, 4},
                                         {ChannelType::Bus, 24, 11, 3},
                                         {ChannelType::Master, 25, 11, 9},
                                         {ChannelType::Matrix, 8, 6, 7},
                                         {ChannelType::Solo, 2, 6, 9},
                                         {ChannelType::ControlGroup, 0, 8, 0},
                                         {ChannelType::ControlGroup, 9, 8, 9}}},
                      DefaultLayoutCase{IConsoleSettings::QuorvelM60,
                                        9,
                                        {{ChannelType::Input, 20, 1, 9},
                                         {ChannelType::Input, 21, 3, 0},
                                         {ChannelType::Input, 37, 4, 6},
                                         {ChannelType::Input, 45, 6, 4},
                                         {ChannelType::Input, 60, 7, 9},
                                         {ChannelType::Bus, 1, 5, 0},
                                         {ChannelType::Bus, 11, 8, 0},
                                         {ChannelType::Bus, 22, 11, 1},
                                         {ChannelType::Master, 25, 11, 4},
                                         {ChannelType::ControlGroup, 3, 2, 3},
                                         {ChannelType::Matrix, 8, 10, 7},
                                         {ChannelType::Solo, 1, 10, 8}}}));

TEST_F(ChannelAssignerTest, AStripMissingFromAStoredLayoutIsMadeUnassigned)
{
    assigner->assignChannels();
    Channel* input5 = strip(ChannelType::Input, 5);
    // Removes just this record from the layout the first load stored, so the next load finds one
    // strip missing among many.
    channelStore->records.erase(std::find(channelStore->records.begin(), channelStore->records.end(),
                                          channelStore->find(5, ChannelType::Input)));
    // Forget the calls of the first load, so that the checks below see the second one alone.
    channelStore->calls.clear();
    bankStore->calls.clear();

    startLoading();
    reopen();
    assigner->assignChannels();

    EXPECT_EQ(channelStore->calls, QStringList{"createChannelData(5, 0)"});
    EXPECT_TRUE(bankStore->calls.isEmpty());
    const auto record = channelStore->find(5, ChannelType::Input);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->bank, -1);
    EXPECT_EQ(record->index, -1);
    EXPECT_EQ(record->pinned, -1);
    EXPECT_EQ(unused(), QList<Channel*>{input5});
    EXPECT_EQ(shownAt(input5), Place(-1, -1));
    // Position 4 was the strip's default place. It stays empty, since a layout with stored strips
    // does not fall back to the defaults.
    EXPECT_EQ(banks.bankAt(0)->channelAt(4), nullptr);
    // The stored strips keep their places.
    EXPECT_EQ(shownAt(strip(ChannelType::Input, 6)), Place(0, 5));
    EXPECT_EQ(shownAt(strip(ChannelType::Master, 25)), Place(11, 9));
    EXPECT_EQ(banks.count(), 12);
}

TEST_F(ChannelAssignerTest, PinnedStripsComeBackInTheirStoredOrderRenumberedWithoutGaps)
{
    storeBanks();
    // The last three values are bank, position and pinned index. Input 3 is added first but has
    // pinned index 4, so bus 2 with index 0 must come before it.
    const auto input3 = channelStore->add(3, ChannelType::Input, 0, 2, 4);
    const auto bus2 = channelStore->add(2, ChannelType::Bus, 7, 1, 0);
    const auto master = channelStore->add(MasterNumber, ChannelType::Master, 11, 9, 7);

    assigner->assignChannels();

    EXPECT_EQ(console->pinnedChannels()->channels(),
              (QList<Channel*>{strip(ChannelType::Bus, 2), strip(ChannelType::Input, 3),
                               strip(ChannelType::Master, MasterNumber)}));
    // The indexes 0, 4 and 7 become 0, 1 and 2, and the new values are written back to the
    // records.
    EXPECT_EQ(bus2->pinned, 0);
    EXPECT_EQ(input3->pinned, 1);
    EXPECT_EQ(master->pinned, 2);
    // Pinned strips keep their bank places.
    EXPECT_EQ(shownAt(strip(ChannelType::Input, 3)), Place(0, 2));
    // Every strip without a record is made unassigned (and unpinned).
    EXPECT_EQ(unused().size(), channels->count() - 3);
    EXPECT_EQ(channelStore->find(4, ChannelType::Input)->pinned, -1);
}

TEST_F(ChannelAssignerTest, BanksFollowTheirStoredIndexesAndAreRenumberedWithoutGaps)
{
    // The indexes 5, 0 and 2 differ from both the numbers and the order of adding, so only sorting
    // by index gives First, Second, Third.
    const auto third = bankStore->add(4, 5, "Third");
    const auto first = bankStore->add(7, 0, "First");
    const auto second = bankStore->add(9, 2, "Second");
    // The 9 is a bank number, not an index: the strip belongs in "Second", which ends up in row 1.
    channelStore->add(1, ChannelType::Input, 9, 3);

    assigner->assignChannels();

    ASSERT_EQ(banks.count(), 3);
    EXPECT_EQ(banks.bankAt(0)->name(), "First");
    EXPECT_EQ(banks.bankAt(1)->name(), "Second");
    EXPECT_EQ(banks.bankAt(2)->name(), "Third");
    EXPECT_EQ(first->index, 0);
    EXPECT_EQ(second->index, 1);
    EXPECT_EQ(third->index, 2);
    // Three stored banks are accepted as they are and not filled up to twelve.
    EXPECT_TRUE(bankStore->calls.isEmpty());
    EXPECT_EQ(shownAt(strip(ChannelType::Input, 1)), Place(9, 3));
}

TEST_F(ChannelAssignerTest, AMasterRecordTakesItsBankOutOfTheListAndIsFilledLikeAnyOther)
{
    storeBanks();
    // Bank 11 keeps its number as master bank, but its index changes from 11 to 22 and the list is
    // left with eleven banks.
    bankStore->records.at(11)->master = true;
    channelStore->add(MasterNumber, ChannelType::Master, 11, 9);
    channelStore->add(1, ChannelType::Input, 0, 0);

    assigner->assignChannels();

    EXPECT_EQ(banks.count(), 11);
    ChannelBank* master = console->masterBank();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->bankNumber(), 11);
    EXPECT_EQ(master->bankIndex(), 22);
    EXPECT_EQ(shownAt(strip(ChannelType::Master, MasterNumber)), Place(11, 9));
    EXPECT_EQ(shownAt(strip(ChannelType::Input, 1)), Place(0, 0));
    EXPECT_FALSE(unused().contains(strip(ChannelType::Master, MasterNumber)));
}

TEST_F(ChannelAssignerTest, OfSeveralMasterRecordsTheLastStaysMasterAndTheOthersReturnToTheList)
{
    // Both flagged banks are taken in index order, so "Late" replaces "Early", which goes back to
    // the list ahead of "Plain" although both have index 0.
    bankStore->add(3, 0, "Early", true);
    bankStore->add(5, 1, "Late", true);
    bankStore->add(8, 0, "Plain");

    assigner->assignChannels();

    ASSERT_NE(console->masterBank(), nullptr);
    EXPECT_EQ(console->masterBank()->name(), "Late");
    EXPECT_EQ(console->masterBank()->bankIndex(), 22);
    ASSERT_EQ(banks.count(), 2);
    EXPECT_EQ(banks.bankAt(0)->name(), "Early");
    EXPECT_FALSE(banks.bankAt(0)->masterBank());
    // The flag is cleared in the record too, so the next load finds a single master.
    EXPECT_FALSE(bankStore->records.at(0)->master);
    EXPECT_EQ(banks.bankAt(1)->name(), "Plain");
}

TEST_F(ChannelAssignerTest, AStripThatCannotTakeItsStoredPlaceIsUnassigned)
{
    storeBanks();
    // Bank 1 is filled by inputs 11 to 20.
    for (quint16 n = 11; n <= 20; ++n)
        channelStore->add(n, ChannelType::Input, 1, n - 11);
    // Strips are placed in channel list order, so input 1 holds position 3 of bank 0 when input 2
    // asks for it.
    channelStore->add(1, ChannelType::Input, 0, 3);
    struct Case
    {
        const char* what;
        int number;
        int bank;
        int position;
        // The place the strip's record must hold after the load.
        Place after;
    };
    // A place refused by an existing bank is cleared completely to -1, -1. With an unknown bank
    // just the number is cleared: input 5 goes from 40, 2 to -1, 2.
    const Case cases[] = {
        {"position taken by an earlier strip", 2, 0, 3, {-1, -1}},
        {"bank full (every position taken)", 21, 1, 4, {-1, -1}},
        {"position past the bank", 3, 0, 10, {-1, -1}},
        {"negative position", 4, 0, -1, {-1, -1}},
        {"unknown bank number, the position stays", 5, 40, 2, {-1, 2}},
    };
    for (const Case& c : cases)
        channelStore->add(c.number, ChannelType::Input, c.bank, c.position);

    assigner->assignChannels();

    EXPECT_EQ(shownAt(strip(ChannelType::Input, 1)), Place(0, 3));
    EXPECT_TRUE(banks.bankAt(1)->bankFull());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Channel* channel = strip(ChannelType::Input, c.number);
        EXPECT_EQ(storedPlace(channel), c.after);
        EXPECT_EQ(shownAt(channel), Place(-1, -1));
        EXPECT_TRUE(unused().contains(channel));
    }
    // Listed in the order of the channel list (inputs 6 to 10 have no record and so are
    // unassigned as well).
    EXPECT_EQ(unused().mid(0, 5),
              (QList<Channel*>{strip(ChannelType::Input, 2), strip(ChannelType::Input, 3),
                               strip(ChannelType::Input, 4), strip(ChannelType::Input, 5),
                               strip(ChannelType::Input, 6)}));
}

TEST_F(ChannelAssignerTest, LoadingFinishesOnceWhenEveryStripHasItsRecordAndBeforeAnyBankIsFilled)
{
    // Banks are stored but no strip records, so the strips get their default places and none ends
    // up unused. With even one strip record the missing strips would be unassigned instead.
    storeBanks();
    bankStore->records.at(11)->master = true;
    bool eventRan = false;
    // A queued call runs only when events are processed. No event loop runs in this test, so the
    // flag can turn true only if assignChannels processes events itself.
    QMetaObject::invokeMethod(
        &owner, [&eventRan] { eventRan = true; }, Qt::QueuedConnection);
    size_t recordsAtFinish = 0;
    bool banksEmptyAtFinish = false;
    bool eventRanAtFinish = false;
    // The values are taken inside the signal, because after assignChannels returns the banks are
    // already filled. The lambda refers to locals of this test, so the signal must not come after
    // the test body.
    QObject::connect(assigner, &UserInterface::IChannelAssigner::channelLoadingFinished, [&] {
        recordsAtFinish = channelStore->records.size();
        // Requires a master bank to exist at this point; the loop then turns the result false at
        // the first bank that holds a strip.
        banksEmptyAtFinish = console->masterBank() && console->masterBank()->isEmpty();
        for (int row = 0; row < banks.count(); ++row)
            banksEmptyAtFinish = banksEmptyAtFinish && banks.bankAt(row)->isEmpty();
        eventRanAtFinish = eventRan;
    });
    QSignalSpy finished(assigner, &UserInterface::IChannelAssigner::channelLoadingFinished);

    assigner->assignChannels();

    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(recordsAtFinish, static_cast<size_t>(channels->count()));
    EXPECT_TRUE(banksEmptyAtFinish);
    // The scene had its events while the strips were loaded.
    EXPECT_TRUE(eventRanAtFinish);
    // Filled afterwards, the master bank as well.
    EXPECT_EQ(shownAt(strip(ChannelType::Master, MasterNumber)), Place(11, 9));
    EXPECT_TRUE(unused().isEmpty());
}

TEST_F(ChannelAssignerTest, AReloadStartsFromTheStoredRecordsAndDropsThePreviousLayout)
{
    assigner->assignChannels();
    Channel* input7 = strip(ChannelType::Input, 7);
    // Pinning, renaming and taking out a strip each change the stored records, which is how the
    // second load can find them.
    console->pinnedChannels()->appendRow(input7);
    banks.bankAt(3)->setName("Drums");
    // Row 2 of bank 0 holds input 3 in the default layout.
    Channel* input3 = banks.bankAt(0)->removeRow(2);
    ChannelBank* oldBank = banks.bankAt(0);

    startLoading();
    // Comes after startLoading, so the console has left the old layout before its records are
    // exchanged.
    reopen();
    assigner->assignChannels();

    EXPECT_EQ(banks.count(), 12);
    // Compares addresses only; the old bank is not dereferenced after the reload.
    EXPECT_FALSE(banks.bankAt(0) == oldBank);
    EXPECT_EQ(banks.bankAt(3)->name(), "Drums");
    EXPECT_EQ(console->pinnedChannels()->channels(), QList<Channel*>{input7});
    EXPECT_EQ(shownAt(input7), Place(0, 6));
    // Taken from its bank before the reload: stays out of the default place.
    EXPECT_EQ(unused(), QList<Channel*>{input3});
    EXPECT_EQ(channelStore->records.size(), static_cast<size_t>(channels->count()));
}

TEST_F(ChannelAssignerTest, WithoutStoredRecordsEveryStripIsListedUnassigned)
{
    // With creation refused in both stores, neither banks nor strips get a record.
    bankStore->refuseCreation = true;
    channelStore->refuseCreation = true;
    LogCapture log;

    assigner->assignChannels();

    EXPECT_EQ(banks.count(), 0);
    EXPECT_EQ(console->masterBank(), nullptr);
    // The strips still have to be listed, all 105 of them, so that none disappears from the
    // console.
    EXPECT_EQ(unused().size(), channels->count());
    EXPECT_EQ(storedPlace(strip(ChannelType::Input, 1)), Place(-1, -1));
    const QStringList warnings = log.messages(QtWarningMsg);
    // One warning for each of the twelve default banks; the strips without a record add none.
    ASSERT_EQ(warnings.size(), 12);
    EXPECT_TRUE(warnings.first().endsWith("Skipping a bank without a stored record")) << warnings.first().toStdString();
}

} // namespace
