#pragma once

#include "common/ValueChangeReason.h"
#include "core/loading/IDataValueCopyStep.h"
#include "core/loading/RecallPredicate.h"

#include <utility>

namespace Kestrune::Core {

// Recalls one Property under its own predicate. In scope the Property is set with the
// load reason (so its store mapping writes the session record only); out of scope the
// record takes the Property's current value.
template <typename Entity, typename EntityData, typename PropertyMember, typename RecordGetter, typename RecordSetter>
class ScopedPropertyValueCopyStep final : public IDataValueCopyStep<Entity, EntityData>
{
public:
    ScopedPropertyValueCopyStep(PropertyMember property, RecordGetter getter, RecordSetter setter,
                                RecallPredicate<Entity> predicate)
        : m_property(property)
        , m_getter(getter)
        , m_setter(setter)
        , m_predicate(std::move(predicate))
    {
    }

    void copyValue(EntityData& data, Entity* entity, KestruneCore::IScopeManager& scopes, bool,
                   quint64 snapshotId, bool force) const override
    {
        auto& property = entity->*m_property;
        if (force || m_predicate(scopes, entity, snapshotId))
            property.setValue((data.*m_getter)(), force, Kestrune::Common::ValueChangeReason::DataLoad);
        else
            (data.*m_setter)(property.value());
    }

private:
    PropertyMember m_property;
    RecordGetter m_getter;
    RecordSetter m_setter;
    RecallPredicate<Entity> m_predicate;
};

} // namespace Kestrune::Core
