#pragma once

namespace Kestrune {
namespace Engine {

// The engine-side kind of a channel mirror. Scoped, so that its short names stay out of
// the namespace that holds the mirror's modules.
//
// The engine reads 2 as an aux bus and 3 as a group bus; the master's two legs are group
// buses to the engine. The core model names the same values after its own channels (a
// bus, the master), so both spellings exist: the mirror uses AuxBus and GroupBus.
enum class ChannelType : int {
    Input = 1,
    AuxBus = 2,
    GroupBus = 3,
    Matrix = 4,
    SoloBus = 5,

    Bus = AuxBus,
    Master = GroupBus,
};

} // namespace Engine
} // namespace Kestrune
