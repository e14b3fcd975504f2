#pragma once

#include <QObject>

#include <memory>

class QJSValue;

namespace Kestrune::Common {
class IActionTransactions;
}

namespace Kestrune::UI {

// Lets a view make one user action of several steps taken in the scene (a channel copied to
// each picked channel, say): the session file takes all their writes in one transaction, or
// none of them after a kill, a full disk or a quit.
class UserActions : public QObject
{
    Q_OBJECT

public:
    explicit UserActions(std::weak_ptr<Kestrune::Common::IActionTransactions> transactions,
                         QObject* parent = nullptr);
    ~UserActions() override;

    // Calls the function given; whatever it writes is one action. A function that throws
    // ends the action with what it wrote, and the error is logged.
    Q_INVOKABLE void asOne(const QJSValue& steps);

private:
    std::weak_ptr<Kestrune::Common::IActionTransactions> m_transactions;
};

} // namespace Kestrune::UI
