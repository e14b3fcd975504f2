#pragma once

#include "core/exo/IExoHardwareConformer.h"
#include "core/exo/IMadiCardConformer.h"

#include <string>
#include <utility>
#include <vector>

// The port scanner's conformer faces as the card listeners call them: each call is kept in
// order as "conform()", "conform(true)" or "sendMadiTransmitMode(1)".
class RecordingExoConformer : public Kestrune::Core::IExoHardwareConformer, public Kestrune::Core::IMadiCardConformer
{
public:
    void conform() const override { calls.push_back("conform()"); }
    void conform(bool requestRackTallies) const override
    {
        calls.push_back(requestRackTallies ? "conform(true)" : "conform(false)");
    }
    void sendMadiTransmitMode(Quorvel::EXO::MadiPort port) override
    {
        calls.push_back("sendMadiTransmitMode(" + std::to_string(unsigned(port)) + ")");
    }

    // The calls so far; forgets them.
    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

    mutable std::vector<std::string> calls;
};
