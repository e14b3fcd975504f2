/*
 * Logs socket gain and phantom power reports as lines in `calls`, with the socket number first.
 */
#pragma once

#include "exo/cards/IExoMicCardListener.h"
#include "tests/support/RecordingExoCardListener.h"

#include <sstream>

// A mic card's listener; gains printed as a stream prints a float.
class RecordingExoMicCardListener : public RecordingExoCardListener<Quorvel::EXO::IExoMicCardListener>
{
public:
    void socketGainChanged(std::uint8_t socket, float gain) override
    {
        std::ostringstream line;
        // Without `unsigned` the stream would print the 8-bit socket as a character, so socket 65
        // would appear as "A" instead of "65".
        line << "socketGainChanged " << unsigned(socket) << " " << gain;
        calls.push_back(line.str());
    }
    void socketPhantomPowerChanged(std::uint8_t socket, bool on) override
    {
        calls.push_back("socketPhantomPowerChanged " + std::to_string(socket) + (on ? " true" : " false"));
    }
};
