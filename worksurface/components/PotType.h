#pragma once

#include <QtGlobal>

namespace Kestrune::Worksurface {

// The absolute pots of a section. The values are the scene's.
enum class PotType : quint8
{
    None = 0,
    Headphone = 1,
};

} // namespace Kestrune::Worksurface
