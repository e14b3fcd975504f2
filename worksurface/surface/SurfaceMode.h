#pragma once

#include <QtGlobal>

namespace Kestrune::Worksurface {

// The console model, which fixes the number and layout of the sections.
enum class SurfaceMode : quint8
{
    Unknown = 0,
    M40 = 1,
    M60 = 2,
};

} // namespace Kestrune::Worksurface
