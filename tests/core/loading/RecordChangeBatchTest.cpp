/*
 * Checks that change reports are held back while a batch is open on the thread and made when the
 * outermost one ends. Each test passes a listener, a record and a report function to hold, then
 * reads what the listener heard before and after the batch object's scope closes. The scopes
 * therefore carry the test: moving a statement across a closing brace changes what it proves. The
 * last test adds a write lock and observes from a second thread whether it is held during the
 * report.
 */
#include "core/loading/RecordChangeBatch.h"

#include "core/loading/RecordWriteLock.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Kestrune::Core::RecordChangeBatch;
using Kestrune::Core::RecordWriteLock;

namespace {

// What a listener heard, in order: the name of each reported record.
struct Reports
{
    std::vector<std::string> heard;
};

// Both casts must match what change() passes in: a Reports as the untyped listener and a
// std::string as the record.
void reportTo(void* listener, const std::shared_ptr<void>& record)
{
    static_cast<Reports*>(listener)->heard.push_back(*std::static_pointer_cast<std::string>(record));
}

void failingReport(void*, const std::shared_ptr<void>&)
{
    throw std::runtime_error("disk full");
}

// A record reports as SqlDataItem does: held while a batch is open, at once otherwise.
void change(Reports& listener, const std::shared_ptr<std::string>& record)
{
    // A false result means nothing was queued, so the caller has to report the change itself or it
    // is lost.
    if (!RecordChangeBatch::hold(&listener, record, &reportTo))
        reportTo(&listener, record);
}

TEST(RecordChangeBatchTest, EachRecordReportsOnceWhenTheOutermostBatchEndsInTheOrderOfItsFirstChange)
{
    Reports listener;
    Reports other;
    const auto gain = std::make_shared<std::string>("gain");
    const auto pan = std::make_shared<std::string>("pan");
    std::weak_ptr<std::string> dropped;

    change(listener, gain);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"gain"}) << "no batch: reported at once";
    {
        const RecordChangeBatch outer;
        change(listener, pan);
        change(listener, gain);
        {
            const RecordChangeBatch inner;
            change(listener, pan);
            // Listener and record together identify a held report, so pan is queued again here for
            // the second listener.
            change(other, pan);
        }
        EXPECT_EQ(listener.heard.size(), 1u) << "an inner batch reports nothing";
        {
            // Dropped by its owner before the batch ends: still reported, then freed.
            auto temporary = std::make_shared<std::string>("eq");
            dropped = temporary;
            change(listener, temporary);
        }
        // A repeated change neither moves nor doubles gain: the batch still ends with pan, gain,
        // eq.
        change(listener, gain);
        EXPECT_EQ(listener.heard.size(), 1u);
        EXPECT_FALSE(dropped.expired());
    }
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"gain", "pan", "gain", "eq"}));
    EXPECT_EQ(other.heard, std::vector<std::string>{"pan"}) << "another listener of the same record is told too";
    EXPECT_TRUE(dropped.expired());

    change(listener, pan);
    EXPECT_EQ(listener.heard.back(), "pan") << "after the batch: at once again";
    EXPECT_EQ(listener.heard.size(), 5u);
}

TEST(RecordChangeBatchTest, OtherThreadsReportAtOnceAndAFailingReportStopsNoOther)
{
    Reports listener;
    Reports elsewhere;
    const auto gain = std::make_shared<std::string>("gain");
    const auto trim = std::make_shared<std::string>("trim");
    LogCapture log;
    {
        const RecordChangeBatch batch;
        // Queued before trim, so the exception is thrown while trim's report is still to come.
        ASSERT_TRUE(RecordChangeBatch::hold(&listener, gain, &failingReport));
        std::thread user([&] { change(elsewhere, trim); });
        // Joined inside the batch's scope, so the report is seen while this thread's batch is
        // still open.
        user.join();
        EXPECT_EQ(elsewhere.heard, std::vector<std::string>{"trim"}) << "a change on another thread is not held";
        change(listener, trim);
    }
    EXPECT_EQ(listener.heard, std::vector<std::string>{"trim"});
    EXPECT_TRUE(log.contains(QtWarningMsg, QStringLiteral("RecordChangeBatch: a record's change report failed: disk full")));
}

// A report held for a record first changed under a write lock is made under that lock, which
// another thread cannot take meanwhile; the batch keeps the lock alive.
TEST(RecordChangeBatchTest, AReportHeldUnderAWriteLockIsMadeUnderThatLock)
{
    struct LockSeen
    {
        std::weak_ptr<RecordWriteLock> lock;
        std::vector<bool> takenElsewhere;
    };
    static LockSeen seen;
    // Static because the report lambda must capture nothing to convert to a function pointer;
    // reset because statics survive a repeated run.
    seen = {};
    const auto report = [](void*, const std::shared_ptr<void>&) {
        const std::shared_ptr<RecordWriteLock> lock = seen.lock.lock();
        ASSERT_TRUE(lock) << "the lock outlives its owner until the report is made";
        bool taken = false;
        // The probe needs its own thread, since calling try_lock on a std::mutex the same thread
        // already owns is undefined.
        std::thread other([&] {
            taken = lock->lock.try_lock();
            if (taken)
                lock->lock.unlock();
        });
        other.join();
        seen.takenElsewhere.push_back(taken);
    };
    const auto gain = std::make_shared<std::string>("gain");
    const auto pan = std::make_shared<std::string>("pan");
    int listener = 0;
    {
        const RecordChangeBatch batch;
        {
            auto lock = std::make_shared<RecordWriteLock>();
            seen.lock = lock;
            const std::lock_guard<std::mutex> guard(lock->lock);
            // Declared after the guard and so destroyed before it, while the mutex is still held.
            const RecordChangeBatch::LockedWrite locked(*lock);
            ASSERT_TRUE(RecordChangeBatch::hold(&listener, gain, report));
        }
        ASSERT_TRUE(RecordChangeBatch::hold(&listener, pan, report)) << "written under no lock";
    }
    // The first entry is gain, reported under its lock; the second is pan, whose report found the
    // mutex free.
    EXPECT_EQ(seen.takenElsewhere, (std::vector<bool>{false, true}));
    EXPECT_TRUE(seen.lock.expired());
}

} // namespace
