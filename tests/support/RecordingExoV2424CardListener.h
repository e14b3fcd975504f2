/*
 * Logs rack reports of a V2424 card in `calls`, with the rack id as the first number.
 */
#pragma once

#include "exo/cards/IExoV2424CardListener.h"
#include "tests/support/RecordingExoCardListener.h"

class RecordingExoV2424CardListener : public RecordingExoCardListener<Quorvel::EXO::IExoV2424CardListener>
{
public:
    /* The type follows the id as its number: rack 2 with type value 1 gives "rackConnected 2 1". */
    void rackConnected(std::uint8_t rackId, Quorvel::EXO::V2424RackType type) override
    {
        calls.push_back("rackConnected " + std::to_string(rackId) + " " + std::to_string(static_cast<unsigned>(type)));
    }
    void rackDisconnected(std::uint8_t rackId) override { calls.push_back("rackDisconnected " + std::to_string(rackId)); }
    void rackInitialized(std::uint8_t rackId) override { calls.push_back("rackInitialized " + std::to_string(rackId)); }
};
