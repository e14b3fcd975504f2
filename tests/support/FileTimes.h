#pragma once

#include <QFile>
#include <QString>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

// Dates the file's modification time back by the given time, as for a file last written that
// long ago; its access time stays. False when the time could not be set.
inline bool dateModificationBack(const QString& path, std::chrono::seconds by = std::chrono::hours(1))
{
    struct timespec now;
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return false;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = now;
    times[1].tv_sec -= static_cast<time_t>(by.count());
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}
