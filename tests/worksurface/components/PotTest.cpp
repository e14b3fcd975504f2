/*
 * Checks how a pot asks for its position, filters the readings that come in and colours its LED.
 * Requests come from a task in the pool and stop with the first answer, so tests tick the clock
 * and the pool together; readings go straight into handle() and show up as potValueChanged on the
 * lent handle.
 */
#include "worksurface/components/Pot.h"
#include "worksurface/components/PotHandle.h"
#include "worksurface/serial/SerialMessage.h"
#include "worksurface/serial/SerialMessageQueue.h"
#include "worksurface/tasks/TaskPool.h"

#include "tests/support/ui/QtPrinters.h"
#include "tests/support/worksurface/RecordingSerialMessageSender.h"
#include "tests/support/worksurface/TestClock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;
using namespace std::chrono_literals;

namespace {

class PotTest : public ::testing::Test
{
protected:
    // Runs when all members exist: the request task needs the pot to be owned by a shared pointer
    // already, which the last test shows.
    PotTest() { pot->startPotPositionRequest(); }

    void tick(std::chrono::milliseconds step)
    {
        clock.advance(step);
        pool->runPendingTasks();
    }
    // High byte first: 300 goes as 1 and 44, 700 as 2 and 188.
    bool report(int position)
    {
        return pot->handle(SerialMessage(SerialMessageType::PotPosition, 0, {quint8(position >> 8), quint8(position)}));
    }
    QStringList sent() { return sender->take(); }

    TestClock clock;
    std::shared_ptr<RecordingSerialMessageSender> sender = std::make_shared<RecordingSerialMessageSender>();
    std::shared_ptr<TaskPool> pool = std::make_shared<TaskPool>();
    std::shared_ptr<Pot> pot = std::make_shared<Pot>(0, 18, 2, PotType::Headphone, sender, pool);
};

} // namespace

TEST_F(PotTest, AsksForItsPositionEverySecondUntilTheFirstAnswer)
{
    // Exactly one second is not enough; the request goes out at 1001 ms.
    tick(1000ms);
    EXPECT_TRUE(sent().isEmpty());
    tick(1ms);
    EXPECT_EQ(sent(), QStringList{"potRequest 0"});
    tick(1001ms);
    EXPECT_EQ(sent(), QStringList{"potRequest 0"});

    EXPECT_TRUE(report(40));
    tick(1001ms);
    tick(1001ms);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(pot->potPosition(), 40);
}

TEST_F(PotTest, ReadingsThatRockBetweenTwoStepsAreJitter)
{
    const auto handle = pot->takeHandle().lock();
    QSignalSpy changes(handle.get(), &PotHandle::potValueChanged);
    for (int reading : {100, 101, 100, 101, 100})
        EXPECT_TRUE(report(reading));
    // The first four readings count; the fifth would only step back to 100 again and is dropped,
    // so 101 stays.
    ASSERT_EQ(changes.count(), 4);
    EXPECT_EQ(changes.at(3).at(0).value<quint16>(), 101);
    EXPECT_EQ(handle->potPosition(), 101);

    // A real move gets through; above 511 counts as 511; an equal reading changes nothing.
    EXPECT_TRUE(report(300));
    EXPECT_TRUE(report(700));
    EXPECT_TRUE(report(511));
    // Four from before, then 300 and 511; the second 511 is the equal reading.
    ASSERT_EQ(changes.count(), 6);
    EXPECT_EQ(changes.at(5).at(0).value<quint16>(), 511);
    // No payload: the current position.
    EXPECT_TRUE(pot->handle(SerialMessage(SerialMessageType::PotPosition, 0)));
    EXPECT_EQ(changes.count(), 6);

    EXPECT_FALSE(pot->handle(SerialMessage(SerialMessageType::PotPosition, 1, {0, 5})));
    EXPECT_FALSE(pot->handle(SerialMessage(SerialMessageType::RgbLed, 0, {0, 5})));
}

TEST_F(PotTest, ColourReleaseAndReset)
{
    auto handle = pot->takeHandle().lock();
    handle->sendPotColor(Qt::cyan);
    EXPECT_EQ(sent(), QStringList{"rgb 18 #00ffff"});
    pot->onEvent(SectionEvent::Reset);
    EXPECT_EQ(sent(), QStringList{"rgb 18 #00ffff"});
    pot->onEvent(SectionEvent::CalibrationDone);
    EXPECT_TRUE(sent().isEmpty());

    handle->release();
    EXPECT_EQ(sent(), QStringList{"rgb 18 #000000 +100ms"});
    EXPECT_EQ(handle->potPosition(), 0);
    handle->sendPotColor(Qt::red);
    EXPECT_TRUE(sent().isEmpty());
    // The black is the stored colour now, so a reset sends it at once.
    pot->onEvent(SectionEvent::Reset);
    EXPECT_EQ(sent(), QStringList{"rgb 18 #000000"});
}

TEST(PotCreationTest, APotNotOwnedBySharedPointerCannotStartItsRequests)
{
    // On the stack no shared pointer owns the pot, hence the exception.
    Pot pot(0, 18, 2, PotType::Headphone, std::make_shared<RecordingSerialMessageSender>(),
            std::make_shared<TaskPool>());
    EXPECT_THROW(pot.startPotPositionRequest(), std::bad_weak_ptr);
}
