/*
 * Checks how stored snapshots reach the scene: one entry object for a single record, one object
 * for the current snapshot, and the list model that holds the entries. The tests change fake
 * records or let a fake list announce additions and removals, then compare rows, values and the
 * order of signals. Records are numbered from 1 and rows from 0, so number 3 belongs at row 2. The
 * model has to keep the two in step while records are added, removed, exchanged or reloaded.
 */
#include "core/session/Snapshot.h"
#include "tests/support/FakeSession.h"
#include "tests/support/FakeSnapshotData.h"
#include "tests/support/FakeSnapshotDataList.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/ModelChecker.h"
#include "ui/session/GpioSnapshotBehaviourTypeClass.h"
#include "ui/session/Snapshot.h"
#include "ui/session/SnapshotDetail.h"
#include "ui/session/SnapshotDetailFactory.h"
#include "ui/session/SnapshotFactory.h"
#include "ui/session/SnapshotModel.h"
#include "ui/session/SnapshotModelFactory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Gpo = Kestrune::UI::GpioSnapshotBehaviourTypeClass::GpoSnapshotTrigger;
using UserInterface::SnapshotDetail;
using UserInterface::SnapshotModel;

namespace {

// Notes the order in which an object's argument-less signals arrive.
template <typename T>
void noteSignal(T* object, void (T::*signal)(), const char* name, QStringList* order)
{
    // The object is also the connection's context, so the connection ends with it. The list is
    // captured as a bare pointer and must still exist whenever a signal fires.
    QObject::connect(object, signal, object, [order, name] { *order << QString::fromLatin1(name); });
}

// The model made by its factory over a session whose snapshot list the test drives.
class SnapshotModelTest : public ::testing::Test
{
protected:
    SnapshotModelTest()
    {
        // The session gets its list before the model is made over it. The checker is attached
        // while the model is still empty, so it is present for every row change a test causes.
        session.snapshotList = &list;
        model = modelFactory.createSnapshotModel(&session, &owner);
        checker = std::make_unique<ModelChecker>(model, ModelChecker::RoleTypes::Free);
    }

    // load(2) makes a record with number 2 and the name S2. Keeping it in records holds a strong
    // reference, so a test can renumber or remove it later; records[i] is the one loaded as number
    // i + 1.
    std::shared_ptr<FakeSnapshotData> load(quint16 number)
    {
        records.push_back(FakeSnapshotData::make(number, number, QStringLiteral("S%1").arg(number)));
        list.announceAdded(records.back());
        return records.back();
    }

    void loadSnapshots(int count)
    {
        for (int number = 1; number <= count; ++number)
            load(static_cast<quint16>(number));
    }

    // The record names of the rows, in row order.
    QStringList rowNames() const
    {
        // Role 257 is Qt::UserRole + 1, the model's one role, and carries the entry object itself.
        QStringList names;
        for (int row = 0; row < model->count(); ++row)
            names << model->data(model->index(row), 257).value<SnapshotDetail*>()->name();
        return names;
    }

    // The order of these members matters, as they are destroyed from the bottom up: the records
    // and the checker go first, then the owner deletes the model, and only then do the session and
    // the list go.
    FakeSnapshotDataList list;
    FakeSession session;
    QObject owner;
    UserInterface::SnapshotDetailFactory detailFactory;
    UserInterface::SnapshotModelFactory modelFactory{&detailFactory};
    SnapshotModel* model = nullptr;
    std::unique_ptr<ModelChecker> checker;
    std::vector<std::shared_ptr<FakeSnapshotData>> records;
};

TEST(SnapshotDetailTest, ReadsAndWritesTheRecordUntilItIsGone)
{
    auto record = FakeSnapshotData::make(7, 3, QStringLiteral("Verse"));
    UserInterface::SnapshotDetailFactory factory;
    QObject owner;
    SnapshotDetail* detail = factory.createSnapshotDetail(record, &owner);
    EXPECT_EQ(detail->parent(), &owner);
    // Both getters give the record's number, 3; the 7 passed first to make() shows up in neither.
    EXPECT_EQ(detail->indexInSession(), 3);
    EXPECT_EQ(detail->number(), 3);

    // Numbers keep their low 16 bits: 0x10005 is 65541, and 65541 - 65536 leaves 5.
    detail->setNumber(0x10005);
    EXPECT_EQ(record->number(), 5);
    // Writing the index writes the record's number as well.
    detail->setIndexInSession(4);
    EXPECT_EQ(record->number(), 4);
    detail->setNote(QStringLiteral("louder"));
    // Only the low byte counts: 0x102 leaves 2, which reads back as GpoOff.
    detail->setGpoSnapshotBehaviour(static_cast<Gpo>(0x102));
    EXPECT_EQ(record->gpoSnapshotBehaviour(), Kestrune::Core::GpoSnapshotBehaviour::GpoOff);
    EXPECT_EQ(detail->gpoSnapshotBehaviour(), Gpo::GpoOff);
    record->setHasUnsavedChanges(true);
    EXPECT_TRUE(detail->hasUnsavedChanges());

    QStringList order;
    // Connected in another order than the one expected: what is seen is the order of emission.
    noteSignal(detail, &SnapshotDetail::gpoSnapshotBehaviourChanged, "gpoSnapshotBehaviourChanged", &order);
    noteSignal(detail, &SnapshotDetail::unsavedChangesChanged, "unsavedChangesChanged", &order);
    noteSignal(detail, &SnapshotDetail::numberChanged, "numberChanged", &order);
    noteSignal(detail, &SnapshotDetail::noteChanged, "noteChanged", &order);
    noteSignal(detail, &SnapshotDetail::nameChanged, "nameChanged", &order);
    noteSignal(detail, &SnapshotDetail::indexInSessionChanged, "indexInSessionChanged", &order);
    // Changing the name alone makes the entry announce all six values, in one fixed order.
    record->setName(QStringLiteral("Chorus"));
    EXPECT_EQ(order, QStringList({"indexInSessionChanged", "nameChanged", "noteChanged", "numberChanged",
                                  "unsavedChangesChanged", "gpoSnapshotBehaviourChanged"}));
    EXPECT_EQ(detail->name(), QStringLiteral("Chorus"));

    // The weak pointer is taken first because reset() drops the last strong reference. That the
    // values below turn empty shows that the entry does not keep its record alive.
    std::weak_ptr<KestruneCore::ISnapshotData> gone = record;
    record.reset();
    EXPECT_EQ(detail->indexInSession(), 0);
    EXPECT_EQ(detail->number(), 0);
    EXPECT_EQ(detail->name(), QString());
    EXPECT_EQ(detail->note(), QString());
    EXPECT_FALSE(detail->hasUnsavedChanges());
    EXPECT_EQ(detail->gpoSnapshotBehaviour(), Gpo::GpoNone);
    // Writes after the record has gone are dropped quietly.
    detail->setName(QStringLiteral("ignored"));
    detail->setNumber(2);
    detail->setGpoSnapshotBehaviour(Gpo::GpoOn);

    // A record already gone when the entry is made: nothing to follow.
    SnapshotDetail* late = factory.createSnapshotDetail(gone, &owner);
    EXPECT_EQ(late->name(), QString());
}

TEST(CurrentSnapshotTest, RelaysTheCoreSignalsAndPassesValuesThrough)
{
    KestruneCore::Snapshot core;
    auto record = FakeSnapshotData::make(1, 2, QStringLiteral("Intro"));
    UserInterface::SnapshotFactory factory;
    QObject owner;
    UserInterface::Snapshot* current = factory.createSnapshot(&core, &owner);
    EXPECT_EQ(current->parent(), &owner);

    QStringList order;
    using UserInterface::Snapshot;
    noteSignal(current, &Snapshot::gpoSnapshotBehaviourChanged, "gpoSnapshotBehaviourChanged", &order);
    noteSignal(current, &Snapshot::hasUnsavedChangesChanged, "hasUnsavedChangesChanged", &order);
    noteSignal(current, &Snapshot::noteChanged, "noteChanged", &order);
    noteSignal(current, &Snapshot::nameChanged, "nameChanged", &order);
    noteSignal(current, &Snapshot::indexInSessionChanged, "indexInSessionChanged", &order);
    // Handing over a record announces all five values at once, again in a fixed order.
    core.setData(record);
    EXPECT_EQ(order, QStringList({"indexInSessionChanged", "nameChanged", "noteChanged", "hasUnsavedChangesChanged",
                                  "gpoSnapshotBehaviourChanged"}));
    EXPECT_EQ(current->indexInSession(), 2);
    EXPECT_EQ(current->name(), QStringLiteral("Intro"));

    // Emptied so that the check at the end sees only what the four writes caused.
    order.clear();
    current->setName(QStringLiteral("Outro"));
    current->setNote(QStringLiteral("quiet"));
    // The same narrowing as for an entry: 0x301 leaves 1, which is GpoOn, and 0x10009 leaves 9.
    current->setGpoSnapshotBehaviour(static_cast<Gpo>(0x301));
    current->setIndexInSession(0x10009);
    EXPECT_EQ(record->name(), QStringLiteral("Outro"));
    EXPECT_EQ(record->note(), QStringLiteral("quiet"));
    EXPECT_EQ(current->gpoSnapshotBehaviour(), Gpo::GpoOn);
    EXPECT_EQ(current->indexInSession(), 9);
    // The core snapshot also announces the record's other changes; each write is relayed.
    for (const char* name : {"nameChanged", "noteChanged", "gpoSnapshotBehaviourChanged", "indexInSessionChanged"})
        EXPECT_TRUE(order.contains(QString::fromLatin1(name))) << name;
}

TEST_F(SnapshotModelTest, RecordsLandAtTheRowOfTheirNumber)
{
    EXPECT_EQ(model->parent(), &owner);
    QSignalSpy countChanged(model, &SnapshotModel::countChanged);
    loadSnapshots(3);
    EXPECT_EQ(countChanged.count(), 3);

    // A snapshot created before the others: the core renumbers the rest, then announces it.
    for (auto& record : records)
        record->setNumber(record->number() + 1);
    // The loaded records now carry 2 to 4, so number 1 is free. The new record goes to row 1 - 1 =
    // 0 and the others move down by one.
    auto first = FakeSnapshotData::make(9, 1, QStringLiteral("New"));
    list.announceAdded(first);
    EXPECT_EQ(rowNames(), QStringList({"New", "S1", "S2", "S3"}));
    EXPECT_EQ(model->at(0)->parent(), model) << "the model's entries are its children";
    // Rows 0 to 3 exist here; one past either end gives null.
    EXPECT_EQ(model->at(4), nullptr);
    EXPECT_EQ(model->at(-1), nullptr);
    EXPECT_EQ(model->roleNames(), (QHash<int, QByteArray>{{257, "snapshot"}}));
    EXPECT_FALSE(model->data(model->index(0), 258).isValid());
    EXPECT_TRUE(model->flags(model->index(1)).testFlag(Qt::ItemIsDragEnabled));
    EXPECT_TRUE(model->flags(model->index(1)).testFlag(Qt::ItemIsEditable));
    // An invalid index stands for the root, which Qt asks when something is dropped between rows.
    // That is why dropping is allowed there and on nothing else about it.
    EXPECT_EQ(model->flags(QModelIndex()), Qt::ItemIsDropEnabled);
}

TEST_F(SnapshotModelTest, ANumberOutOfStepIsKeptAtTheNearestEnd)
{
    loadSnapshots(2);
    LogCapture log;
    auto far = FakeSnapshotData::make(20, 9, QStringLiteral("Far"));
    auto none = FakeSnapshotData::make(21, 0, QStringLiteral("None"));
    // With two rows present, number 9 asks for row 8 and is put at the end, while number 0 asks
    // for row -1 and is put at the front. Both are kept, at the price of one warning each.
    list.announceAdded(far);
    list.announceAdded(none);
    EXPECT_EQ(rowNames(), QStringList({"None", "S1", "S2", "Far"}));
    EXPECT_EQ(log.messages(QtWarningMsg).size(), 2);
    // A null entry is ignored, so the count stays at 4.
    model->appendRow(nullptr);
    EXPECT_EQ(model->count(), 4);
}

TEST_F(SnapshotModelTest, RemovedRecordsLeaveTheirRowOnly)
{
    loadSnapshots(3);
    // QPointer turns null when its object is deleted, which lets the test see the moment the entry
    // goes.
    const QPointer<SnapshotDetail> second = model->at(1);
    QSignalSpy countChanged(model, &SnapshotModel::countChanged);

    // No row belongs to number 9, so this removal changes nothing.
    list.announceRemoved(FakeSnapshotData::make(50, 9));
    std::shared_ptr<FakeSnapshotData> gone = FakeSnapshotData::make(51, 2);
    // Number 2 does match a row, but the record has expired by the time it is announced, so its
    // number can no longer be read and the row stays.
    std::weak_ptr<KestruneCore::ISnapshotData> expired = gone;
    gone.reset();
    emit list.snapshotDataRemoved(expired);
    EXPECT_EQ(model->count(), 3);
    EXPECT_EQ(countChanged.count(), 0);

    list.announceRemoved(records[1]);
    EXPECT_EQ(rowNames(), QStringList({"S1", "S3"}));
    EXPECT_EQ(countChanged.count(), 1);
    // The entry goes once the scene has let go of it.
    EXPECT_TRUE(second);
    // No event loop runs in the test, so pending deletions have to be carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(second);
    model->removeRow(5);
    EXPECT_EQ(model->count(), 2);
}

TEST_F(SnapshotModelTest, SessionLoadEmptiesTheModelBeforeItRefills)
{
    loadSnapshots(3);
    QSignalSpy countChanged(model, &SnapshotModel::countChanged);
    // The end of a load, false, leaves the rows alone; only its start, true, empties them.
    emit session.sessionLoadingStateChanged(false);
    EXPECT_EQ(model->count(), 3);
    const QPointer<SnapshotDetail> first = model->at(0);
    emit session.sessionLoadingStateChanged(true);
    EXPECT_EQ(model->count(), 0);
    // Emptying three rows is announced once, not once for each row. The two records loaded
    // afterwards bring the count to 1 + 2 = 3.
    EXPECT_EQ(countChanged.count(), 1);
    // The entries of the session before go with it: a load after a load leaves none behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    // Entries are children of the model, so one that was dropped from the rows but not deleted
    // would turn up here.
    EXPECT_EQ(model->findChildren<SnapshotDetail*>().size(), 0);
    records.clear();
    loadSnapshots(2);
    EXPECT_EQ(countChanged.count(), 3);
    EXPECT_EQ(rowNames(), QStringList({"S1", "S2"}));
}

TEST_F(SnapshotModelTest, MovingExchangesTwoSnapshotsAndChecksTheNumbering)
{
    loadSnapshots(4);
    QSignalSpy moves(model, &QAbstractItemModel::rowsMoved);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);

    // The arguments are snapshot numbers, not rows: 2 and 3 stand for rows 1 and 2. Calling by
    // name also proves that the method can be invoked through the meta-object.
    ASSERT_TRUE(QMetaObject::invokeMethod(model, "moveSnapshot", Q_ARG(int, 2), Q_ARG(int, 3)));
    EXPECT_EQ(rowNames(), QStringList({"S1", "S3", "S2", "S4"}));
    // The records themselves swap numbers: S2 now has 3 and S3 has 2.
    EXPECT_EQ(records[1]->number(), 3);
    EXPECT_EQ(records[2]->number(), 2);
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(list.numberingChecks, 1);
    // One change covers the span of both rows, and its empty role list means that any role may
    // have changed.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changes.at(0).at(1).toModelIndex().row(), 2);
    EXPECT_TRUE(changes.at(0).at(2).value<QVector<int>>().isEmpty());

    // Rows further apart: the rows between stay where they are.
    model->moveSnapshot(4, 1);
    // Starting from S1, S3, S2, S4, the outer two change places. The reported span still runs from
    // the lower row to the higher, 0 to 3, although 4 was passed first.
    EXPECT_EQ(rowNames(), QStringList({"S4", "S3", "S2", "S1"}));
    EXPECT_EQ(records[0]->number(), 4);
    EXPECT_EQ(records[3]->number(), 1);
    EXPECT_EQ(changes.at(1).at(0).toModelIndex().row(), 0);
    EXPECT_EQ(changes.at(1).at(1).toModelIndex().row(), 3);

    moves.clear();
    changes.clear();
    // Exchanging a snapshot with itself moves no row, yet the numbering is checked and row 2 is
    // reported as changed.
    model->moveSnapshot(3, 3);
    EXPECT_EQ(moves.count(), 0);
    EXPECT_EQ(list.numberingChecks, 3);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toModelIndex().row(), 2);
    EXPECT_EQ(changes.at(0).at(1).toModelIndex().row(), 2);

    changes.clear();
    // No row belongs to number 9, so nothing moves and no change is reported, but the numbering
    // check still runs.
    model->moveSnapshot(2, 9);
    EXPECT_EQ(list.numberingChecks, 4);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(moves.count(), 0);
    EXPECT_EQ(rowNames(), QStringList({"S4", "S3", "S2", "S1"}));
}

} // namespace
