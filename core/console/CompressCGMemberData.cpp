/*
 * Packs a control-group member into one number: type Bus (1), channel 5 with spill gives
 * 0x01010005.
 */
#include "core/console/CompressCGMemberData.h"

namespace Kestrune::Core {

quint32 CompressCGMemberData(KestruneCore::ChannelType type, unsigned short channelNumber, bool spill)
{
    // The mask keeps a larger type value out of the spill bit.
    const quint32 typeBits = static_cast<quint32>(static_cast<std::int32_t>(type)) & 0xFFu;
    return quint32(channelNumber) | (typeBits << 16) | (spill ? (1u << 24) : 0u);
}

} // namespace Kestrune::Core
