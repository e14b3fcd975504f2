/*
 * Checks an object that holds code dates, sample rates and the sync source and announces changes
 * by signal. The setters must store first, signal second, and stay silent when the value is the
 * one already held. The last test writes from the main thread while a second thread reads, so the
 * getters and setters also have to be usable concurrently.
 */
#include "engine/manager/EngineInfo.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <limits>

using Kestrune::Core::EngineInfo;
using Kestrune::SyncSourceOption;

TEST(EngineInfoTest, StartsEmpty)
{
    const EngineInfo info;
    EXPECT_TRUE(info.fpgaCodeDate().isNull());
    EXPECT_TRUE(info.sharcCodeDate().isNull());
    for (float rate : {info.masterSampleRate(), info.wordClockSampleRate(), info.localAesSampleRate(),
                       info.hostSampleRate(), info.exo1SampleRate(), info.exo2SampleRate()})
        EXPECT_EQ(rate, 0.0f);
    EXPECT_EQ(info.syncSourceOption(), SyncSourceOption::SyncSourceInternal);
}

TEST(EngineInfoTest, EveryRateSignalsOnlyARealChange)
{
    using Setter = void (EngineInfo::*)(float);
    using Getter = float (EngineInfo::*)() const;
    using Signal = void (EngineInfo::*)(float);
    struct Field
    {
        const char* name;
        Setter set;
        Getter get;
        Signal changed;
    };
    // The setter, getter and signal of a row must belong to the same rate. With another rate's
    // getter, for example, seen would read 0 and not 48000.
    const Field fields[] = {
        {"master", &EngineInfo::setMasterSampleRate, &EngineInfo::masterSampleRate, &EngineInfo::masterSampleRateChanged},
        {"word clock", &EngineInfo::setWordClockSampleRate, &EngineInfo::wordClockSampleRate,
         &EngineInfo::wordClockSampleRateChanged},
        {"local AES", &EngineInfo::setLocalAesSampleRate, &EngineInfo::localAesSampleRate,
         &EngineInfo::localAesSampleRateChanged},
        {"host", &EngineInfo::setHostSampleRate, &EngineInfo::hostSampleRate, &EngineInfo::hostSampleRateChanged},
        {"EXO 1", &EngineInfo::setExo1SampleRate, &EngineInfo::exo1SampleRate, &EngineInfo::exo1SampleRateChanged},
        {"EXO 2", &EngineInfo::setExo2SampleRate, &EngineInfo::exo2SampleRate, &EngineInfo::exo2SampleRateChanged},
    };
    for (const Field& field : fields) {
        SCOPED_TRACE(field.name);
        // A fresh object for each row starts at 0 again and has no connections left from the row
        // before.
        EngineInfo info;
        QSignalSpy changed(&info, field.changed);
        // The value is stored before the signal goes out.
        float seen = -1.0f;
        // Without a context object the lambda runs directly inside the emission, so a setter that
        // signalled first would leave the old 0 in seen.
        QObject::connect(&info, field.changed, [&] { seen = (info.*field.get)(); });

        (info.*field.set)(0.0f);
        // Zero is the starting value, so setting it is no change.
        EXPECT_EQ(changed.count(), 0);
        (info.*field.set)(48000.0f);
        ASSERT_EQ(changed.count(), 1);
        EXPECT_FLOAT_EQ(changed.at(0).at(0).toFloat(), 48000.0f);
        EXPECT_FLOAT_EQ(seen, 48000.0f);
        (info.*field.set)(48000.0f);
        EXPECT_EQ(changed.count(), 1);

        // NaN compares unequal even to itself, so both calls count as changes: 1 + 2 = 3 signals.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        (info.*field.set)(nan);
        (info.*field.set)(nan);
        EXPECT_EQ(changed.count(), 3);
    }
}

TEST(EngineInfoTest, DatesAndSyncSource)
{
    EngineInfo info;
    QSignalSpy fpga(&info, &EngineInfo::fpgaCodeDateChanged);
    QSignalSpy sharc(&info, &EngineInfo::sharcCodeDateChanged);
    QSignalSpy source(&info, &EngineInfo::syncSourceOptionChanged);

    // The date starts out null, and two null dates are equal. Going back to null after a real date
    // is a change again.
    info.setFpgaCodeDate(QDate());
    EXPECT_EQ(fpga.count(), 0);
    info.setFpgaCodeDate(QDate(2021, 3, 15));
    info.setFpgaCodeDate(QDate(2021, 3, 15));
    EXPECT_EQ(fpga.count(), 1);
    info.setFpgaCodeDate(QDate());
    ASSERT_EQ(fpga.count(), 2);
    EXPECT_TRUE(fpga.at(1).at(0).toDate().isNull());
    info.setSharcCodeDate(QDate(2020, 1, 2));
    EXPECT_EQ(sharc.count(), 1);
    EXPECT_EQ(info.sharcCodeDate(), QDate(2020, 1, 2));

    info.setSyncSourceOption(SyncSourceOption::SyncSourceInternal);
    EXPECT_EQ(source.count(), 0);
    info.setSyncSourceOption(SyncSourceOption::SyncSourceExo2);
    ASSERT_EQ(source.count(), 1);
    // The signal carries no value, so a receiver has to ask syncSourceOption() for the new one.
    EXPECT_TRUE(source.at(0).isEmpty());
    EXPECT_EQ(info.syncSourceOption(), SyncSourceOption::SyncSourceExo2);
}

// A reader in another thread always sees a whole value: one the writer stored.
TEST(EngineInfoTest, ReadableFromAnotherThreadWhileWritten)
{
    EngineInfo info;
    const QDate dates[] = {QDate(2021, 3, 15), QDate(1999, 12, 31)};
    std::atomic_bool done{false};
    std::atomic_int torn{0};
    QThread* reader = QThread::create([&] {
        while (!done.load()) {
            const QDate date = info.fpgaCodeDate();
            const float rate = info.masterSampleRate();
            // The reader may run before the first write, so the initial null date and the rate 0
            // are allowed as well. Date and rate are judged separately, as two setter calls write
            // them.
            if (!(date.isNull() || date == dates[0] || date == dates[1]))
                ++torn;
            if (!(rate == 0.0f || rate == 44100.0f || rate == 48000.0f))
                ++torn;
        }
    });
    reader->start();
    for (int i = 0; i < 20000; ++i) {
        // Even rounds write the first date and 48000, odd rounds the second date and 44100.
        info.setFpgaCodeDate(dates[i % 2]);
        info.setMasterSampleRate(i % 2 ? 44100.0f : 48000.0f);
    }
    done = true;
    // The lambda holds references to locals of this test, so the thread must have ended before
    // they go, and before the QThread itself is deleted.
    reader->wait();
    delete reader;
    EXPECT_EQ(torn.load(), 0);
}
