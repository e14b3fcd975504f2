/*
 * Moves one value between an object and its record, choosing the direction anew on each call:
 * record to object when the recall is forced or the step's own predicate agrees, object to record
 * otherwise. The accessors and the predicate are fixed at construction.
 */
#pragma once

#include "core/loading/IDataValueCopyStep.h"
#include "core/loading/RecallPredicate.h"

#include <utility>

#include <functional>

namespace Kestrune::Core {

// Recalls one value through the object's setter under its own predicate; out of scope the
// record takes the object's value.
template <typename Entity, typename EntityData, typename ObjectGetter, typename ObjectSetter, typename RecordGetter,
          typename RecordSetter>
class ScopedDataValueCopyStep final : public IDataValueCopyStep<Entity, EntityData>
{
public:
    ScopedDataValueCopyStep(ObjectGetter objectGetter, ObjectSetter objectSetter, RecordGetter recordGetter,
                            RecordSetter recordSetter, RecallPredicate<Entity> predicate)
        : m_objectGetter(objectGetter)
        , m_objectSetter(objectSetter)
        , m_recordGetter(recordGetter)
        , m_recordSetter(recordSetter)
        , m_predicate(std::move(predicate))
    {
    }

    // The unnamed bool carries the loader-wide predicate's answer, which this step ignores in
    // favour of its own.
    void copyValue(EntityData& data, Entity* entity, KestruneCore::IScopeManager& scopes, bool,
                   quint64 snapshotId, bool force) const override
    {
        // A forced copy never asks the predicate. The record's accessors must be member function
        // pointers, while the object's go through std::invoke and may also be lambdas.
        if (force || m_predicate(scopes, entity, snapshotId))
            std::invoke(m_objectSetter, entity, (data.*m_recordGetter)());
        else
            (data.*m_recordSetter)(std::invoke(m_objectGetter, entity));
    }

private:
    ObjectGetter m_objectGetter;
    ObjectSetter m_objectSetter;
    RecordGetter m_recordGetter;
    RecordSetter m_recordSetter;
    RecallPredicate<Entity> m_predicate;
};

} // namespace Kestrune::Core
