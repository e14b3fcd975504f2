#include "app/TerminationSignals.h"

#include "common/ReplacingFile.h"
#include "tests/support/ChildProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace {

// A signal that arrives while start-up still processes events is kept, and acted on once
// the loop listens: it is neither lost nor able to end start-up half way.
TEST(TerminationSignalsTest, ASignalBeforeTheLoopListensIsActedOnOnceItDoes)
{
    TerminationSignals handler;
    ASSERT_TRUE(handler.isInstalled());
    QSignalSpy requested(&handler, &TerminationSignals::terminationRequested);

    ASSERT_EQ(std::raise(SIGTERM), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(requested.count(), 0);

    handler.listen();
    ASSERT_TRUE(requested.wait(5000));
    EXPECT_EQ(requested.takeFirst().at(0).toInt(), SIGTERM);

    ASSERT_EQ(std::raise(SIGINT), 0);
    ASSERT_TRUE(requested.wait(5000));
    EXPECT_EQ(requested.takeFirst().at(0).toInt(), SIGINT);
}

TEST(TerminationSignalsTest, OnlyOneInstanceHandlesTheSignalsAndTheDefaultsComeBackAfterIt)
{
    {
        TerminationSignals first;
        TerminationSignals second;
        EXPECT_TRUE(first.isInstalled());
        EXPECT_FALSE(second.isInstalled());
    }
    struct sigaction current;
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}

// Under a file-size limit, an export of more than the limit fails with the system's reason
// and leaves the earlier file as it was, and the program runs on: with the program's signal
// set-up, the write past the limit is an error to report, not the end of the program with a
// half-written file left beside the chosen one. Run in a child, which takes the limit.
TEST(TerminationSignalsTest, AWritePastTheFileSizeLimitFailsWithoutEndingTheProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("show.preset"));
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier export");
    earlier.close();
    constexpr rlim_t limit = 4096;

    const ChildProcess::Outcome outcome = ChildProcess::run(
        [&] {
            TerminationSignals handlers;
            const struct rlimit bound = {limit, limit};
            if (::setrlimit(RLIMIT_FSIZE, &bound) != 0)
                return std::string("no limit");
            Kestrune::Common::ReplacingFile file(path);
            QString reason;
            if (!file.open(reason))
                return "not opened: " + reason.toStdString();
            return (file.commit(QByteArray(3 * limit, 'p'), reason) ? QStringLiteral("stored") : reason).toStdString();
        },
        std::chrono::seconds(20));
    EXPECT_EQ(outcome.status, "exit 0");
    EXPECT_EQ(outcome.answer, "File too large");
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "an earlier export");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"show.preset"});
}

} // namespace
