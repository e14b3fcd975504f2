#pragma once

#include "core/console/IAudioChannel.h"
#include "core/console/IChannel.h"
#include "core/loading/ILoaderMapping.h"
#include "core/loading/LoaderCrossfadePropertyMapping.h"
#include "core/loading/LoaderPropertyMapping.h"
#include "core/loading/RecallPredicate.h"
#include "core/loading/ScopedLoaderFunctionMapping.h"
#include "core/session/IScopeManager.h"

#include <memory>
#include <utility>

namespace Kestrune::Core {

// The stored values that input and bus channels share, as two runs of descriptors: the
// fader run (EQ/dynamics order, crossfade time, gain, solo target bus) and the state run
// (gang id, mute, name, stereo mode). The crossfade time comes before the gain, whose ramp
// takes the time that row leaves. Control groups take single rows of them.
template <typename Entity, typename EntityData>
struct ChannelMappingRows
{
    using Scopes = KestruneCore::IScopeManager;
    using IChannel = KestruneCore::IChannel;
    using LoaderMappingPointer = std::shared_ptr<const ILoaderMapping<Entity, EntityData>>;

    static LoaderMappings<Entity, EntityData> fader(const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    {
        using Data = EntityData;
        return {
            eqDynamicsOrder(),
            crossfadeTime(),
            crossfadedGain(crossfadeManager),
            makeScopedLoaderFunctionMapping<Entity, Data>(
                &Entity::soloTargetBusChanged, &Entity::setSoloTargetBus, &Entity::soloTargetBus, &Data::setSoloTargetBus,
                &Data::soloTargetBus, recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForChannelSoloBus)),
        };
    }

    static LoaderMappings<Entity, EntityData> state()
    {
        using Data = EntityData;
        return {
            makeScopedLoaderFunctionMapping<Entity, Data>(
                &Entity::gangIdChanged, &Entity::setGangId, &Entity::gangId, &Data::setGangId, &Data::gangId,
                recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForGangs)),
            mute(),
            name(recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForChannelName)),
            stereoMode(),
        };
    }

    static LoaderMappingPointer eqDynamicsOrder()
    {
        return makeLoaderPropertyMapping<Entity, EntityData>(
            &Entity::eqDynamicsOrderProperty, &EntityData::setEqDynamicsOrder, &EntityData::eqDynamicsOrder,
            recallPredicate<Entity, KestruneCore::IAudioChannel>(&Scopes::dataLoadingIsEnabledForEqDynamicsOrder));
    }

    static LoaderMappingPointer stereoMode()
    {
        return makeLoaderPropertyMapping<Entity, EntityData>(
            &Entity::stereoModeProperty, &EntityData::setStereoMode, &EntityData::stereoMode,
            recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForChannelStereo));
    }

    // The crossfade time, recalled with the channel as a whole.
    static LoaderMappingPointer crossfadeTime()
    {
        return makeLoaderPropertyMapping<Entity, EntityData>(
            &Entity::crossfadeTimeProperty, &EntityData::setFaderCrossfadeTime, &EntityData::faderCrossfadeTime,
            recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledFor));
    }

    // The fader gain, ramped over the crossfade time the record holds once its row has run.
    static LoaderMappingPointer crossfadedGain(const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    {
        return makeLoaderCrossfadePropertyMapping<Entity, EntityData>(
            &Entity::faderGainProperty, &EntityData::setGain, &EntityData::gain,
            recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForChannelGain),
            &EntityData::faderCrossfadeTime, crossfadeManager);
    }

    static LoaderMappingPointer mute()
    {
        // Read through IChannel: the copy interfaces declare the getter again.
        const auto muted = [](Entity* entity) { return static_cast<IChannel*>(entity)->muted(); };
        return makeScopedLoaderFunctionMapping<Entity, EntityData>(
            &Entity::mutedChanged, &Entity::setMuted, muted, &EntityData::setMuted, &EntityData::muted,
            recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForChannelMute));
    }

    static LoaderMappingPointer name(RecallPredicate<Entity> predicate)
    {
        const auto getter = [](Entity* entity) { return static_cast<IChannel*>(entity)->name(); };
        return makeScopedLoaderFunctionMapping<Entity, EntityData>(&Entity::nameChanged, &Entity::setName, getter,
                                                                   &EntityData::setName, &EntityData::name,
                                                                   std::move(predicate));
    }
};

} // namespace Kestrune::Core
