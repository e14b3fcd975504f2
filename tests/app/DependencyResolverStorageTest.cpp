#include "tests/support/QStringPrinter.h"

#include "app/DependencyResolver.h"
#include "core/loading/ReceiverSocketDataLoader.h"
#include "core/loading/SenderSocketDataLoader.h"
#include "core/session/ConsoleDataLoader.h"
#include "core/session/IGpioController.h"
#include "core/session/SnapshotManager.h"
#include "database/sqlite/SqlWorker.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryHome.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A started composition root in a temporary home, built under the application object as in
// the program. What it made there is deleted after the root, newest first as the program
// does at exit; then the owner of what a test built under a parent of its own.
class DependencyResolverStorageTest : public ::testing::Test
{
protected:
    DependencyResolverStorageTest()
        : m_before(QCoreApplication::instance()->children())
    {
    }

    ~DependencyResolverStorageTest() override
    {
        resolver.reset();
        // One may delete another on its way.
        QList<QPointer<QObject>> made;
        for (QObject* child : QCoreApplication::instance()->children()) {
            if (!m_before.contains(child))
                made.prepend(child);
        }
        for (const QPointer<QObject>& child : made)
            delete child.data();
        owner.reset();
    }

    void start(bool cleanStart = false)
    {
        resolver = std::make_unique<DependencyResolver>(QCoreApplication::arguments(), QCoreApplication::instance());
        ASSERT_TRUE(resolver->initialize(QCoreApplication::instance(), false, cleanStart));
    }

    QList<KestruneCore::SnapshotManager*> snapshotManagers() const
    {
        return owner->findChildren<KestruneCore::SnapshotManager*>() +
               QCoreApplication::instance()->findChildren<KestruneCore::SnapshotManager*>(
                   QString(), Qt::FindDirectChildrenOnly);
    }

    TemporaryHome home;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    std::unique_ptr<DependencyResolver> resolver;

private:
    const QObjectList m_before;
};

TEST_F(DependencyResolverStorageTest, AskingForTheGpioControllerFirstRunsTheStoragePassOnceAndGivesItsController)
{
    start();
    EXPECT_FALSE(resolver->consoleDataLoader());

    const auto gpio = resolver->resolve<Kestrune::Core::IGpioController>();
    ASSERT_TRUE(gpio);
    ASSERT_EQ(snapshotManagers().size(), 1);
    KestruneCore::SnapshotManager* manager = snapshotManagers().front();
    EXPECT_TRUE(resolver->consoleDataLoader());

    // Held by its slot, the session data loader and this test: the loader has no other one.
    EXPECT_EQ(gpio.use_count(), 3);
    EXPECT_EQ(resolver->resolve<Kestrune::Core::IGpioController>(), gpio);
    QObject otherParent;
    EXPECT_EQ(resolver->resolve<KestruneCore::SnapshotManager>(&otherParent), manager);
    EXPECT_EQ(snapshotManagers().size(), 1) << "no second pass";
    EXPECT_EQ(gpio.use_count(), 3);

    // The socket loaders handed out are the pass's own, which the recalls use: a new one
    // would be held by its slot and this test alone.
    EXPECT_GT(resolver->resolve<Kestrune::Core::ReceiverSocketDataLoader>().use_count(), 3);
    EXPECT_GT(resolver->resolve<Kestrune::Core::SenderSocketDataLoader>().use_count(), 3);
}

TEST_F(DependencyResolverStorageTest, TheSnapshotManagerFirstBuildsUnderItsParentAndTheControllerFollows)
{
    start();

    KestruneCore::SnapshotManager* manager = resolver->resolve<KestruneCore::SnapshotManager>(owner.get());
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->parent(), owner.get());
    const auto gpio = resolver->resolve<Kestrune::Core::IGpioController>();
    ASSERT_TRUE(gpio);
    EXPECT_EQ(gpio.use_count(), 3);
    const std::weak_ptr<Kestrune::Core::ConsoleDataLoader> loader = resolver->consoleDataLoader();
    EXPECT_FALSE(loader.expired());

    // The pass kept nothing but its slots: the loaders live on through what holds them.
    resolver.reset();
    EXPECT_TRUE(loader.expired());
}

// Shift held at launch reaches initialize as the clean-start flag: the working file is
// deleted before the database thread opens anything; without it the file stays as it is.
TEST_F(DependencyResolverStorageTest, TheCleanStartFlagDeletesTheWorkingFileAndOnlyThen)
{
    for (const bool cleanStart : {false, true}) {
        SCOPED_TRACE(cleanStart);
        const QString working = Kestrune::Database::SqlWorker::workingFilePath();
        {
            QFile file(working);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("yesterday's show");
        }
        LogCapture log;
        start(cleanStart);
        EXPECT_EQ(QFile::exists(working), !cleanStart);
        EXPECT_EQ(log.contains(QtDebugMsg, "Application started by requesting deleting the old file. File removed..."),
                  cleanStart);
        resolver.reset();
        if (!cleanStart) {
            QFile file(working);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("yesterday's show"));
        }
    }
}

} // namespace
