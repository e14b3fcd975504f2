#pragma once

#include <QtGlobal>

namespace Kestrune::Worksurface {

// The RGB LEDs of a section: rotary rings and logos. The values are the scene's.
enum class RgbLedType : quint8
{
    None = 0,
    UnderscreenRotaryButton = 1,
    SideRotaryButton = 2,
    NameLogo = 3,
    MainLogo = 4,
    HeadphoneLogo = 5,
    SnapshotLogo = 6,
    DashboardLogo = 7,
    OverviewLogo = 8,
};

} // namespace Kestrune::Worksurface
