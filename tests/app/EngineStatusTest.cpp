/*
 * Tests the object that shows the engine's sync source and sample rates to the user interface. The
 * fixture runs a FakeEngine in a thread of its own, while EngineStatus is created in the test's
 * thread, as it would be in the GUI thread. A test writes a value into EngineInfo through
 * inEngineThread, then lets the test thread process events until the matching change signal
 * arrives. The remaining tests cover what is shown before a report, after an earlier report and
 * without an engine.
 */
#include "app/EngineStatus.h"

#include "tests/support/FakeEngine.h"
#include "tests/support/LogCapture.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using Kestrune::Core::EngineInfo;

namespace {

constexpr int kWaitMs = 5000;

// The engine and its information live in their own thread, as in the program.
class EngineStatusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine->moveToThread(&engineThread);
        engineThread.start();
    }

    void TearDown() override
    {
        // The thread must have ended before the members are destroyed, because destroying a
        // running QThread aborts the program. The engine is declared after the thread and so is
        // released first, with no event loop left that could still deliver to it.
        engineThread.quit();
        engineThread.wait();
    }

    // Runs a write of the engine information in the engine thread and waits for it.
    void inEngineThread(std::function<void(EngineInfo*)> write)
    {
        // The call blocks until the write is done, so a caller's lambda may capture locals by
        // reference. It must come from another thread than the engine's, or it would wait for
        // itself.
        QMetaObject::invokeMethod(engine->info, [this, write] { write(engine->info); },
                                  Qt::BlockingQueuedConnection);
    }

    QThread engineThread;
    std::shared_ptr<FakeEngine> engine = std::make_shared<FakeEngine>();
};

TEST_F(EngineStatusTest, NothingReportedShowsZeros)
{
    EngineStatus status(engine);
    EXPECT_EQ(status.currentSyncSource(), 0);
    EXPECT_EQ(status.masterSampleRate(), 0.0f);
    EXPECT_EQ(status.wordClockSampleRate(), 0.0f);
    EXPECT_EQ(status.localAesSampleRate(), 0.0f);
    EXPECT_EQ(status.exo1SampleRate(), 0.0f);
    EXPECT_EQ(status.exo2SampleRate(), 0.0f);
    // A negative index means that the meta-object has no property of that name, so QML cannot read
    // it.
    for (const char* hidden : {"hostSampleRate", "fpgaCodeDate", "sharcCodeDate"})
        EXPECT_LT(status.metaObject()->indexOfProperty(hidden), 0) << hidden;
}

TEST_F(EngineStatusTest, EachRateReportedInTheEngineThreadIsShownInTheGuiThread)
{
    const struct
    {
        const char* property;
        void (EngineInfo::*set)(float);
        void (EngineStatus::*changed)();
    } rates[] = {
        {"masterSampleRate", &EngineInfo::setMasterSampleRate, &EngineStatus::masterSampleRateChanged},
        {"wordClockSampleRate", &EngineInfo::setWordClockSampleRate, &EngineStatus::wordClockSampleRateChanged},
        {"localAesSampleRate", &EngineInfo::setLocalAesSampleRate, &EngineStatus::localAesSampleRateChanged},
        {"exo1SampleRate", &EngineInfo::setExo1SampleRate, &EngineStatus::exo1SampleRateChanged},
        {"exo2SampleRate", &EngineInfo::setExo2SampleRate, &EngineStatus::exo2SampleRateChanged},
    };
    EngineStatus status(engine);
    // This spy stays for the whole loop, and its final count of 1 shows that the four other rates
    // do not announce themselves through the master rate's signal.
    QSignalSpy anyChange(&status, &EngineStatus::masterSampleRateChanged);
    for (const auto& rate : rates) {
        SCOPED_TRACE(rate.property);
        QSignalSpy changed(&status, rate.changed);
        QThread* changedIn = nullptr;
        // A lambda connected without a receiver object runs in the thread that emits. The recorded
        // thread therefore tells where the status raised its signal, not where the slot was queued
        // to. It refers to a local of this turn and is disconnected before the turn ends.
        const auto probe = QObject::connect(&status, rate.changed, [&] { changedIn = QThread::currentThread(); });
        inEngineThread([&](EngineInfo* info) { (info->*rate.set)(48000.0f); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() > 0; }, kWaitMs));
        QObject::disconnect(probe);
        EXPECT_EQ(status.property(rate.property).toFloat(), 48000.0f);
        EXPECT_EQ(changedIn, QThread::currentThread());
        // Delivered once, and nothing more once the queue is empty.
        QCoreApplication::processEvents();
        EXPECT_EQ(changed.count(), 1);
    }
    EXPECT_EQ(anyChange.count(), 1);
}

TEST_F(EngineStatusTest, SyncSourceIsReadWhenItsValuelessSignalArrives)
{
    EngineStatus status(engine);
    QSignalSpy changed(&status, &EngineStatus::currentSyncSourceChanged);
    inEngineThread([](EngineInfo* info) { info->setSyncSourceOption(Kestrune::SyncSourceOption::SyncSourceExo2); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() > 0; }, kWaitMs));
    // The interface gets the source as a plain number; SyncSourceExo2 is 4.
    EXPECT_EQ(status.currentSyncSource(), 4);
    EXPECT_EQ(status.property("currentSyncSource").toInt(), 4);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(EngineStatusTest, ValuesReportedBeforeTheStatusExistsAreShownAtOnce)
{
    inEngineThread([](EngineInfo* info) {
        info->setMasterSampleRate(96000.0f);
        info->setSyncSourceOption(Kestrune::SyncSourceOption::SyncSourceWordClock);
    });
    // No events are processed between construction and the checks, so the values must have been
    // read by the constructor itself.
    EngineStatus status(engine);
    EXPECT_EQ(status.masterSampleRate(), 96000.0f);
    EXPECT_EQ(status.currentSyncSource(), 1);
}

TEST_F(EngineStatusTest, NoEngineShowsZerosAndSaysSo)
{
    // The capture has to exist before the status, since the warning is given during construction.
    LogCapture log;
    EngineStatus status(nullptr);
    EXPECT_TRUE(log.contains(QtWarningMsg, QStringLiteral("EngineStatus: no engine information, the engine state is not shown")));
    EXPECT_EQ(status.masterSampleRate(), 0.0f);
    EXPECT_EQ(status.currentSyncSource(), 0);
}

} // namespace
