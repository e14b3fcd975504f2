#pragma once

#include "exo/cards/OptocoreSystemSetupDataBytes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quorvel::EXO {

// The 16-byte system set-up of an Optocore module as last read; empty until then.
class OptocoreSystemSetup
{
public:
    static constexpr std::size_t SetupSize = 16;

    void setData(const std::uint8_t* bytes, std::size_t count);
    // 0 unless exactly 16 bytes are held, and for index None.
    std::uint8_t getSystemSetupByte(OptocoreSystemSetupDataBytes index) const;
    // Written only while exactly 16 bytes are held.
    void setSystemSetupByte(OptocoreSystemSetupDataBytes index, std::uint8_t value);
    std::vector<std::uint8_t> getSystemSetupBytes() const { return m_bytes; }
    bool empty() const { return m_bytes.empty(); }

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace Quorvel::EXO
