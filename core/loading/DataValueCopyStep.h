/*
 * Moves a single value between a record and its live object, in a direction chosen by the loader's
 * answer, through four accessors fixed at construction.
 */
#pragma once

#include "core/loading/IDataValueCopyStep.h"

#include <functional>

namespace Kestrune::Core {

// Recalls one value through the object's setter when the loader predicate allowed the
// object; otherwise the record takes the object's value.
template <typename Entity, typename EntityData, typename ObjectGetter, typename ObjectSetter, typename RecordGetter,
          typename RecordSetter>
class DataValueCopyStep final : public IDataValueCopyStep<Entity, EntityData>
{
public:
    DataValueCopyStep(ObjectGetter objectGetter, ObjectSetter objectSetter, RecordGetter recordGetter,
                      RecordSetter recordSetter)
        : m_objectGetter(objectGetter)
        , m_objectSetter(objectSetter)
        , m_recordGetter(recordGetter)
        , m_recordSetter(recordSetter)
    {
    }

    void copyValue(EntityData& data, Entity* entity, KestruneCore::IScopeManager&, bool loaderPredicateAnswer,
                   quint64, bool force) const override
    {
        // Force wins over the answer: with force true and the answer false the object still
        // receives the record's value. With both false the record is overwritten instead, which is
        // why data is not const.
        if (force || loaderPredicateAnswer)
            std::invoke(m_objectSetter, entity, (data.*m_recordGetter)());
        else
            (data.*m_recordSetter)(std::invoke(m_objectGetter, entity));
    }

private:
    ObjectGetter m_objectGetter;
    ObjectSetter m_objectSetter;
    RecordGetter m_recordGetter;
    RecordSetter m_recordSetter;
};

} // namespace Kestrune::Core
