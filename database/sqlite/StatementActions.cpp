/*
 * Numbers each outermost begin, and statements handed in before its matching end get that number.
 * takeOver notes the number still open. queued and forgotten keep the counts by which batchSize
 * finds whole actions.
 */
#include "database/sqlite/StatementActions.h"

#include <QDebug>

namespace Kestrune {
namespace Database {

void StatementActions::begin()
{
    if (m_depth++ == 0)
        m_openAction = m_nextAction++;
}

bool StatementActions::end()
{
    if (m_depth == 0) {
        qWarning().noquote() << QStringLiteral("SqlWorker: An action was ended that had not begun.");
        return false;
    }
    if (--m_depth > 0)
        return false;
    m_openAction = NoAction;
    return true;
}

bool StatementActions::statementAction(quint64* action) const
{
    *action = m_openAction;
    // Tested first because m_cutAction starts as NoAction too: statements between actions would
    // otherwise be refused.
    return m_openAction == NoAction || m_openAction != m_cutAction;
}

void StatementActions::takeOver()
{
    m_unfinished.clear();
    if (m_openAction != NoAction)
        m_unfinished.insert(m_openAction);
}

void StatementActions::queued(quint64 action)
{
    if (action != NoAction)
        ++m_queuedOfAction[action];
}

void StatementActions::forgotten(quint64 action)
{
    if (action == NoAction)
        return;
    const auto waiting = m_queuedOfAction.find(action);
    // Erased at zero, so a stored count is at least 1.
    if (waiting != m_queuedOfAction.end() && --waiting->second == 0)
        m_queuedOfAction.erase(waiting);
}

} // namespace Database
} // namespace Kestrune
