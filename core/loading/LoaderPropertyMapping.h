/*
 * Provides the ordinary mapping row for a value held in a Property. The row ties a property member
 * to the record's setter and getter: an observer stores changes, one copy step fills new records
 * and another recalls the value if the row's predicate allows it. The value type is worked out
 * from the property member at compile time, so callers never state it.
 */
#pragma once

#include "common/PropertyBase.h"
#include "core/loading/ILoaderMapping.h"
#include "core/loading/PropertyChangedMapping.h"
#include "core/loading/RecallPredicate.h"
#include "core/loading/ScopedPropertyValueCopyStep.h"
#include "core/loading/ValueCopyStep.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Kestrune::Core {

// Used only inside decltype, so it is never called and needs no body. Because it takes the base
// class by reference, a property type derived from PropertyBase<float> yields float.
template <typename T>
T propertyValueTypeOf(const Kestrune::Common::PropertyBase<T>&);

// The value type of the Property that a member pointer of Entity names.
template <typename Entity, typename PropertyMember>
using PropertyValueType =
    decltype(propertyValueTypeOf(std::declval<Entity*>()->*std::declval<PropertyMember>()));

// A value held in a Property of the object, recalled under its own predicate.
template <typename Entity, typename EntityData, typename PropertyMember, typename RecordSetter, typename RecordGetter>
class LoaderPropertyMapping final : public ILoaderMapping<Entity, EntityData>
{
public:
    using T = PropertyValueType<Entity, PropertyMember>;

    // The predicate is moved into the row, so rows that share a predicate each hold their own
    // copy.
    LoaderPropertyMapping(PropertyMember property, RecordSetter recordSetter, RecordGetter recordGetter,
                          RecallPredicate<Entity> predicate)
        : m_property(property)
        , m_recordSetter(recordSetter)
        , m_recordGetter(recordGetter)
        , m_predicate(std::move(predicate))
    {
    }

    // Passes ownership of a new observer to the entity's property. The observer shares data, the
    // set of target records, so targets changed later are seen without attaching again.
    std::shared_ptr<IDataChangedMapping<EntityData>> attachTo(
        Entity* entity, const std::shared_ptr<MappingData<EntityData>>& data) const override
    {
        (entity->*m_property)
            .addObserver(std::make_unique<PropertyChangedMapping<Entity, EntityData, RecordSetter, T>>(
                entity, m_recordSetter, data));
        // Null, as the property now owns the observer and the caller has nothing to keep.
        return nullptr;
    }

    std::unique_ptr<IValueCopyStep<Entity, EntityData>> createValueCopyStep() const override
    {
        // Captured by value in place of this, which keeps the step independent of the mapping.
        const PropertyMember property = m_property;
        // The conversion to T makes the lambda return a plain value of the property's type, the
        // same type the observer above is given.
        return makeValueCopyStep<Entity, EntityData>(
            [property](Entity* entity) { return T((entity->*property).value()); }, m_recordSetter);
    }

    std::unique_ptr<IDataValueCopyStep<Entity, EntityData>> createDataValueCopyStep() const override
    {
        // The getter precedes the setter here, in contrast to this class's own parameters; both
        // lists have to follow the step's order.
        return std::make_unique<
            ScopedPropertyValueCopyStep<Entity, EntityData, PropertyMember, RecordGetter, RecordSetter>>(
            m_property, m_recordGetter, m_recordSetter, m_predicate);
    }

private:
    PropertyMember m_property;
    RecordSetter m_recordSetter;
    RecordGetter m_recordGetter;
    RecallPredicate<Entity> m_predicate;
};

// Rows come back as pointers to const, so a table can share them but not alter them. Entity and
// EntityData are named by the caller and the rest is deduced.
template <typename Entity, typename EntityData, typename PropertyMember, typename RecordSetter, typename RecordGetter>
std::shared_ptr<const ILoaderMapping<Entity, EntityData>> makeLoaderPropertyMapping(
    PropertyMember property, RecordSetter recordSetter, RecordGetter recordGetter, RecallPredicate<Entity> predicate)
{
    return std::make_shared<LoaderPropertyMapping<Entity, EntityData, PropertyMember, RecordSetter, RecordGetter>>(
        property, recordSetter, recordGetter, std::move(predicate));
}

} // namespace Kestrune::Core
