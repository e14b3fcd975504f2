#pragma once

#include <QMetaType>

#include <cstdint>

namespace KestruneCore {

// How the other members of a gang follow a change; carried by the change signals of
// gangable values.
enum class GangingMode : std::int32_t
{
    // The others change by the same amount.
    FollowDelta = 0,
    // The change stays with this member.
    NoFollow = 1,
    // The others take the same value.
    FollowValue = 2,
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::GangingMode)
