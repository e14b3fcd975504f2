#pragma once

#include "tests/e2e/DesktopConsole.h"
#include "tests/e2e/SharedHome.h"
#include "tests/support/StopClock.h"
#include "tests/support/display/TestShot.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

// A test of the built program on an X server of its own: the console it drives, the window
// images it keeps (with MIXDESK_TEST_SHOTS set) and the ordinary stop it ends with.
class DesktopConsoleTest : public ::testing::Test
{
protected:
    DesktopConsoleTest()
        : DesktopConsoleTest(QStringLiteral(MIXDESK_PROGRAM), QStringLiteral(MIXDESK_QML_MODULES))
    {
    }
    // Another build's program (one built with the sanitizers) and its QML modules.
    DesktopConsoleTest(const QString& program, const QString& importPath)
        : console(program, importPath)
    {
    }

    void shot(const QImage& image, const char* name)
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // A test of a table has its case after a slash in its name.
        const QString testName = QString::fromLatin1(test->name()).replace(QLatin1Char('/'), QLatin1Char('-'));
        saveTestShot(image, QStringLiteral("e2e-%1-%2").arg(testName, QLatin1String(name)));
    }

    // SIGTERM, as a session's end sends it: the program ends in order with status 0.
    void stopAndExpectCleanEnd()
    {
        lastStop.emplace(console.program());
        console.program().send(SIGTERM);
        ASSERT_TRUE(lastStop->waitForExit(console.program(), ProgramRun::StopTimeoutMs)) << console.program().log();
        EXPECT_EQ(console.program().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(console.program().exitCode(), 0) << console.program().log();
    }

    // The home of a first start told to stop as a session's end does: the working file of a new
    // session (shared by the tests that begin so, see SharedHome).
    void startedAndStopped()
    {
        SharedHome::fill(console, QStringLiteral("first-start"), [this] {
            ASSERT_TRUE(console.start());
            ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
        });
    }

    // The user closes the console window: the program ends in order with status 0.
    void closeAndExpectCleanEnd()
    {
        lastStop.emplace(console.program());
        ASSERT_TRUE(console.closeConsoleWindow());
        ASSERT_TRUE(lastStop->waitForExit(console.program(), ProgramRun::StopTimeoutMs)) << console.program().log();
        EXPECT_EQ(console.program().exitCode(), 0) << console.program().log();
    }

    // The last stop took at most `ms` of the program's own time (see StopClock).
    void expectLastStopWithin(qint64 ms)
    {
        ASSERT_TRUE(lastStop);
        EXPECT_LE(lastStop->ownMs(), ms) << lastStop->describe() << "\n" << console.program().log();
    }

    DesktopConsole console;
    std::optional<StopClock> lastStop;
};
