#pragma once

namespace Kestrune {
namespace Engine {

// One leg of a bus; the centre is also the mono leg of the master.
enum class BusLeg : int {
    LeftLeg = 0,
    RightLeg = 1,
    CentreLeg = 2,
};

} // namespace Engine
} // namespace Kestrune
