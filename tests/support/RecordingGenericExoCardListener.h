#pragma once

#include "exo/ExoMessage.h"
#include "exo/cards/IGenericExoCardListener.h"
#include "tests/support/ExoBytes.h"
#include "tests/support/RecordingExoCardListener.h"

// A generic card's listener: `handle` is recorded as "handle " and the frame in hex.
class RecordingGenericExoCardListener : public RecordingExoCardListener<Quorvel::EXO::IGenericExoCardListener>
{
public:
    void handle(const Quorvel::EXO::ExoMessage& message) override { calls.push_back("handle " + hex(message.serialize())); }
};
