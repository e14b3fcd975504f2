/*
 * Pins the numbers and names of the small value types and checks that ExoClock can be driven by a
 * test clock. The name tables include codes next to the known ranges, which must come out as
 * "Unknown" rather than fail. The clock test needs its inner scope, since the end of TestExoClock
 * is what brings the steady clock back.
 */
#include "exo/CardUpdateTarget.h"
#include "exo/ExoCardType.h"
#include "exo/ExoClock.h"
#include "exo/HostEngineType.h"
#include "exo/LogLevel.h"
#include "tests/support/TestExoClock.h"

#include <gtest/gtest.h>


using namespace Quorvel::EXO;

TEST(ExoValueTypesTest, CardTypeNames)
{
    const std::vector<std::pair<int, std::string>> names = {
        {0, "None"},      {20, "Madi-B"},    {21, "ADC"},          {22, "DAC"},     {23, "Aes"},
        {24, "Madi-C"},   {25, "Waves"},     {26, "Aviom"},        {27, "Dante"},   {28, "Optocore"},
        {29, "Hydra"},    {30, "Mic"},       {31, "Dante 64@96"},  {32, "V2424"},   {33, "AMM"},
        {34, "ME"},       {36, "RAZID"},     {37, "AVB"},          {1, "Unknown"},  {19, "Unknown"},
        {35, "Unknown"},  {38, "Unknown"},   {255, "Unknown"},
    };
    // The code is printed on failure, because several entries share the name "Unknown".
    for (const auto& [code, name] : names)
        EXPECT_EQ(cardTypeName(static_cast<ExoCardType>(code)), name) << code;
}

TEST(ExoValueTypesTest, HostEngineTypeNames)
{
    const std::vector<std::pair<int, std::string>> names = {
        {0, "Ambrel Slave"}, {1, "Ambrel Master"}, {2, "Kestrune"}, {3, "Novarc"},
        {4, "Torma"},        {5, "Fenra"},         {6, "Unknown"},  {200, "Unknown"},
    };
    for (const auto& [code, name] : names)
        EXPECT_EQ(HostEngineTypeToString(static_cast<HostEngineType>(code)), name) << code;
}

TEST(ExoValueTypesTest, CodesSharedWithTheHost)
{
    // Inserting or reordering enumerators would shift these values, so they are compared as plain
    // numbers.
    EXPECT_EQ(static_cast<int>(LogLevel::Trace), 0);
    EXPECT_EQ(static_cast<int>(LogLevel::Warning), 3);
    EXPECT_EQ(static_cast<int>(LogLevel::Error), 4);
    EXPECT_EQ(static_cast<int>(CardUpdateTarget::Tiva), 0);
    EXPECT_EQ(static_cast<int>(CardUpdateTarget::Fpga), 1);
    EXPECT_EQ(static_cast<int>(CardUpdateTarget::Rack), 2);
    EXPECT_EQ(static_cast<int>(CardUpdateTarget::OptocoreModule), 3);
    EXPECT_EQ(static_cast<int>(ExoCardType::V2424), 32);
    EXPECT_EQ(static_cast<int>(ExoCardType::Amm), 33);
}

TEST(ExoValueTypesTest, ClockFollowsATestSourceAndReturnsToTheSteadyClock)
{
    {
        TestExoClock clock;
        const auto start = ExoClock::now();
        // A default-built time point must therefore look more than an hour old.
        EXPECT_GT(start.time_since_epoch(), std::chrono::hours(1)) << "epoch time stamps count as long ago";
        clock.advance(std::chrono::milliseconds(21));
        // The difference is exact because test time moves only through advance().
        EXPECT_EQ(ExoClock::now() - start, std::chrono::milliseconds(21));
    }
    const auto a = ExoClock::now();
    const auto b = std::chrono::steady_clock::now();
    // a is taken first, so it cannot be later; five seconds leave room for a slow machine.
    EXPECT_LE(a, b);
    EXPECT_LT(b - a, std::chrono::seconds(5));
}
