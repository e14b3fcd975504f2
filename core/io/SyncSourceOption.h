#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {

// The console's clock sync source. Stored in the session record and mirrored by the
// interface with the same numbering: the numbers never change.
enum class SyncSourceOption : std::int32_t
{
    SyncSourceInternal = 0,
    SyncSourceWordClock = 1,
    SyncSourceLocalAes = 2,
    SyncSourceExo1 = 3,
    SyncSourceExo2 = 4,
};

} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::SyncSourceOption)
