#pragma once

#include <cstdint>
#include <memory>

namespace Kestrune::Common {

class IActionTransactions;

// A separate action of the session file (see IActionTransactions) for as long as it lives:
// ended, and so written whole, when it goes, unless dropped before. Without a keeper of
// transactions (none set, or already gone) the writes go as they come.
class SeparateAction
{
public:
    explicit SeparateAction(const std::weak_ptr<IActionTransactions>& transactions);
    ~SeparateAction();

    SeparateAction(const SeparateAction&) = delete;
    SeparateAction& operator=(const SeparateAction&) = delete;

    // None of its writes reaches the file.
    void drop();

    // While it lives, the writes handed in on the thread that made it belong to the action
    // (none: to no separate action); the thread's earlier binding comes back with its end.
    class Bound
    {
    public:
        explicit Bound(const SeparateAction* action);
        ~Bound();

        Bound(const Bound&) = delete;
        Bound& operator=(const Bound&) = delete;

    private:
        std::shared_ptr<IActionTransactions> m_transactions;
        std::uint64_t m_previous = 0;
    };

private:
    std::shared_ptr<IActionTransactions> m_transactions;
    std::uint64_t m_action = 0;
    bool m_dropped = false;
};

} // namespace Kestrune::Common
