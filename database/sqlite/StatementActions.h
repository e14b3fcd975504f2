#pragma once

#include <QtGlobal>

#include <cstddef>
#include <unordered_map>
#include <unordered_set>

namespace Kestrune {
namespace Database {

// The user actions of the statements handed in to the database worker (see
// IActionTransactions): which action a statement joins, which one is still being handed in
// when the database thread takes the statements over, how many statements of each wait, how far
// a transaction may write, and what goes when the file closes. An action's statements are
// written whole, in one transaction however many they are, and never before the action has
// ended. Actions nest; the outermost one is the action.
//
// The handing-in side (begin, end, statementAction, cut, takeOver) runs under the worker's
// statement lock; the rest belongs to the database thread.
class StatementActions
{
public:
    static constexpr quint64 NoAction = 0;

    // Handing in.
    void begin();
    // Whether the outermost action ended (false for an inner scope, and for an end without a
    // begin, which is logged).
    bool end();
    // The action a statement handed in now belongs to (NoAction between actions); false when
    // the statement is not to be taken: the rest of an action whose first statements went with
    // a closed file.
    bool statementAction(quint64* action) const;
    // No statement can be taken (the file is closing): the action being handed in can no longer
    // be written whole.
    void cut() { m_cutAction = m_openAction; }
    // The statements handed in so far are taken over by the database thread: the action still
    // being handed in now is not to be written yet.
    void takeOver();
    int depth() const { return m_depth; }

    // Database thread.
    void queued(quint64 action);
    void forgotten(quint64 action);
    // Every queued statement is gone.
    void clearQueued() { m_queuedOfAction.clear(); }
    bool unfinished(quint64 action) const { return action != NoAction && m_unfinished.count(action) > 0; }
    bool anyUnfinished() const { return !m_unfinished.empty(); }
    // At a close, once the statements of the unfinished action are dropped.
    void dropUnfinished() { m_unfinished.clear(); }

    // How many statements from the front of the queue, given by the actions of its statements
    // in order, the next transaction writes: up to a point where every action met has all its
    // statements in it, whole actions only (past the cap if need be), and none of the action
    // still being handed in.
    template <typename Queue, typename ActionOf>
    std::size_t batchSize(const Queue& queue, ActionOf actionOf, std::size_t cap) const
    {
        std::size_t count = 0;
        std::size_t whole = 0;
        std::unordered_map<quint64, std::size_t> left;
        for (const auto& statement : queue) {
            if (left.empty()) {
                whole = count;
                if (count >= cap)
                    break;
            }
            const quint64 action = actionOf(statement);
            if (action != NoAction) {
                if (unfinished(action))
                    break;
                auto met = left.find(action);
                if (met == left.end()) {
                    const auto waiting = m_queuedOfAction.find(action);
                    met = left.emplace(action, waiting == m_queuedOfAction.end() ? 1 : waiting->second).first;
                }
                if (--met->second == 0)
                    left.erase(met);
            }
            ++count;
        }
        if (left.empty())
            whole = count;
        return whole;
    }

private:
    // Handing-in side: the action being handed in (NoAction between actions), how deeply its
    // scopes nest, the number of the next one, and an action cut by the close of its file.
    quint64 m_openAction = NoAction;
    int m_depth = 0;
    quint64 m_nextAction = 1;
    quint64 m_cutAction = NoAction;
    // Database thread: the action that was still being handed in when the statements were
    // last taken over, and how many statements of each action the execution queue holds.
    std::unordered_set<quint64> m_unfinished;
    std::unordered_map<quint64, std::size_t> m_queuedOfAction;
};

} // namespace Database
} // namespace Kestrune
