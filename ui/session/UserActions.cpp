/*
 * Runs a script function inside one action transaction, so that the steps it takes count as a
 * single action.
 */
#include "ui/session/UserActions.h"

#include "common/ActionTransaction.h"
#include "common/IActionTransactions.h"

#include <QDebug>
#include <QJSValue>

namespace Kestrune::UI {

UserActions::UserActions(std::weak_ptr<Kestrune::Common::IActionTransactions> transactions, QObject* parent)
    : QObject(parent)
    , m_transactions(std::move(transactions))
{
}

UserActions::~UserActions() = default;

void UserActions::asOne(const QJSValue& steps)
{
    if (!steps.isCallable()) {
        qWarning().noquote() << QStringLiteral("UserActions: An action was given no steps to take.");
        return;
    }
    // Lives until the method returns and so spans the whole call. A script exception comes back as
    // an error value, not as a C++ exception, so success and failure end the transaction on the
    // same path.
    const Kestrune::Common::ActionTransaction action(m_transactions);
    const QJSValue result = QJSValue(steps).call();
    if (result.isError())
        qWarning().noquote() << QStringLiteral("UserActions: An action's steps failed: %1").arg(result.toString());
}

} // namespace Kestrune::UI
