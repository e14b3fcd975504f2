#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune::Core {

// What recalling a snapshot does to the general-purpose output. Stored in the snapshot
// record as an 8-bit value: the numbers never change.
enum class GpoSnapshotBehaviour : std::uint8_t
{
    GpoNone = 0,
    GpoOn = 1,
    GpoOff = 2,
};

} // namespace Kestrune::Core

Q_DECLARE_METATYPE(Kestrune::Core::GpoSnapshotBehaviour)
