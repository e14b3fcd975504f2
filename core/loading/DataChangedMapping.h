#pragma once

#include "core/loading/IDataChangedMapping.h"
#include "core/loading/MappingData.h"

#include <QObject>

#include <memory>
#include <utility>

#include <functional>

namespace Kestrune::Core {

// Store side of a value reached through the object's getter: run by the object's change
// signal, which carries no reason, so a recall through the object's setter is written
// like a live edit. The value written is what the getter answers at that moment.
template <typename Entity, typename EntityData, typename ObjectGetter, typename RecordSetter>
class DataChangedMapping final : public IDataChangedMapping<EntityData>
{
public:
    DataChangedMapping(Entity* entity, ObjectGetter getter, RecordSetter setter,
                       std::shared_ptr<MappingData<EntityData>> data)
        : m_entity(entity)
        , m_getter(getter)
        , m_setter(setter)
        , m_data(std::move(data))
    {
    }

    void apply() const override
    {
        if (m_data->signalWritesHeld.load())
            return;
        const DataLoadScope scope = m_entity->loadScope();
        m_data->forEachTarget(scope, [this](EntityData& record) { (record.*m_setter)(std::invoke(m_getter, m_entity)); });
        m_data->keepWrite(scope, this, [this] {
            return [setter = m_setter, value = std::invoke(m_getter, m_entity)](EntityData& record) {
                (record.*setter)(value);
            };
        });
    }

private:
    Entity* m_entity;
    ObjectGetter m_getter;
    RecordSetter m_setter;
    std::shared_ptr<MappingData<EntityData>> m_data;
};

// Connects the object's change signal to a new data-changed mapping, on the emitting
// thread; the connection, and its share of the mapping, ends with the object.
template <typename Entity, typename EntityData, typename Signal, typename ObjectGetter, typename RecordSetter>
std::shared_ptr<IDataChangedMapping<EntityData>> createDataChangeMappingFor(
    Entity* entity, Signal signal, ObjectGetter getter, RecordSetter setter,
    const std::shared_ptr<MappingData<EntityData>>& data)
{
    auto mapping =
        std::make_shared<DataChangedMapping<Entity, EntityData, ObjectGetter, RecordSetter>>(entity, getter, setter, data);
    QObject::connect(entity, signal, entity, [mapping] { mapping->apply(); }, Qt::DirectConnection);
    return mapping;
}

} // namespace Kestrune::Core
