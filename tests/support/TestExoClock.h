#pragma once

#include "exo/ExoClock.h"

#include <chrono>

// Replaces the card library's clock while it lives. Time starts hours after the clock's
// epoch, so time stamps left at the epoch count as long ago, and moves only by `advance`.
class TestExoClock
{
public:
    using time_point = Quorvel::EXO::ExoClock::time_point;

    TestExoClock()
        : m_now(time_point() + std::chrono::hours(5))
    {
        Quorvel::EXO::ExoClock::setSource([this] { return m_now; });
    }
    ~TestExoClock() { Quorvel::EXO::ExoClock::setSource({}); }

    TestExoClock(const TestExoClock&) = delete;
    TestExoClock& operator=(const TestExoClock&) = delete;

    template<typename Duration>
    void advance(Duration step)
    {
        m_now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(step);
    }
    time_point now() const { return m_now; }

private:
    time_point m_now;
};
