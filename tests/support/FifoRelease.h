#pragma once

#include "tests/support/ChosenFileFixtures.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Lets go, after a bound, of whatever is blocked in opening a FIFO for reading (the fault
// under test), and keeps letting go of it, so that a test of code that should never block on it ends either way and
// can tell by the time taken. Nothing is released once finish() has come first.
class FifoRelease
{
public:
    FifoRelease(const QString& path, std::chrono::milliseconds bound)
        : m_thread([this, path, bound] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_finished.wait_for(lock, bound, [this] { return m_done; }))
                return;
            // Again until the test is done: the code may open the FIFO more than once.
            do
                ChosenFileFixtures::releaseFifo(path);
            while (!m_finished.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_done; }));
        })
    {
    }
    ~FifoRelease() { finish(); }

    FifoRelease(const FifoRelease&) = delete;
    FifoRelease& operator=(const FifoRelease&) = delete;

    void finish()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_finished.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::thread m_thread;
};
