/*
 * Writes Optocore reports to `calls` as a name followed by its values, in arrival order.
 * Enumerations appear as their numbers, so a changed enumerator value changes the expected text.
 */
#pragma once

#include "exo/cards/IExoOptocoreCardListener.h"
#include "tests/support/RecordingExoCardListener.h"

class RecordingExoOptocoreCardListener : public RecordingExoCardListener<Quorvel::EXO::IExoOptocoreCardListener>
{
public:
    /* The version is appended as received; an empty one leaves the line ending in a space. */
    void optocoreVersionChanged(std::string version) override { calls.push_back("optocoreVersionChanged " + version); }
    void optocoreIdChanged(Quorvel::EXO::OptocoreId id) override
    {
        calls.push_back("optocoreIdChanged " + std::to_string(static_cast<unsigned>(id)));
    }
    void optocoreFibreSpeedChanged(Quorvel::EXO::OptocoreFibreSpeed speed) override
    {
        calls.push_back("optocoreFibreSpeedChanged " + std::to_string(static_cast<unsigned>(speed)));
    }
    void optocoreSampleRateChanged(Quorvel::EXO::OptocoreSampleRate rate) override
    {
        calls.push_back("optocoreSampleRateChanged " + std::to_string(static_cast<unsigned>(rate)));
    }
    /* The port comes before the count, both in decimal: port 1 with 64 inputs gives
       "optocoreInputsChanged 1 64". */
    void optocoreInputsChanged(unsigned char port, unsigned char count) override
    {
        calls.push_back("optocoreInputsChanged " + std::to_string(port) + " " + std::to_string(count));
    }
    void optocoreOutputsChanged(unsigned char port, unsigned char count) override
    {
        calls.push_back("optocoreOutputsChanged " + std::to_string(port) + " " + std::to_string(count));
    }
};
