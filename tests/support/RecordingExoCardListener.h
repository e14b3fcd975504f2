#pragma once

#include "exo/cards/IExoCardListener.h"

#include <string>
#include <utility>
#include <vector>

// Records the reports every card listener receives as text lines, in order, on top of
// any card listener interface; the per-card recording listeners add their own reports.
template<typename Base = Quorvel::EXO::IExoCardListener>
class RecordingExoCardListener : public Base
{
public:
    std::vector<std::string> calls;

    // The reports so far; forgets them.
    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

    void inputSamplerateChanged(std::uint8_t port, std::uint32_t rate) override
    {
        calls.push_back("inputSamplerateChanged " + std::to_string(port) + " " + std::to_string(rate));
    }
    void invalidInputSamplerate(std::uint8_t port, std::uint32_t rate) override
    {
        calls.push_back("invalidInputSamplerate " + std::to_string(port) + " " + std::to_string(rate));
    }
    void syncSourceChanged(Quorvel::EXO::ExoSyncSource source, bool automatic) override
    {
        calls.push_back("syncSourceChanged " + std::to_string(static_cast<unsigned>(source)) + " "
                        + (automatic ? "true" : "false"));
    }
    void clockLockedToFrameChanged(std::uint8_t port, bool locked) override
    {
        calls.push_back("clockLockedToFrameChanged " + std::to_string(port) + " " + (locked ? "true" : "false"));
    }
    void backplaneRateChanged(Quorvel::EXO::BackplaneRate rate) override
    {
        calls.push_back("backplaneRateChanged " + std::to_string(static_cast<unsigned>(rate)));
    }
};
