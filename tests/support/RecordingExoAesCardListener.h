/*
 * Adds the AES card's input sample-rate-converter report to the common card reports, in the same
 * ordered list of text lines.
 */
#pragma once

#include "exo/cards/IExoAesCardListener.h"
#include "tests/support/RecordingExoCardListener.h"

class RecordingExoAesCardListener : public RecordingExoCardListener<Quorvel::EXO::IExoAesCardListener>
{
public:
    void inputSocketSrcChanged(std::uint8_t input, bool on) override
    {
        calls.push_back("inputSocketSrcChanged " + std::to_string(input) + (on ? " true" : " false"));
    }
};
