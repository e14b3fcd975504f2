#pragma once

namespace Kestrune {
namespace Engine {

// How many legs a channel or bus carries and how they are laid out.
enum class AudioMode : int {
    Mono = 0,
    Stereo = 1,
    LeftCentreRight = 2,
    LeftRightPlusMono = 3,
};

} // namespace Engine
} // namespace Kestrune
