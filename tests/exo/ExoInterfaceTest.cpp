// The entry object over the real slots, with byte pipes the test plays and the test clock.
#include "exo/ExoInterface.h"

#include "exo/IExoSlot.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/ExoBytes.h"
#include "tests/support/FakeExoConnection.h"
#include "tests/support/FakeExoSettings.h"
#include "tests/support/RecordingExoSlotListener.h"
#include "tests/support/TestExoClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

using namespace Quorvel::EXO;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

namespace {

// What a new slot writes to its connection on the first pump.
const std::string AutoBaud = exoBytes({0x55, 0x55});
// The reply to the auto-baud that makes the slot report cardReady on the next pump.
const std::string NotBootLoader = exoBytes({0xAA});

// The number set here is the one a slot takes when createExoSlot gets no number of its own.
std::shared_ptr<FakeExoConnection> connectionOfSlot(std::uint8_t slot)
{
    auto connection = std::make_shared<FakeExoConnection>();
    connection->slotNumber = slot;
    return connection;
}

class ExoInterfaceTest : public ::testing::Test
{
protected:
    // The clock is not passed to the entry object. It is declared first so that it exists before
    // exo is built and is destroyed after it.
    TestExoClock clock;
    std::shared_ptr<FakeExoSettings> settings = std::make_shared<FakeExoSettings>();
    std::shared_ptr<CapturingExoLogger> logger = std::make_shared<CapturingExoLogger>();
    ExoInterface exo{settings, logger};
};

} // namespace

TEST_F(ExoInterfaceTest, ReportsInterfaceVersionTenAndPumpsNothingWithoutSlots)
{
    EXPECT_EQ(exo.version(), 10);
    exo.processExoEvents();
    EXPECT_THAT(logger->entries, IsEmpty());
}

TEST_F(ExoInterfaceTest, ASlotTakesItsNumberFromTheConnectionUnlessOneIsGiven)
{
    auto connection = connectionOfSlot(1);
    auto slot = exo.createExoSlot(connection, std::make_shared<RecordingExoSlotListener>());
    ASSERT_TRUE(slot);
    // Creating a slot already logs. Without this check an empty log would let the loop below pass
    // without testing anything.
    ASSERT_FALSE(logger->entries.empty());
    for (const auto& entry : logger->entries)
        EXPECT_EQ(entry.slot, 1) << entry.text;

    logger->entries.clear();
    // The same connection still says 1, so a 3 in the log can come only from the argument. The
    // returned slot is not needed, as the lines written during creation are enough.
    exo.createExoSlot(connection, std::make_shared<RecordingExoSlotListener>(), 3);
    ASSERT_FALSE(logger->entries.empty());
    EXPECT_EQ(logger->entries.front().slot, 3);
    EXPECT_EQ(logger->entries.front().text, "EXO SLOT: EXO TIVA update started for card of type: None");
}

TEST_F(ExoInterfaceTest, SlotsOfOneNumberAreIndependentAndArePumpedInCreationOrder)
{
    auto first = connectionOfSlot(0);
    auto second = connectionOfSlot(0);
    auto firstListener = std::make_shared<RecordingExoSlotListener>();
    auto secondListener = std::make_shared<RecordingExoSlotListener>();
    // Both connections say 0 and the given numbers fall from 2 to 1, so the order 2, 1 seen below
    // is the order of creation and not a sorting by number.
    auto firstSlot = exo.createExoSlot(first, firstListener, 2);
    auto secondSlot = exo.createExoSlot(second, secondListener, 1);
    EXPECT_NE(firstSlot, secondSlot);
    // Drops the lines of the two creations, leaving only what the pump logs.
    logger->entries.clear();

    // Each slot's watch sends its auto-baud on its own pipe, the older slot first.
    exo.processExoEvents();
    EXPECT_EQ(first->written(), AutoBaud);
    EXPECT_EQ(second->written(), AutoBaud);
    std::vector<int> order;
    for (const auto& entry : logger->texts(LogLevel::Debug))
        EXPECT_EQ(entry, "TIVA UPDATER: Send auto baud.");
    // Runs over all levels, so the comparison also proves that each slot logged exactly one line.
    for (const auto& entry : logger->entries)
        order.push_back(entry.slot);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));

    // Both read their own pipes: only the answered one is ready.
    second->receive(NotBootLoader);
    exo.processExoEvents();
    EXPECT_THAT(firstListener->calls, IsEmpty());
    EXPECT_EQ(secondListener->calls, Strings{"cardReady"});
    EXPECT_TRUE(second->inbound.empty());
    // The late reply still counts, so the other slot's success did not disturb the waiting state
    // of this one.
    first->receive(NotBootLoader);
    exo.processExoEvents();
    EXPECT_EQ(firstListener->calls, Strings{"cardReady"});
}

TEST(ExoInterfaceDefaultLoggerTest, WithoutALoggerOnlyWarningsAndErrorsReachTheStandardStreams)
{
    TestExoClock clock;
    std::ostringstream err;
    std::ostringstream log;
    // The global streams write into local buffers from here on. No ASSERT may stand before they
    // are restored, since its early return would leave the streams pointing at destroyed buffers.
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    auto* oldLog = std::clog.rdbuf(log.rdbuf());
    {
        // The block destroys the entry object while the streams are still redirected, so lines
        // from its destruction would be caught as well.
        ExoInterface exo(std::make_shared<FakeExoSettings>());
        auto connection = connectionOfSlot(1);
        auto slot = exo.createExoSlot(connection, std::make_shared<RecordingExoSlotListener>());
        exo.processExoEvents(); // auto-baud, logged at Debug
        connection->receive(exoBytes({0x07}));
        exo.processExoEvents(); // a byte that answers nothing: a warning
    }
    std::cerr.rdbuf(oldErr);
    std::clog.rdbuf(oldLog);
    // The lines for the creation and the auto-baud are absent, which shows that the default logger
    // filters by level. The text names the byte in decimal.
    EXPECT_EQ(log.str(),
              "EXO 1 WARNING: TIVA UPDATER: Last sent message was auto baud. Skipping byte: 7 and clearing the buffer.\n");
    EXPECT_EQ(err.str(), "");
}

TEST(ExoInterfaceLifetimeTest, ASlotOutlivesTheEntryObjectWhileTheHostHoldsIt)
{
    TestExoClock clock;
    auto connection = connectionOfSlot(0);
    auto listener = std::make_shared<RecordingExoSlotListener>();
    // Declared outside the block, so this pointer keeps the slot alive after the entry object is
    // gone.
    std::shared_ptr<IExoSlot> slot;
    {
        auto exo = std::make_unique<ExoInterface>(std::make_shared<FakeExoSettings>(),
                                                  std::make_shared<CapturingExoLogger>());
        slot = exo->createExoSlot(connection, listener);
        // The slot is left in the middle of its start, with the auto-baud sent and no reply
        // received.
        exo->processExoEvents();
    }
    ASSERT_TRUE(slot);
    // The slot must still answer calls on its own. It is not ready because no reply came, and the
    // listener hears nothing.
    EXPECT_FALSE(slot->cardReady());
    slot->setCardTimeoutDisabled(true);
    EXPECT_THAT(listener->calls, IsEmpty());
}
