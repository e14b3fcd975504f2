#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune::Core {

// What a pulse on the general-purpose input recalls, as the session stores it. Any value
// between these is the number of the snapshot to recall.
enum class GpioSnapshotTrigger : std::uint16_t
{
    GpiNone = 0,
    GpiFirePrevious = 65534,
    GpiFireNext = 65535,
};

} // namespace Kestrune::Core

Q_DECLARE_METATYPE(Kestrune::Core::GpioSnapshotTrigger)
