/*
 * Provides the mapping row for a value that is not held in a Property but is read and set through
 * functions and announced by a signal. A change signal leads to a write into the records, a copy
 * step reads the getter to fill a new record, and a recall step gets both accessor pairs to bring
 * the stored value back. The row itself keeps no entity and no value, only the means to reach
 * them.
 */
#pragma once

#include "core/loading/DataChangedMapping.h"
#include "core/loading/DataValueCopyStep.h"
#include "core/loading/ILoaderMapping.h"
#include "core/loading/ValueCopyStep.h"

#include <memory>

#include <functional>

namespace Kestrune::Core {

// A value reached through the object's getter and setter and stored on its change signal;
// recalled when the loader predicate allows the object.
template <typename Entity, typename EntityData, typename Signal, typename ObjectSetter, typename ObjectGetter,
          typename RecordSetter, typename RecordGetter>
class LoaderFunctionMapping final : public ILoaderMapping<Entity, EntityData>
{
public:
    // The object's setter comes before its getter, and the same holds for the record's pair.
    LoaderFunctionMapping(Signal signal, ObjectSetter objectSetter, ObjectGetter objectGetter,
                          RecordSetter recordSetter, RecordGetter recordGetter)
        : m_signal(signal)
        , m_objectSetter(objectSetter)
        , m_objectGetter(objectGetter)
        , m_recordSetter(recordSetter)
        , m_recordGetter(recordGetter)
    {
    }

    std::shared_ptr<IDataChangedMapping<EntityData>> attachTo(
        Entity* entity, const std::shared_ptr<MappingData<EntityData>>& data) const override
    {
        // Unlike the property mappings, which return null, this passes the created change mapping
        // back to the caller.
        return createDataChangeMappingFor(entity, m_signal, m_objectGetter, m_recordSetter, data);
    }

    std::unique_ptr<IValueCopyStep<Entity, EntityData>> createValueCopyStep() const override
    {
        // Copied so that the lambda does not hold this and the step can outlive the mapping.
        const ObjectGetter getter = m_objectGetter;
        // std::invoke accepts a pointer to a member function as well as a plain function or lambda
        // taking the entity, so the row is not tied to one kind of getter.
        return makeValueCopyStep<Entity, EntityData>([getter](Entity* entity) { return std::invoke(getter, entity); },
                                                     m_recordSetter);
    }

    std::unique_ptr<IDataValueCopyStep<Entity, EntityData>> createDataValueCopyStep() const override
    {
        // No predicate is passed, since the row has none of its own. The step expects getters
        // before setters, opposite to this class, so the template list and the arguments must be
        // kept in the same order.
        return std::make_unique<
            DataValueCopyStep<Entity, EntityData, ObjectGetter, ObjectSetter, RecordGetter, RecordSetter>>(
            m_objectGetter, m_objectSetter, m_recordGetter, m_recordSetter);
    }

private:
    Signal m_signal;
    ObjectSetter m_objectSetter;
    ObjectGetter m_objectGetter;
    RecordSetter m_recordSetter;
    RecordGetter m_recordGetter;
};

// Only Entity and EntityData need naming at the call; the signal and accessor types follow from
// the arguments.
template <typename Entity, typename EntityData, typename Signal, typename ObjectSetter, typename ObjectGetter,
          typename RecordSetter, typename RecordGetter>
std::shared_ptr<const ILoaderMapping<Entity, EntityData>> makeLoaderFunctionMapping(
    Signal signal, ObjectSetter objectSetter, ObjectGetter objectGetter, RecordSetter recordSetter,
    RecordGetter recordGetter)
{
    return std::make_shared<LoaderFunctionMapping<Entity, EntityData, Signal, ObjectSetter, ObjectGetter,
                                                  RecordSetter, RecordGetter>>(signal, objectSetter, objectGetter,
                                                                               recordSetter, recordGetter);
}

} // namespace Kestrune::Core
