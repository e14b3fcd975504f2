#pragma once

#include <QtGlobal>

namespace Kestrune::Worksurface {

// The motor faders of a section: the strip faders and the master fader. The values are the scene's.
enum class FaderType : quint8
{
    None = 0,
    Fader = 1,
    MasterFader = 2,
};

} // namespace Kestrune::Worksurface
