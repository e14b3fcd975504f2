/*
 * Checks that a shared notification object is the same one whichever of two threads asks for it,
 * and that a signal emitted through it on a worker thread is handled on the receiver's thread when
 * the connection is queued.
 */
#include "core/console/NotificationCenter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using Kestrune::Core::NotificationCenter;
using Kestrune::Core::RazidUsbLogWriteResult;

namespace {

TEST(NotificationCenterTest, OneInstanceAcrossThreads)
{
    NotificationCenter* fromWorker = nullptr;
    std::unique_ptr<QThread> worker(QThread::create([&] { fromWorker = NotificationCenter::instance(); }));
    worker->start();
    ASSERT_TRUE(worker->wait(5000));
    // The worker has finished by now, so its write to fromWorker is complete and visible here.
    EXPECT_EQ(fromWorker, NotificationCenter::instance());
    EXPECT_NE(fromWorker, nullptr);
}

// An in-ear-mix card reports from the engine thread; the interface hears it in its own.
TEST(NotificationCenterTest, LogResultCrossesThreads)
{
    QObject receiver;
    QThread* heardIn = nullptr;
    // No quint8 can be -1, so this value marks that nothing has been delivered yet.
    int heardSlot = -1;
    RazidUsbLogWriteResult heardResult = RazidUsbLogWriteResult::Written;
    // The receiver lives in the test thread, so the queued lambda runs there and can write these
    // locals without a lock.
    QObject::connect(NotificationCenter::instance(), &NotificationCenter::notifyRazidUsbLogWriteResult, &receiver,
                     [&](quint8 slot, RazidUsbLogWriteResult result) {
                         heardIn = QThread::currentThread();
                         heardSlot = slot;
                         heardResult = result;
                     },
                     Qt::QueuedConnection);

    std::unique_ptr<QThread> engine(QThread::create([] {
        emit NotificationCenter::instance()->notifyRazidUsbLogWriteResult(2, RazidUsbLogWriteResult::NotEnoughSpace);
    }));
    engine->start();
    ASSERT_TRUE(engine->wait(5000));

    // No event loop runs in the test, so the queued call arrives only while events are processed
    // by hand, for at most about five seconds.
    QDeadlineTimer deadline(5000);
    while (heardSlot < 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    EXPECT_EQ(heardIn, QThread::currentThread());
    EXPECT_EQ(heardSlot, 2);
    EXPECT_EQ(heardResult, RazidUsbLogWriteResult::NotEnoughSpace);
}

} // namespace
