#pragma once

#include <QtGlobal>

namespace Kestrune::Worksurface {

// Hardware sections on serial ports, or the on-screen controls in their place.
enum class SurfaceType : quint8
{
    Hardware = 0,
    Software = 1,
};

} // namespace Kestrune::Worksurface
