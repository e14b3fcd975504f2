#pragma once

#include <QtGlobal>

namespace Kestrune::Worksurface {

// The level meters of the master section. The values are the scene's.
enum class MeterType : quint8
{
    None = 0,
    MasterLeft = 1,
    MasterRight = 2,
};

} // namespace Kestrune::Worksurface
