#pragma once

#include "database/snapshot/IDataChangedNotifier.h"
#include "database/snapshot/ISqlDataItem.h"
#include "database/snapshot/ISqlProperty.h"
#include "database/snapshot/SqlPropertyWrites.h"

namespace Kestrune {
namespace Database {

// A stored value with its saved twin: the column named after the value and the same name
// with "_saved". Values compare with their own equality, so a float NaN never equals
// anything and -0.0 equals 0.0. The data mapper and the query binders read and write the
// fields directly; everyone else goes through set.
template <typename T>
class MappedSqlProperty : public ISqlProperty
{
public:
    MappedSqlProperty(ISqlDataItem* owner, T initial)
        : value(initial)
        , savedValue(initial)
    {
        if (owner)
            owner->addProperty(this);
    }

    MappedSqlProperty(const MappedSqlProperty&) = delete;
    MappedSqlProperty& operator=(const MappedSqlProperty&) = delete;

    // The body of every record setter. The saved value follows first when sync-saved,
    // even if the current value already equals v; only a change of the current value is
    // reported, once.
    void set(const T& v, IDataChangedNotifier& notifier)
    {
        SqlPropertyWrites::note(this);
        if (syncSaved)
            savedValue = v;
        if (value == v)
            return;
        value = v;
        notifier.notify();
    }

    const T& get() const { return value; }

    bool revert() override
    {
        if (value == savedValue)
            return false;
        value = savedValue;
        return true;
    }

    bool save() override
    {
        if (savedValue == value)
            return false;
        savedValue = value;
        return true;
    }

    void enableSyncSaved() override { syncSaved = true; }

    bool hasUnsavedChanges() const override { return !(value == savedValue); }

    bool syncSaved = false;
    T value;
    T savedValue;
};

} // namespace Database
} // namespace Kestrune
