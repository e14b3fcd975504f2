#include "app/TerminationSignals.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <csignal>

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

} // namespace
