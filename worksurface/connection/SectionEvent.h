#pragma once

#include <QtGlobal>

namespace Kestrune::Worksurface {

// What a section connection tells every message handler of its section.
enum class SectionEvent : quint8
{
    // The host has just reset the section after an error: components send their state again.
    Reset = 0,
    CalibrationDone = 1,
};

} // namespace Kestrune::Worksurface
