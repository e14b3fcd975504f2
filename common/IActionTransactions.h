#pragma once

#include <cstdint>

namespace Kestrune::Common {

// Groups the writes of one user action (a new snapshot, an update, a delete, ...) into one
// transaction of the session file, so that a kill, a full disk or a quit leaves the file as it
// was before the action or after it, never between. Every write handed in between beginAction
// and the matching endAction belongs to the action, whatever thread hands it in; actions may
// nest, and the outermost one makes the transaction. Any thread may call; neither call waits
// for the file.
//
// A separate action is for an action that goes on in the background while the console stays
// in use (the store of an edit of many snapshots): only the writes handed in on a thread bound
// to it belong to it, those of every other thread go as they would without it. It is written
// whole once ended, or not at all once dropped. An action begun on a bound thread is a part of
// the bound one.
class IActionTransactions
{
public:
    virtual ~IActionTransactions() = default;

    virtual void beginAction() = 0;
    virtual void endAction() = 0;

    // Never 0.
    virtual std::uint64_t beginSeparateAction() = 0;
    virtual void endSeparateAction(std::uint64_t action) = 0;
    // Its writes handed in so far are forgotten, and those still to come on a bound thread.
    virtual void dropSeparateAction(std::uint64_t action) = 0;
    // The separate action the calling thread's writes belong to (0: none), and its change.
    virtual std::uint64_t boundAction() const = 0;
    virtual void bindAction(std::uint64_t action) = 0;
};

} // namespace Kestrune::Common
