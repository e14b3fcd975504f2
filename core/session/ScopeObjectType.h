#pragma once

#include <cstdint>

namespace KestruneCore {

// The kind of object a stored recall scope belongs to. Stored as its number: the numbers
// never change.
enum class ScopeObjectType : std::int32_t
{
    GraphicEqualisers = 0,
    Effects = 1,
    ReceiverSockets = 2,
    SenderSockets = 3,
    MatrixInputs = 4,
    Crossfades = 5,
    Automixer = 6,
    ControlGroupNames = 7,
};

} // namespace KestruneCore
