#pragma once

#include "common/ValueChangeReason.h"
#include "core/loading/Crossfade.h"
#include "core/loading/IDataValueCopyStep.h"
#include "core/loading/RecallPredicate.h"
#include "core/session/ICrossfadeManager.h"
#include "core/session/IScopeManager.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <type_traits>
#include <utility>

namespace Kestrune::Core {

// Recalls a channel's fader gain: kept (and written back) when out of scope, ramped by a
// crossfade when the record has a crossfade time and crossfades are on, otherwise set at
// once. The first bind sets the session gain at once and always tells the observers.
template <typename Entity, typename EntityData, typename PropertyMember, typename RecordGetter, typename RecordSetter,
          typename TimeGetter>
class ScopedCrossfadePropertyValueCopyStep final : public IDataValueCopyStep<Entity, EntityData>
{
public:
    ScopedCrossfadePropertyValueCopyStep(PropertyMember property, RecordGetter getter, RecordSetter setter,
                                         TimeGetter timeGetter, RecallPredicate<Entity> predicate,
                                         std::shared_ptr<ICrossfadeManager> crossfadeManager)
        : m_property(property)
        , m_getter(getter)
        , m_setter(setter)
        , m_timeGetter(timeGetter)
        , m_predicate(std::move(predicate))
        , m_crossfadeManager(std::move(crossfadeManager))
    {
    }

    void copyValue(EntityData& data, Entity* entity, KestruneCore::IScopeManager& scopes, bool,
                   quint64 snapshotId, bool force) const override
    {
        auto& gain = entity->*m_property;
        if (force) {
            const float stored = (data.*m_getter)();
            gain.crossfadeRunning().store(false);
            if (gain.loadEnabled()) {
                const float change = gain.accessor().set(stored);
                gain.notifyObservers(gain.accessor().get(), change, Kestrune::Common::ValueChangeReason::DataLoad);
            }
            return;
        }
        if (!m_predicate(scopes, entity, snapshotId)) {
            (data.*m_setter)(gain.accessor().get());
            return;
        }
        const float target = (data.*m_getter)();
        const std::chrono::milliseconds duration = (data.*m_timeGetter)();
        // Without a crossfade manager the gain is set at once rather than left behind.
        if (duration.count() != 0 && m_crossfadeManager && scopes.crossfadeEnabled(entity, snapshotId)) {
            using Ramp = typename CrossfadeFor<std::remove_reference_t<decltype(gain)>>::Type;
            std::unique_ptr<ICrossfade> crossfade = std::make_unique<Ramp>(&gain, target, duration);
            m_crossfadeManager->add(std::move(crossfade));
            return;
        }
        gain.crossfadeRunning().store(false);
        if (!gain.loadEnabled())
            return;
        const float change = gain.accessor().set(target);
        if (change != 0.0f || std::isnan(change))
            gain.notifyObservers(gain.accessor().get(), change, Kestrune::Common::ValueChangeReason::DataLoad);
    }

private:
    PropertyMember m_property;
    RecordGetter m_getter;
    RecordSetter m_setter;
    TimeGetter m_timeGetter;
    RecallPredicate<Entity> m_predicate;
    std::shared_ptr<ICrossfadeManager> m_crossfadeManager;
};

} // namespace Kestrune::Core
