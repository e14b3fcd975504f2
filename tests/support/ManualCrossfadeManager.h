#pragma once

#include "core/loading/ICrossfade.h"
#include "core/session/ICrossfadeManager.h"

#include <chrono>
#include <memory>
#include <vector>

// A crossfade manager that keeps what it is given and steps it only when the test calls
// advance, as the core thread's timer would; finished crossfades are dropped.
class ManualCrossfadeManager : public Kestrune::Core::ICrossfadeManager
{
public:
    void start() override { crossfades.clear(); }
    void shutdown() override {}
    void add(std::unique_ptr<Kestrune::Core::ICrossfade>&& crossfade) override
    {
        ++added;
        crossfades.push_back(std::move(crossfade));
    }
    void snapshotLoadStarted() override {}
    void snapshotLoadEnded() override {}

    // Steps every crossfade; true when none is left.
    bool advance(std::chrono::milliseconds elapsed)
    {
        std::vector<std::unique_ptr<Kestrune::Core::ICrossfade>> running;
        for (auto& crossfade : crossfades) {
            if (!crossfade->advance(elapsed))
                running.push_back(std::move(crossfade));
        }
        crossfades = std::move(running);
        return crossfades.empty();
    }

    int added = 0;
    std::vector<std::unique_ptr<Kestrune::Core::ICrossfade>> crossfades;
};
