#pragma once

namespace Kestrune::Worksurface {

// Work the task pool runs when it is due.
class ITask
{
public:
    virtual ~ITask() = default;

    virtual void run() = 0;
};

} // namespace Kestrune::Worksurface
