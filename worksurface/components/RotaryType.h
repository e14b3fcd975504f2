#pragma once

#include <QtGlobal>

namespace Kestrune::Worksurface {

// The endless rotary encoders of a section. The values are the scene's.
enum class RotaryType : quint8
{
    None = 0,
    UnderScreen = 1,
    SideRotary = 2,
};

} // namespace Kestrune::Worksurface
