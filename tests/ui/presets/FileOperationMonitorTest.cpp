#include "ui/presets/FileOperationMonitor.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::Core::FileProgressError;
using Kestrune::UI::FileOperationMonitor;

namespace {

TEST(FileOperationMonitorTest, AStartAlwaysSignalsAndResetsTheProgress)
{
    FileOperationMonitor monitor;
    EXPECT_FALSE(monitor.running());
    EXPECT_EQ(monitor.progress(), 0);
    QSignalSpy running(&monitor, &FileOperationMonitor::runningChanged);
    QSignalSpy progress(&monitor, &FileOperationMonitor::progressChanged);

    monitor.started();
    EXPECT_EQ(progress.count(), 0);
    monitor.progress(40);
    monitor.progress(40);
    EXPECT_EQ(progress.count(), 1);
    EXPECT_EQ(monitor.property("progress").toInt(), 40);

    monitor.started();
    EXPECT_EQ(running.count(), 2);
    EXPECT_EQ(progress.count(), 2);
    EXPECT_EQ(monitor.progress(), 0);
    EXPECT_TRUE(monitor.property("running").toBool());
}

TEST(FileOperationMonitorTest, TheEndIsCompleteAndAlwaysSignalled)
{
    FileOperationMonitor monitor;
    monitor.started();
    QSignalSpy running(&monitor, &FileOperationMonitor::runningChanged);
    QSignalSpy progress(&monitor, &FileOperationMonitor::progressChanged);

    monitor.finished();
    EXPECT_FALSE(monitor.running());
    EXPECT_EQ(monitor.progress(), 100);
    EXPECT_EQ(progress.count(), 1);

    monitor.finished();
    EXPECT_EQ(running.count(), 2);
    EXPECT_EQ(progress.count(), 1);
}

TEST(FileOperationMonitorTest, ErrorsBecomeTextsAndLeaveTheStateAlone)
{
    const std::pair<int, const char*> cases[] = {{0, "Unable to open file"},
                                                 {1, "The fileformat of the file was not valid"},
                                                 {2, "Unknown file operation error"},
                                                 {-1, "Unknown file operation error"}};
    FileOperationMonitor monitor;
    monitor.started();
    monitor.progress(30);
    QSignalSpy running(&monitor, &FileOperationMonitor::runningChanged);
    QSignalSpy progress(&monitor, &FileOperationMonitor::progressChanged);
    QSignalSpy errors(&monitor, &FileOperationMonitor::fileOperationError);

    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(code);
        monitor.error(static_cast<FileProgressError>(code));
        ASSERT_FALSE(errors.isEmpty());
        EXPECT_EQ(errors.takeFirst().at(0).toString(), QString::fromLatin1(text));
    }
    EXPECT_TRUE(monitor.running());
    EXPECT_EQ(monitor.progress(), 30);
    EXPECT_EQ(running.count() + progress.count(), 0);
}

} // namespace
