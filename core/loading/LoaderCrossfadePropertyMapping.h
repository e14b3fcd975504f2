/*
 * Provides the mapping row for a float property whose recall is faded. One row object serves three
 * jobs: attachTo stores later changes of the property in the records, createValueCopyStep fills a
 * new record, and createDataValueCopyStep makes the step that recalls the value. Only the recall
 * step uses the predicate, the time getter and the crossfade manager. The row holds member
 * pointers rather than an entity, so the same row can serve many entities.
 */
#pragma once

#include "core/loading/ILoaderMapping.h"
#include "core/loading/PropertyChangedMapping.h"
#include "core/loading/RecallPredicate.h"
#include "core/loading/ScopedCrossfadePropertyValueCopyStep.h"
#include "core/loading/ValueCopyStep.h"

#include <memory>
#include <utility>

namespace Kestrune::Core {

class ICrossfadeManager;

// A channel's fader gain: stored like any Property value, recalled through a crossfade
// over the record's crossfade time.
template <typename Entity, typename EntityData, typename PropertyMember, typename RecordSetter, typename RecordGetter,
          typename TimeGetter>
class LoaderCrossfadePropertyMapping final : public ILoaderMapping<Entity, EntityData>
{
public:
    LoaderCrossfadePropertyMapping(PropertyMember property, RecordSetter recordSetter, RecordGetter recordGetter,
                                   RecallPredicate<Entity> predicate, TimeGetter timeGetter,
                                   std::shared_ptr<ICrossfadeManager> crossfadeManager)
        : m_property(property)
        , m_recordSetter(recordSetter)
        , m_recordGetter(recordGetter)
        , m_predicate(std::move(predicate))
        , m_timeGetter(timeGetter)
        , m_crossfadeManager(std::move(crossfadeManager))
    {
    }

    // Hands the property an observer that writes through the record setter into the targets held
    // by data. The value type is fixed to float here, whereas LoaderPropertyMapping derives it
    // from the property.
    std::shared_ptr<IDataChangedMapping<EntityData>> attachTo(
        Entity* entity, const std::shared_ptr<MappingData<EntityData>>& data) const override
    {
        (entity->*m_property)
            .addObserver(std::make_unique<PropertyChangedMapping<Entity, EntityData, RecordSetter, float>>(
                entity, m_recordSetter, data));
        // Null because there is no separate mapping object for the caller to hold: the observer
        // was handed to the property itself.
        return nullptr;
    }

    std::unique_ptr<IValueCopyStep<Entity, EntityData>> createValueCopyStep() const override
    {
        // A local copy lets the lambda capture the member pointer instead of this, so the step
        // does not depend on the mapping's lifetime.
        const PropertyMember property = m_property;
        return makeValueCopyStep<Entity, EntityData>(
            [property](Entity* entity) { return float((entity->*property).value()); }, m_recordSetter);
    }

    // The step receives copies of the pointers and the predicate and a share in the crossfade
    // manager. It takes the record getter before the setter, the reverse of this class's own
    // order, in the template list and in the arguments alike.
    std::unique_ptr<IDataValueCopyStep<Entity, EntityData>> createDataValueCopyStep() const override
    {
        return std::make_unique<ScopedCrossfadePropertyValueCopyStep<Entity, EntityData, PropertyMember, RecordGetter,
                                                                     RecordSetter, TimeGetter>>(
            m_property, m_recordGetter, m_recordSetter, m_timeGetter, m_predicate, m_crossfadeManager);
    }

private:
    PropertyMember m_property;
    RecordSetter m_recordSetter;
    RecordGetter m_recordGetter;
    RecallPredicate<Entity> m_predicate;
    // Names where the fade time is read from, so the time can differ from record to record.
    TimeGetter m_timeGetter;
    std::shared_ptr<ICrossfadeManager> m_crossfadeManager;
};

// Entity and EntityData have to be written out by the caller; the other types are deduced from the
// arguments. Returning the interface type lets rows with different member pointer types stand in
// one table.
template <typename Entity, typename EntityData, typename PropertyMember, typename RecordSetter, typename RecordGetter,
          typename TimeGetter>
std::shared_ptr<const ILoaderMapping<Entity, EntityData>> makeLoaderCrossfadePropertyMapping(
    PropertyMember property, RecordSetter recordSetter, RecordGetter recordGetter, RecallPredicate<Entity> predicate,
    TimeGetter timeGetter, std::shared_ptr<ICrossfadeManager> crossfadeManager)
{
    return std::make_shared<LoaderCrossfadePropertyMapping<Entity, EntityData, PropertyMember, RecordSetter,
                                                           RecordGetter, TimeGetter>>(
        property, recordSetter, recordGetter, std::move(predicate), timeGetter, std::move(crossfadeManager));
}

} // namespace Kestrune::Core
