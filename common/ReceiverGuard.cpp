#include "common/ReceiverGuard.h"

#include <QMutexLocker>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace Kestrune::Common {

namespace {

// The guard of every watched receiver that has not been deleted yet.
struct Registry
{
    QMutex mutex;
    std::unordered_map<const QObject*, std::weak_ptr<ReceiverGuard>> guards;
};

Registry& registry()
{
    // Never deleted: receivers may be deleted during the program's own end.
    static Registry* const instance = new Registry;
    return *instance;
}

} // namespace

ReceiverGuard::ReceiverGuard(Made, const QObject* receiver)
    : m_receiver(receiver)
{
}

std::shared_ptr<ReceiverGuard> ReceiverGuard::watch(const QObject* receiver)
{
    Registry& guards = registry();
    QMutexLocker locker(&guards.mutex);
    std::weak_ptr<ReceiverGuard>& entry = guards.guards[receiver];
    if (std::shared_ptr<ReceiverGuard> existing = entry.lock())
        return existing;
    // One block for the guard and its count: a batched call touches both, in the emitting
    // thread and again in the receiver's.
    auto guard = std::make_shared<ReceiverGuard>(Made{}, receiver);
    entry = guard;
    // Emitted by the deleting thread while the object's memory is still valid (so no other
    // object can take its address and its entry before `release` drops it); a reader holding
    // the guard's lock keeps the deletion waiting until it is done with the object. The
    // connection keeps the guard for as long as the receiver lives.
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
            if (m_ended.size() >= m_sweepAt) {
                m_ended.erase(std::remove_if(m_ended.begin(), m_ended.end(),
                                             [](const QMetaObject::Connection& ended) { return !ended; }),
                              m_ended.end());
                m_sweepAt = std::max<std::size_t>(8, 2 * m_ended.size());
            }
            m_ended.push_back(connection);
            return;
        }
    }
    QObject::disconnect(connection);
}

void ReceiverGuard::release()
{
    std::vector<QMetaObject::Connection> ended;
    const QObject* receiver = nullptr;
    {
        QMutexLocker locker(&m_mutex);
        receiver = m_receiver.exchange(nullptr, std::memory_order_acq_rel);
        std::swap(ended, m_ended);
    }
    if (receiver) {
        Registry& guards = registry();
        QMutexLocker locker(&guards.mutex);
        const auto entry = guards.guards.find(receiver);
        if (entry != guards.guards.end() && entry->second.lock().get() == this)
            guards.guards.erase(entry);
    }
    // Outside the locks: the sender's thread may be inside an emission that asks this guard.
    for (const QMetaObject::Connection& connection : ended)
        QObject::disconnect(connection);
}

} // namespace Kestrune::Common
