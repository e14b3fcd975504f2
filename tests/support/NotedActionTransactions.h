#pragma once

#include "common/IActionTransactions.h"

#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>

// Notes "begin" and "end" in a log it shares with the doubles of the stores, where the writes
// of each action begin and end; nested scopes note nothing, as they make no transaction of
// their own, nor do actions begun on a thread bound to a separate action. A separate action
// notes "begin" and "end", or "drop". onEnd runs at each end noted.
class NotedActionTransactions : public Kestrune::Common::IActionTransactions
{
public:
    explicit NotedActionTransactions(QStringList* log)
        : m_log(log)
    {
    }

    void beginAction() override
    {
        if (boundAction() != 0)
            return;
        if (m_depth++ == 0)
            *m_log << QStringLiteral("begin");
    }
    void endAction() override
    {
        if (boundAction() != 0)
            return;
        if (--m_depth > 0)
            return;
        noteEnd();
    }
    std::uint64_t beginSeparateAction() override
    {
        *m_log << QStringLiteral("begin");
        return ++m_separate;
    }
    void endSeparateAction(std::uint64_t) override { noteEnd(); }
    void dropSeparateAction(std::uint64_t) override { *m_log << QStringLiteral("drop"); }
    std::uint64_t boundAction() const override { return bound(); }
    void bindAction(std::uint64_t action) override { bound() = action; }
    int depth() const { return m_depth; }

    std::function<void()> onEnd;

private:
    void noteEnd()
    {
        *m_log << QStringLiteral("end");
        if (onEnd)
            onEnd();
    }
    static std::uint64_t& bound()
    {
        static thread_local std::uint64_t action = 0;
        return action;
    }

    QStringList* m_log;
    std::atomic<std::uint64_t> m_separate{0};
    std::atomic<int> m_depth{0};
};
