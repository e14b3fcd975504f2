/*
 * Checks how a load context relays preload progress and when it runs its tasks. One test calls the
 * preload methods directly and compares the emitted signals; the other moves the context between
 * shared holders and watches what the tasks write.
 */
#include "core/session/SessionLoadContext.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Kestrune::Core::SessionLoadContext;

TEST(SessionLoadContextTest, RelaysPreloadProgressAgainstTheStoredTotal)
{
    SessionLoadContext context;
    QSignalSpy progress(&context, &SessionLoadContext::snapshotPreLoadingProgress);
    QSignalSpy finished(&context, &SessionLoadContext::snapshotPreLoadingFinished);

    context.startSessionLoad();
    context.snapshotPreloadStarted(3);
    for (quint16 position = 1; position <= 3; ++position)
        context.snapshotPreloadProgress(position);
    context.snapshotPreloadFinished();
    // A step after the finish is still relayed, but the stored total of 3 is gone by then, hence
    // the last pair {4, 0}.
    context.snapshotPreloadProgress(4);

    ASSERT_EQ(progress.count(), 4);
    const std::vector<std::pair<int, int>> expected{{1, 3}, {2, 3}, {3, 3}, {4, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(progress.at(i).at(0).toInt(), expected[i].first);
        EXPECT_EQ(progress.at(i).at(1).toInt(), expected[i].second);
    }
    EXPECT_EQ(finished.count(), 1);
}

TEST(SessionLoadContextTest, TasksRunOnceInOrderWhenTheLastHolderLetsGo)
{
    std::vector<char> ran;
    auto context = std::make_shared<SessionLoadContext>();
    context->addRunTaskBeforeSessionLoadFinished([&ran] { ran.push_back('A'); });
    // An empty task is accepted and skipped; it neither stops B nor leaves a trace between A and
    // B.
    context->addRunTaskBeforeSessionLoadFinished({});
    context->addRunTaskBeforeSessionLoadFinished([&ran] { ran.push_back('B'); });

    std::shared_ptr<SessionLoadContext> recall = context;
    context.reset();
    EXPECT_TRUE(ran.empty()) << "a later holder delays the tasks";

    recall.reset();
    EXPECT_EQ(ran, (std::vector<char>{'A', 'B'}));
}
