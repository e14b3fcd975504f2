#pragma once

#include "core/loading/ILoaderMapping.h"
#include "core/loading/MappingData.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace Kestrune::Core {

// A pair of descriptor places around a run of function rows: the opening place holds back
// the signal-driven store writes of the object while an in-scope recall (or the forced
// copy) sets the run's values, and the closing place lets them go again and writes the
// recalled record's values into every target of the object. So the records keep what was
// recalled, not what the object's getters answer while it is half recalled. It stores
// nothing itself and fills nothing into a new record.
template <typename Entity, typename EntityData>
class SignalWriteHoldMapping final : public ILoaderMapping<Entity, EntityData>
{
public:
    // Copies the run's values from the recalled record into one target.
    using WriteRecalled = std::function<void(const EntityData& recalled, EntityData& target)>;

    // The opening and closing places of one run, sharing the objects' bindings.
    static std::pair<std::shared_ptr<const ILoaderMapping<Entity, EntityData>>,
                     std::shared_ptr<const ILoaderMapping<Entity, EntityData>>>
    around(WriteRecalled writeRecalled)
    {
        auto bindings = std::make_shared<Bindings>();
        return {std::make_shared<SignalWriteHoldMapping>(bindings, nullptr),
                std::make_shared<SignalWriteHoldMapping>(bindings, std::move(writeRecalled))};
    }

    std::shared_ptr<IDataChangedMapping<EntityData>> attachTo(
        Entity* entity, const std::shared_ptr<MappingData<EntityData>>& data) const override
    {
        std::lock_guard<std::mutex> guard(m_bindings->lock);
        // A later object at the same address replaces the entry.
        m_bindings->data[entity] = data;
        return nullptr;
    }

    std::unique_ptr<IValueCopyStep<Entity, EntityData>> createValueCopyStep() const override
    {
        return std::make_unique<NoValue>();
    }

    std::unique_ptr<IDataValueCopyStep<Entity, EntityData>> createDataValueCopyStep() const override
    {
        return std::make_unique<Step>(m_bindings, m_writeRecalled);
    }

    struct Bindings
    {
        std::mutex lock;
        std::unordered_map<Entity*, std::weak_ptr<MappingData<EntityData>>> data;
    };

    // Public for make_shared; use around().
    SignalWriteHoldMapping(std::shared_ptr<Bindings> bindings, WriteRecalled writeRecalled)
        : m_bindings(std::move(bindings))
        , m_writeRecalled(std::move(writeRecalled))
    {
    }

private:
    class NoValue final : public IValueCopyStep<Entity, EntityData>
    {
    public:
        void copyValue(Entity*, EntityData&) const override {}
    };

    class Step final : public IDataValueCopyStep<Entity, EntityData>
    {
    public:
        Step(std::shared_ptr<Bindings> bindings, WriteRecalled writeRecalled)
            : m_bindings(std::move(bindings))
            , m_writeRecalled(std::move(writeRecalled))
        {
        }

        void copyValue(EntityData& data, Entity* entity, KestruneCore::IScopeManager&, bool loaderPredicateAnswer,
                       quint64, bool force) const override
        {
            const auto mapping = mappingOf(entity);
            if (!mapping)
                return;
            if (!m_writeRecalled) {
                // Refused values are written by their own steps, straight into the record.
                mapping->signalWritesHeld.store(force || loaderPredicateAnswer);
                return;
            }
            if (!mapping->signalWritesHeld.exchange(false))
                return;
            mapping->forEachTarget(entity->loadScope(),
                                   [this, &data](EntityData& target) { m_writeRecalled(data, target); });
        }

    private:
        std::shared_ptr<MappingData<EntityData>> mappingOf(Entity* entity) const
        {
            std::lock_guard<std::mutex> guard(m_bindings->lock);
            const auto found = m_bindings->data.find(entity);
            return found == m_bindings->data.end() ? nullptr : found->second.lock();
        }

        std::shared_ptr<Bindings> m_bindings;
        WriteRecalled m_writeRecalled;
    };

    std::shared_ptr<Bindings> m_bindings;
    WriteRecalled m_writeRecalled;
};

} // namespace Kestrune::Core
