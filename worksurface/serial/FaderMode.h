#pragma once

#include <QtGlobal>

namespace Kestrune::Worksurface {

// How a motor fader answers a hand: free to move, or held back by its motor.
enum class FaderMode : quint8
{
    Free = 0,
    Protected = 1,
};

} // namespace Kestrune::Worksurface
