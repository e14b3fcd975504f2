#include "database/sqlite/StatementActions.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Kestrune::Database::StatementActions;

namespace {

constexpr quint64 None = StatementActions::NoAction;

// Hands in statements for a script: 'b' begins an action, 'e' ends one, 's' hands in a
// statement, 't' lets the database thread take the statements over. Answers the actions of the
// statements taken over, in order.
std::vector<quint64> handIn(StatementActions& actions, const std::string& script)
{
    std::vector<quint64> queue;
    std::vector<quint64> pending;
    for (const char step : script) {
        quint64 action = None;
        switch (step) {
        case 'b':
            actions.begin();
            break;
        case 'e':
            actions.end();
            break;
        case 's':
            if (actions.statementAction(&action))
                pending.push_back(action);
            break;
        case 't':
            actions.takeOver();
            for (quint64 taken : pending) {
                actions.queued(taken);
                queue.push_back(taken);
            }
            pending.clear();
            break;
        default:
            ADD_FAILURE() << "unknown step " << step;
        }
    }
    return queue;
}

} // namespace

// How far a transaction writes: whole actions only, past the cap if need be, none of the
// action still being handed in, and statements of no action as they come.
TEST(StatementActionsTest, ABatchEndsBetweenTwoActionsAndBeforeTheOneStillHandedIn)
{
    struct Case
    {
        const char* script;
        std::size_t cap;
        std::size_t batch;
    };
    const Case cases[] = {
        {"ssst", 500, 3},           // no action: as they come
        {"ssst", 2, 2},             // the cap
        {"bssset", 500, 3},         // an ended action, whole
        {"bssset", 1, 3},           // past the cap
        {"sbssest", 2, 3},          // the cap reached inside an action: the action goes whole
        {"sbsst", 500, 1},          // an action still being handed in waits
        {"bsbsesest", 500, 4},      // nested scopes are one action
        {"bssebsset", 1, 2},        // two actions: the cap ends the batch between them
        {"bssebsset", 3, 4},
        {"bsbset", 500, 0},         // an action still open, an inner scope ended: nothing yet
        {"bsebsbset", 500, 1},      // one ended action, then one still open
    };
    for (const Case& tried : cases) {
        SCOPED_TRACE(std::string(tried.script) + " cap " + std::to_string(tried.cap));
        StatementActions actions;
        const std::vector<quint64> queue = handIn(actions, tried.script);
        EXPECT_EQ(actions.batchSize(queue, [](quint64 action) { return action; }, tried.cap), tried.batch);
    }
}

// Scopes nest: the outermost end ends the action; an end without a begin is logged and
// changes nothing. Statements handed in after the file was cut from an open action are not
// taken; the next action's are.
TEST(StatementActionsTest, ScopesNestAndTheRestOfACutActionIsNotTaken)
{
    StatementActions actions;
    quint64 action = None;
    ASSERT_TRUE(actions.statementAction(&action));
    EXPECT_EQ(action, None);
    actions.begin();
    actions.begin();
    EXPECT_FALSE(actions.end());
    EXPECT_EQ(actions.depth(), 1);
    EXPECT_TRUE(actions.statementAction(&action));
    const quint64 first = action;
    EXPECT_NE(first, None);
    EXPECT_TRUE(actions.end());
    {
        LogCapture capture;
        EXPECT_FALSE(actions.end());
        EXPECT_EQ(capture.messages(QtWarningMsg), QStringList{"SqlWorker: An action was ended that had not begun."});
    }
    EXPECT_EQ(actions.depth(), 0);

    actions.begin();
    actions.cut();
    EXPECT_FALSE(actions.statementAction(&action)) << "the rest of a cut action";
    actions.end();
    EXPECT_TRUE(actions.statementAction(&action)) << "no action";
    actions.begin();
    EXPECT_TRUE(actions.statementAction(&action));
    EXPECT_GT(action, first);
    actions.end();
}

// What goes at a close: the statements of the action still being handed in when they were
// taken over; once they are dropped nothing is unfinished. A statement forgotten (written or
// given up) no longer counts for its action.
TEST(StatementActionsTest, TheUnfinishedActionIsKnownUntilItsStatementsAreDropped)
{
    StatementActions actions;
    const std::vector<quint64> queue = handIn(actions, "sbsst");
    ASSERT_EQ(queue.size(), 3u);
    EXPECT_FALSE(actions.unfinished(queue[0]));
    EXPECT_TRUE(actions.unfinished(queue[1]));
    EXPECT_TRUE(actions.anyUnfinished());
    actions.dropUnfinished();
    EXPECT_FALSE(actions.anyUnfinished());

    StatementActions ended;
    const std::vector<quint64> whole = handIn(ended, "bssest");
    ended.forgotten(whole[0]);
    // One of its two statements is gone: the other alone is the action now.
    EXPECT_EQ(ended.batchSize(std::vector<quint64>{whole[1], whole[2]}, [](quint64 action) { return action; }, 500), 2u);
}
