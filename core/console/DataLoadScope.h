#pragma once

#include <cstdint>

namespace Kestrune::Core {

// How a model object takes part in storage and recall.
enum class DataLoadScope : std::int32_t
{
    NotStored = 0,
    // The session-wide record only.
    SessionOnly = 1,
    // A snapshot record exists but live edits do not write it and recalls do not read it.
    SnapshotNotRecalled = 2,
    // Session and snapshot records, written by live edits and recalled.
    Recalled = 3,
};

} // namespace Kestrune::Core
