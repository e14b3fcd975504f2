/*
 * Checks the list that owns snapshot contexts and the context that fronts a single record. List
 * tests add contexts over in-memory records through a fixture that keeps those records and logs
 * the added and removed signals, so numbers, announcements and lifetimes can be compared after a
 * call. Context tests drive one context through saves, loads and a creation in sequence, because
 * whether it is loading and whether it can be cancelled depend on the calls before.
 */
#include "core/session/ISnapshotContext.h"
#include "core/session/SnapshotContext.h"
#include "core/session/SnapshotContextFactory.h"
#include "core/session/SnapshotDataList.h"
#include "core/session/SnapshotDataListFactory.h"
#include "tests/support/FakeSnapshotData.h"
#include "tests/support/SignalLog.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

using KestruneCore::ISnapshotContext;
using KestruneCore::ISnapshotData;
using KestruneCore::SnapshotContext;
using KestruneCore::SnapshotDataList;

namespace {

// A list filled with contexts over in-memory records, keeping the records for inspection
// and logging what the list announces.
class SnapshotDataListTest : public ::testing::Test
{
protected:
    // The handlers run inside the list's own call, so they record the state at the moment of the
    // announcement and not after it.
    SnapshotDataListTest()
    {
        QObject::connect(&list, &SnapshotDataList::snapshotDataAdded, &list,
                         [this](const std::weak_ptr<ISnapshotData>& data) { events.push_back({"added", idOf(data)}); });
        QObject::connect(&list, &SnapshotDataList::snapshotDataRemoved, &list,
                         [this](const std::weak_ptr<ISnapshotData>& data) {
                             events.push_back({"removed", idOf(data)});
                             // The context is still alive while its removal is announced.
                             aliveAtRemoval.push_back(!data.expired());
                         });
    }

    // A record that is already gone gives 0, an id no test uses, so a signal sent too late would
    // show up in the events.
    static quint64 idOf(const std::weak_ptr<ISnapshotData>& data)
    {
        auto record = data.lock();
        return record ? record->id() : 0;
    }

    // The fixture keeps a strong reference beside the one the context holds. A test that checks
    // destruction has to drop the fixture's reference first.
    std::shared_ptr<FakeSnapshotData> addSnapshot(quint64 id, quint16 number)
    {
        auto record = FakeSnapshotData::make(id, number, QStringLiteral("S%1").arg(id));
        list.add(contextFactory.createSnapshotContext(record));
        records[id] = record;
        return record;
    }

    // The numbers of the records, by id, as the list left them.
    std::vector<int> numbers() const
    {
        std::vector<int> result;
        for (const auto& [id, record] : records)
            result.push_back(record->number());
        return result;
    }

    SnapshotDataList list;
    KestruneCore::SnapshotContextFactory contextFactory;
    std::map<quint64, std::shared_ptr<FakeSnapshotData>> records;
    std::vector<std::pair<std::string, quint64>> events;
    std::vector<bool> aliveAtRemoval;
};

} // namespace

TEST_F(SnapshotDataListTest, EmptyListFindsNothing)
{
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.getNextSnapshotNumber(), 1);
    // Numbers no snapshot can have, such as -2 and 0, are answered with null just like the unused
    // 1 and the 16-bit maximum.
    for (int number : {-2, 0, 1, 65535})
        EXPECT_EQ(list.getByNumber(number), nullptr) << number;
}

TEST_F(SnapshotDataListTest, AddAppendsInOrderAndAnnouncesEachRecord)
{
    // Number 2 is added before number 1, so a lookup that went by position would return the wrong
    // context.
    addSnapshot(10, 2);
    addSnapshot(11, 1);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.getNextSnapshotNumber(), 3);
    ASSERT_NE(list.getByNumber(1), nullptr);
    EXPECT_EQ(list.getByNumber(1)->snapshotId(), 11u);
    EXPECT_EQ(list.getByNumber(2)->snapshotName(), "S10");
    EXPECT_EQ(events, (std::vector<std::pair<std::string, quint64>>{{"added", 10}, {"added", 11}}));
}

TEST_F(SnapshotDataListTest, AddIgnoresNullAndContextsWhoseRecordIsGone)
{
    list.add(nullptr);

    // A context whose record is already gone.
    struct Orphan : SnapshotContext
    {
        using SnapshotContext::SnapshotContext;
        // Hides the live record handed to the base class, so the list meets an expired pointer.
        std::weak_ptr<ISnapshotData> data() override { return {}; }
    };
    // The list takes over the context and discards it: no entry, no signal.
    list.add(std::make_unique<Orphan>(FakeSnapshotData::make(3, 3)));

    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(SnapshotDataListTest, RemoveClosesTheGapUpToTheNextGap)
{
    // With 1, 2, 3 and 5, removing 2 moves 3 down to 2. The 5 stays, because the free number 4
    // ends the run that closes up.
    addSnapshot(1, 1);
    auto removedRecord = addSnapshot(2, 2);
    addSnapshot(3, 3);
    addSnapshot(5, 5);
    events.clear();
    QSignalSpy numbering(&list, &SnapshotDataList::snapshotNumberingChanged);
    std::weak_ptr<ISnapshotData> removed = removedRecord;
    // The map's reference and the local one both go, which leaves the context as the record's last
    // owner. Otherwise the record could not expire with the removal.
    records.erase(2);
    removedRecord.reset();

    list.remove(2);

    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(events, (std::vector<std::pair<std::string, quint64>>{{"removed", 2}}));
    EXPECT_EQ(aliveAtRemoval, std::vector<bool>{true});
    EXPECT_TRUE(removed.expired()) << "the removed context and its record are destroyed";
    // Closing the gap changes numbers without sending this signal.
    EXPECT_EQ(numbering.count(), 0);
}

TEST_F(SnapshotDataListTest, RemoveOfAMissingNumberDoesNothing)
{
    addSnapshot(1, 1);
    addSnapshot(2, 2);
    events.clear();
    list.remove(7);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(events.empty());
}

TEST_F(SnapshotDataListTest, IncrementFreesTheIndexGoingDownwards)
{
    addSnapshot(1, 1);
    addSnapshot(2, 2);
    addSnapshot(3, 3);
    std::vector<std::pair<quint64, int>> order;
    for (const auto& [id, record] : records) {
        // Each record reports its id and its new number as it changes, so the vector holds the
        // order in which the numbers were written.
        QObject::connect(record.get(), &ISnapshotData::dataChanged, &list,
                         [&order, r = record.get()] { order.push_back({r->id(), r->number()}); });
    }

    // Snapshot 3 moves to 4 before 2 moves to 3, so no two records share a number at any point.
    // The entry at 2 itself moves as well, which is what frees that number.
    list.incrementSnapshotNumbersAfterIndex(2);

    EXPECT_EQ(order, (std::vector<std::pair<quint64, int>>{{3, 4}, {2, 3}}));
    EXPECT_EQ(numbers(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(list.getByNumber(2), nullptr);

    order.clear();
    list.incrementSnapshotNumbersAfterIndex(5);
    EXPECT_TRUE(order.empty()) << "an index past the count changes nothing";
}

TEST_F(SnapshotDataListTest, ClearAnnouncesEveryRemovalBeforeDestroyingAny)
{
    addSnapshot(4, 1);
    addSnapshot(5, 2);
    addSnapshot(6, 3);
    events.clear();
    QSignalSpy numbering(&list, &SnapshotDataList::snapshotNumberingChanged);
    // Weak references are taken before the map is emptied; from then on only the contexts in the
    // list keep the records alive.
    std::vector<std::weak_ptr<FakeSnapshotData>> weak;
    for (auto& [id, record] : records)
        weak.push_back(record);
    records.clear();

    list.clear();

    EXPECT_EQ(events, (std::vector<std::pair<std::string, quint64>>{{"removed", 4}, {"removed", 5}, {"removed", 6}}));
    EXPECT_EQ(aliveAtRemoval, (std::vector<bool>{true, true, true}));
    for (const auto& record : weak)
        EXPECT_TRUE(record.expired());
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(numbering.count(), 0);
}

TEST_F(SnapshotDataListTest, CheckSnapshotNumberingOnlyAnnounces)
{
    // A single snapshot numbered 3 leaves 1 and 2 free, yet the check sends its signal and
    // renumbers nothing.
    addSnapshot(1, 3);
    QSignalSpy numbering(&list, &SnapshotDataList::snapshotNumberingChanged);
    list.checkSnapshotNumbering();
    EXPECT_EQ(numbering.count(), 1);
    EXPECT_EQ(records[1]->number(), 3);
}

TEST_F(SnapshotDataListTest, SnapshotChangedMarksEveryContextWithThatId)
{
    auto first = addSnapshot(8, 1);
    auto other = addSnapshot(9, 2);
    // A second context over the same record id.
    auto twin = FakeSnapshotData::make(8, 3);
    list.add(contextFactory.createSnapshotContext(twin));

    list.snapshotChanged(42);
    EXPECT_FALSE(first->hasUnsavedChanges());
    EXPECT_FALSE(twin->hasUnsavedChanges());

    // The search by id goes on past the first hit: both entries with id 8 are marked, whatever
    // their numbers.
    list.snapshotChanged(8);
    EXPECT_TRUE(first->hasUnsavedChanges());
    EXPECT_TRUE(twin->hasUnsavedChanges());
    EXPECT_FALSE(other->hasUnsavedChanges());
}

TEST(SnapshotDataListFactoryTest, ListBelongsToTheGivenParent)
{
    KestruneCore::SnapshotDataListFactory factory;
    QObject parent;
    // The parent owns the list and deletes it, so the test only watches it through a pointer that
    // turns null with it.
    QPointer<KestruneCore::ISnapshotDataList> made = factory.createSnapshotDataList(&parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), &parent);
    EXPECT_EQ(made->count(), 0);
}

namespace {

// The context is built from the record and so is declared after it. The factory is a temporary,
// gone before the first test line, so the context has to work without it.
class SnapshotContextTest : public ::testing::Test
{
protected:
    std::shared_ptr<FakeSnapshotData> record = FakeSnapshotData::make(77, 65535, QStringLiteral("Verse"));
    std::unique_ptr<ISnapshotContext> context = KestruneCore::SnapshotContextFactory().createSnapshotContext(record);
};

} // namespace

TEST_F(SnapshotContextTest, ForwardsTheRecord)
{
    EXPECT_EQ(context->snapshotId(), 77u);
    EXPECT_EQ(context->snapshotNumber(), 65535) << "the number widens without sign";
    EXPECT_EQ(context->snapshotName(), "Verse");
    EXPECT_EQ(context->data().lock(), record);
    EXPECT_FALSE(context->loading());
    auto* signalObject = context->snapshotContextSignals();
    ASSERT_NE(signalObject, nullptr);
    // With no parent, no QObject tree will delete the signal object.
    EXPECT_EQ(signalObject->parent(), nullptr);
}

TEST_F(SnapshotContextTest, SavingIsAnnouncedBeforeTheFlagIsCleared)
{
    context->notifyDataHasUnsavedChanges();
    ASSERT_TRUE(record->hasUnsavedChanges());
    // The slot runs inside saveSnapshot, so a listener still finds the flag set and can tell that
    // there are changes to store. The flag falls afterwards.
    std::vector<bool> flagWhenSaving;
    QObject::connect(context->snapshotContextSignals(), &KestruneCore::SnapshotContextSignals::savingSnapshot,
                     [this, &flagWhenSaving] { flagWhenSaving.push_back(record->hasUnsavedChanges()); });

    context->saveSnapshot();

    EXPECT_EQ(flagWhenSaving, std::vector<bool>{true});
    EXPECT_FALSE(record->hasUnsavedChanges());
}

TEST_F(SnapshotContextTest, StartingALoadKeepsOrClearsTheUnsavedFlag)
{
    // Listeners already see the outcome when the load is announced: with true the flag is still
    // set, with false it has been cleared.
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        record->setHasUnsavedChanges(true);
        std::vector<bool> flagWhenLoading;
        auto connection = QObject::connect(context->snapshotContextSignals(),
                                           &KestruneCore::SnapshotContextSignals::loadingSnapshot,
                                           [&] { flagWhenLoading.push_back(record->hasUnsavedChanges()); });
        context->startSnapshotLoad(keep);
        EXPECT_TRUE(context->loading());
        EXPECT_EQ(flagWhenLoading, std::vector<bool>{keep});
        context->endSnapshotLoad();
        EXPECT_FALSE(context->loading());
        // The slot writes to a vector of this round. Left connected, it would write to a destroyed
        // one in the next.
        QObject::disconnect(connection);
    }
}

TEST_F(SnapshotContextTest, CancelStopsALoadButNotTheFirstRecallOfANewSnapshot)
{
    context->startSnapshotLoad(true);
    context->cancelSnapshotLoad();
    EXPECT_FALSE(context->loading());

    // A creation protects more than itself. The load that follows it ignores a cancel too, until
    // endSnapshotLoad lifts the protection; ending the creation alone doesn't.
    context->startSnapshotCreation();
    EXPECT_TRUE(context->loading());
    context->cancelSnapshotLoad();
    EXPECT_TRUE(context->loading()) << "a cancel leaves a creation alone";
    context->endSnapshotCreation();
    EXPECT_FALSE(context->loading());

    context->startSnapshotLoad(false);
    context->cancelSnapshotLoad();
    EXPECT_TRUE(context->loading()) << "the first recall after a creation runs to its end";
    context->endSnapshotLoad();
    EXPECT_FALSE(context->loading());

    // Once that recall ended, later recalls can be cancelled again.
    context->startSnapshotLoad(false);
    context->cancelSnapshotLoad();
    EXPECT_FALSE(context->loading());
}
