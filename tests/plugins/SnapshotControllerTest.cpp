/*
 * Drives a SnapshotController over a recording snapshot manager that the fixture and the
 * controller share, so a test makes requests on the one and reads what arrived from the other. The
 * fixture gives the manager three names and a current number of 1. Requests come either from a
 * real second thread, where they stay queued until the test processes events, or from the test's
 * own thread, where they have run on return.
 */
#include "plugins/SnapshotController.h"

#include "tests/plugins/PluginThread.h"
#include "tests/support/RecordingSnapshotManager.h"

#include <gtest/gtest.h>

#include <memory>

using Kestrune::Core::SnapshotController;

namespace {

class SnapshotControllerTest : public ::testing::Test
{
protected:
    SnapshotControllerTest()
    {
        manager->names = QStringList{QStringLiteral("Intro"), QStringLiteral("Verse"), QStringLiteral("Chorus")};
        manager->current = 1;
    }

    QStringList callTexts() const
    {
        QStringList texts;
        for (const RecordingSnapshotManager::Call& call : manager->calls())
            texts << call.text;
        return texts;
    }

    // Every request of the interface, in one order.
    static void requestAll(Kestrune::ISnapshotController& snapshots)
    {
        snapshots.create(5);
        snapshots.undoLoad();
        snapshots.destroy(2);
        snapshots.update(3);
        snapshots.load(2);
        snapshots.rename(3, QStringLiteral("B"));
    }

    const QStringList allRequests{QStringLiteral("createSnapshot(5)"),  QStringLiteral("undoSnapshotLoad()"),
                                  QStringLiteral("deleteSnapshot(2)"),  QStringLiteral("updateSnapshot(3)"),
                                  QStringLiteral("loadSnapshot(2)"),    QStringLiteral("renameSnapshot(3, B)")};

    // Declared before the controller, because members are initialised in this order and the
    // controller's initialiser takes the manager.
    std::shared_ptr<RecordingSnapshotManager> manager = std::make_shared<RecordingSnapshotManager>();
    SnapshotController controller{manager};
};

TEST_F(SnapshotControllerTest, ReadsPassTheManagersAnswersThrough)
{
    Kestrune::ISnapshotController& snapshots = controller;
    EXPECT_EQ(snapshots.count(), 3);
    EXPECT_EQ(snapshots.current(), 1);
    // Numbers start at 1, so 2 is the second name; 0 and 4 lie just outside the three names and
    // give an empty string.
    EXPECT_EQ(snapshots.name(2), QStringLiteral("Verse"));
    EXPECT_EQ(snapshots.name(0), QString());
    EXPECT_EQ(snapshots.name(4), QString());
}

TEST_F(SnapshotControllerTest, RequestsFromThePluginThreadRunLaterInTheManagersThreadInOrder)
{
    PluginThread plugins;
    quint16 currentAfterLoad = 0;
    plugins.run([this, &currentAfterLoad] {
        requestAll(controller);
        currentAfterLoad = controller.current();
    });

    // Nothing ran while the GUI thread was not processing events.
    EXPECT_TRUE(manager->calls().empty());
    // The load of 2 was requested before this read but is still queued, so the old number is seen.
    EXPECT_EQ(currentAfterLoad, 1);

    ASSERT_TRUE(waitUntil([this] { return manager->calls().size() == 6; }));
    EXPECT_EQ(callTexts(), allRequests);
    for (const RecordingSnapshotManager::Call& call : manager->calls())
        EXPECT_EQ(call.thread, QThread::currentThread()) << call.text.toStdString();
    EXPECT_EQ(controller.current(), 2);
    EXPECT_EQ(controller.name(3), QStringLiteral("B"));
}

TEST_F(SnapshotControllerTest, RequestsInTheManagersThreadHaveRunWhenTheCallReturns)
{
    requestAll(controller);
    EXPECT_EQ(callTexts(), allRequests);
}

TEST_F(SnapshotControllerTest, CreateWidensTheNumberWithoutSign)
{
    // 65535 has all 16 bits set; widened as a signed 16-bit value it would arrive as -1.
    controller.create(65535);
    EXPECT_EQ(callTexts(), QStringList{QStringLiteral("createSnapshot(65535)")});
}

TEST_F(SnapshotControllerTest, AnswersToItsInterfaceName)
{
    QObject* object = &controller;
    // qt_metacast returns a void pointer, which may only be cast back to the interface type it was
    // made from.
    EXPECT_EQ(static_cast<Kestrune::ISnapshotController*>(object->qt_metacast("ISnapshotController")),
              static_cast<Kestrune::ISnapshotController*>(&controller));
    EXPECT_EQ(qobject_cast<Kestrune::ISnapshotController*>(object), &controller);
}

} // namespace
