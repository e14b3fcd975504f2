#pragma once

#include <QtGlobal>

#include <memory>

namespace Kestrune::Worksurface {

class ITask;
class ITaskHandle;

// Runs tasks after their interval from the thread that drives the surface. Tasks are held
// weakly: one whose owner is gone is dropped when it is next due.
class ITaskPool
{
public:
    virtual ~ITaskPool() = default;

    // Runs once, after the interval.
    virtual void addTask(quint32 intervalMs, const std::weak_ptr<ITask>& task) = 0;
    // Runs every interval until cancelled or gone.
    virtual std::weak_ptr<ITaskHandle> addRepeatingTask(quint32 intervalMs, const std::weak_ptr<ITask>& task) = 0;
};

} // namespace Kestrune::Worksurface
