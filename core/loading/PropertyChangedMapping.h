#pragma once

#include "common/IValueChangeObserver.h"
#include "core/loading/MappingData.h"

#include <memory>
#include <utility>

namespace Kestrune::Core {

// Store side of a value held in a Property: an observer at the end of the Property's list
// that writes each new value into the object's records. A value set by a loader (reason
// DataLoad) goes to the session record only.
template <typename Entity, typename EntityData, typename RecordSetter, typename T>
class PropertyChangedMapping final : public Kestrune::Common::IValueChangeObserver<T>
{
public:
    PropertyChangedMapping(Entity* entity, RecordSetter setter, std::shared_ptr<MappingData<EntityData>> data)
        : m_entity(entity)
        , m_setter(setter)
        , m_data(std::move(data))
    {
    }

    void valueChanged(const T& value, Kestrune::Common::ValueChangeReason reason) override { store(value, reason); }

    void valueChanged(const T& value, const T&, Kestrune::Common::ValueChangeReason reason) override
    {
        store(value, reason);
    }

private:
    void store(const T& value, Kestrune::Common::ValueChangeReason reason)
    {
        const DataLoadScope scope = reason == Kestrune::Common::ValueChangeReason::DataLoad ? DataLoadScope::SessionOnly
                                                                                             : m_entity->loadScope();
        m_data->forEachTarget(scope, [this, &value](EntityData& record) { (record.*m_setter)(value); });
        m_data->keepWrite(scope, this, [setter = m_setter, value] {
            return [setter, value](EntityData& record) { (record.*setter)(value); };
        });
    }

    Entity* m_entity;
    RecordSetter m_setter;
    std::shared_ptr<MappingData<EntityData>> m_data;
};

} // namespace Kestrune::Core
