/*
 * Converts between a 32-bit value and four frame bytes, in a byte order that both functions must
 * share: append turns 0x01020304 into 1, 2, 3, 4, and at shifts them back together.
 */
#include "exo/cards/RazidAddress.h"

#include "exo/ExoMessage.h"

namespace Quorvel::EXO {

namespace {
constexpr int AddressBytes = 4;
constexpr int BitsPerByte = 8;
}

void RazidAddress::append(std::vector<std::uint8_t>& data, std::uint32_t value)
{
    for (int shift = (AddressBytes - 1) * BitsPerByte; shift >= 0; shift -= BitsPerByte)
        data.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t RazidAddress::at(const ExoMessage& message, std::uint8_t index)
{
    std::uint32_t value = 0;
    for (int i = 0; i < AddressBytes; ++i)
        value = value << BitsPerByte | message.dataByte(static_cast<std::uint8_t>(index + i));
    return value;
}

} // namespace Quorvel::EXO
