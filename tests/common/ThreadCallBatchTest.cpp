/*
 * Checks that signals connected through BatchedConnection reach their receivers in the right
 * thread and order, and that ThreadCallBatch gathers, splits, delivers or drops the waiting calls
 * as expected. Most tests emit a Source's signals from a short-lived worker, then let the main
 * thread run its event loop and compare a shared string log with the exact sequence expected. The
 * log has no lock: its entries are written by functions that run in the main thread, so the tests
 * rely on the very hand-over they check. Logs are declared before the sinks that point to them and
 * therefore outlive them.
 */
#include "common/BatchedConnection.h"
#include "common/ThreadCallBatch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace {

using Kestrune::Common::BatchedConnection;
using Kestrune::Common::ThreadCallBatch;

// Values too large for a call's own room.
struct Block
{
    double values[8];
};

class Source : public QObject
{
    Q_OBJECT
public:
    // QObject::receivers() is protected, so the count is exposed through this member. The
    // signature text has to follow the signal's parameter types, because the lookup is by string
    // and a mismatch is not caught when compiling.
    int valueConnections() const { return receivers(SIGNAL(valueChanged(int, QString))); }
signals:
    void valueChanged(int value, const QString& name);
    void switched();
    void blockChanged(const Block& block);
};

class Sink : public QObject
{
    Q_OBJECT
public:
    // The log is borrowed, not owned: it must outlive the sink, and may be shared by several sinks
    // so that their relative order shows in one list.
    explicit Sink(QString name, QStringList* log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    // Takes only the first of the signal's values.
    void onValue(int value)
    {
        m_log->append(QStringLiteral("%1:%2").arg(m_name).arg(value));
        // Recorded on each call so that a test can check afterwards where the slot really ran.
        threads.append(QThread::currentThread());
    }
    QList<QThread*> threads;
signals:
    void forwarded();

private:
    QString m_name;
    QStringList* m_log;
};

// Blocks the caller until the work has finished. As the caller's event loop does not turn
// meanwhile, whatever the work posts to the caller's thread is still waiting when this returns.
// The assertion leaves this helper but not the test that called it.
void runInThread(const std::function<void()>& work)
{
    std::unique_ptr<QThread> worker(QThread::create(work));
    worker->start();
    ASSERT_TRUE(worker->wait(5000));
}

// Runs the event loop until `done` or five seconds have passed.
void processUntil(const std::function<bool()>& done)
{
    // Running out of time is not reported here: the function simply returns, so callers have to
    // check the state they waited for. The condition is tested first, so no event is processed
    // when it already holds.
    const QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(ThreadCallBatchTest, CallsFromAnotherThreadRunInTheReceiversThreadInEmissionOrder)
{
    QStringList log;
    Source source;
    Sink first(QStringLiteral("first"), &log);
    Sink second(QStringLiteral("second"), &log);
    BatchedConnection::connect(&source, &Source::valueChanged, &first, &Sink::onValue);
    // A function that takes both values of the signal, next to a slot that takes just the first.
    // The name is checked against the value to show that the two still belong together after
    // crossing threads.
    BatchedConnection::connect(&source, &Source::valueChanged, &second,
                               [&second](int value, const QString& name) {
                                   second.onValue(value);
                                   EXPECT_EQ(name, QStringLiteral("n%1").arg(value));
                               });
    int forwarded = 0;
    // The target here is itself a signal, so the hand-over has to emit it in the receiver's
    // thread; the plain connection below then logs it.
    BatchedConnection::connect(&source, &Source::switched, &first, &Sink::forwarded);
    // Too large to travel with each call: its calls share one copy.
    struct Large
    {
        QStringList* log;
        char padding[96];
        void operator()(int value) const
        {
            // Of the values 0 to 299 this logs 0, 100 and 200, which adds three entries to the
            // log.
            if (value % 100 == 0)
                log->append(QStringLiteral("large:%1").arg(value));
        }
    };
    // Connected after the other two valueChanged receivers, so for value 100 the expected order is
    // first:100, second:100, large:100.
    BatchedConnection::connect(&source, &Source::valueChanged, &second, Large{&log, {}});
    QObject::connect(&first, &Sink::forwarded, [&log, &forwarded] {
        log.append(QStringLiteral("switched"));
        ++forwarded;
    });

    BatchedConnection::connect(&source, &Source::blockChanged, &first, [&log](const Block& block) {
        log.append(QStringLiteral("block:%1").arg(block.values[7]));
    });

    runInThread([&source] {
        for (int value = 0; value < 300; ++value) {
            emit source.valueChanged(value, QStringLiteral("n%1").arg(value));
            // True for 99, 199 and 299. Mixing in two other signals shows that the order holds
            // across signals and argument types, not just within one connection.
            if (value % 100 == 99) {
                emit source.switched();
                Block block{};
                block.values[7] = value;
                emit source.blockChanged(block);
            }
        }
    });
    // The worker has been joined, so every call is posted by now, but this thread has not yet
    // processed an event.
    EXPECT_TRUE(log.isEmpty()) << "nothing runs in the emitting thread";

    // 300 entries from each of the two sinks, plus three each of large, switched and block, make
    // 609.
    processUntil([&log] { return log.size() == 609; });
    QStringList expected;
    for (int value = 0; value < 300; ++value) {
        expected << QStringLiteral("first:%1").arg(value) << QStringLiteral("second:%1").arg(value);
        if (value % 100 == 0)
            expected << QStringLiteral("large:%1").arg(value);
        // The block's value is a double, but 99.0 is formatted as "99", so the text built from the
        // integer matches.
        if (value % 100 == 99)
            expected << QStringLiteral("switched") << QStringLiteral("block:%1").arg(value);
    }
    EXPECT_EQ(log, expected);
    EXPECT_EQ(forwarded, 3);
    for (QThread* thread : first.threads)
        ASSERT_EQ(thread, QThread::currentThread());
    for (QThread* thread : second.threads)
        ASSERT_EQ(thread, QThread::currentThread());
}

TEST(ThreadCallBatchTest, GatheredCallsAreHandedOverWhenTheOutermostGatheringClosesInPostingOrder)
{
    QStringList log;
    Source source;
    Sink first(QStringLiteral("first"), &log);
    Sink second(QStringLiteral("second"), &log);
    BatchedConnection::connect(&source, &Source::valueChanged, &first, &Sink::onValue);
    BatchedConnection::connect(&source, &Source::valueChanged, &second, &Sink::onValue);
    BatchedConnection::connect(&source, &Source::switched, &first, [&log] { log.append(QStringLiteral("switched")); });
    // A receiver in a running worker thread sees the hand-over while the posting thread goes on.
    QThread remoteThread;
    QObject remote;
    // Moved before connecting and emitting, so that calls for it are bound for the worker thread
    // from the start.
    remote.moveToThread(&remoteThread);
    remoteThread.start();
    QAtomicInt remoteCalls;
    BatchedConnection::connect(&source, &Source::valueChanged, &remote,
                               [&remoteCalls](int) { remoteCalls.fetchAndAddOrdered(1); });

    // Plain bools suffice: the worker writes them, and this thread reads them after runInThread
    // has joined it.
    bool heldWhileOpen = false;
    bool handedOverAtTheClose = false;
    runInThread([&] {
        emit source.valueChanged(0, QString());
        {
            const ThreadCallBatch::Gathering outer;
            emit source.valueChanged(1, QString());
            {
                // Closing this inner gathering must not hand anything over. Value 3 is emitted
                // after it closes and still has to be held by the outer one.
                const ThreadCallBatch::Gathering inner;
                emit source.valueChanged(2, QString());
                emit source.switched();
            }
            emit source.valueChanged(3, QString());
            // Gives the remote thread time to run calls that were handed over too early; without
            // the pause the check could pass merely because that thread had not got to them.
            QThread::msleep(50);
            // At most one, not exactly one: value 0 was posted before the gathering, and the
            // remote thread may or may not have run it yet.
            heldWhileOpen = remoteCalls.loadAcquire() <= 1;
        }
        // Waits before value 4 is emitted, so a count of four can only come from values 0 to 3,
        // that is, from the close of the outer gathering.
        const QDeadlineTimer deadline(5000);
        while (remoteCalls.loadAcquire() < 4 && !deadline.hasExpired())
            QThread::msleep(1);
        handedOverAtTheClose = remoteCalls.loadAcquire() == 4;
        // No gathering open: posted at once, after the gathered ones.
        emit source.valueChanged(4, QString());
    });
    EXPECT_TRUE(heldWhileOpen) << "only the call posted before the gathering reached the worker";
    EXPECT_TRUE(handedOverAtTheClose);

    // Five values for two sinks and one switched make eleven entries.
    processUntil([&log] { return log.size() == 11; });
    EXPECT_EQ(log, (QStringList{"first:0", "second:0", "first:1", "second:1", "first:2", "second:2", "switched",
                                "first:3", "second:3", "first:4", "second:4"}));
    // The thread has to be stopped before the locals go out of scope, since destroying a running
    // QThread ends the process.
    remoteThread.quit();
    ASSERT_TRUE(remoteThread.wait(5000));
}

TEST(ThreadCallBatchTest, AGatheringInTheReceiversThreadStillCallsAtOnce)
{
    QStringList log;
    Source source;
    Sink sink(QStringLiteral("sink"), &log);
    BatchedConnection::connect(&source, &Source::valueChanged, &sink, &Sink::onValue);
    const ThreadCallBatch::Gathering gathering;
    emit source.valueChanged(1, QString());
    // Checked while the gathering is still open, so a call that it held back would show as an
    // empty log.
    EXPECT_EQ(log, QStringList{QStringLiteral("sink:1")});
}

TEST(ThreadCallBatchTest, AGatheredCallOfAReceiverDeletedBeforeTheCloseIsSkipped)
{
    QStringList log;
    Source source;
    auto* doomed = new Sink(QStringLiteral("doomed"), &log);
    Sink kept(QStringLiteral("kept"), &log);
    BatchedConnection::connect(&source, &Source::valueChanged, doomed, &Sink::onValue);
    BatchedConnection::connect(&source, &Source::valueChanged, &kept, &Sink::onValue);

    // The two semaphores fix the order: the worker posts both values and stops with its gathering
    // open, this thread deletes the receiver, and only then does the worker return and close the
    // gathering.
    QSemaphore posted;
    QSemaphore deleted;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        const ThreadCallBatch::Gathering gathering;
        emit source.valueChanged(1, QString());
        emit source.valueChanged(2, QString());
        posted.release();
        deleted.acquire();
    }));
    worker->start();
    posted.acquire();
    delete doomed;
    deleted.release();
    ASSERT_TRUE(worker->wait(5000));
    processUntil([&log] { return log.size() >= 2; });
    // One more pass, so that a call wrongly kept for the deleted receiver would still get its
    // chance to show in the log.
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (QStringList{QStringLiteral("kept:1"), QStringLiteral("kept:2")}));
}

TEST(ThreadCallBatchTest, ACallOfAReceiverDeletedBeforeItsTurnIsSkipped)
{
    QStringList log;
    Source source;
    auto* doomed = new Sink(QStringLiteral("doomed"), &log);
    Sink kept(QStringLiteral("kept"), &log);
    BatchedConnection::connect(&source, &Source::valueChanged, doomed, &Sink::onValue);
    // The function touches nothing of the receiver: it would log if it ran. It holds a string,
    // so its calls share one copy of it.
    BatchedConnection::connect(&source, &Source::valueChanged, doomed,
                               [&log, text = QStringLiteral("doomed function:%1")](int value) {
                                   log.append(text.arg(value));
                               });
    BatchedConnection::connect(&source, &Source::valueChanged, &kept, &Sink::onValue);

    runInThread([&source] {
        emit source.valueChanged(1, QString());
        emit source.valueChanged(2, QString());
    });
    // Six calls are waiting at this point, two for each connection, and four of them belong to the
    // receiver being deleted.
    delete doomed;
    processUntil([&log] { return log.size() >= 2; });
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (QStringList{QStringLiteral("kept:1"), QStringLiteral("kept:2")}));

    // Emitted after the deletion, nothing is even queued for it.
    runInThread([&source] { emit source.valueChanged(3, QString()); });
    processUntil([&log] { return log.size() >= 3; });
    EXPECT_EQ(log.last(), QStringLiteral("kept:3"));
    // An exact count, because checking the last entry alone would miss an extra one logged before
    // it.
    EXPECT_EQ(log.size(), 3);
}

TEST(ThreadCallBatchTest, TheReceiversDeletionEndsItsConnectionsAndOutlivingTheSenderIsHarmless)
{
    QStringList log;
    Source source;
    auto* doomed = new Sink(QStringLiteral("doomed"), &log);
    Sink kept(QStringLiteral("kept"), &log);
    const QMetaObject::Connection ended = BatchedConnection::connect(&source, &Source::valueChanged, doomed, &Sink::onValue);
    BatchedConnection::connect(&source, &Source::valueChanged, doomed, [&log](int) { log.append(QStringLiteral("lambda")); });
    BatchedConnection::connect(&source, &Source::valueChanged, &kept, &Sink::onValue);
    // Two connections to the doomed sink and one to the kept one. Deleting the doomed sink has to
    // end both of its own, the slot and the lambda alike, which leaves one.
    EXPECT_EQ(source.valueConnections(), 3);
    delete doomed;
    EXPECT_EQ(source.valueConnections(), 1);
    // Disconnecting through the handle reports false because the connection has already ended.
    EXPECT_FALSE(QObject::disconnect(ended));

    // A receiver that outlives its sender is deleted without touching the ended connection.
    auto sender = std::make_unique<Source>();
    auto* survivor = new Sink(QStringLiteral("survivor"), &log);
    BatchedConnection::connect(sender.get(), &Source::valueChanged, survivor, &Sink::onValue);
    // The sender goes first here, the reverse of the case above, so the survivor's deletion meets
    // a connection whose other end no longer exists.
    sender.reset();
    delete survivor;

    emit source.valueChanged(1, QString());
    EXPECT_EQ(log, QStringList{QStringLiteral("kept:1")});
}

TEST(ThreadCallBatchTest, AnEmissionInTheReceiversThreadCallsAtOnce)
{
    QStringList log;
    Source source;
    Sink sink(QStringLiteral("sink"), &log);
    BatchedConnection::connect(&source, &Source::valueChanged, &sink, &Sink::onValue);
    BatchedConnection::connect(&source, &Source::switched, &sink, [&log] { log.append(QStringLiteral("switched")); });

    // Calls from a worker wait for the event loop; a direct emission does not wait behind them.
    runInThread([&source] { emit source.valueChanged(1, QString()); });
    // Emitted in the sink's own thread while value 1 is already waiting, so value 2 overtakes it.
    // Order is kept among posted calls, not between posted and direct ones.
    emit source.valueChanged(2, QString());
    emit source.switched();
    EXPECT_EQ(log, (QStringList{QStringLiteral("sink:2"), QStringLiteral("switched")}));
    processUntil([&log] { return log.size() == 3; });
    EXPECT_EQ(log.last(), QStringLiteral("sink:1"));
}

TEST(ThreadCallBatchTest, ALongBatchRunsInPiecesWithOtherEventsBetween)
{
    QStringList log;
    Source source;
    Sink sink(QStringLiteral("slow"), &log);
    // Each call takes a fifth of a piece's budget.
    const qint64 callNs = std::chrono::nanoseconds(ThreadCallBatch::PieceBudget).count() / 5;
    // Spins for a fifth of the budget, so about five calls fill a piece and the fifty calls need
    // around ten pieces.
    BatchedConnection::connect(&source, &Source::valueChanged, &sink, [&log, callNs](int value) {
        QElapsedTimer busy;
        busy.start();
        while (busy.nsecsElapsed() < callNs) {
        }
        log.append(QString::number(value));
    });

    constexpr int Calls = 50;
    runInThread([&source] {
        for (int value = 0; value < Calls; ++value)
            emit source.valueChanged(value, QString());
    });
    // Posted after every call of the batch, it runs between two of its pieces.
    QObject marker;
    // The worker has been joined, so all fifty calls are already waiting when this event is queued
    // behind them.
    QMetaObject::invokeMethod(&marker, [&log] { log.append(QStringLiteral("other event")); }, Qt::QueuedConnection);

    processUntil([&log] { return log.size() == Calls + 1; });
    ASSERT_EQ(log.size(), Calls + 1);
    const int otherAt = log.indexOf(QStringLiteral("other event"));
    // With about five calls to a piece the marker is expected near index 5. The bounds are loose,
    // above 0 and below 25, to allow for timing.
    EXPECT_GT(otherAt, 0);
    EXPECT_LT(otherAt, Calls / 2) << "a piece ends once its budget is spent";
    // With the marker taken out, the rest must be the fifty values in unbroken order, so splitting
    // the batch neither lost nor swapped a call.
    log.removeAt(otherAt);
    for (int value = 0; value < Calls; ++value)
        ASSERT_EQ(log.at(value), QString::number(value));
}

// Whoever must not go on before what was posted to its thread has run delivers it at once,
// without the event loop: the calls taken, those waiting, and those posted while they run.
TEST(ThreadCallBatchTest, DeliveringTheWaitingCallsRunsThemAllNowInTheirOrder)
{
    QStringList log;
    Source source;
    Sink sink(QStringLiteral("sink"), &log);
    // Reached from a call that a piece runs, the delivery goes on after that call; the
    // piece finds nothing left.
    bool nestedDone = false;
    BatchedConnection::connect(&source, &Source::valueChanged, &sink, [&](int value) {
        log.append(QString::number(value));
        // Reached in the second half of the test alone, where the values run from 0 to 19; the
        // first half starts at 100.
        if (value == 10) {
            ThreadCallBatch::deliverWaiting();
            nestedDone = true;
            log.append(QStringLiteral("nested done"));
        }
        // The inner worker is joined before this call returns, so value 1000 is posted in the
        // middle of a running delivery. It queues behind 151 to 199, and the same delivery still
        // has to run it.
        if (value == 150)
            runInThread([&source] { emit source.valueChanged(1000, QString()); });
    });

    runInThread([&source] {
        for (int value = 100; value < 200; ++value)
            emit source.valueChanged(value, QString());
    });
    ThreadCallBatch::deliverWaiting();
    QStringList expected;
    for (int value = 100; value < 200; ++value)
        expected << QString::number(value);
    expected << QStringLiteral("1000");
    EXPECT_EQ(log, expected) << "no event loop ran";

    log.clear();
    runInThread([&source] {
        for (int value = 0; value < 20; ++value)
            emit source.valueChanged(value, QString());
    });
    // The event loop starts the piece this time. At value 10 the nested delivery runs 11 to 19
    // before it returns, so "nested done" comes after 19 and not after 10.
    processUntil([&nestedDone] { return nestedDone; });
    // A further pass would reveal calls that the outer piece ran a second time.
    QCoreApplication::processEvents();
    expected.clear();
    for (int value = 0; value < 20; ++value)
        expected << QString::number(value);
    expected << QStringLiteral("nested done");
    EXPECT_EQ(log, expected);
}

// The receiver's own thread deletes it while another thread emits without pause: the
// emitting thread never touches the deleted receiver, and no call of it runs afterwards.
TEST(ThreadCallBatchTest, AReceiverDeletedWhileAnotherThreadEmitsIsNeverReached)
{
    Source source;
    std::atomic<bool> stop{false};
    std::atomic<int> afterDeletion{0};
    std::unique_ptr<QThread> emitter(QThread::create([&] {
        int value = 0;
        while (!stop.load()) {
            emit source.valueChanged(value++, QString());
            // Paced, so that the calls waiting for the scene stay few.
            if (value % 64 == 0)
                QThread::usleep(50);
        }
    }));
    emitter->start();
    for (int round = 0; round < 200; ++round) {
        auto* receiver = new QObject;
        // Shared with the lambda by value, so a call that came too late could still read the flag
        // after the receiver is gone. It needs no atomic, being set and read in this thread.
        auto deleted = std::make_shared<bool>(false);
        BatchedConnection::connect(&source, &Source::valueChanged, receiver, [deleted, &afterDeletion](int) {
            if (*deleted)
                afterDeletion.fetch_add(1);
        });
        // Lets some calls run before the deletion; those emitted since then may still be waiting
        // when the receiver goes, which is the case under test.
        QCoreApplication::processEvents();
        *deleted = true;
        delete receiver;
        QCoreApplication::processEvents();
    }
    // The emitter is stopped and joined first, so the delivery below covers the last of its calls
    // and the count is final when checked.
    stop.store(true);
    ASSERT_TRUE(emitter->wait(5000));
    QCoreApplication::processEvents();
    ThreadCallBatch::deliverWaiting();
    EXPECT_EQ(afterDeletion.load(), 0);
}

TEST(ThreadCallBatchTest, CallsFromSeveralThreadsKeepEachThreadsOrder)
{
    QStringList log;
    Source left;
    Source right;
    Sink sink(QStringLiteral("sink"), &log);
    BatchedConnection::connect(&left, &Source::valueChanged, &sink,
                               [&log](int value) { log.append(QStringLiteral("L%1").arg(value)); });
    BatchedConnection::connect(&right, &Source::valueChanged, &sink,
                               [&log](int value) { log.append(QStringLiteral("R%1").arg(value)); });
    constexpr int Calls = 2000;
    std::unique_ptr<QThread> one(QThread::create([&left] {
        for (int value = 0; value < Calls; ++value)
            emit left.valueChanged(value, QString());
    }));
    std::unique_ptr<QThread> two(QThread::create([&right] {
        for (int value = 0; value < Calls; ++value)
            emit right.valueChanged(value, QString());
    }));
    one->start();
    two->start();
    // Delivery goes on while both still post.
    processUntil([&log] { return log.size() == 2 * Calls; });
    // Both threads must have finished before the sources and the sink they use are destroyed.
    ASSERT_TRUE(one->wait(5000) && two->wait(5000));
    ASSERT_EQ(log.size(), 2 * Calls);
    int nextLeft = 0;
    int nextRight = 0;
    for (const QString& entry : log) {
        // How the two threads interleave is left open. Each entry is compared with its own
        // thread's counter, so L0, R0, R1, L1 passes while L1 before L0 fails.
        int& next = entry.startsWith(QLatin1Char('L')) ? nextLeft : nextRight;
        ASSERT_EQ(entry.mid(1).toInt(), next++);
    }
}

TEST(ThreadCallBatchTest, CallsBoundForAWorkerRunThereUntilItFinishes)
{
    // The second round repeats everything with a new thread and receiver after the first thread
    // has finished, so nothing left over from it may get in the way.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QThread worker;
        QObject receiver;
        receiver.moveToThread(&worker);
        worker.start();
        Source source;
        QAtomicInt calls;
        QAtomicPointer<QThread> ranOn;
        BatchedConnection::connect(&source, &Source::valueChanged, &receiver, [&calls, &ranOn](int) {
            // Stored before the counter is raised, so once the main thread sees ten calls, the
            // thread pointer is visible too.
            ranOn.storeRelease(QThread::currentThread());
            calls.fetchAndAddOrdered(1);
        });
        for (int value = 0; value < 10; ++value)
            emit source.valueChanged(value, QString());
        const QDeadlineTimer deadline(5000);
        while (calls.loadAcquire() < 10 && !deadline.hasExpired())
            QThread::msleep(1);
        EXPECT_EQ(calls.loadAcquire(), 10);
        EXPECT_EQ(ranOn.loadAcquire(), &worker);
        worker.quit();
        // The worker has to end before the receiver that lives in it is destroyed from this
        // thread.
        ASSERT_TRUE(worker.wait(5000));
    }
}

} // namespace

#include "ThreadCallBatchTest.moc"
