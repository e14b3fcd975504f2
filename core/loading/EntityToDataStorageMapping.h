/*
 * Keeps the records that one bound object is stored to: a main target and a list of additional
 * ones. All are weak references, so a binding never keeps a record alive by itself. This state
 * sits in the shared MappingData and is read and changed under its lock. A multi-edit also keeps
 * numbered writes there, so that a record added late can be given the ones it missed.
 */
#pragma once

#include "core/loading/IDataChangedMapping.h"
#include "core/loading/IEntityToDataStorageMapping.h"
#include "core/loading/MappingData.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Kestrune::Core {

// The binding of one object: its targets, and a share of each of its data-changed
// mappings (one slot per descriptor, empty for property descriptors).
template <typename Entity, typename EntityData>
class EntityToDataStorageMapping final : public IEntityToDataStorageMapping<EntityData>
{
public:
    using DataChangedMappings = std::vector<std::shared_ptr<IDataChangedMapping<EntityData>>>;

    EntityToDataStorageMapping(std::shared_ptr<MappingData<EntityData>> data, DataChangedMappings dataChangedMappings)
        : m_data(std::move(data))
        , m_dataChangedMappings(std::move(dataChangedMappings))
    {
    }

    // The answer can be out of date once the lock is released; to use the record, lock the pointer
    // from mainTarget() and test that.
    bool hasMainTarget() const override
    {
        std::lock_guard<std::mutex> guard(m_data->lock);
        return !m_data->mainTarget.expired();
    }

    std::weak_ptr<EntityData> mainTarget() const override
    {
        std::lock_guard<std::mutex> guard(m_data->lock);
        return m_data->mainTarget;
    }

    // The main target stays as it is.
    void clearTargets() override
    {
        std::lock_guard<std::mutex> guard(m_data->lock);
        m_data->additionalTargets.clear();
    }

    // Duplicates are not filtered: a record added twice is listed twice, and removeTarget takes
    // out both entries.
    void addTarget(const std::weak_ptr<EntityData>& target) override
    {
        std::lock_guard<std::mutex> guard(m_data->lock);
        m_data->additionalTargets.push_back(target);
    }

    // Clearing and adding under one lock means no other holder of the lock finds the list empty in
    // between, as it could after clearTargets and then addTarget.
    void retarget(const std::weak_ptr<EntityData>& target) override
    {
        std::lock_guard<std::mutex> guard(m_data->lock);
        m_data->additionalTargets.clear();
        m_data->additionalTargets.push_back(target);
    }

    void removeTarget(const std::weak_ptr<EntityData>& target) override
    {
        const auto record = target.lock();
        if (!record)
            return;
        std::lock_guard<std::mutex> guard(m_data->lock);
        auto& targets = m_data->additionalTargets;
        targets.erase(std::remove_if(targets.begin(), targets.end(),
                                     [&record](const std::weak_ptr<EntityData>& entry) {
                                         // Expired entries are dropped on the way: from A, an
                                         // expired entry, B and A again, removing A leaves only B.
                                         const auto entryRecord = entry.lock();
                                         return !entryRecord || entryRecord == record;
                                     }),
                      targets.end());
    }

    void setMainTarget(const std::weak_ptr<EntityData>& target) override
    {
        std::lock_guard<std::mutex> guard(m_data->lock);
        m_data->mainTarget = target;
    }

    void startMultiEdit() override
    {
        std::lock_guard<std::mutex> guard(m_data->lock);
        // Writes left from before are dropped, so starting again in the middle of an edit also
        // loses what was kept so far.
        m_data->keptWrites.clear();
        m_data->keepingWrites.store(true);
    }

    void endMultiEdit() override
    {
        std::lock_guard<std::mutex> guard(m_data->lock);
        m_data->keepingWrites.store(false);
        m_data->keptWrites.clear();
    }

    std::vector<std::function<void(EntityData&)>> keptWrites(unsigned long long since) const override
    {
        std::lock_guard<std::mutex> guard(m_data->lock);
        std::vector<std::function<void(EntityData&)>> writes;
        writes.reserve(m_data->keptWrites.size());
        for (const auto& kept : m_data->keptWrites) {
            // Strictly newer: with since 5 and kept writes 4, 5 and 6, only 6 is returned. The
            // copies can be run after the lock is released.
            if (kept.sequence > since)
                writes.push_back(kept.write);
        }
        return writes;
    }

    // Adding the target and replaying the kept writes happen under one lock, so nothing that takes
    // the same lock can slip in between the two.
    void addTargetTakingKeptWrites(const std::weak_ptr<EntityData>& target, unsigned long long since) override
    {
        std::lock_guard<std::mutex> guard(m_data->lock);
        m_data->additionalTargets.push_back(target);
        const auto record = target.lock();
        if (!record)
            return;
        const RecordChangeBatch::LockedWrite locked(*m_data);
        for (const auto& kept : m_data->keptWrites) {
            if (kept.sequence <= since)
                continue;
            // Caught per write, so that one failure is reported and the later writes still reach
            // the record.
            try {
                kept.write(*record);
            } catch (const std::exception& failure) {
                reportFailedTargetWrite(failure);
            }
        }
    }

private:
    std::shared_ptr<MappingData<EntityData>> m_data;
    DataChangedMappings m_dataChangedMappings;
};

} // namespace Kestrune::Core
