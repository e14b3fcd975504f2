/*
 * Checks the console log format in three steps: the pattern text, single messages that Qt formats
 * once the pattern is installed, and a message of several lines. The time varies, so its shape is
 * matched and the rest compared exactly.
 */
#include "app/MessagePattern.h"

#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

TEST(MessagePatternTest, FormatsTimeLevelAndMessage)
{
    EXPECT_EQ(consoleMessagePattern(),
              QStringLiteral("[%{time hh:mm:ss}] %{if-warning}WARNING: %{endif}"
                             "%{if-critical}CRITICAL: %{endif}%{if-fatal}FATAL: %{endif}%{message}"));

    const QMessageLogContext context;
    const QtMessageHandler previous = installConsoleMessagePattern();
    const QString warning = qFormatLogMessage(QtWarningMsg, context, QStringLiteral("disk full"));
    const QString critical = qFormatLogMessage(QtCriticalMsg, context, QStringLiteral("lost"));
    const QString info = qFormatLogMessage(QtInfoMsg, context, QStringLiteral("hello"));
    // A message of several lines, as the plug-in hosts' reports are: each line stamped.
    const QStringList report = consoleLogText(QtDebugMsg, context, QStringLiteral("\n=====\nUI PLUGIN\n=====")).split('\n');
    // The handler and pattern are process-wide, so both are reset before the first ASSERT can
    // leave the test early.
    qInstallMessageHandler(previous);
    qSetMessagePattern(QString());

    const QRegularExpression stamp(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\] "));
    EXPECT_TRUE(stamp.match(warning).hasMatch()) << qPrintable(warning);
    // The stamp "[hh:mm:ss] " takes 11 characters: eight for the time, two brackets and a space.
    EXPECT_EQ(warning.mid(11), QStringLiteral("WARNING: disk full"));
    EXPECT_EQ(critical.mid(11), QStringLiteral("CRITICAL: lost"));
    EXPECT_EQ(info.mid(11), QStringLiteral("hello"));

    // Three newlines make four lines, and the closing newline adds an empty fifth piece; the loop
    // below indexes the first four.
    ASSERT_EQ(report.size(), 5) << qPrintable(report.join('|'));
    EXPECT_TRUE(report.last().isEmpty()) << "the text ends its last line";
    const QStringList lines{QString(), QStringLiteral("====="), QStringLiteral("UI PLUGIN"), QStringLiteral("=====")};
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(stamp.match(report[i]).hasMatch()) << qPrintable(report[i]);
        EXPECT_EQ(report[i].mid(11), lines[i]);
    }
}

} // namespace
