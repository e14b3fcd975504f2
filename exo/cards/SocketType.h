#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// The kind of an input socket of a Dante 64x96 card as the card codes it: preamplifier
// types (2, 50, 80, 84) have gain, phantom power and pad, digital types (4, 7, 43, 82) an
// SRC bypass, and 47 no controls.
enum class SocketType : std::uint32_t
{
};

} // namespace Quorvel::EXO
