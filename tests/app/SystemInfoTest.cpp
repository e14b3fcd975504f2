/*
 * Compares everything printSystemInfo() logs with a list of expected line beginnings, in order and
 * in number, and requires each message to be of the info type. Versions the test can ask for
 * itself are part of the expected text; for the other details only the label is compared, and a
 * pattern then checks that some value follows it.
 */
#include "app/SystemInfo.h"

#include "tests/support/LogCapture.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

TEST(SystemInfoTest, LogsApiDetailsThenBuildDetailsAndNothingElse)
{
    LogCapture log;
    printSystemInfo();
    const QStringList lines = log.messages();
    for (const LogCapture::Entry& entry : log.entries())
        EXPECT_EQ(entry.type, QtInfoMsg) << qPrintable(entry.message);

    const QStringList expected = {QStringLiteral("API details"),
                                  QStringLiteral("Qt run time: ") + QString::fromLatin1(qVersion()),
                                  QStringLiteral("Qt build time: " QT_VERSION_STR),
                                  QStringLiteral("SQLite library: ") + QString::fromLatin1(sqlite3_libversion()),
                                  QStringLiteral("Operating system: "),
                                  QStringLiteral("Build details"),
                                  QStringLiteral("Program: ") + QCoreApplication::applicationName() + " ",
                                  QStringLiteral("Build type: "),
                                  QStringLiteral("Compiler: ")};
    // Stops the test on a different count, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(lines.size(), expected.size()) << qPrintable(lines.join('\n'));
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(lines.at(i).startsWith(expected.at(i))) << qPrintable(lines.at(i));

    // Every detail line carries a value.
    const QRegularExpression detail(QStringLiteral("^[A-Za-z ]+: \\S"));
    // The two headings end in "details" and are skipped. For the rest, "Compiler: " with nothing
    // behind it passes the comparison above but fails here, as the pattern wants a visible
    // character after the colon and space.
    for (const QString& line : lines) {
        if (!line.endsWith(QLatin1String("details"))) {
            EXPECT_TRUE(detail.match(line).hasMatch()) << qPrintable(line);
        }
    }
}

} // namespace
