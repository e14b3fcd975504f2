/*
 * Brackets a run of writes: the constructor takes a shared hold on the keeper and begins an
 * action, and the destructor ends it unless drop() came first. Bound ties the current thread to
 * that action for a scope.
 */
#include "common/SeparateAction.h"

#include "common/IActionTransactions.h"

namespace Kestrune::Common {

SeparateAction::SeparateAction(const std::weak_ptr<IActionTransactions>& transactions)
    : m_transactions(transactions.lock())
{
    if (m_transactions)
        m_action = m_transactions->beginSeparateAction();
}

SeparateAction::~SeparateAction()
{
    if (m_transactions && !m_dropped)
        m_transactions->endSeparateAction(m_action);
}

void SeparateAction::drop()
{
    if (!m_transactions || m_dropped)
        return;
    // Set before the call, so neither the destructor nor a second drop() closes the action again.
    m_dropped = true;
    m_transactions->dropSeparateAction(m_action);
}

SeparateAction::Bound::Bound(const SeparateAction* action)
{
    if (!action || !action->m_transactions)
        return;
    m_transactions = action->m_transactions;
    m_previous = m_transactions->boundAction();
    m_transactions->bindAction(action->m_action);
}

SeparateAction::Bound::~Bound()
{
    if (m_transactions)
        m_transactions->bindAction(m_previous);
}

} // namespace Kestrune::Common
