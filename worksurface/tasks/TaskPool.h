#pragma once

#include "worksurface/tasks/ITaskHandle.h"
#include "worksurface/tasks/ITaskPool.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

namespace Kestrune::Worksurface {

// The one clock of the surface model: a 5 ms timer whose every tick runs the tasks that are
// due. Tasks may be added from any thread, also by a running task; they are looked at from
// the next pass on. Ticks in which no task could be due are left out: after a pass the timer
// waits for the first task that comes due (at least one tick), and without tasks it waits
// for one to be added, so an idle surface does not wake the thread 200 times a second.
class TaskPool : public QObject, public ITaskPool
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds TickInterval{5};

    // One registered task.
    class TaskData : public ITaskHandle
    {
    public:
        TaskData(quint64 id, std::chrono::milliseconds interval, std::chrono::steady_clock::time_point start,
                 std::weak_ptr<ITask> task, bool singleShot);

        quint64 id() const override;
        bool cancel() override;

        bool cancelled() const { return m_cancelled.load(); }
        bool singleShot() const { return m_singleShot; }
        // The interval has passed, strictly, since registration or the last run.
        bool dueAt(std::chrono::steady_clock::time_point now) const;
        // How long until the interval has passed (zero when it has).
        std::chrono::steady_clock::duration untilDue(std::chrono::steady_clock::time_point now) const;
        void restartAt(std::chrono::steady_clock::time_point now) { m_start = now; }
        std::shared_ptr<ITask> task() const { return m_task.lock(); }

    private:
        const quint64 m_id;
        const std::chrono::milliseconds m_interval;
        std::chrono::steady_clock::time_point m_start;
        const std::weak_ptr<ITask> m_task;
        std::atomic<bool> m_cancelled{false};
        const bool m_singleShot;
    };

    // Holds the timer still for a scope: stopped on entry, started again for the next due
    // task on the way out (also by an exception) when the pool is running and nothing else
    // started it.
    class TaskRunnerTimerStarter
    {
    public:
        explicit TaskRunnerTimerStarter(TaskPool& pool);
        ~TaskRunnerTimerStarter();
        TaskRunnerTimerStarter(const TaskRunnerTimerStarter&) = delete;
        TaskRunnerTimerStarter& operator=(const TaskRunnerTimerStarter&) = delete;

    private:
        TaskPool& m_pool;
    };

    explicit TaskPool(QObject* parent = nullptr);
    ~TaskPool() override;

    void addTask(quint32 intervalMs, const std::weak_ptr<ITask>& task) override;
    std::weak_ptr<ITaskHandle> addRepeatingTask(quint32 intervalMs, const std::weak_ptr<ITask>& task) override;

    void start();
    void stop();
    // Stops the timer only; the pool stays running.
    void pause();
    void resume();

    bool running() const { return m_running; }
    bool timerActive() const { return m_timer.isActive(); }
    std::chrono::milliseconds timerInterval() const { return m_timer.intervalAsDuration(); }

public slots:
    void runPendingTasks();

private:
    std::shared_ptr<TaskData> add(quint32 intervalMs, const std::weak_ptr<ITask>& task, bool singleShot);
    void requeue(const std::shared_ptr<TaskData>& task);
    // In the pool's thread: the timer runs until the first task comes due, or stops when
    // there is none. A shorter wait than the running one only ever replaces it.
    void schedule(bool replace);

    QTimer m_timer;
    bool m_running = false;
    quint64 m_nextTaskId = 0;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<TaskData>> m_tasks;
};

} // namespace Kestrune::Worksurface
