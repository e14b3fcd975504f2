#pragma once

#include <QtGlobal>

namespace Kestrune::Worksurface {

// The push buttons of a section. The values are the scene's; the spelling of NextSnapsthot too.
enum class ButtonType : quint8
{
    None = 0,
    Mute = 1,
    Solo = 2,
    MasterMute = 3,
    MasterSolo = 4,
    NextSnapsthot = 5,
    PreviousSnapshot = 6,
    LayerUp = 7,
    LayerDown = 8,
    Spillset = 9,
    Overview = 10,
    UnderscreenRotary = 11,
    SideRotary = 12,
};

} // namespace Kestrune::Worksurface
