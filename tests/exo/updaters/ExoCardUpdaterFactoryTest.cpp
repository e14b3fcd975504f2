// The shared updater factory: real updaters over a byte pipe the test reads.
#include "exo/updaters/ExoCardUpdaterFactory.h"

#include "exo/ExoSlotLogger.h"
#include "exo/updaters/IExoCardFpgaUpdater.h"
#include "exo/updaters/IExoCardTivaUpdater.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/ExoBytes.h"
#include "tests/support/FakeExoConnection.h"
#include "tests/support/FakeExoSettings.h"
#include "tests/support/MemoryFirmwareFile.h"
#include "tests/support/RecordingExoCardUpdaterListener.h"
#include "tests/support/TestExoClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Quorvel::EXO;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

namespace {

// Settings go to the factory alone, while connection, logger and listener are passed with each
// create call. Members are initialised in the order they are declared, so logger must stand before
// slotLogger and settings before factory, which are built from them.
class ExoCardUpdaterFactoryTest : public ::testing::Test
{
protected:
    TestExoClock clock;
    std::shared_ptr<FakeExoSettings> settings = std::make_shared<FakeExoSettings>();
    std::shared_ptr<CapturingExoLogger> logger = std::make_shared<CapturingExoLogger>();
    std::shared_ptr<ExoSlotLogger> slotLogger = std::make_shared<ExoSlotLogger>(1, logger);
    std::shared_ptr<FakeExoConnection> connection = std::make_shared<FakeExoConnection>();
    RecordingExoCardUpdaterListener listener;
    ExoCardUpdaterFactory factory{settings};
};

} // namespace

TEST_F(ExoCardUpdaterFactoryTest, EachMicrocontrollerUpdaterIsNewAndCreatingOneSendsNothing)
{
    auto first = factory.createTivaUpdater(connection, slotLogger, &listener, ExoCardType::LineIn, false);
    auto second = factory.createTivaUpdater(connection, slotLogger, &listener, ExoCardType::LineIn, false);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_THAT(connection->writes, IsEmpty());

    // Each keeps its own timers: both offer their auto-baud once, then wait.
    first->run();
    second->run();
    // The clock has not moved, so this run falls inside the two-second wait and adds no third
    // write. Had the two shared a timer, second would have stayed silent and the list would hold
    // one entry.
    first->run();
    EXPECT_EQ(connection->writes, (Strings{exoBytes({0x55, 0x55}), exoBytes({0x55, 0x55})}));
}

TEST_F(ExoCardUpdaterFactoryTest, AnFpgaUpdaterStartsOnlyWithAnImageForItsCardType)
{
    // The image is registered for Madi alone; its 200 bytes make two packets, the second one
    // short.
    settings->setImage(ExoCardType::Madi, CardUpdateTarget::Fpga,
                       std::make_shared<MemoryFirmwareFile>(std::string(200, '\x11'), 0, "2022-01-01"));
    // Creation succeeds without an image for the card type; the lack of one shows when start()
    // returns false.
    auto withoutImage = factory.createFpgaUpdater(connection, slotLogger, &listener, ExoCardType::LineIn);
    auto withImage = factory.createFpgaUpdater(connection, slotLogger, &listener, ExoCardType::Madi);
    ASSERT_TRUE(withoutImage);
    ASSERT_TRUE(withImage);
    EXPECT_THAT(connection->writes, IsEmpty());

    EXPECT_FALSE(withoutImage->start());
    EXPECT_THAT(connection->writes, IsEmpty());
    // The single write is the start frame, as data packets wait for the card's answer to it.
    EXPECT_TRUE(withImage->start());
    EXPECT_EQ(connection->writes.size(), 1u);
}
