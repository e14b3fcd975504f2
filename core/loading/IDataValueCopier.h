#pragma once

namespace Kestrune::Core {

// Copies a record into its live object. A value the recall scopes refuse is written from
// the object into the record instead.
template <typename Entity, typename EntityData>
class IDataValueCopier
{
public:
    virtual ~IDataValueCopier() = default;

    virtual void copyToEntity(EntityData* data, Entity* entity, unsigned long long snapshotId) = 0;
    // Every value, whatever the scopes say, each observer told even for an equal value.
    virtual void forceCopyToEntity(EntityData* data, Entity* entity) = 0;
};

} // namespace Kestrune::Core
