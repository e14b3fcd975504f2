#pragma once

#include "worksurface/tasks/ITimeSource.h"

#include <chrono>

// The surface model's time while it lives: it starts hours after the steady clock's epoch
// and moves only when the test advances it.
class TestClock : public Kestrune::Worksurface::ITimeSource
{
public:
    static constexpr std::chrono::hours StartAfterEpoch{5};

    TestClock();
    ~TestClock() override;
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    std::chrono::steady_clock::time_point now() const override { return m_now; }
    void advance(std::chrono::steady_clock::duration step) { m_now += step; }

private:
    std::chrono::steady_clock::time_point m_now;
};
