#pragma once

#include <QtGlobal>

namespace Kestrune::Worksurface {

// The single-colour button LEDs of a section. The values are the scene's.
enum class LedType : quint8
{
    None = 0,
    MuteButton = 1,
    SoloButton = 2,
    MasterMuteButton = 3,
    MasterSoloButton = 4,
    NextSnapsthotButton = 5,
    PreviousSnapshotButton = 6,
    LayerUpButton = 7,
    LayerDownButton = 8,
    SpillsetButton = 9,
    OverviewButton = 10,
};

} // namespace Kestrune::Worksurface
