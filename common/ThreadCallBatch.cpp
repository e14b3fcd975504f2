#include "common/ThreadCallBatch.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <exception>
#include <new>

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

// The calls of one thread's open gatherings, by the thread they are bound for.
struct GatheredCalls
{
    QThread* thread;
    std::vector<ThreadCallBatch::Call> calls;
};

struct Gathered
{
    int depth = 0;
    // Usually one list (the scene's thread). The lists keep their blocks between gatherings.
    std::vector<GatheredCalls> lists;
};

// Lists kept (emptied) for threads that are posted to again and again.
constexpr std::size_t KeptLists = 4;

thread_local Gathered gathered;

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
    if (!m_operations)
        return;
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
    if (m_operations && m_receiver && m_receiver->alive())
        m_operations->run(m_storage);
}

ThreadCallBatch::ThreadCallBatch(QThread* thread)
{
    moveToThread(thread);
}

ThreadCallBatch::~ThreadCallBatch() = default;

void ThreadCallBatch::post(QThread* thread, Call call)
{
    Gathered& mine = gathered;
    if (mine.depth > 0) {
        for (GatheredCalls& list : mine.lists) {
            if (list.thread == thread) {
                list.calls.push_back(std::move(call));
                return;
            }
        }
        mine.lists.push_back({thread, {}});
        mine.lists.back().calls.push_back(std::move(call));
        return;
    }
    QMutexLocker locker(&registry().mutex);
    ThreadCallBatch* batch = batchForLocked(thread);
    batch->m_pending.push_back(std::move(call));
    if (!batch->m_deliveryPosted && !batch->m_delivering)
        batch->postDeliveryLocked();
}

ThreadCallBatch* ThreadCallBatch::batchForLocked(QThread* thread)
{
    Registry& calls = registry();
    const auto found = std::find_if(calls.batches.begin(), calls.batches.end(),
                                    [thread](const auto& entry) { return entry.first == thread; });
    if (found != calls.batches.end())
        return found->second;
    auto* batch = new ThreadCallBatch(thread);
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
    return batch;
}

void ThreadCallBatch::deliverWaiting()
{
    QThread* const thread = QThread::currentThread();
    ThreadCallBatch* batch = nullptr;
    {
        Registry& calls = registry();
        QMutexLocker locker(&calls.mutex);
        const auto found = std::find_if(calls.batches.begin(), calls.batches.end(),
                                        [thread](const auto& entry) { return entry.first == thread; });
        if (found != calls.batches.end())
            batch = found->second;
    }
    if (batch)
        batch->deliverAll();
}

void ThreadCallBatch::deliverAll()
{
    QMutex& mutex = registry().mutex;
    std::vector<Call> calls;
    for (;;) {
        // A running piece (this may be reached from one of its calls) has taken calls it has
        // not reached: they come first. The piece's own list keeps the call that runs.
        for (std::size_t index = m_next; index < m_taken.size(); ++index)
            calls.push_back(std::move(m_taken[index]));
        m_next = m_taken.size();
        {
            QMutexLocker locker(&mutex);
            if (calls.empty()) {
                calls.swap(m_pending);
            } else {
                for (Call& call : m_pending)
                    calls.push_back(std::move(call));
                m_pending.clear();
            }
        }
        if (calls.empty())
            return;
        for (Call& call : calls)
            call.run();
        calls.clear();
    }
}

void ThreadCallBatch::appendLocked(std::vector<Call>& calls)
{
    if (m_pending.empty()) {
        // The gathered list becomes the batch; the gathering keeps the batch's empty block.
        m_pending.swap(calls);
    } else {
        // Grows by doubling: the batch takes many gatherings while its thread is busy.
        if (m_pending.capacity() < m_pending.size() + calls.size())
            m_pending.reserve(std::max(2 * m_pending.capacity(), m_pending.size() + calls.size()));
        for (Call& call : calls)
            m_pending.push_back(std::move(call));
        calls.clear();
    }
    if (!m_deliveryPosted && !m_delivering)
        postDeliveryLocked();
}

ThreadCallBatch::Gathering::Gathering() noexcept
{
    ++gathered.depth;
}

ThreadCallBatch::Gathering::~Gathering()
{
    if (--gathered.depth == 0)
        handOverGathered();
}

void ThreadCallBatch::handOverGathered()
{
    Gathered& mine = gathered;
    const bool any = std::any_of(mine.lists.begin(), mine.lists.end(),
                                 [](const GatheredCalls& list) { return !list.calls.empty(); });
    if (!any)
        return;
    {
        QMutexLocker locker(&registry().mutex);
        for (GatheredCalls& list : mine.lists) {
            if (list.calls.empty())
                continue;
            try {
                batchForLocked(list.thread)->appendLocked(list.calls);
            } catch (const std::bad_alloc&) {
                qWarning().noquote() << "ThreadCallBatch: out of memory, dropped" << list.calls.size()
                                     << "calls bound for another thread";
                list.calls.clear();
            }
        }
    }
    if (mine.lists.size() > KeptLists)
        mine.lists.erase(mine.lists.begin() + KeptLists, mine.lists.end());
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
