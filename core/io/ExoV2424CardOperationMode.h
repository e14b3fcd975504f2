#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {
namespace Core {

// How the racks behind a V2424 card are wired. Stored in the session record: the
// numbers never change.
enum class ExoV2424CardOperationMode : std::int32_t
{
    Cascade = 0,
    Redundant = 1,
};

} // namespace Core
} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::Core::ExoV2424CardOperationMode)
