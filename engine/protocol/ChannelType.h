#pragma once

namespace Kestrune {
namespace Engine {

// The engine-side kind of a channel mirror. Scoped, so that its short names stay out of
// the namespace that holds the mirror's modules.
enum class ChannelType : int {
    Input = 1,
    Bus = 2,
    Master = 3,
    Matrix = 4,
    SoloBus = 5,
};

} // namespace Engine
} // namespace Kestrune
