/*
 * Sends a line at each level through a Logger and compares the Qt message type and text of what
 * was captured, then switches debug off in the shared settings and sees that only the debug line
 * goes missing.
 */
#include "worksurface/logging/Logger.h"

#include "tests/support/LogCapture.h"
#include "tests/support/worksurface/FakeSettings.h"

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;

TEST(LoggerTest, WritesEachLevelAsGivenAndDebugLinesOnlyWhileAskedFor)
{
    const auto settings = std::make_shared<FakeSettings>();
    Logger logger(settings);
    LogCapture log;
    logger.debug("WS UPDATER: Ping acknowledged start firmware load.");
    logger.info("Echo from section 1");
    logger.warning("Section 1 received bad data: 'ff'");
    logger.error("Received serial error from the section 1.");
    // Changed after the logger was built, so the logger has to consult the settings at each call:
    // of the six calls, five leave an entry.
    settings->debug = false;
    logger.debug("hidden");
    logger.info("still shown");

    const QList<LogCapture::Entry> entries = log.entries();
    ASSERT_EQ(entries.size(), 5);
    const QList<QPair<QtMsgType, QString>> expected = {
        {QtDebugMsg, "WS UPDATER: Ping acknowledged start firmware load."},
        {QtInfoMsg, "Echo from section 1"},
        {QtWarningMsg, "Section 1 received bad data: 'ff'"},
        {QtCriticalMsg, "Received serial error from the section 1."},
        {QtInfoMsg, "still shown"},
    };
    for (int i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].type, expected[i].first);
        EXPECT_EQ(entries[i].message, expected[i].second);
    }
}
