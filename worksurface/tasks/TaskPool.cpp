/*
 * Runs due tasks from a single QTimer that sleeps until the next one can be due. add() puts an
 * entry in the list under the mutex and has schedule() shorten the wait; the timer calls
 * runPendingTasks(), which works through the list and schedules again. The mutex guards the list
 * and the id counter, while the timer and the running flag belong to the pool's thread.
 */
#include "worksurface/tasks/TaskPool.h"

#include "worksurface/tasks/ITask.h"
#include "worksurface/tasks/SteadyClock.h"

#include <QThread>

#include <algorithm>

namespace Kestrune::Worksurface {

TaskPool::TaskData::TaskData(quint64 id, std::chrono::milliseconds interval,
                             std::chrono::steady_clock::time_point start, std::weak_ptr<ITask> task, bool singleShot)
    : m_id(id)
    , m_interval(interval)
    , m_start(start)
    , m_task(std::move(task))
    , m_singleShot(singleShot)
{
}

quint64 TaskPool::TaskData::id() const
{
    return m_id;
}

bool TaskPool::TaskData::cancel()
{
    // The exchange returns the former flag: the first call answers false, later ones true.
    return m_cancelled.exchange(true);
}

bool TaskPool::TaskData::dueAt(std::chrono::steady_clock::time_point now) const
{
    // Strictly less: a 10 ms task looked at exactly 10 ms after its start is not due yet.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(m_interval) < now - m_start;
}

std::chrono::steady_clock::duration TaskPool::TaskData::untilDue(std::chrono::steady_clock::time_point now) const
{
    const auto left = m_start + m_interval - now;
    return left < std::chrono::steady_clock::duration::zero() ? std::chrono::steady_clock::duration::zero() : left;
}

TaskPool::TaskRunnerTimerStarter::TaskRunnerTimerStarter(TaskPool& pool)
    : m_pool(pool)
{
    if (m_pool.m_timer.isActive())
        m_pool.m_timer.stop();
}

TaskPool::TaskRunnerTimerStarter::~TaskRunnerTimerStarter()
{
    // Does nothing after stop(), so a task that stops the pool during a pass is not overruled
    // here.
    if (m_pool.m_running && !m_pool.m_timer.isActive())
        m_pool.schedule(false);
}

TaskPool::TaskPool(QObject* parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &TaskPool::runPendingTasks);
}

TaskPool::~TaskPool() = default;

void TaskPool::addTask(quint32 intervalMs, const std::weak_ptr<ITask>& task)
{
    add(intervalMs, task, true);
}

std::weak_ptr<ITaskHandle> TaskPool::addRepeatingTask(quint32 intervalMs, const std::weak_ptr<ITask>& task)
{
    return add(intervalMs, task, false);
}

void TaskPool::start()
{
    m_running = true;
    // One tick is enough to begin with; the pass it triggers works out the real wait.
    if (!m_timer.isActive())
        m_timer.start(TickInterval);
}

void TaskPool::stop()
{
    m_running = false;
    m_timer.stop();
}

void TaskPool::pause()
{
    if (m_timer.isActive())
        m_timer.stop();
}

void TaskPool::resume()
{
    if (m_running && !m_timer.isActive())
        m_timer.start(TickInterval);
}

void TaskPool::runPendingTasks()
{
    TaskRunnerTimerStarter starter(*this);
    const auto now = SteadyClock::now();

    std::vector<std::shared_ptr<TaskData>> taken;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Takes the whole list, so entries added during the pass are not visited by the loop.
        taken.swap(m_tasks);
    }

    // The lock is free while a task runs, so a task may add tasks; they land in the pool's
    // list behind the survivors of this pass.
    for (const std::shared_ptr<TaskData>& entry : taken) {
        if (entry->cancelled())
            continue;
        if (!entry->dueAt(now)) {
            requeue(entry);
            continue;
        }
        const std::shared_ptr<ITask> task = entry->task();
        if (!task)
            continue;
        task->run();
        if (entry->singleShot())
            continue;
        // Counts from the start of the pass, so the run time of the tasks is not added to the
        // interval. Missed intervals are not made up for.
        entry->restartAt(now);
        requeue(entry);
    }

    schedule(true);
}

void TaskPool::schedule(bool replace)
{
    if (!m_running)
        return;
    const auto now = SteadyClock::now();
    std::chrono::steady_clock::duration wait = std::chrono::steady_clock::duration::max();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::shared_ptr<TaskData>& entry : m_tasks) {
            if (!entry->cancelled())
                wait = std::min(wait, entry->untilDue(now));
        }
    }
    // Still at the maximum means that no entry is left that is not cancelled.
    if (wait == std::chrono::steady_clock::duration::max()) {
        if (replace)
            m_timer.stop();
        return;
    }
    // Whole ticks, so that the task is strictly past its interval when the timer fires.
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(wait) / TickInterval + 1;
    // A wait of 12 ms gives 12 / 5 + 1 = 3 ticks, or 15 ms. A wait of exactly 10 ms also gives 15
    // ms, because at 10 ms the task would not be due.
    const std::chrono::milliseconds interval = std::max<std::chrono::milliseconds::rep>(ticks, 1) * TickInterval;
    if (replace || !m_timer.isActive() || m_timer.remainingTimeAsDuration() > interval)
        m_timer.start(interval);
}

std::shared_ptr<TaskPool::TaskData> TaskPool::add(quint32 intervalMs, const std::weak_ptr<ITask>& task,
                                                  bool singleShot)
{
    // Taken in the calling thread, so the interval runs from the call even if schedule() is queued
    // for the pool's thread.
    const auto start = SteadyClock::now();
    std::shared_ptr<TaskData> entry;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        entry = std::make_shared<TaskData>(m_nextTaskId++, std::chrono::milliseconds(intervalMs), start, task,
                                           singleShot);
        m_tasks.push_back(entry);
    }
    // The timer may be waiting for a later task, or for none.
    QMetaObject::invokeMethod(this, [this] { schedule(false); },
                              QThread::currentThread() == thread() ? Qt::DirectConnection : Qt::QueuedConnection);
    // The timer may only be started in its own thread, hence the queued call from others. Callers
    // get the entry as a weak handle, which expires once the pool drops it.
    return entry;
}

void TaskPool::requeue(const std::shared_ptr<TaskData>& task)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(task);
}

} // namespace Kestrune::Worksurface
