#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqlWorker.h"

#include "tests/database/sqlite/SessionFileFixtures.h"
#include "tests/support/TemporaryHome.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

using namespace Kestrune::Database;
using namespace SessionFileFixtures;

namespace {

constexpr int kKills = 20;
// Bounds for a loaded machine; a round normally takes a fraction of a second.
constexpr int kStartBoundMs = 15000;
constexpr std::chrono::seconds kJobBound(15);
// How long a writer runs before it is killed, once it has its file open.
constexpr int kLongestRunMs = 300;
// Every fourth kill comes while the writer is still starting or opening its file.
constexpr int kEarlyKillEvery = 4;
constexpr int kLongestEarlyKillMs = 150;

// What the writer has said so far: the largest id whose statements it saw committed.
struct WriterReport
{
    bool ready = false;
    unsigned long long committed = 0;
    std::string failure;
};

WriterReport readReport(const QByteArray& output)
{
    WriterReport report;
    for (const QByteArray& line : output.split('\n')) {
        if (line == "ready")
            report.ready = true;
        else if (line.startsWith("done "))
            report.committed = std::max(report.committed, line.mid(5).toULongLong());
        else if (line.startsWith("failed "))
            report.failure = line.toStdString();
    }
    return report;
}

TEST(SessionCrashTest, TheWorkingFileSurvivesKillsWhileStatementsAreWritten)
{
    TemporaryHome home;
    ASSERT_TRUE(home.isValid());
    const QString working = SqlWorker::workingFilePath();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    unsigned long long committed = 0;
    int killedWhileWriting = 0;

    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        QProcess writer;
        writer.setProcessEnvironment(environment);
        writer.setProcessChannelMode(QProcess::SeparateChannels);
        writer.start(QStringLiteral(MIXDESK_SESSION_CRASH_WRITER), QStringList());
        ASSERT_TRUE(writer.waitForStarted(kStartBoundMs)) << writer.errorString().toStdString();

        QByteArray output;
        if (round % kEarlyKillEvery == 0) {
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::uniform_int_distribution<int>(0, kLongestEarlyKillMs)(random)));
        } else {
            while (!readReport(output).ready && readReport(output).failure.empty() && writer.waitForReadyRead(kStartBoundMs))
                output += writer.readAllStandardOutput();
            ASSERT_TRUE(readReport(output).ready) << output.toStdString();
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::uniform_int_distribution<int>(0, kLongestRunMs)(random)));
            ++killedWhileWriting;
        }
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(kStartBoundMs));
        output += writer.readAllStandardOutput();
        const WriterReport report = readReport(output);
        ASSERT_EQ(report.failure, "");
        committed = std::max(committed, report.committed);

        if (!QFile::exists(working))
            continue; // killed before it created the file
        {
            // Opened for writing, as the next start would: a transaction cut short is
            // rolled back from its journal first.
            SqLiteDatabase file(working, SqLiteDatabase::OpenMode::ReadWriteCreate);
            ASSERT_EQ(scalar(file, "SELECT integrity_check FROM pragma_integrity_check"), "ok");
        }

        SqlWorker reader(false);
        reader.start();
        ASSERT_EQ(outcome(reader.open(false), kJobBound), "");
        std::string counts;
        ASSERT_EQ(outcome(reader.load("SELECT count(*) || '/' || ifnull(max(id), 0) || '/' || "
                                      "(SELECT count(*) FROM Snapshot WHERE id <= "
                                          + std::to_string(committed) + ") AS v FROM Snapshot",
                                      [&counts](const SqLiteRow& row) { counts = row.value<std::string>("v"); },
                                      [] {}),
                          kJobBound),
                  "");
        reader.stop();
        ASSERT_TRUE(reader.wait(kStartBoundMs));

        // Transactions commit in order: the file holds ids 1..n without a gap, n at least
        // the largest id the writer saw committed.
        const QStringList parts = QString::fromStdString(counts).split(QLatin1Char('/'));
        ASSERT_EQ(parts.size(), 3) << counts;
        EXPECT_EQ(parts[0], parts[1]) << counts;
        EXPECT_EQ(parts[2].toULongLong(), committed) << counts;
    }
    EXPECT_GT(killedWhileWriting, 0);
    EXPECT_GT(committed, 0u);
}

} // namespace
