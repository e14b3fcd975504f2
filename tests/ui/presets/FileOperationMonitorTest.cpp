/*
 * Drives a FileOperationMonitor by hand through started, progress, error and finished, and reads
 * the outcome from its getters, its Qt properties and its signals. In these tests started and
 * finished signal runningChanged on every call, even when the state stays as it was, while
 * progressChanged is sent only for a new value. error leaves running and progress alone and sets
 * the failure state, which the next started clears. Expected counts depend on where a test creates
 * its spies.
 */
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
    // The progress is 0 already, so the reset done by started has nothing to signal.
    EXPECT_EQ(progress.count(), 0);
    monitor.progress(40);
    monitor.progress(40);
    EXPECT_EQ(progress.count(), 1);
    EXPECT_EQ(monitor.property("progress").toInt(), 40);

    // Started again with no finished in between: running is signalled a second time though it was
    // true, and the progress falls from 40 to 0, which is the second progressChanged after the one
    // for 40.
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
    // Created after the start, so that only the signals of the two ends are counted.
    QSignalSpy running(&monitor, &FileOperationMonitor::runningChanged);
    QSignalSpy progress(&monitor, &FileOperationMonitor::progressChanged);

    monitor.finished();
    EXPECT_FALSE(monitor.running());
    EXPECT_EQ(monitor.progress(), 100);
    EXPECT_EQ(progress.count(), 1);

    // Running is false and the progress is 100 already: running is signalled once more, the
    // progress is not.
    monitor.finished();
    EXPECT_EQ(running.count(), 2);
    EXPECT_EQ(progress.count(), 1);
}

TEST(FileOperationMonitorTest, ErrorsBecomeTextsAndLeaveTheStateAlone)
{
    // Plain integers, so that values without an enumerator can be cast as well: 4 and -1 lie on
    // either side of the known codes 0 to 3 and both get the unknown text.
    const std::pair<int, const char*> cases[] = {{0, "Unable to open file"},
                                                 {1, "The file format of the file was not valid"},
                                                 {2, "Some presets were left out"},
                                                 {3, "Unable to write file"},
                                                 {4, "Unknown file operation error"},
                                                 {-1, "Unknown file operation error"}};
    FileOperationMonitor monitor;
    monitor.started();
    monitor.progress(30);
    QSignalSpy running(&monitor, &FileOperationMonitor::runningChanged);
    QSignalSpy progress(&monitor, &FileOperationMonitor::progressChanged);
    QSignalSpy errors(&monitor, &FileOperationMonitor::fileOperationError);

    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(code);
        monitor.error(static_cast<FileProgressError>(code), QStringLiteral("why %1").arg(code));
        // takeFirst empties the spy in each round, so a code that signalled nothing stops here;
        // takeFirst must not be called on an empty list.
        ASSERT_FALSE(errors.isEmpty());
        EXPECT_EQ(errors.takeFirst().at(0).toString(), QString::fromLatin1(text));
    }
    EXPECT_TRUE(monitor.running());
    EXPECT_EQ(monitor.progress(), 30);
    EXPECT_EQ(running.count() + progress.count(), 0);
}

// What the view needs to tell a failure from a completed operation: not running with
// progress 100 is the end of a failed one too, so the failure and its detail are kept until
// the next operation starts.
TEST(FileOperationMonitorTest, AFailureIsKeptWithItsDetailUntilTheNextStart)
{
    FileOperationMonitor monitor;
    QSignalSpy failed(&monitor, &FileOperationMonitor::failedChanged);
    // Filled inside the signal handler, which proves that the detail is in place before
    // fileOperationError is sent, not only after error returns.
    QString detailWhenTold;
    QObject::connect(&monitor, &FileOperationMonitor::fileOperationError,
                     [&] { detailWhenTold = monitor.property("errorDetail").toString(); });

    monitor.started();
    monitor.error(FileProgressError::InvalidFileFormat, QStringLiteral("the file is empty"));
    monitor.finished();
    EXPECT_FALSE(monitor.running());
    EXPECT_EQ(monitor.progress(), 100);
    EXPECT_TRUE(monitor.property("failed").toBool());
    EXPECT_FALSE(monitor.property("presetsLeftOut").toBool());
    EXPECT_EQ(detailWhenTold, QStringLiteral("the file is empty"));
    // Only the error counts; finished keeps the failure and signals no change of it.
    EXPECT_EQ(failed.count(), 1);

    monitor.started();
    EXPECT_FALSE(monitor.failed());
    EXPECT_TRUE(monitor.errorDetail().isEmpty());
    monitor.error(FileProgressError::PresetsLeftOut, QStringLiteral("2 of 5 presets imported, 3 left out"));
    monitor.finished();
    EXPECT_TRUE(monitor.failed());
    EXPECT_TRUE(monitor.presetsLeftOut());
    EXPECT_EQ(monitor.errorDetail(), QStringLiteral("2 of 5 presets imported, 3 left out"));

    // A file that cannot be opened has no start: the failure stands on its own.
    monitor.started();
    monitor.finished();
    EXPECT_FALSE(monitor.failed());
    monitor.error(FileProgressError::UnableToOpenFile, QStringLiteral("Permission denied"));
    EXPECT_TRUE(monitor.failed());
    EXPECT_FALSE(monitor.presetsLeftOut());
    // The error, the start that clears it, the second error, the next start and the last error
    // make 5.
    EXPECT_EQ(failed.count(), 5);
}

} // namespace
