/*
 * Checks a snapshot object that fronts a record it does not keep alive, and the session-wide
 * snapshot context. The tests bind a FakeSnapshotData through setData, then change it from either
 * side: through the snapshot's setters or on the record itself. A SignalLog collects the names of
 * emitted signals in order, so it is attached at the point from which signals should count and
 * cleared between steps. The context is driven through its save, creation and load calls, while
 * signal spies and loading() show which of them have an effect.
 */
#include "core/session/SessionWideSnapshotContext.h"
#include "core/session/Snapshot.h"
#include "core/session/SnapshotFactory.h"
#include "tests/support/FakeSnapshotData.h"
#include "tests/support/SignalLog.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::Core::GpoSnapshotBehaviour;
using KestruneCore::ISnapshot;
using KestruneCore::Snapshot;

namespace {

// The order in which a binding announces. A name changed on the record arrives differently, with
// nameChanged ahead of the other four, so the tests for that spell out their own lists.
const QStringList AllFive{"numberChanged", "nameChanged", "noteChanged", "hasUnsavedChangesChanged",
                          "gpoSnapshotBehaviourChanged"};

// Takes the interface so that one check serves both an object from the factory and a Snapshot
// built directly. Unbound, empty and expired bindings must answer alike.
void expectDefaults(const ISnapshot& snapshot)
{
    EXPECT_EQ(snapshot.number(), 0);
    EXPECT_EQ(snapshot.name(), QString());
    EXPECT_EQ(snapshot.note(), QString());
    EXPECT_FALSE(snapshot.hasUnsavedChanges());
    EXPECT_EQ(snapshot.gpoSnapshotBehaviour(), GpoSnapshotBehaviour::GpoNone);
}


} // namespace

TEST(SnapshotTest, UnboundAnswersDefaultsAndIgnoresSetters)
{
    QObject parent;
    // The factory is a temporary that is gone after this statement. The snapshot lives on as a
    // child of parent, which deletes it.
    ISnapshot* snapshot = KestruneCore::SnapshotFactory().createSnapshot(&parent);
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->parent(), &parent);
    SignalLog log(snapshot);

    snapshot->setNumber(4);
    snapshot->setName(QStringLiteral("Verse"));
    snapshot->setNote(QStringLiteral("n"));
    snapshot->setGpoSnapshotBehaviour(GpoSnapshotBehaviour::GpoOn);

    expectDefaults(*snapshot);
    EXPECT_TRUE(log.names.isEmpty());
}

TEST(SnapshotTest, BindingAnnouncesAllFiveInOrderAndPresentsTheRecord)
{
    Snapshot snapshot;
    auto record = FakeSnapshotData::make(3, 7, QStringLiteral("Chorus"));
    record->setNote(QStringLiteral("loud"));
    record->setGpoSnapshotBehaviour(GpoSnapshotBehaviour::GpoOff);
    record->setHasUnsavedChanges(true);
    SignalLog log(&snapshot);

    snapshot.setData(record);

    EXPECT_EQ(log.names, AllFive);
    EXPECT_EQ(snapshot.number(), 7);
    EXPECT_EQ(snapshot.name(), "Chorus");
    EXPECT_EQ(snapshot.note(), "loud");
    EXPECT_TRUE(snapshot.hasUnsavedChanges());
    EXPECT_EQ(snapshot.gpoSnapshotBehaviour(), GpoSnapshotBehaviour::GpoOff);

    // Binding the same record again announces again without doubling the connections.
    log.names.clear();
    snapshot.setData(record);
    record->setNote(QStringLiteral("soft"));
    // Five signals from binding again and five from the changed note make ten. A second set of
    // connections would deliver the note change twice and give fifteen.
    EXPECT_EQ(log.names.size(), 10);
}

TEST(SnapshotTest, EmptyOrExpiredRecordAnnouncesAndAnswersDefaults)
{
    Snapshot snapshot;
    // No shared pointer is kept, so the record ends with this statement and the weak pointer is
    // already expired when it is bound.
    std::weak_ptr<FakeSnapshotData> expired = FakeSnapshotData::make(1, 1);
    SignalLog log(&snapshot);

    snapshot.setData({});
    snapshot.setData(expired);
    EXPECT_EQ(log.names, AllFive + AllFive);
    expectDefaults(snapshot);

    // A record that expires after binding makes the object answer defaults.
    auto record = FakeSnapshotData::make(2, 9, QStringLiteral("Gone"));
    snapshot.setData(record);
    // Dropping the test's pointer ends the record, which works because the snapshot holds no share
    // in it. Number 9 and the name then fall back to 0 and an empty string.
    record.reset();
    expectDefaults(snapshot);
}

TEST(SnapshotTest, RebindingSilencesThePreviousRecord)
{
    Snapshot snapshot;
    auto a = FakeSnapshotData::make(1, 1, QStringLiteral("A"));
    auto b = FakeSnapshotData::make(2, 2, QStringLiteral("B"));
    snapshot.setData(a);
    snapshot.setData(b);
    // Attached after both bindings, so that their ten signals stay out of the log and an empty
    // list can prove the first record silent.
    SignalLog log(&snapshot);

    a->setName(QStringLiteral("A2"));
    EXPECT_TRUE(log.names.isEmpty());

    b->setName(QStringLiteral("B2"));
    QStringList throughRecord{"nameChanged", "numberChanged", "noteChanged", "hasUnsavedChangesChanged",
                              "gpoSnapshotBehaviourChanged"};
    EXPECT_EQ(log.names, throughRecord);
}

TEST(SnapshotTest, SettersWriteTheRecordFirstAndAnnounceOnlyAChange)
{
    Snapshot snapshot;
    auto record = FakeSnapshotData::make(1, 4, QStringLiteral("Old"));
    snapshot.setData(record);
    SignalLog log(&snapshot);

    snapshot.setName(QStringLiteral("New"));
    EXPECT_EQ(record->name(), "New");
    // One setter call yields six signals: the write makes the record announce, which comes through
    // the snapshot as five, and then the snapshot adds its own nameChanged.
    QStringList expected{"nameChanged", "numberChanged", "noteChanged", "hasUnsavedChangesChanged",
                         "gpoSnapshotBehaviourChanged", "nameChanged"};
    EXPECT_EQ(log.names, expected) << "the record's announcement comes first, then the object's own";

    // A setter call with a value the record does not have yet, and the signal that must come last
    // for it. The function runs twice per case: first as a change, then with the value already
    // stored.
    struct Case
    {
        const char* what;
        std::function<void()> set;
        const char* ownSignal;
    };
    const std::vector<Case> cases{
        {"number", [&] { snapshot.setNumber(9); }, "numberChanged"},
        {"note", [&] { snapshot.setNote(QStringLiteral("n")); }, "noteChanged"},
        {"gpo", [&] { snapshot.setGpoSnapshotBehaviour(GpoSnapshotBehaviour::GpoOn); }, "gpoSnapshotBehaviourChanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.names.clear();
        c.set();
        // Stops the test on a wrong count, since last() must not be called on an empty list.
        ASSERT_EQ(log.names.size(), 6);
        EXPECT_EQ(log.names.last(), c.ownSignal);
        log.names.clear();
        // Taken after the first call, so an unchanged count shows that the repeated value did not
        // reach the record.
        const int writes = record->writes;
        c.set();
        EXPECT_TRUE(log.names.isEmpty()) << "an equal value is neither written nor announced";
        EXPECT_EQ(record->writes, writes);
    }
    EXPECT_EQ(record->number(), 9);
    EXPECT_EQ(record->note(), "n");
    EXPECT_EQ(record->gpoSnapshotBehaviour(), GpoSnapshotBehaviour::GpoOn);
}

TEST(SessionWideSnapshotContextTest, StandsForTheSession)
{
    QObject parent;
    // Owned by parent, which deletes it at the end of the test.
    auto* context = new KestruneCore::SessionWideSnapshotContext(&parent);
    EXPECT_EQ(context->snapshotId(), 9999u);
    EXPECT_EQ(context->snapshotNumber(), -2);
    EXPECT_EQ(context->snapshotName(), "Session");
    EXPECT_TRUE(context->data().expired());
    // The context is its own source of signals, which is why the spies below can watch it
    // directly.
    EXPECT_EQ(context->snapshotContextSignals(), context);
    EXPECT_EQ(context->parent(), &parent);

    QSignalSpy saving(context, &KestruneCore::SnapshotContextSignals::savingSnapshot);
    QSignalSpy loading(context, &KestruneCore::SnapshotContextSignals::loadingSnapshot);
    // These three calls must neither start a load nor emit savingSnapshot.
    context->saveSnapshot();
    context->notifyDataHasUnsavedChanges();
    context->startSnapshotCreation();
    EXPECT_FALSE(context->loading());
    EXPECT_EQ(saving.count(), 0);

    context->startSnapshotLoad(false);
    EXPECT_TRUE(context->loading());
    EXPECT_EQ(loading.count(), 1);
    // Ending a creation leaves a running load alone; it takes cancelSnapshotLoad or
    // endSnapshotLoad to make loading() false again.
    context->endSnapshotCreation();
    EXPECT_TRUE(context->loading());
    context->cancelSnapshotLoad();
    EXPECT_FALSE(context->loading());
    context->startSnapshotLoad(true);
    context->endSnapshotLoad();
    EXPECT_FALSE(context->loading());
}
