#include "worksurface/tasks/TaskPool.h"

#include "worksurface/tasks/ITask.h"
#include "worksurface/tasks/SteadyClock.h"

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
    return m_cancelled.exchange(true);
}

bool TaskPool::TaskData::dueAt(std::chrono::steady_clock::time_point now) const
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(m_interval) < now - m_start;
}

TaskPool::TaskRunnerTimerStarter::TaskRunnerTimerStarter(TaskPool& pool)
    : m_pool(pool)
{
    if (m_pool.m_timer.isActive())
        m_pool.m_timer.stop();
}

TaskPool::TaskRunnerTimerStarter::~TaskRunnerTimerStarter()
{
    if (m_pool.m_running && !m_pool.m_timer.isActive())
        m_pool.m_timer.start(TickInterval);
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
        entry->restartAt(now);
        requeue(entry);
    }

    m_timer.start(TickInterval);
}

std::shared_ptr<TaskPool::TaskData> TaskPool::add(quint32 intervalMs, const std::weak_ptr<ITask>& task,
                                                  bool singleShot)
{
    const auto start = SteadyClock::now();
    std::lock_guard<std::mutex> lock(m_mutex);
    auto entry = std::make_shared<TaskData>(m_nextTaskId++, std::chrono::milliseconds(intervalMs), start, task,
                                            singleShot);
    m_tasks.push_back(entry);
    return entry;
}

void TaskPool::requeue(const std::shared_ptr<TaskData>& task)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(task);
}

} // namespace Kestrune::Worksurface
