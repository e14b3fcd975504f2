#include "common/ReceiverGuard.h"

#include <QMutexLocker>
#include <QObject>
#include <QThread>

namespace Kestrune::Common {

ReceiverGuard::ReceiverGuard(const QObject* receiver)
    : m_receiver(receiver)
{
}

std::shared_ptr<ReceiverGuard> ReceiverGuard::watch(const QObject* receiver)
{
    std::shared_ptr<ReceiverGuard> guard(new ReceiverGuard(receiver));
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

bool ReceiverGuard::alive() const
{
    return m_receiver.load(std::memory_order_acquire) != nullptr;
}

void ReceiverGuard::release()
{
    QMutexLocker locker(&m_mutex);
    m_receiver.store(nullptr, std::memory_order_release);
}

} // namespace Kestrune::Common
