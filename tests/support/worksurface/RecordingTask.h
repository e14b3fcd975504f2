#pragma once

#include "worksurface/tasks/ITask.h"

#include <functional>

// Counts its runs and, when given one, calls a function on each run.
class RecordingTask : public Kestrune::Worksurface::ITask
{
public:
    void run() override
    {
        ++runs;
        if (onRun)
            onRun();
    }

    int runs = 0;
    std::function<void()> onRun;
};
