/*
 * Runs a GpioController on the real snapshot manager and a fake session, in both directions: a
 * pulse on the input recalls a snapshot, and a recall switches the output. For a pulse the trigger
 * number is put into the session, the controller is told of the pulse, and the test waits for any
 * load this began. For the output, the tests read the controller's state and count its change
 * signals, since a write is announced even when the state stays the same.
 */
#include "core/session/DefaultSnapshotDataProvider.h"
#include "core/session/GpioController.h"
#include "core/session/GpoSnapshotBehaviour.h"
#include "core/session/ISnapshotContext.h"
#include "core/session/Snapshot.h"
#include "core/session/SnapshotContextFactory.h"
#include "core/session/SnapshotDataList.h"
#include "core/session/SnapshotManager.h"
#include "core/session/SnapshotState.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/FakeSession.h"
#include "tests/support/FakeSnapshotData.h"
#include "tests/support/FakeSnapshotRepository.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::Core::GpioController;
using Kestrune::Core::GpoSnapshotBehaviour;

namespace {

// The real snapshot manager over snapshots 1..3 whose output behaviours are none, on and
// off; recalls run on the pool and are waited for.
class GpioControllerTest : public ::testing::Test
{
protected:
    GpioControllerTest()
    {
        session.state = &consoleState;
        session.currentSnapshot = &current;
        session.snapshotList = &list;
        const GpoSnapshotBehaviour behaviours[] = {GpoSnapshotBehaviour::GpoNone, GpoSnapshotBehaviour::GpoOn,
                                                   GpoSnapshotBehaviour::GpoOff};
        for (int number = 1; number <= 3; ++number) {
            // The repository hands out a weak pointer and stays the owner. The static cast checks
            // nothing at run time, so it relies on the fake repository making FakeSnapshotData.
            auto data = std::static_pointer_cast<FakeSnapshotData>(repository->createSnapshotData(number, nullptr).lock());
            data->setGpoSnapshotBehaviour(behaviours[number - 1]);
            list.add(contexts.createSnapshotContext(data));
        }
        manager = std::make_unique<KestruneCore::SnapshotManager>(&session, repository, nullptr, nullptr, nullptr,
                                                                  &state, nullptr);
        gpio = std::make_unique<GpioController>(&session, manager.get());
    }
    ~GpioControllerTest() override
    {
        // The controller goes first, as it was given the raw pointer to the manager; the manager
        // goes next, while the session and state whose addresses it was given still exist.
        gpio.reset();
        manager.reset();
    }

    void recall(int number)
    {
        manager->loadSnapshot(static_cast<quint16>(number));
        // Without this wait the checks could run while the recall is still under way on the pool.
        manager->waitForSnapshotLoadToFinish();
    }
    void pulse(quint16 trigger)
    {
        // The pulse itself carries no number, so the trigger must be in the session before the
        // controller is told.
        session.gpiTrigger = trigger;
        gpio->gpiTriggered();
        manager->waitForSnapshotLoadToFinish();
    }

    FakeConsoleState consoleState;
    KestruneCore::Snapshot current;
    KestruneCore::SnapshotDataList list;
    FakeSession session;
    std::shared_ptr<FakeSnapshotRepository> repository = std::make_shared<FakeSnapshotRepository>();
    KestruneCore::SnapshotContextFactory contexts;
    KestruneCore::SnapshotState state;
    std::unique_ptr<KestruneCore::SnapshotManager> manager;
    std::unique_ptr<GpioController> gpio;
};

} // namespace

TEST_F(GpioControllerTest, APulseRecallsWhatTheSessionTriggerNames)
{
    // From snapshot 2, trigger 65535 recalls 3 and 65534 recalls 1. There is no wrapping round:
    // 65535 does nothing from snapshot 3, nor 65534 from snapshot 1. Trigger 3 recalls the
    // snapshot of that number, while 0, 4 and 65533 recall nothing.
    const struct
    {
        int from;
        quint16 trigger;
        int recalled; // 0: nothing is recalled
    } cases[] = {
        {2, 0, 0},     {2, 65535, 3}, {2, 65534, 1}, {2, 3, 3},
        {2, 4, 0},     {3, 65535, 0}, {1, 65534, 0}, {1, 65533, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " trigger " << c.trigger);
        recall(c.from);
        // Made after the starting recall, so that only loads caused by the pulse are counted.
        QSignalSpy loaded(manager.get(), &KestruneCore::ISnapshotManager::snapshotLoaded);
        pulse(c.trigger);
        if (c.recalled == 0) {
            EXPECT_EQ(loaded.count(), 0);
            EXPECT_EQ(manager->currentSnapshotNumber(), c.from);
        } else {
            ASSERT_EQ(loaded.count(), 1);
            EXPECT_EQ(loaded.at(0).at(0).toInt(), c.recalled);
            EXPECT_EQ(manager->currentSnapshotNumber(), c.recalled);
        }
    }
}

TEST_F(GpioControllerTest, EachRecallSwitchesTheOutputAsItsSnapshotAsks)
{
    QSignalSpy changed(gpio.get(), &Kestrune::Core::IGpioController::outputChanged);
    // Snapshot 2 is recalled first so that the output is on when snapshot 1 comes; a behaviour of
    // none that switched it off would then show.
    recall(2);
    EXPECT_TRUE(gpio->output());
    EXPECT_EQ(changed.count(), 1);

    // Behaviour none leaves the output and says nothing.
    recall(1);
    EXPECT_TRUE(gpio->output());
    EXPECT_EQ(changed.count(), 1);

    recall(3);
    EXPECT_FALSE(gpio->output());
    EXPECT_EQ(changed.count(), 2);
    // Off after off is still announced.
    recall(3);
    EXPECT_FALSE(gpio->output());
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(GpioControllerTest, ASessionStartsWithTheOutputOffAndEveryWriteIsAnnounced)
{
    QSignalSpy changed(gpio.get(), &Kestrune::Core::IGpioController::outputChanged);
    gpio->setOutput(true);
    // The repeated write changes nothing, yet it is announced like the first, hence two signals.
    gpio->setOutput(true);
    EXPECT_TRUE(gpio->output());
    EXPECT_EQ(changed.count(), 2);
    gpio->onLoadSession();
    EXPECT_FALSE(gpio->output());
    EXPECT_EQ(changed.count(), 3);
    // The output is already off here, and loading a session still announces it.
    gpio->onLoadSession();
    EXPECT_EQ(changed.count(), 4);
    EXPECT_FALSE(gpio->input());
}
