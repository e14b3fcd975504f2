#pragma once

#include "database/snapshot/IDataChangedNotifier.h"
#include "database/snapshot/ISqlDataItem.h"
#include "database/snapshot/ISqlProperty.h"
#include "database/snapshot/SqlPropertyWrites.h"

namespace Kestrune {
namespace Database {

// A stored value in one column, without a saved twin: it is never compared against a
// saved state, so it never counts as an unsaved change.
template <typename T>
class MappedSqlValue : public ISqlProperty
{
public:
    MappedSqlValue(ISqlDataItem* owner, T initial)
        : value(initial)
    {
        if (owner)
            owner->addProperty(this);
    }

    MappedSqlValue(const MappedSqlValue&) = delete;
    MappedSqlValue& operator=(const MappedSqlValue&) = delete;

    void set(const T& v, IDataChangedNotifier& notifier)
    {
        SqlPropertyWrites::note(this);
        if (value == v)
            return;
        value = v;
        notifier.notify();
    }

    const T& get() const { return value; }

    bool revert() override { return false; }
    bool save() override { return false; }
    void enableSyncSaved() override {}
    bool hasUnsavedChanges() const override { return false; }

    T value;
};

} // namespace Database
} // namespace Kestrune
