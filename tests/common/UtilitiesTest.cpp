/*
 * Covers three small helpers: the conversion of integers to bools, the two loggers and the search
 * for plugin files. The logger tests read back what reaches Qt's message output through a
 * LogCapture, and the search test builds a real directory tree in a temporary folder.
 */
#include "common/NullLogger.h"
#include "common/PluginFinder.h"
#include "common/SimpleLogger.h"
#include "common/ValueConverter.h"
#include "tests/support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using Common::ValueConverter;
using Kestrune::Common::PluginFinder;

namespace {

TEST(ValueConverterTest, OnlyZeroAndOneAreTrusted)
{
    const struct
    {
        int value;
        bool defaultValue;
        bool expected;
    } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}, {2, false, false}, {-1, true, true}, {0, false, false}};
    // 0 and 1 appear with the opposite default to show that it is ignored for them. 2 appears with
    // both defaults, and the result follows the default each time.
    for (const auto& c : cases)
        EXPECT_EQ(ValueConverter::convertIntToBoolOrUseDefault(c.value, c.defaultValue), c.expected) << c.value;
}

TEST(LoggerTest, SimpleLoggerWritesEachLevelVerbatim)
{
    LogCapture capture;
    Common::SimpleLogger logger;
    EXPECT_TRUE(logger.enabled());
    // The percent sign and the quotes would come out changed if the text were used as a format
    // string or printed in quoted form.
    logger.info("EngineMessenger: 100% \"sent\"");
    logger.warning("EXO SLOT: lost");
    logger.fatal("broken");

    const QList<LogCapture::Entry> entries = capture.entries();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].type, QtDebugMsg);
    EXPECT_EQ(entries[0].message, "EngineMessenger: 100% \"sent\"");
    EXPECT_EQ(entries[1].type, QtWarningMsg);
    EXPECT_EQ(entries[1].message, "EXO SLOT: lost");
    // A fatal message is expected as critical: Qt's own fatal level would end the process.
    EXPECT_EQ(entries[2].type, QtCriticalMsg);
    EXPECT_EQ(entries[2].message, "broken");
}

TEST(LoggerTest, NullLoggerDiscards)
{
    LogCapture capture;
    Common::NullLogger logger;
    EXPECT_FALSE(logger.enabled());
    logger.info("a");
    logger.warning("b");
    logger.fatal("c");
    EXPECT_TRUE(capture.entries().isEmpty());
}

TEST(PluginFinderTest, PatternGetsLibraryPrefixAndSuffix)
{
    // The wildcard and, below, the placeholder pass through untouched, so the result can still
    // serve as a pattern.
    EXPECT_EQ(PluginFinder::addPluginExtension("core_*"), "libcore_*.dylib");
    EXPECT_EQ(PluginFinder::addPluginExtension("ui_%1"), "libui_%1.dylib");
}

void touch(const QString& path)
{
    // Opening for writing creates the empty file, but not its parent directories, which must exist
    // already.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(PluginFinderTest, FindsMatchingFilesOnlyInSubdirectories)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir root(dir.path());
    ASSERT_TRUE(root.mkpath("meters"));
    ASSERT_TRUE(root.mkpath("tools/nested"));
    // A directory whose name fits the pattern, which must not be reported as a plugin.
    ASSERT_TRUE(root.mkpath("libcore_folder.dylib"));
    touch(root.filePath("libcore_direct.dylib"));
    touch(root.filePath("meters/libcore_meters.dylib"));
    touch(root.filePath("meters/libui_meters.dylib"));
    touch(root.filePath("meters/readme.txt"));
    touch(root.filePath("tools/libcore_tools.dylib"));
    // Two levels down, and so expected to be left out, like the file placed directly in the root:
    // the search covers the immediate subdirectories.
    touch(root.filePath("tools/nested/libcore_deep.dylib"));

    std::vector<QString> found =
        PluginFinder::findAllPlugins(dir.path(), PluginFinder::addPluginExtension("core_*"));
    // Sorted so that the comparison does not depend on the order in which the directories are
    // visited.
    std::sort(found.begin(), found.end());
    const std::vector<QString> expected{QDir(dir.path()).absoluteFilePath("meters/libcore_meters.dylib"),
                                        QDir(dir.path()).absoluteFilePath("tools/libcore_tools.dylib")};
    EXPECT_EQ(found, expected);

    // A directory that does not exist gives an empty result, even for a pattern that matches
    // everything.
    EXPECT_TRUE(PluginFinder::findAllPlugins(root.filePath("missing"), "*").empty());
}

} // namespace
