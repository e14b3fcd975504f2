/*
 * Checks the adapter between a meter list and a meter filter. Readings and resets that the list
 * signals are handed to the filter as direct calls. In the other direction, requests to add or
 * remove meters may come from another thread and are carried out on the list in the thread that
 * runs the event loop. The wrapper also shares ownership of the filter.
 */
#include "engine/mirror/EngineMeterFilterWrapper.h"
#include "engine/mirror/IEngineMeterFilter.h"

#include "tests/support/RecordingMeterList.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using Kestrune::Engine::EngineMeterFilterWrapper;
using Kestrune::Engine::IMeterStore;

namespace {

// Turns each call into a line of text, so that order and arguments can be compared as one list.
class RecordingMeterFilter : public Kestrune::Engine::IEngineMeterFilter
{
public:
    QStringList calls;

    void setMeterStore(std::weak_ptr<IMeterStore>) override { calls << QStringLiteral("store"); }
    void receiveMeterData(quint32 id, quint8 value, quint8 peak) override
    {
        calls << QStringLiteral("data %1 %2 %3").arg(id).arg(value).arg(peak);
    }
    void receiveResetMeter(quint32 id) override { calls << QStringLiteral("reset %1").arg(id); }
    void receiveResetAllMeters() override { calls << QStringLiteral("reset all"); }
};

class EngineMeterFilterWrapperTest : public ::testing::Test
{
protected:
    std::shared_ptr<RecordingMeterFilter> filter = std::make_shared<RecordingMeterFilter>();
    RecordingMeterList meters;
    // Declared last because it is built from the two members above; it is also destroyed first,
    // while the list it points to still exists.
    EngineMeterFilterWrapper wrapper{ filter, &meters };
};

TEST_F(EngineMeterFilterWrapperTest, ReadingsAndResetsReachTheFilter)
{
    // The signals are emitted in the test's own thread and arrive immediately, so no event
    // processing is needed before the comparison.
    emit meters.sendMeterData(77, 12, 200);
    emit meters.resetMeter(5);
    emit meters.resetMeters();
    // Comparing the complete list also shows that building the wrapper made no call to the filter.
    EXPECT_EQ(filter->calls,
              QStringList({ QStringLiteral("data 77 12 200"), QStringLiteral("reset 5"), QStringLiteral("reset all") }));
}

TEST_F(EngineMeterFilterWrapperTest, RequestsFromAnotherThreadWaitForTheEventLoop)
{
    const quint64 header = EMS::EngineMessage::makeHeader(12, 0, EMS::EngineMessage::Fader, 206);
    IMeterStore* store = &wrapper;
    std::thread other([&] {
        store->addMeter(1234, header);
        store->removeMeter(1234);
    });
    // Once the thread has been joined, both requests have been made. An empty change list then
    // proves that neither was carried out in the calling thread.
    other.join();

    EXPECT_TRUE(meters.changes.isEmpty());
    // Delivers the queued requests in the order they were made: first the addition, then the
    // removal.
    QCoreApplication::processEvents();

    ASSERT_EQ(meters.changes.size(), 2);
    EXPECT_TRUE(meters.changes.at(0).added);
    EXPECT_FALSE(meters.changes.at(0).byMessage);
    EXPECT_EQ(meters.changes.at(0).meterId, 1234u);
    EXPECT_EQ(meters.changes.at(0).header, header);
    EXPECT_EQ(meters.changes.at(0).thread, QThread::currentThread());
    EXPECT_FALSE(meters.changes.at(1).added);
    EXPECT_EQ(meters.changes.at(1).meterId, 1234u);
}

TEST_F(EngineMeterFilterWrapperTest, AnswersForItsMeterStoreFace)
{
    void* face = wrapper.qt_metacast("IMeterStore");
    // With several base classes the IMeterStore part can have a different address from the object,
    // so the expected pointer must go through that cast before becoming void*.
    EXPECT_EQ(face, static_cast<void*>(static_cast<IMeterStore*>(&wrapper)));
    EXPECT_EQ(qobject_cast<IMeterStore*>(static_cast<QObject*>(&wrapper)), static_cast<IMeterStore*>(&wrapper));
    EXPECT_EQ(wrapper.qt_metacast("SomethingElse"), nullptr);
    EXPECT_EQ(wrapper.qt_metacast("QObject"), static_cast<void*>(static_cast<QObject*>(&wrapper)));
}

TEST_F(EngineMeterFilterWrapperTest, KeepsTheFilterAlive)
{
    std::weak_ptr<RecordingMeterFilter> watch = filter;
    // From here on the wrapper holds the remaining reference; the weak pointer watches without
    // adding one.
    filter.reset();
    EXPECT_FALSE(watch.expired());
}

} // namespace
