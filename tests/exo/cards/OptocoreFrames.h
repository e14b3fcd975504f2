#pragma once

#include "exo/ExoMessage.h"
#include "exo/cards/OptocoreMessage.h"
#include "tests/support/ExoBytes.h"

#include <string>
#include <vector>

// The module's answer to a message, carried in a type-48 frame.
inline Quorvel::EXO::ExoMessage moduleAnswer(Quorvel::EXO::OptocoreMessageId id, std::vector<std::uint8_t> data)
{
    using namespace Quorvel::EXO;
    return ExoMessage(ExoMessageType::Optocore, 0, OptocoreMessage(id, OptocoreRingAddress::Module, data).serialize());
}

// The type-48 frame of a read request, in hex.
inline std::string frameOf(Quorvel::EXO::OptocoreMessageId id)
{
    using namespace Quorvel::EXO;
    return hex(ExoMessage(ExoMessageType::Optocore, 0, OptocoreMessage(id, OptocoreRingAddress::Module, {}).serialize())
                   .serialize());
}
