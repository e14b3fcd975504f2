#pragma once

#include "exo/cards/IExoAutoSrcCardListener.h"
#include "tests/support/RecordingExoCardListener.h"

// The listener of a card with automatic sample-rate conversion.
class RecordingAutoSrcCardListener : public RecordingExoCardListener<Quorvel::EXO::IExoAutoSrcCardListener>
{
public:
    void cardSrcErrorChanged(bool error) override
    {
        calls.push_back(std::string("cardSrcErrorChanged ") + (error ? "true" : "false"));
    }
    void cardSrcDirectionChanged(Quorvel::EXO::SrcDirection direction) override
    {
        calls.push_back("cardSrcDirectionChanged " + std::to_string(static_cast<unsigned>(direction)));
    }
};
