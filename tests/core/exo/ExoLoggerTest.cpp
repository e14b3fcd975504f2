/*
 * Checks how card log messages are filtered, formatted and passed to Qt's message output. One
 * group runs the real logger against fake settings, whose exoLevel acts as the threshold, and
 * captures the Qt messages. The other gives writers a logger that stores its entries, so text,
 * level and slot can be read back. A writer gathers its operands and hands over a single line when
 * it is destroyed, which is why the tests use temporaries or inner scopes and look at the result
 * afterwards.
 */
#include "core/exo/ExoLogWriter.h"
#include "core/exo/ExoLogger.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/FakeConsoleSettings.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using Kestrune::Core::ExoLogger;
using Kestrune::Core::ExoLogWriter;
using Kestrune::Engine::LoggingLevel;
using Quorvel::EXO::LogLevel;

namespace {

class ExoLoggerTest : public ::testing::Test
{
protected:
    // Shared with the logger, so a test can change exoLevel at any time and the next enabled()
    // call follows it. It is declared first because the logger's initialiser uses it.
    std::shared_ptr<FakeConsoleSettings> settings = std::make_shared<FakeConsoleSettings>();
    std::shared_ptr<ExoLogger> logger = std::make_shared<ExoLogger>(settings);
};

// Streams the value into a writer of slot 1 at Info and returns the line the logger got.
template <typename T>
std::string line(const T& value)
{
    auto logger = std::make_shared<CapturingExoLogger>();
    {
        // The inner scope destroys the writer, and so delivers the line, before the entries are
        // read.
        ExoLogWriter writer(logger, LogLevel::Info, 1);
        writer << value;
    }
    // The placeholder tells a writer that delivered nothing from one that delivered a line.
    return logger->entries.empty() ? std::string("<nothing>") : logger->entries.at(0).text;
}

} // namespace

TEST_F(ExoLoggerTest, EnabledFollowsTheConsoleLevel)
{
    struct Case
    {
        LoggingLevel console;
        // Kept as a raw number so that values such as 0 and 9 can be tried too.
        std::uint32_t level;
        bool enabled;
    };
    // With the console at Warning, levels 1 and 2 are off while 3, 4 and even 9 are on. Level 0
    // stays off even at Debug.
    const Case cases[] = {
        {LoggingLevel::Debug, 0, false},  {LoggingLevel::Debug, 1, true},   {LoggingLevel::Debug, 2, true},
        {LoggingLevel::Debug, 3, true},   {LoggingLevel::Info, 0, false},   {LoggingLevel::Info, 1, false},
        {LoggingLevel::Info, 2, true},    {LoggingLevel::Info, 4, true},    {LoggingLevel::Warning, 1, false},
        {LoggingLevel::Warning, 2, false}, {LoggingLevel::Warning, 3, true}, {LoggingLevel::Warning, 4, true},
        {LoggingLevel::Warning, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "console " << int(c.console) << ", level " << c.level);
        settings->exoLevel = c.console;
        EXPECT_EQ(logger->enabled(LogLevel(c.level)), c.enabled);
    }
}

TEST_F(ExoLoggerTest, LogWritesThroughTheQtOutputOfItsLevel)
{
    LogCapture capture;
    logger->log(LogLevel::Trace, 2, "trace");
    logger->log(LogLevel::Debug, 2, "debug");
    logger->log(LogLevel::Info, 1, "Card upgrade done.");
    logger->log(LogLevel::Warning, 2, "Rack card Tdif reported in slot 2 but no rack connected!");
    logger->log(LogLevel::Error, 1, "Setting trim for EXO socket is not supported!");
    // Levels without a Qt output are dropped by log() itself, so seven calls leave five entries.
    logger->log(LogLevel(5), 1, "never shown");
    logger->log(LogLevel(0xFFFFFFFF), 1, "never shown either");

    const QList<LogCapture::Entry> entries = capture.entries();
    // Must stop the test on a mismatch, because the loop below indexes the five expected rows by
    // entry.
    ASSERT_EQ(entries.size(), 5);
    // Trace, Debug and Info all come out as Qt debug messages; only Warning and Error have types
    // of their own. Each text is prefixed with "EXO" and the slot number.
    const std::pair<QtMsgType, QString> expected[] = {
        {QtDebugMsg, "EXO 2 trace"},
        {QtDebugMsg, "EXO 2 debug"},
        {QtDebugMsg, "EXO 1 Card upgrade done."},
        {QtWarningMsg, "EXO 2 Rack card Tdif reported in slot 2 but no rack connected!"},
        {QtCriticalMsg, "EXO 1 Setting trim for EXO socket is not supported!"},
    };
    for (int i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].type, expected[i].first);
        EXPECT_EQ(entries[i].message, expected[i].second);
    }
}

TEST_F(ExoLoggerTest, TextIsReadAsUtf8AndKeptWhole)
{
    LogCapture capture;
    // The literal is split after \x9f because the following "e" is a hex digit and would be read
    // as part of the escape.
    logger->log(LogLevel::Warning, 1, std::string("Gr\xc3\xbc\xc3\x9f" "e \"quoted\""));
    EXPECT_EQ(capture.messages(), QStringList{QString::fromUtf8("EXO 1 Grüße \"quoted\"")});
}

TEST_F(ExoLoggerTest, WritersShowOnlyTheLevelsTheConsoleWants)
{
    LogCapture capture;
    settings->exoLevel = LoggingLevel::Info;
    // The temporary writer dies at the end of the statement, so its line is out before the next
    // statement runs.
    ExoLogWriter(logger, LogLevel::Info, 1) << "Card upgrade done.";
    ExoLogWriter(logger, LogLevel::Debug, 1) << "dropped at Info";
    EXPECT_EQ(capture.messages(), QStringList{"EXO 1 Card upgrade done."});

    capture.clear();
    settings->exoLevel = LoggingLevel::Warning;
    // Of levels 0 to 5 only 3 and 4 appear: the lower ones fall below the threshold, and 5 has no
    // Qt output.
    for (std::uint32_t level = 0; level <= 5; ++level)
        ExoLogWriter(logger, LogLevel(level), 2) << "level " << level;
    EXPECT_EQ(capture.messages(), (QStringList{"EXO 2 level 3", "EXO 2 level 4"}));
    EXPECT_EQ(capture.messages(QtWarningMsg), QStringList{"EXO 2 level 3"});
    EXPECT_EQ(capture.messages(QtCriticalMsg), QStringList{"EXO 2 level 4"});

    capture.clear();
    settings->exoLevel = LoggingLevel::Debug;
    ExoLogWriter(logger, LogLevel::Trace, 1) << "level 0 is never written";
    EXPECT_TRUE(capture.messages().isEmpty());
}

TEST(ExoLogWriterTest, FormatsEachOperandType)
{
    EXPECT_EQ(line(true), "true");
    EXPECT_EQ(line(false), "false");
    // An unsigned char must print as a number, not as the character with that code.
    EXPECT_EQ(line((unsigned char)7), "7");
    EXPECT_EQ(line((unsigned short)40000), "40000");
    EXPECT_EQ(line(-12), "-12");
    // Above the largest signed 32-bit value, so a signed conversion would show a negative number.
    EXPECT_EQ(line(4000000000u), "4000000000");
    EXPECT_EQ(line(48000ul), "48000");
    EXPECT_EQ(line("chars"), "chars");
    EXPECT_EQ(line(std::string("text")), "text");
    EXPECT_EQ(line(QString::fromUtf8("Bühne")), "B\xc3\xbchne");

    // The precision varies with the size: 3.14159 keeps two significant digits, 12.345 and 123.456
    // keep three, and 48000 switches to exponent form.
    const std::pair<float, std::string> floats[] = {
        {0.5f, "0.5"}, {3.14159f, "3.1"}, {12.345f, "12.3"}, {48000.0f, "4.8e+04"}, {123.456f, "123"},
    };
    for (const auto& [value, text] : floats) {
        SCOPED_TRACE(value);
        EXPECT_EQ(line(value), text);
    }
}

TEST(ExoLogWriterTest, JoinsOneLineWithItsLevelAndSlot)
{
    auto logger = std::make_shared<CapturingExoLogger>();
    {
        ExoLogWriter writer(logger, LogLevel::Warning, 2);
        // Operands are joined without separators, so the first three give "7true0.5"; the gaps
        // after that come from the explicit spaces.
        writer << (unsigned char)7 << true << 0.5f << " " << 12.5f << " " << 3.14159f;
    }
    ASSERT_EQ(logger->entries.size(), 1u);
    EXPECT_EQ(logger->entries[0].level, LogLevel::Warning);
    EXPECT_EQ(logger->entries[0].slot, 2);
    EXPECT_EQ(logger->entries[0].text, "7true0.5 12.5 3.1");
}

TEST(ExoLogWriterTest, WritesNothingWhenDisabledOrEmpty)
{
    auto logger = std::make_shared<CapturingExoLogger>();
    logger->setEnabled(LogLevel::Debug, false);
    {
        ExoLogWriter writer(logger, LogLevel::Debug, 1);
        writer << "a" << 1 << true << 2.5f;
    }
    // Four operands were streamed but the logger was asked once, so the writer keeps the answer
    // for its lifetime.
    EXPECT_EQ(logger->enabledQuestions, 1) << "asked once, on construction";
    {
        ExoLogWriter writer(logger, LogLevel::Info, 1);
        // The level is enabled here, so it is the empty text that suppresses the entry.
        writer << "";
    }
    {
        ExoLogWriter writer(logger, LogLevel::Info, 1);
    }
    EXPECT_TRUE(logger->entries.empty());
}

TEST(ExoLogWriterTest, AMovedWriterWritesItsLineOnce)
{
    auto logger = std::make_shared<CapturingExoLogger>();
    {
        ExoLogWriter first(logger, LogLevel::Info, 1);
        first << "moved ";
        ExoLogWriter second(std::move(first));
        // Streaming into the moved-from writer is allowed and has no effect: the text collected so
        // far, and the duty to write it, now belong to the second writer.
        first << "into the old one";
        second << "line";
    }
    ASSERT_EQ(logger->entries.size(), 1u);
    EXPECT_EQ(logger->entries[0].text, "moved line");

    logger->entries.clear();
    {
        ExoLogWriter target(logger, LogLevel::Info, 1);
        target << "replaced";
        ExoLogWriter source(logger, LogLevel::Info, 2);
        source << "kept";
        // Assigning over a writer that already holds text must not lose that text: "replaced"
        // still comes out, ahead of "kept". The slot moves along with the text, so "kept" is
        // reported for slot 2 and not for the target's slot 1.
        target = std::move(source);
    }
    ASSERT_EQ(logger->entries.size(), 2u);
    EXPECT_EQ(logger->entries[0].text, "replaced");
    EXPECT_EQ(logger->entries[1].text, "kept");
    EXPECT_EQ(logger->entries[1].slot, 2);
}
