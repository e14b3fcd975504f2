/*
 * Checks that a dependency resolver living in its own QThread makes the crossfade manager there,
 * holds back callers until that thread runs, and shuts the manager down there when the thread
 * quits. The fixture ties the thread's started and finished signals to the resolver's start and
 * shutdown; each test then starts the thread itself and resolves from the test's thread.
 * Shut-downs are noted in the core thread and read from the test's, so the list of threads is
 * guarded by a mutex.
 */
#include "core/session/CrossfadeManager.h"
#include "core/session/DependencyResolver.h"

#include <QThread>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

using Kestrune::Core::CrossfadeManager;
using Kestrune::Core::ICrossfadeManager;

// Limits the wait for the thread's end, so that a shut-down that hangs fails the check.
constexpr unsigned long ThreadEndMs = 5000;

// The core resolver, noting the thread each shut-down runs in.
class NotingCoreResolver : public Kestrune::Core::DependencyResolver
{
public:
    std::vector<QThread*> shutdownThreads() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_shutdownThreads;
    }

protected:
    void shutdownResolvedObjects() override
    {
        {
            // The inner block frees the mutex before the base class runs its shut-down, which
            // therefore never runs under this lock.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_shutdownThreads.push_back(QThread::currentThread());
        }
        DependencyResolver::shutdownResolvedObjects();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<QThread*> m_shutdownThreads;
};

// The resolver in its own "CoreThread", wired as the composition root wires it.
class CoreDependencyResolverTest : public ::testing::Test
{
protected:
    CoreDependencyResolverTest()
    {
        thread.setObjectName(QStringLiteral("CoreThread"));
        resolver.moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, &resolver, &Kestrune::DependencyResolver::start);
        // QThread emits finished from the ending thread itself, where the resolver lives, so
        // shutdown is called directly there and not queued to an event loop that has ended.
        QObject::connect(&thread, &QThread::finished, &resolver, &Kestrune::DependencyResolver::shutdown);
    }
    ~CoreDependencyResolverTest() override
    {
        // A QThread destroyed while still running aborts the program, so the thread has to end
        // before the members go. Both calls return at once if it has already ended or never
        // started.
        thread.quit();
        thread.wait();
    }

    QThread thread;
    NotingCoreResolver resolver;
};

TEST_F(CoreDependencyResolverTest, TheCrossfadeManagerIsMadeInTheCoreThread)
{
    EXPECT_FALSE(resolver.created());
    thread.start();

    const std::shared_ptr<ICrossfadeManager> manager = resolver.resolve<ICrossfadeManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(resolver.created());
    EXPECT_NE(dynamic_cast<CrossfadeManager*>(manager.get()), nullptr);
    EXPECT_EQ(manager->thread(), &thread);
    EXPECT_EQ(resolver.resolve<ICrossfadeManager>(), manager);
}

TEST_F(CoreDependencyResolverTest, AResolveBeforeTheThreadStartsWaitsForIt)
{
    std::thread starter([this] {
        // The delay lets resolve be entered, in all likelihood, before the thread is started.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        thread.start();
    });
    const std::shared_ptr<ICrossfadeManager> manager = resolver.resolve<ICrossfadeManager>();
    // Joined before the assertion: a failing ASSERT returns from the test, and destroying a
    // joinable std::thread terminates the program.
    starter.join();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->thread(), &thread);
}

TEST_F(CoreDependencyResolverTest, QuittingTheCoreThreadShutsTheManagerDownThereOnce)
{
    thread.start();
    const auto manager = resolver.resolve<ICrossfadeManager>();
    auto* crossfades = dynamic_cast<CrossfadeManager*>(manager.get());
    ASSERT_NE(crossfades, nullptr);
    // A recall in progress keeps the step timer running.
    // The timer is read in the manager's own thread, between two of its steps.
    bool stepping = false;
    // The blocking call returns after the lambda has run in the core thread, so the local captured
    // by reference below is still alive and already written when it is read.
    QMetaObject::invokeMethod(crossfades, [crossfades] { crossfades->snapshotLoadStarted(); },
                              Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(crossfades, [crossfades, &stepping] { stepping = crossfades->isStepping(); },
                              Qt::BlockingQueuedConnection);
    ASSERT_TRUE(stepping);

    thread.quit();
    ASSERT_TRUE(thread.wait(ThreadEndMs));
    EXPECT_EQ(resolver.shutdownThreads(), std::vector<QThread*>{&thread});
    // The raw pointer is still valid as the local shared pointer keeps the manager alive, and with
    // the thread ended nothing else touches it.
    EXPECT_FALSE(crossfades->isStepping());
    // Released: nothing is handed out any more, and a second shut-down finds nothing to do.
    EXPECT_EQ(resolver.resolve<ICrossfadeManager>(), nullptr);
    resolver.shutdown();
    EXPECT_EQ(manager.use_count(), 1);
}

} // namespace
