#pragma once

#include <memory>

namespace Kestrune::Common {

class IActionTransactions;

// The writes handed in while it lives are one transaction of the session file (see
// IActionTransactions). Without a keeper of transactions (none set, or already gone) the
// writes go as they come.
class ActionTransaction
{
public:
    explicit ActionTransaction(const std::weak_ptr<IActionTransactions>& transactions);
    ~ActionTransaction();

    ActionTransaction(const ActionTransaction&) = delete;
    ActionTransaction& operator=(const ActionTransaction&) = delete;

private:
    std::shared_ptr<IActionTransactions> m_transactions;
};

} // namespace Kestrune::Common
