#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Kestrune::Core {

// One object's binding as its loader sees it: the records that its live edits are written
// into. The main target is the session record; the additional targets are snapshot
// records.
template <typename EntityData>
class IEntityToDataStorageMapping
{
public:
    virtual ~IEntityToDataStorageMapping() = default;

    // True while the session record exists.
    virtual bool hasMainTarget() const = 0;
    virtual std::weak_ptr<EntityData> mainTarget() const = 0;
    virtual void clearTargets() = 0;
    // Appended even when empty or already present.
    virtual void addTarget(const std::weak_ptr<EntityData>& target) = 0;
    // The one additional target from now on: what clearTargets and addTarget do together,
    // in one step.
    virtual void retarget(const std::weak_ptr<EntityData>& target)
    {
        clearTargets();
        addTarget(target);
    }
    // Removes every entry of that record, and every empty or expired entry.
    virtual void removeTarget(const std::weak_ptr<EntityData>& target) = 0;
    virtual void setMainTarget(const std::weak_ptr<EntityData>& target) = 0;
    // From startMultiEdit to endMultiEdit the last write of each of the object's values is
    // kept (keptWrites), for the members of the edit whose records were not in memory.
    virtual void startMultiEdit() = 0;
    virtual void endMultiEdit() = 0;
    // The kept writes made after the mark (keptWriteMark); 0 gives them all.
    virtual std::vector<std::function<void(EntityData&)>> keptWrites(unsigned long long since) const = 0;
    // Appends the target and writes into it the kept writes made after the mark, in one step:
    // a live edit made meanwhile reaches the target after them, never before. The caller opens
    // a RecordChangeBatch around it, so that the record reports once, after the lock is let go.
    virtual void addTargetTakingKeptWrites(const std::weak_ptr<EntityData>& target, unsigned long long since) = 0;
};

} // namespace Kestrune::Core
