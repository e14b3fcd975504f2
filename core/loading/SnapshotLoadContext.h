#pragma once

namespace Kestrune::Core {

// What one load asks of the data loaders. Built once per recall (or per session load for
// the solo channels) and handed unchanged from a loader to the loaders of its children.
struct SnapshotLoadContext
{
    // The snapshot whose records are recalled.
    unsigned long long snapshotId = 0;
    // Record look-ups keep values that are not saved yet (undo and redo of a recall).
    bool keepUnsavedChanges = false;
    // An object without a record in the snapshot is reset to its defaults before its new
    // record is made from it.
    bool setDefaultsForNewData = false;
};

} // namespace Kestrune::Core
