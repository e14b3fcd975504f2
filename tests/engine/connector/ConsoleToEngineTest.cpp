#include "tests/engine/connector/ConsoleMessageText.h"
#include "tests/support/ConnectedConsoleFixture.h"

#include <gtest/gtest.h>

namespace {

class ConsoleToEngineTest : public ConnectedConsoleFixture
{
};

TEST_F(ConsoleToEngineTest, ANewConsoleSendsNothingUntilAValueChanges)
{
    buildConsole();
    EXPECT_EQ(messageTexts(messages), std::vector<std::string>{});
    EXPECT_TRUE(meterMessages.empty());
}

} // namespace
