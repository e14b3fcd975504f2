#pragma once

#include <cstdint>
#include <vector>

namespace Quorvel::EXO {

class ExoMessage;

// A RAZID address, mask or gateway in a frame: four bytes, the most significant (the
// first dotted-decimal octet) first. The card object and the emulated card share it.
class RazidAddress
{
public:
    static void append(std::vector<std::uint8_t>& data, std::uint32_t value);
    // The address in the four data bytes from `index` on; bytes past the data read as 0.
    static std::uint32_t at(const ExoMessage& message, std::uint8_t index);
};

} // namespace Quorvel::EXO
