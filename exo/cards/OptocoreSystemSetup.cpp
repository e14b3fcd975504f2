/*
 * Keeps the set-up bytes so that single ones can be changed and the rest sent back as they were
 * read. setData takes any count, so both byte accessors check the held size before they index.
 */
#include "exo/cards/OptocoreSystemSetup.h"

namespace Quorvel::EXO {

void OptocoreSystemSetup::setData(const std::uint8_t* bytes, std::size_t count)
{
    // Null input brings back the empty state.
    if (bytes)
        m_bytes.assign(bytes, bytes + count);
    else
        m_bytes.clear();
}

std::uint8_t OptocoreSystemSetup::getSystemSetupByte(OptocoreSystemSetupDataBytes index) const
{
    const auto i = static_cast<std::size_t>(index);
    if (m_bytes.size() != SetupSize || i >= SetupSize)
        return 0;
    return m_bytes[i];
}

void OptocoreSystemSetup::setSystemSetupByte(OptocoreSystemSetupDataBytes index, std::uint8_t value)
{
    const auto i = static_cast<std::size_t>(index);
    if (m_bytes.size() == SetupSize && i < SetupSize)
        m_bytes[i] = value;
}

} // namespace Quorvel::EXO
