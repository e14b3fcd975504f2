#pragma once

#include "exo/ExoMessage.h"
#include "exo/cards/V2424SpiCommandType.h"
#include "exo/cards/V2424SpiRegister.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Quorvel::EXO {

// The 4 bytes that open an SPI-bridge transaction. Register transactions carry the
// register and the value written (0 in a read); buffer transactions the length - 1 and
// the register.
class V2424SpiHeader
{
public:
    static constexpr std::size_t Size = 4;

    // `length` is the byte written for register commands, the buffer length for buffer
    // commands.
    V2424SpiHeader(V2424SpiCommandType type, V2424SpiRegister reg, std::uint16_t length);

    const std::uint8_t* data() const { return m_bytes.data(); }
    V2424SpiCommandType commandType() const { return m_type; }

    // The EXO frame of the transaction: the header and the payload, type 62 for writes and
    // 63 for reads, device 0.
    ExoMessage toExoMessage(const std::uint8_t* payload, std::size_t count) const;

private:
    V2424SpiCommandType m_type;
    std::array<std::uint8_t, Size> m_bytes{};
};

} // namespace Quorvel::EXO
