#pragma once

#include <functional>

namespace Kestrune {
namespace Database {

// One stored value of a record: its current value and, where it has one, the saved twin
// that holds the value as last saved with the snapshot.
class ISqlProperty
{
public:
    virtual ~ISqlProperty() = default;

    // Current value back to the saved one; true when something changed.
    virtual bool revert() = 0;
    // Saved value up to the current one; true when something changed.
    virtual bool save() = 0;
    // From now on every set also writes the saved value.
    virtual void enableSyncSaved() = 0;
    virtual bool hasUnsavedChanges() const = 0;
};

} // namespace Database
} // namespace Kestrune
