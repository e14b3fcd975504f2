#pragma once

#include "exo/cards/IExoAutoSrcCardListener.h"
#include "tests/support/RecordingExoCardListener.h"

// The listener of a card with automatic sample-rate conversion, on top of any listener
// interface derived from the auto-SRC one.
template<typename Base = Quorvel::EXO::IExoAutoSrcCardListener>
class RecordingAutoSrcCardListener : public RecordingExoCardListener<Base>
{
public:
    void cardSrcErrorChanged(bool error) override
    {
        this->calls.push_back(std::string("cardSrcErrorChanged ") + (error ? "true" : "false"));
    }
    void cardSrcDirectionChanged(Quorvel::EXO::SrcDirection direction) override
    {
        this->calls.push_back("cardSrcDirectionChanged " + std::to_string(static_cast<unsigned>(direction)));
    }
};
