#pragma once

namespace Kestrune {
namespace Database {

class ISqlProperty;

// The storage side of a record: its row id, its snapshot and its mapped values.
class ISqlDataItem
{
public:
    virtual ~ISqlDataItem() = default;

    virtual unsigned long long id() const = 0;
    // 0 is the session-level record of an entity.
    virtual unsigned long long snapshotId() const = 0;
    // Not owned; the property is a member of the record itself. Null is ignored.
    virtual void addProperty(ISqlProperty* property) = 0;
};

} // namespace Database
} // namespace Kestrune
