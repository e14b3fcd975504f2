#pragma once

#include "exo/cards/MadiRack.h"
#include "exo/cards/MadiRackCard.h"
#include "exo/cards/MadiRackPsu.h"
#include "exo/cards/MadiRackPsuVoltage.h"

#include <array>
#include <cstdint>

namespace Quorvel::EXO {

// The stage rack behind one MADI port: model, firmware code date, power-supply rails and
// the I/O cards in its slots.
class MadiRackData
{
public:
    static constexpr std::size_t RackCardSlots = 14;
    static constexpr std::size_t Supplies = 2;
    static constexpr std::size_t Rails = 4;

    explicit MadiRackData(std::uint8_t rackId);

    std::uint8_t rackId() const { return m_rackId; }
    MadiRack rackType() const { return m_rackType; }
    void setRackType(MadiRack type) { m_rackType = type; }

    // First field in bits 0-7, second in bits 8-15, year in bits 16-31.
    std::uint32_t rackCodeDate() const;
    void setRackCodeDate(std::uint8_t first, std::uint8_t second, std::uint16_t year);

    // A supply other than A or B, or an unknown rail, reads 0.0 and is not stored.
    float rackPsuVoltage(MadiRackPsu psu, MadiRackPsuVoltage rail) const;
    void setRackPsuVoltage(MadiRackPsu psu, MadiRackPsuVoltage rail, float volts);

    // Slots 0 to 13; a higher slot reads None and is not stored.
    MadiRackCard rackCard(std::uint8_t slot) const;
    void setRackCard(std::uint8_t slot, MadiRackCard card);

    // Forgets code date, voltages and cards; id and type stay.
    void reset();

private:
    // Where a rail is kept within a supply: 5 V, 7 V, 15 V, -15 V. Rails() when unknown.
    static std::size_t railIndex(MadiRackPsuVoltage rail);

    std::uint8_t m_rackId;
    MadiRack m_rackType = MadiRack::None;
    std::uint8_t m_codeDateFirst = 0;
    std::uint8_t m_codeDateSecond = 0;
    std::uint16_t m_codeDateYear = 0;
    std::array<std::array<float, Rails>, Supplies> m_voltages{};
    std::array<MadiRackCard, RackCardSlots> m_rackCards{};
};

} // namespace Quorvel::EXO
