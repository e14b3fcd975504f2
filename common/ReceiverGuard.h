#pragma once

#include <QMetaObject>
#include <QMutex>

#include <atomic>
#include <memory>

class QObject;
class QThread;

namespace Kestrune::Common {

// Whether a receiver is still there, asked from any thread. A pointer to a receiver that
// another thread may delete at any moment cannot be used, not even to ask for its thread or
// to build a `QPointer` to it (that reads the object too): the guard is told of the deletion
// and answers from its own state, and while it answers the deletion waits for it.
class ReceiverGuard
{
public:
    // A guard told when `receiver` is deleted; made in any thread while the receiver lives.
    static std::shared_ptr<ReceiverGuard> watch(const QObject* receiver);

    // Ends `connection` when the receiver is deleted (at once if its deletion has begun), so
    // that one notice of the deletion serves the guard and the connection it guards.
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
    // Guarded by the lock.
    QMetaObject::Connection m_ended;
};

} // namespace Kestrune::Common
