#include "common/ReceiverGuard.h"

#include <QMutexLocker>
#include <QObject>
#include <QThread>

#include <utility>

namespace Kestrune::Common {

ReceiverGuard::ReceiverGuard(Made, const QObject* receiver)
    : m_receiver(receiver)
{
}

std::shared_ptr<ReceiverGuard> ReceiverGuard::watch(const QObject* receiver)
{
    // One block for the guard and its count: a batched call touches both, in the emitting
    // thread and again in the receiver's.
    auto guard = std::make_shared<ReceiverGuard>(Made{}, receiver);
    // Emitted by the deleting thread while the object's memory is still valid; a reader
    // holding the lock keeps the deletion waiting until it is done with the object.
    QObject::connect(receiver, &QObject::destroyed, [guard] { guard->release(); });
    return guard;
}

QThread* ReceiverGuard::thread() const
{
    QMutexLocker locker(&m_mutex);
    const QObject* receiver = m_receiver.load(std::memory_order_relaxed);
    return receiver ? receiver->thread() : nullptr;
}

void ReceiverGuard::endWithReceiver(const QMetaObject::Connection& connection)
{
    {
        QMutexLocker locker(&m_mutex);
        if (m_receiver.load(std::memory_order_relaxed)) {
            m_ended = connection;
            return;
        }
    }
    QObject::disconnect(connection);
}

void ReceiverGuard::release()
{
    QMetaObject::Connection ended;
    {
        QMutexLocker locker(&m_mutex);
        m_receiver.store(nullptr, std::memory_order_release);
        std::swap(ended, m_ended);
    }
    // Outside the lock: the sender's thread may be inside an emission that asks this guard.
    QObject::disconnect(ended);
}

} // namespace Kestrune::Common
