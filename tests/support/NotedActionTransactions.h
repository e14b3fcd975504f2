#pragma once

#include "common/IActionTransactions.h"

#include <QStringList>

#include <atomic>
#include <functional>

// Notes "begin" and "end" in a log it shares with the doubles of the stores, where the writes
// of each action begin and end; nested scopes note nothing, as they make no transaction of
// their own. onEnd runs at each end noted.
class NotedActionTransactions : public Kestrune::Common::IActionTransactions
{
public:
    explicit NotedActionTransactions(QStringList* log)
        : m_log(log)
    {
    }

    void beginAction() override
    {
        if (m_depth++ == 0)
            *m_log << QStringLiteral("begin");
    }
    void endAction() override
    {
        if (--m_depth > 0)
            return;
        *m_log << QStringLiteral("end");
        if (onEnd)
            onEnd();
    }
    int depth() const { return m_depth; }

    std::function<void()> onEnd;

private:
    QStringList* m_log;
    std::atomic<int> m_depth{0};
};
