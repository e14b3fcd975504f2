#pragma once

#include <cstdint>
#include <string>

namespace Quorvel::EXO {

// The engine family a card serves. 6 is not a family: on the wire it marks a request,
// towards the slot listener a reply that carried no value.
enum class HostEngineType : std::uint8_t
{
    AmbrelSlave = 0,
    AmbrelMaster = 1,
    Kestrune = 2, // this console
    Novarc = 3,
    Torma = 4,
    Fenra = 5,
};

constexpr std::uint8_t HostEngineTypeRequest = 6;

// Name of an engine family in log lines; "Unknown" for other values.
std::string HostEngineTypeToString(HostEngineType type);

} // namespace Quorvel::EXO
