#pragma once

#include <time.h>

// CPU time of the whole process, every thread included: the work a change sets off in the
// database, engine and pool threads counts as much as the calling thread's.
inline double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
