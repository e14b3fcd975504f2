#include "common/ThreadCallBatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>

namespace Kestrune::Common {

namespace {

// The batches of every thread that has one. One lock guards the list and every batch's
// pending calls: a post takes it once.
struct Registry
{
    QMutex mutex;
    std::vector<std::pair<QThread*, ThreadCallBatch*>> batches;
};

// Never deleted: a batch may still be posted to while static objects are destroyed.
Registry& registry()
{
    static auto* const instance = new Registry;
    return *instance;
}

QEvent::Type deliveryEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace

ThreadCallBatch::Call::Call(Call&& other) noexcept
    : m_receiver(std::move(other.m_receiver))
    , m_operations(other.m_operations)
{
    m_operations->relocate(m_storage, other.m_storage);
    other.m_operations = nullptr;
}

ThreadCallBatch::Call::~Call()
{
    if (m_operations)
        m_operations->destroy(m_storage);
}

void ThreadCallBatch::Call::run()
{
    if (m_receiver)
        m_operations->run(m_storage);
}

ThreadCallBatch::ThreadCallBatch(QThread* thread)
{
    moveToThread(thread);
}

ThreadCallBatch::~ThreadCallBatch() = default;

void ThreadCallBatch::post(QThread* thread, Call call)
{
    Registry& calls = registry();
    QMutexLocker locker(&calls.mutex);
    const auto found = std::find_if(calls.batches.begin(), calls.batches.end(),
                                    [thread](const auto& entry) { return entry.first == thread; });
    ThreadCallBatch* batch = found != calls.batches.end() ? found->second : nullptr;
    if (!batch) {
        batch = new ThreadCallBatch(thread);
        calls.batches.emplace_back(thread, batch);
        // Emitted in the finishing thread, the batch's own: its calls would never run.
        QObject::connect(
            thread, &QThread::finished, batch,
            [batch] {
                Registry& all = registry();
                {
                    QMutexLocker lock(&all.mutex);
                    all.batches.erase(std::remove_if(all.batches.begin(), all.batches.end(),
                                                     [batch](const auto& entry) { return entry.second == batch; }),
                                      all.batches.end());
                }
                delete batch;
            },
            Qt::DirectConnection);
    }
    batch->m_pending.push_back(std::move(call));
    if (!batch->m_deliveryPosted && !batch->m_delivering)
        batch->postDeliveryLocked();
}

void ThreadCallBatch::postDeliveryLocked()
{
    m_deliveryPosted = true;
    QCoreApplication::postEvent(this, new QEvent(deliveryEvent()));
}

bool ThreadCallBatch::event(QEvent* event)
{
    if (event->type() != deliveryEvent())
        return QObject::event(event);
    deliverPiece();
    return true;
}

void ThreadCallBatch::deliverPiece()
{
    QMutex& mutex = registry().mutex;
    {
        QMutexLocker locker(&mutex);
        m_deliveryPosted = false;
        // Reached from a nested event loop of a running call: the outer piece goes on.
        if (m_delivering)
            return;
        m_delivering = true;
    }

    QElapsedTimer clock;
    clock.start();
    const qint64 budget = std::chrono::nanoseconds(PieceBudget).count();
    for (;;) {
        if (m_next == m_taken.size()) {
            m_taken.clear();
            m_next = 0;
            QMutexLocker locker(&mutex);
            m_taken.swap(m_pending);
            if (m_taken.empty()) {
                m_delivering = false;
                return;
            }
        }
        m_taken[m_next++].run();
        if (clock.nsecsElapsed() >= budget)
            break;
    }

    QMutexLocker locker(&mutex);
    m_delivering = false;
    if (!m_deliveryPosted && (m_next < m_taken.size() || !m_pending.empty()))
        postDeliveryLocked();
}

} // namespace Kestrune::Common
