#pragma once

#include <atomic>
#include <functional>
#include <thread>

// Calls `read` a fixed number of times in a second thread while the calling thread keeps
// calling `write` with a growing step until those reads are done; answers how many reads
// `read` judged wrong. The reads start only once the writes have, so the two overlap.
inline int readsFailingDuringWrites(int reads, const std::function<bool()>& read,
                                    const std::function<void(int)>& write)
{
    std::atomic<bool> writing{false};
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    std::thread reader([&] {
        while (!writing.load())
            std::this_thread::yield();
        for (int n = 0; n < reads; ++n) {
            if (!read())
                ++failures;
        }
        done.store(true);
    });
    writing.store(true);
    for (int step = 0; !done.load(); ++step)
        write(step);
    reader.join();
    return failures.load();
}
