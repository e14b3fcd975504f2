/*
 * Adds the AVB module's sample rate and Ethernet mode to the inherited list of report lines. Both
 * enums are written as their numeric values, so renumbering them changes the expected text.
 */
#pragma once

#include "exo/cards/IExoAvbCardListener.h"
#include "tests/support/RecordingAutoSrcCardListener.h"

class RecordingExoAvbCardListener : public RecordingAutoSrcCardListener<Quorvel::EXO::IExoAvbCardListener>
{
public:
    void avbModuleSampleRateChanged(Quorvel::EXO::AvbModuleSampleRate rate) override
    {
        calls.push_back("avbModuleSampleRateChanged " + std::to_string(static_cast<unsigned>(rate)));
    }
    void avbEthernetModeChanged(Quorvel::EXO::AvbEthernetMode mode) override
    {
        calls.push_back("avbEthernetModeChanged " + std::to_string(static_cast<unsigned>(mode)));
    }
};
