#pragma once

#include <QMetaObject>
#include <QMutex>

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

class QObject;
class QThread;

namespace Kestrune::Common {

// Whether a receiver is still there, asked from any thread. A pointer to a receiver that
// another thread may delete at any moment cannot be used, not even to ask for its thread or
// to build a `QPointer` to it (that reads the object too): the guard is told of the deletion
// and answers from its own state, and while it answers the deletion waits for it.
//
// A receiver has one guard, shared by everyone who watches it: a recall's calls to the many
// connections of one receiver then count on one block, as they would on the receiver itself,
// instead of spreading over one block per connection.
class ReceiverGuard
{
public:
    // The guard of `receiver`, told when it is deleted; asked for in any thread while the
    // receiver lives. Asked for again, it is the same guard until the receiver is deleted.
    static std::shared_ptr<ReceiverGuard> watch(const QObject* receiver);

    // Ends `connection` when the receiver is deleted (at once if its deletion has begun), so
    // that one notice of the deletion serves the guard and every connection it guards.
    void endWithReceiver(const QMetaObject::Connection& connection);

    // From any thread: the receiver's thread, or null once its deletion has begun.
    QThread* thread() const;
    // Whether the receiver's deletion has not begun yet. Asked in the receiver's thread, the
    // answer holds until that thread deletes it.
    bool alive() const { return m_receiver.load(std::memory_order_acquire) != nullptr; }

    // For `watch` alone (made with its count in one block).
    struct Made
    {
        explicit Made() = default;
    };
    ReceiverGuard(Made, const QObject* receiver);

private:
    void release();

    mutable QMutex m_mutex;
    // Set to null under the lock, so that a reader holding the lock sees a live object.
    std::atomic<const QObject*> m_receiver;
    // Guarded by the lock. Connections ended before the receiver are dropped from the list
    // when it has doubled since the last sweep, so a long-lived receiver whose connections
    // come and go (a session's objects bound and unbound) keeps a short list.
    std::vector<QMetaObject::Connection> m_ended;
    std::size_t m_sweepAt = 8;
};

} // namespace Kestrune::Common
