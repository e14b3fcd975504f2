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

namespace Kestrune::Core {

// The stored values that input and bus channels share, as two runs of descriptors: the
// fader run (EQ/dynamics order, crossfade time, gain, solo target bus) and the state run
// (gang id, mute, name, stereo mode). The crossfade time comes before the gain, whose ramp
// takes the time that row leaves.
template <typename Entity, typename EntityData>
struct ChannelMappingRows
{
    using Scopes = KestruneCore::IScopeManager;
    using IChannel = KestruneCore::IChannel;

    static LoaderMappings<Entity, EntityData> fader(const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    {
        using Data = EntityData;
        return {
            makeLoaderPropertyMapping<Entity, Data>(
                &Entity::eqDynamicsOrderProperty, &Data::setEqDynamicsOrder, &Data::eqDynamicsOrder,
                recallPredicate<Entity, KestruneCore::IAudioChannel>(&Scopes::dataLoadingIsEnabledForEqDynamicsOrder)),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::crossfadeTimeProperty, &Data::setFaderCrossfadeTime,
                                                    &Data::faderCrossfadeTime,
                                                    recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledFor)),
            makeLoaderCrossfadePropertyMapping<Entity, Data>(
                &Entity::faderGainProperty, &Data::setGain, &Data::gain,
                recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForChannelGain), &Data::faderCrossfadeTime,
                crossfadeManager),
            makeScopedLoaderFunctionMapping<Entity, Data>(
                &Entity::soloTargetBusChanged, &Entity::setSoloTargetBus, &Entity::soloTargetBus, &Data::setSoloTargetBus,
                &Data::soloTargetBus, recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForChannelSoloBus)),
        };
    }

    static LoaderMappings<Entity, EntityData> state()
    {
        using Data = EntityData;
        // Read through IChannel: the copy interfaces declare these getters again.
        const auto muted = [](Entity* entity) { return static_cast<IChannel*>(entity)->muted(); };
        const auto name = [](Entity* entity) { return static_cast<IChannel*>(entity)->name(); };
        return {
            makeScopedLoaderFunctionMapping<Entity, Data>(
                &Entity::gangIdChanged, &Entity::setGangId, &Entity::gangId, &Data::setGangId, &Data::gangId,
                recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForGangs)),
            makeScopedLoaderFunctionMapping<Entity, Data>(
                &Entity::mutedChanged, &Entity::setMuted, muted, &Data::setMuted, &Data::muted,
                recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForChannelMute)),
            makeScopedLoaderFunctionMapping<Entity, Data>(
                &Entity::nameChanged, &Entity::setName, name, &Data::setName, &Data::name,
                recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForChannelName)),
            makeLoaderPropertyMapping<Entity, Data>(
                &Entity::stereoModeProperty, &Data::setStereoMode, &Data::stereoMode,
                recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForChannelStereo)),
        };
    }
};

} // namespace Kestrune::Core
