/*
 * Stores what is known about one stage rack in fixed-size arrays. Indexes are checked on every
 * read and write, so an out-of-range slot, supply or rail never touches the arrays.
 */
#include "exo/cards/MadiRackData.h"

namespace Quorvel::EXO {

MadiRackData::MadiRackData(std::uint8_t rackId)
    : m_rackId(rackId)
{
    m_rackCards.fill(MadiRackCard::None);
}

std::uint32_t MadiRackData::rackCodeDate() const
{
    // Widened before shifting, so a large year cannot overflow a signed int. Fields 5, 11 and 2020
    // give 0x07E40B05.
    return std::uint32_t(m_codeDateFirst) | std::uint32_t(m_codeDateSecond) << 8 | std::uint32_t(m_codeDateYear) << 16;
}

void MadiRackData::setRackCodeDate(std::uint8_t first, std::uint8_t second, std::uint16_t year)
{
    m_codeDateFirst = first;
    m_codeDateSecond = second;
    m_codeDateYear = year;
}

std::size_t MadiRackData::railIndex(MadiRackPsuVoltage rail)
{
    switch (rail) {
    case MadiRackPsuVoltage::Rail5V: return 0;
    case MadiRackPsuVoltage::Rail7V: return 1;
    case MadiRackPsuVoltage::Rail15V: return 2;
    case MadiRackPsuVoltage::RailMinus15V: return 3;
    }
    // One past the last valid index, which both callers reject by comparing with Rails.
    return Rails;
}

float MadiRackData::rackPsuVoltage(MadiRackPsu psu, MadiRackPsuVoltage rail) const
{
    const auto supply = static_cast<std::size_t>(psu);
    const std::size_t index = railIndex(rail);
    // The 0.0 returned here looks the same as a rail that has not been set yet.
    if (supply >= Supplies || index >= Rails)
        return 0.0f;
    return m_voltages[supply][index];
}

void MadiRackData::setRackPsuVoltage(MadiRackPsu psu, MadiRackPsuVoltage rail, float volts)
{
    const auto supply = static_cast<std::size_t>(psu);
    const std::size_t index = railIndex(rail);
    if (supply < Supplies && index < Rails)
        m_voltages[supply][index] = volts;
}

MadiRackCard MadiRackData::rackCard(std::uint8_t slot) const
{
    return slot < RackCardSlots ? m_rackCards[slot] : MadiRackCard::None;
}

void MadiRackData::setRackCard(std::uint8_t slot, MadiRackCard card)
{
    if (slot < RackCardSlots)
        m_rackCards[slot] = card;
}

void MadiRackData::reset()
{
    // The voltages and cards return to their state after construction, and the code date reads 0
    // again.
    setRackCodeDate(0, 0, 0);
    m_voltages = {};
    m_rackCards.fill(MadiRackCard::None);
}

} // namespace Quorvel::EXO
