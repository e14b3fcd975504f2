#pragma once

#include "core/loading/ISnapshotAwareRepository.h"
#include "core/loading/IValueCopier.h"

#include <functional>
#include <memory>
#include <vector>

namespace KestruneCore {

// The per-snapshot store of one kind of model object, as the data loaders see it. Records
// are handed out only as weak pointers: the store owns them.
template <typename Entity, typename EntityData>
class IRepository : public ISnapshotAwareRepository
{
public:
    // The object's record of that snapshot, or empty. Without keepUnsavedChanges the
    // record's unsaved values go back to their saved ones first.
    virtual std::weak_ptr<EntityData> findData(Entity* entity, unsigned long long snapshotId,
                                               bool keepUnsavedChanges) = 0;
    // Creates, caches and writes a record for the object; callers call it after findData
    // found nothing. Empty when no record could be made.
    virtual std::weak_ptr<EntityData> createData(Entity* entity, unsigned long long snapshotId,
                                                 Kestrune::Core::IValueCopier<Entity, EntityData>* copier) = 0;
    // The object's crash-recovery record (snapshot 0), created if missing; its saved values
    // follow every set from now on.
    virtual std::weak_ptr<EntityData> findOrCreateSessionData(
        Entity* entity, Kestrune::Core::IValueCopier<Entity, EntityData>* copier) = 0;
    // Writes what the writes set on the object's record into the object's rows of the
    // snapshots, in the file, without reading them (one statement for all of them); with saved
    // the saved values take the same values. A snapshot that has no row of the object is left
    // as it is.
    virtual void writeIntoStoredSnapshots(Entity* entity, const std::vector<unsigned long long>& snapshotIds,
                                          const std::vector<std::function<void(EntityData&)>>& writes,
                                          bool saved) = 0;
};

} // namespace KestruneCore
