#pragma once

#include "core/console/ChannelType.h"

#include <QtGlobal>

namespace Kestrune::Core {

// The stored word of one control-group member: the channel number in bits 0-15, the low
// 8 bits of the channel type in bits 16-23 and the spill flag in bit 24.
quint32 CompressCGMemberData(KestruneCore::ChannelType type, unsigned short channelNumber, bool spill);

} // namespace Kestrune::Core
