#include "app/MessagePattern.h"

#include <QRegularExpression>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

TEST(MessagePatternTest, FormatsTimeLevelAndMessage)
{
    EXPECT_EQ(consoleMessagePattern(),
              QStringLiteral("[%{time hh:mm:ss}] %{if-warning}WARNING: %{endif}"
                             "%{if-critical}CRITICAL: %{endif}%{if-fatal}FATAL: %{endif}%{message}"));

    const QMessageLogContext context;
    installConsoleMessagePattern();
    const QString warning = qFormatLogMessage(QtWarningMsg, context, QStringLiteral("disk full"));
    const QString critical = qFormatLogMessage(QtCriticalMsg, context, QStringLiteral("lost"));
    const QString info = qFormatLogMessage(QtInfoMsg, context, QStringLiteral("hello"));
    qSetMessagePattern(QString());

    const QRegularExpression stamp(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\] "));
    EXPECT_TRUE(stamp.match(warning).hasMatch()) << qPrintable(warning);
    EXPECT_EQ(warning.mid(11), QStringLiteral("WARNING: disk full"));
    EXPECT_EQ(critical.mid(11), QStringLiteral("CRITICAL: lost"));
    EXPECT_EQ(info.mid(11), QStringLiteral("hello"));
}

} // namespace
