#pragma once

#include "exo/updaters/IExoCardUpdaterListener.h"

#include <functional>
#include <string>
#include <vector>

// Keeps each updater report as one text line, in order. `onReady` and `onAborted` run
// inside the matching report, so a test can drop the updater there as the slot does.
class RecordingExoCardUpdaterListener : public Quorvel::EXO::IExoCardUpdaterListener
{
public:
    std::vector<std::string> calls;
    std::function<void()> onReady;
    std::function<void()> onAborted;

    void exoCardReady() override
    {
        calls.push_back("exoCardReady");
        if (onReady)
            onReady();
    }
    void updaterAborted() override
    {
        calls.push_back("updaterAborted");
        if (onAborted)
            onAborted();
    }
    void updatingStarted() override { calls.push_back("updatingStarted"); }
    void updatingFinished(bool success) override
    {
        calls.push_back(std::string("updatingFinished ") + (success ? "true" : "false"));
    }
    void updateProcessChanged(std::uint8_t percent) override
    {
        calls.push_back("updateProcessChanged " + std::to_string(percent));
    }
    void updateError(Quorvel::EXO::ExoCardUpdateError error) override
    {
        calls.push_back("updateError " + std::to_string(static_cast<int>(error)));
    }
};
