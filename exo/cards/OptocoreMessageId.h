#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// The id byte of an Optocore module message. The module answers each with the same id.
enum class OptocoreMessageId : std::uint8_t
{
    WriteId = 0,
    WriteSystemSetup = 96,
    WriteDeviceSignature = 112,
    ReadId = 128,
    ReadSystemSetup = 224,
    ReadDeviceSignature = 240,
};

} // namespace Quorvel::EXO
