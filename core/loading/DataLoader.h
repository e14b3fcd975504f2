#pragma once

#include "core/console/DataLoadScope.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IDataLoader.h"
#include "core/loading/IDataValueCopier.h"
#include "core/loading/IEntityToDataStorageMapping.h"
#include "core/loading/IEntityToDataStorageMappingFactory.h"
#include "core/loading/IRepository.h"
#include "core/loading/ISnapshotLoadObserver.h"
#include "core/loading/IValueCopier.h"
#include "core/loading/MappingData.h"
#include "core/loading/RecordChangeBatch.h"
#include "core/session/ScopeRecordCache.h"

#include <QMutex>
#include <QMutexLocker>
#include <QObject>

#include <exception>
#include <functional>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Kestrune::Core {

// The loader of one kind of model object (Entity) and its records (EntityData). Binds
// each object to its session record and to the record of the recalled snapshot, recalls
// snapshots into it, follows multi-snapshot edits and hands each load on to the loaders
// of the object's children through afterDataLoad.
//
// The loader lock guards only the map of bindings: it is never held while records are
// looked up or created, values are copied or child loaders run.
template <typename Entity, typename EntityData>
class DataLoader : public IDataLoader<Entity>, public ISnapshotLoadObserver
{
public:
    using Repository = KestruneCore::IRepository<Entity, EntityData>;
    using Mapping = IEntityToDataStorageMapping<EntityData>;

    DataLoader(std::shared_ptr<Repository> repository, std::unique_ptr<IValueCopier<Entity, EntityData>> valueCopier,
               std::unique_ptr<IDataValueCopier<Entity, EntityData>> dataValueCopier,
               std::unique_ptr<IEntityToDataStorageMappingFactory<Entity, EntityData>> mappingFactory)
        : m_repository(std::move(repository))
        , m_valueCopier(std::move(valueCopier))
        , m_dataValueCopier(std::move(dataValueCopier))
        , m_mappingFactory(std::move(mappingFactory))
        , m_bindings(std::make_shared<Bindings>())
    {
    }

    DataLoader(std::shared_ptr<Repository> repository, EntityDataMappings<Entity, EntityData> parts)
        : DataLoader(std::move(repository), std::move(parts.valueCopier), std::move(parts.dataValueCopier),
                     std::move(parts.mappingFactory))
    {
    }

    void loadDataTo(Entity* entity, const SnapshotLoadContext& context) override
    {
        if (!entity)
            return;
        const DataLoadScope scope = entity->loadScope();
        if (scope == DataLoadScope::NotStored)
            return;
        // The object and its children ask the scope rules of the same channel, value by value.
        const KestruneCore::ScopeRecordCache scopeRecords;
        const std::shared_ptr<Mapping> mapping = getOrCreateMapping(entity);
        if (scope == DataLoadScope::SnapshotNotRecalled || scope == DataLoadScope::Recalled) {
            // Before the first bind nothing has been saved on the object's behalf that a
            // revert could restore, so unsaved values are kept.
            const bool keep = context.keepUnsavedChanges || !mapping->hasMainTarget();
            const std::weak_ptr<EntityData> data =
                getOrCreateSnapshotData(entity, context.snapshotId, keep, context.setDefaultsForNewData);
            mapping->retarget(data);
            if (scope == DataLoadScope::Recalled) {
                if (const auto record = data.lock())
                    m_dataValueCopier->copyToEntity(record.get(), entity, context.snapshotId);
            }
        }
        const bool firstBind = !mapping->hasMainTarget();
        if (firstBind)
            bindToSessionData(entity, *mapping);
        afterDataLoad(entity, firstBind, context);
    }

    void startMultiEdit() override
    {
        for (const auto& [entity, mapping] : editedBindings())
            mapping->startMultiEdit();
    }

    void includeForMultiEdit(unsigned long long snapshotId) override
    {
        for (const auto& [entity, mapping] : editedBindings())
            mapping->addTarget(getOrCreateSnapshotData(entity, snapshotId, false, false));
    }

    void includeLateForMultiEdit(unsigned long long snapshotId, unsigned long long since) override
    {
        for (const auto& [entity, mapping] : editedBindings()) {
            const std::weak_ptr<EntityData> record = getOrCreateSnapshotData(entity, snapshotId, false, false);
            // One row write per record, not one per value.
            const RecordChangeBatch batch;
            mapping->addTargetTakingKeptWrites(record, since);
        }
    }

    void removeFromMultiEdit(unsigned long long snapshotId) override
    {
        for (const auto& [entity, mapping] : editedBindings())
            mapping->removeTarget(getOrCreateSnapshotData(entity, snapshotId, false, false));
    }

    void endMultiEdit(unsigned long long snapshotId, bool save) override
    {
        for (const auto& [entity, mapping] : editedBindings()) {
            const std::weak_ptr<EntityData> data = getOrCreateSnapshotData(entity, snapshotId, true, false);
            mapping->retarget(data);
            mapping->endMultiEdit();
            if (save)
                continue;
            if (const auto sessionRecord = mapping->mainTarget().lock())
                m_dataValueCopier->copyToEntity(sessionRecord.get(), entity, snapshotId);
        }
    }

    void writeMultiEditIntoStored(const std::vector<unsigned long long>& snapshotIds, unsigned long long since,
                                  bool saved) override
    {
        for (const auto& [entity, mapping] : editedBindings()) {
            const std::vector<std::function<void(EntityData&)>> writes = mapping->keptWrites(since);
            if (!writes.empty())
                m_repository->writeIntoStoredSnapshots(entity, snapshotIds, writes, saved);
        }
    }

    void clearSnapshotTargets() override
    {
        QMutexLocker locker(&m_bindings->lock);
        for (const auto& binding : m_bindings->map)
            binding.second->clearTargets();
    }

    void onSnapshotLoadStarted() override { clearSnapshotTargets(); }

protected:
    // Called last in every loadDataTo of a stored object; composite loaders load the
    // object's children from here, with the same context.
    virtual void afterDataLoad(Entity* entity, bool firstBind, const SnapshotLoadContext& context)
    {
        Q_UNUSED(entity)
        Q_UNUSED(firstBind)
        Q_UNUSED(context)
    }

    std::shared_ptr<Mapping> getOrCreateMapping(Entity* entity)
    {
        QMutexLocker locker(&m_bindings->lock);
        const auto found = m_bindings->map.find(entity);
        if (found != m_bindings->map.end())
            return found->second;
        std::shared_ptr<Mapping> mapping = m_mappingFactory->createMappingFor(entity);
        m_bindings->map.emplace(entity, mapping);
        // A later object at the same address must get a binding, and store mappings, of
        // its own; the bindings outlive no object.
        const std::weak_ptr<Bindings> bindings = m_bindings;
        QObject::connect(entity, &QObject::destroyed, [bindings, entity] {
            if (const auto alive = bindings.lock()) {
                QMutexLocker erasing(&alive->lock);
                alive->map.erase(entity);
            }
        });
        return mapping;
    }

    std::weak_ptr<EntityData> getOrCreateSnapshotData(Entity* entity, unsigned long long snapshotId, bool keep,
                                                      bool resetToDefaults)
    {
        std::weak_ptr<EntityData> data = m_repository->findData(entity, snapshotId, keep);
        if (!data.expired())
            return data;
        if (resetToDefaults)
            entity->setDefaults();
        return m_repository->createData(entity, snapshotId, m_valueCopier.get());
    }

    // The forced copy runs before the session record becomes the main target, so it is
    // not written back into that record.
    void bindToSessionData(Entity* entity, Mapping& mapping)
    {
        const std::weak_ptr<EntityData> data = m_repository->findOrCreateSessionData(entity, m_valueCopier.get());
        const auto record = data.lock();
        if (!record) {
            mapping.setMainTarget({});
            return;
        }
        m_dataValueCopier->forceCopyToEntity(record.get(), entity);
        mapping.setMainTarget(data);
    }

private:
    struct Bindings
    {
        Bindings() { map.max_load_factor(1.0f); }

        QMutex lock;
        std::unordered_map<Entity*, std::shared_ptr<Mapping>> map;
    };

    // The bindings of every object that takes part in a multi-edit at this moment. Taken
    // under the lock and walked without it: a recall on a pool thread may insert while
    // the GUI thread walks, and no lock may be held while records are made or copied.
    std::vector<std::pair<Entity*, std::shared_ptr<Mapping>>> editedBindings() const
    {
        std::vector<std::pair<Entity*, std::shared_ptr<Mapping>>> all;
        {
            QMutexLocker locker(&m_bindings->lock);
            all.assign(m_bindings->map.begin(), m_bindings->map.end());
        }
        std::vector<std::pair<Entity*, std::shared_ptr<Mapping>>> edited;
        for (auto& binding : all) {
            const DataLoadScope scope = binding.first->loadScope();
            if (scope == DataLoadScope::SnapshotNotRecalled || scope == DataLoadScope::Recalled)
                edited.push_back(std::move(binding));
        }
        return edited;
    }

    std::shared_ptr<Repository> m_repository;
    std::unique_ptr<IValueCopier<Entity, EntityData>> m_valueCopier;
    std::unique_ptr<IDataValueCopier<Entity, EntityData>> m_dataValueCopier;
    std::unique_ptr<IEntityToDataStorageMappingFactory<Entity, EntityData>> m_mappingFactory;
    std::shared_ptr<Bindings> m_bindings;
};

} // namespace Kestrune::Core
