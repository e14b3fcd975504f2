#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune::Core {

// The width of a channel, passed on to every block that owns sockets. Only the master
// takes LCR and LRM.
enum class ChannelMode : std::int32_t
{
    Mono = 0,
    Stereo = 1,
    LCR = 2,
    LRM = 3,
};

} // namespace Kestrune::Core

Q_DECLARE_METATYPE(Kestrune::Core::ChannelMode)
