/*
 * Brackets an action: construction begins it, destruction ends it, and the shared pointer held
 * between them keeps the keeper alive.
 */
#include "common/ActionTransaction.h"

#include "common/IActionTransactions.h"

namespace Kestrune::Common {

ActionTransaction::ActionTransaction(const std::weak_ptr<IActionTransactions>& transactions)
    : m_transactions(transactions.lock())
{
    if (m_transactions)
        m_transactions->beginAction();
}

ActionTransaction::~ActionTransaction()
{
    if (m_transactions)
        m_transactions->endAction();
}

} // namespace Kestrune::Common
