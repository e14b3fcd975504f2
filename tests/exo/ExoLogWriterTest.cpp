/*
 * Pins the path of a log line from its streamed parts to the output. ExoLogWriter asks the logger
 * once, when it is built, whether its level is wanted, gathers the operands, and hands over one
 * line when it is destroyed. ExoSlotLogger ties a slot number to a logger, and DefaultExoLogger
 * lets only warnings and errors through, each to its own standard stream.
 */
#include "exo/DefaultExoLogger.h"
#include "exo/ExoLogWriter.h"
#include "exo/ExoSlotLogger.h"
#include "exo/ip_config.h"
#include "tests/support/CapturingExoLogger.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

using namespace Quorvel::EXO;

namespace {

// Writes one line at Info for slot 2 and returns what the logger got.
template<typename T>
std::string line(const T& value)
{
    auto logger = std::make_shared<CapturingExoLogger>();
    {
        // The inner block ends the writer's life, since the line reaches the logger only then.
        // Reading the entries inside it would find nothing.
        ExoLogWriter writer(logger, LogLevel::Info, 2);
        writer << value;
    }
    // The marker keeps a line that never came apart from one with empty text.
    return logger->entries.empty() ? std::string("<nothing>") : logger->entries.at(0).text;
}

} // namespace

TEST(ExoLogWriterTest, FormatsEachOperandType)
{
    EXPECT_EQ(line(true), "true");
    EXPECT_EQ(line(false), "false");
    // A std::uint8_t is a character type to standard streams and would print as "A", so this row
    // pins that it is written as a number.
    EXPECT_EQ(line(std::uint8_t(65)), "65");
    EXPECT_EQ(line(std::uint16_t(40000)), "40000");
    EXPECT_EQ(line(-7), "-7");
    EXPECT_EQ(line(4000000000u), "4000000000");
    EXPECT_EQ(line(12345678901ul), "12345678901");
    // Each byte is followed by a blank, the last one too.
    EXPECT_EQ(line(std::vector<std::uint8_t>{1, 170}), "1 170 ");
    // Floats are rounded to one decimal: 9.876 goes up to 9.9 and 12.345 down to 12.3.
    EXPECT_EQ(line(9.876f), "9.9");
    EXPECT_EQ(line(12.345f), "12.3");
    EXPECT_EQ(line(0.5f), "0.5");
    EXPECT_EQ(line(std::string("text")), "text");
    EXPECT_EQ(line("chars"), "chars");
    ip_config config;
    // The first part of the address sits in the top byte. The u suffix matters because 192 shifted
    // by 24 does not fit a signed 32-bit int.
    config.address = (192u << 24) | (168u << 16) | (1u << 8) | 10u;
    EXPECT_EQ(line(config), "192.168.1.10");
}

TEST(ExoLogWriterTest, OneLinePerWriterWithLevelAndSlot)
{
    auto logger = std::make_shared<CapturingExoLogger>();
    {
        ExoLogWriter writer(logger, LogLevel::Warning, 7);
        writer << "Port " << std::uint8_t(3) << " clock is locked to frame: " << true;
    }
    ASSERT_EQ(logger->entries.size(), 1u);
    EXPECT_EQ(logger->entries[0].level, LogLevel::Warning);
    EXPECT_EQ(logger->entries[0].slot, 7);
    EXPECT_EQ(logger->entries[0].text, "Port 3 clock is locked to frame: true");
}

TEST(ExoLogWriterTest, AsksOnceAndLogsNothingWhenDisabledOrEmpty)
{
    auto logger = std::make_shared<CapturingExoLogger>();
    logger->setEnabled(LogLevel::Debug, false);
    {
        ExoLogWriter writer(logger, LogLevel::Debug, 1);
        // Four operands follow, yet the logger is asked only once, so streaming into a disabled
        // writer costs no further questions.
        writer << "a" << 1 << true << 2.5f;
    }
    EXPECT_EQ(logger->enabledQuestions, 1);
    EXPECT_TRUE(logger->entries.empty());

    {
        ExoLogWriter writer(logger, LogLevel::Info, 1);
    }
    EXPECT_TRUE(logger->entries.empty()) << "an enabled writer with nothing streamed";

    {
        ExoLogWriter writer(logger, LogLevel::Info, 1);
        writer << "x";
        // Switched off after the text was streamed but before the writer ends, the moment at which
        // a second question would lose the line.
        logger->setEnabled(LogLevel::Info, false);
    }
    EXPECT_EQ(logger->entries.size(), 1u) << "the answer of the constructor holds";
}

TEST(ExoLogWriterTest, SlotLoggerTagsAndAsksItsLogger)
{
    auto logger = std::make_shared<CapturingExoLogger>();
    logger->setEnabled(LogLevel::Trace, false);
    ExoSlotLogger slotLogger(4, logger);
    EXPECT_EQ(slotLogger.slot(), 4);
    // The slot logger passes on the answer of its logger, which has only Trace switched off.
    EXPECT_FALSE(slotLogger.enabled(LogLevel::Trace));
    EXPECT_TRUE(slotLogger.enabled(LogLevel::Error));
    EXPECT_EQ(slotLogger.logger(), logger);
}

TEST(DefaultExoLoggerTest, WarningsToTheLogStreamErrorsToTheErrorStream)
{
    DefaultExoLogger logger;
    const std::vector<std::pair<LogLevel, bool>> wanted = {{LogLevel::Trace, false},
                                                           {LogLevel::Debug, false},
                                                           {LogLevel::Info, false},
                                                           {LogLevel::Warning, true},
                                                           {LogLevel::Error, true}};
    for (const auto& [level, enabled] : wanted)
        EXPECT_EQ(logger.enabled(level), enabled) << static_cast<int>(level);

    std::ostringstream err, log;
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    auto* oldLog = std::clog.rdbuf(log.rdbuf());
    logger.log(LogLevel::Error, 1, "x");
    logger.log(LogLevel::Warning, 1, "x");
    // log is called directly here, without asking enabled first, so it has to drop the Info line
    // by itself.
    logger.log(LogLevel::Info, 1, "x");
    // Restored before the local buffers go out of scope, because the global streams would
    // otherwise keep pointers to destroyed objects.
    std::cerr.rdbuf(oldErr);
    std::clog.rdbuf(oldLog);

    // ERROR is padded with two more blanks than WARNING, so the texts of both levels start in the
    // same column.
    EXPECT_EQ(err.str(), "EXO 1 ERROR:   x\n");
    EXPECT_EQ(log.str(), "EXO 1 WARNING: x\n");
}
