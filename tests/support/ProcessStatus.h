#pragma once

#include <QtGlobal>

#include <fstream>
#include <string>

// A figure of a process's /proc status in KiB ("VmRSS" the resident memory, "VmHWM" its peak,
// "VmSize" the address space), of this process unless another is named; -1 when it cannot be
// read.
inline long processStatusKiB(const std::string& name, qint64 processId = 0)
{
    std::ifstream status(processId > 0 ? "/proc/" + std::to_string(processId) + "/status" : "/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, name.size() + 1, name + ":") == 0)
            return std::stol(line.substr(name.size() + 1));
    }
    return -1;
}

// The resident memory in MiB, of this process unless another is named; 0 when it cannot be read.
inline double residentMiB(qint64 processId = 0)
{
    const long kib = processStatusKiB("VmRSS", processId);
    return kib < 0 ? 0 : double(kib) / 1024.0;
}
