#pragma once

namespace Kestrune::Common {

// Groups the writes of one user action (a new snapshot, an update, a delete, ...) into one
// transaction of the session file, so that a kill, a full disk or a quit leaves the file as it
// was before the action or after it, never between. Every write handed in between beginAction
// and the matching endAction belongs to the action, whatever thread hands it in; actions may
// nest, and the outermost one makes the transaction. Any thread may call; neither call waits
// for the file.
class IActionTransactions
{
public:
    virtual ~IActionTransactions() = default;

    virtual void beginAction() = 0;
    virtual void endAction() = 0;
};

} // namespace Kestrune::Common
