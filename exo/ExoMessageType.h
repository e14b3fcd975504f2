#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// The type byte of an EXO frame. Scoped, so that its enumerators do not collide with the
// enumerations of the same names (HostEngineType, BackplaneRate). Values without an
// enumerator are card-specific messages that the slot hands to the card object.
enum class ExoMessageType : std::uint8_t
{
    Restart = 1,
    ChecksumError = 2,
    BootLoader = 4,
    Echo = 5,
    HostEngineType = 7,
    Invalid = 10, // never sent: the type an empty message reports
    Status = 30,
    Pilotra = 31, // data: one serialized Pilotra message
    SyncSource = 33,
    InputSampleRate = 37,
    CardStatus = 38,
    UpdateFpga = 39,
    AutoSrc = 45, // auto sample-rate conversion status of a card
    Optocore = 48, // data: one Optocore module message
    ClearToSend = 50,
    ClockLockedToFrame = 51,
    BackplaneRate = 52,
    SpiWrite = 62, // a V2424 SPI-bridge write
    SpiRead = 63, // a V2424 SPI-bridge read and its answer
    DigitalGain = 64, // the digital gain of one V2424 rack input
};

} // namespace Quorvel::EXO
