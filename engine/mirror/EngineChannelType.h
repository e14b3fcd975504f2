#pragma once

namespace Kestrune {
namespace Engine {

// Which engine channels of a source a send writes to.
enum class EngineChannelType : int {
    LeftChannel = 0,
    RightChannel = 1,
    CentreChannel = 2,
    LeftAndRightChannels = 3,
};

} // namespace Engine
} // namespace Kestrune
