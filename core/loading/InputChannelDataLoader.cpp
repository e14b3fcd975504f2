#include "core/loading/InputChannelDataLoader.h"

#include "core/loading/LoaderCrossfadePropertyMapping.h"
#include "core/loading/LoaderPropertyMapping.h"
#include "core/loading/ScopedLoaderFunctionMapping.h"

namespace Kestrune::Core {

InputChannelDataLoader::InputChannelDataLoader(
    const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IInputChannel, KestruneCore::IInputChannelData>>& repository,
    const std::shared_ptr<IDataLoader<KestruneCore::IInput>>& inputLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IValvora>>& valvoraLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IOutput>>& outputLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IEqualiser>>& equaliserLoader,
    const std::shared_ptr<IDataLoader<IPanner>>& pannerLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IChannelBusSend>>& busSendLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IMultiBandDynamics>>& multiBandDynamicsLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IKeyedDynamics>>& keyedDynamicsLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IInsert>>& insertLoader,
    const std::shared_ptr<KestruneCore::IGangManager>& gangManager,
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
    const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
    , m_blockLoaders(inputLoader, valvoraLoader, outputLoader, equaliserLoader, pannerLoader, busSendLoader,
                     multiBandDynamicsLoader, keyedDynamicsLoader, insertLoader, gangManager)
{
}

InputChannelDataLoader::~InputChannelDataLoader() = default;

EntityDataMappings<KestruneCore::IInputChannel, KestruneCore::IInputChannelData> InputChannelDataLoader::createEntityDataMappings(
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
    const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
{
    using Entity = KestruneCore::IInputChannel;
    using Data = KestruneCore::IInputChannelData;
    using Scopes = KestruneCore::IScopeManager;
    using KestruneCore::IAudioChannel;
    using KestruneCore::IChannel;
    const auto channel = recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledFor);
    const auto amm = recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForChannelAmm);
    const auto eqDynamicsOrder = recallPredicate<Entity, IAudioChannel>(&Scopes::dataLoadingIsEnabledForEqDynamicsOrder);
    const auto gain = recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForChannelGain);
    const auto soloBus = recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForChannelSoloBus);
    const auto gangs = recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForGangs);
    const auto mute = recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForChannelMute);
    const auto channelName = recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForChannelName);
    const auto stereo = recallPredicate<Entity, IChannel>(&Scopes::dataLoadingIsEnabledForChannelStereo);
    // Read through IChannel: the copy interfaces declare these getters again.
    const auto muted = [](Entity* entity) { return static_cast<IChannel*>(entity)->muted(); };
    const auto name = [](Entity* entity) { return static_cast<IChannel*>(entity)->name(); };
    return EntityDataMappings<Entity, Data>::build(
        channel, scopeManager,
        {
            makeLoaderPropertyMapping<Entity, Data>(&Entity::automixWeightProperty, &Data::setAutomixerWeight,
                                                    &Data::automixerWeight, amm),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::automixModeProperty, &Data::setAutomixerMode,
                                                    &Data::automixerMode, amm),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::eqDynamicsOrderProperty, &Data::setEqDynamicsOrder,
                                                    &Data::eqDynamicsOrder, eqDynamicsOrder),
            // The crossfade time before the gain, whose ramp takes the time this row leaves.
            makeLoaderPropertyMapping<Entity, Data>(&Entity::crossfadeTimeProperty, &Data::setFaderCrossfadeTime,
                                                    &Data::faderCrossfadeTime, channel),
            makeLoaderCrossfadePropertyMapping<Entity, Data>(&Entity::faderGainProperty, &Data::setGain, &Data::gain,
                                                             gain, &Data::faderCrossfadeTime, crossfadeManager),
            makeScopedLoaderFunctionMapping<Entity, Data>(&Entity::soloTargetBusChanged, &Entity::setSoloTargetBus,
                                                          &Entity::soloTargetBus, &Data::setSoloTargetBus,
                                                          &Data::soloTargetBus, soloBus),
            makeScopedLoaderFunctionMapping<Entity, Data>(&Entity::gangIdChanged, &Entity::setGangId, &Entity::gangId,
                                                          &Data::setGangId, &Data::gangId, gangs),
            makeScopedLoaderFunctionMapping<Entity, Data>(&Entity::mutedChanged, &Entity::setMuted, muted,
                                                          &Data::setMuted, &Data::muted, mute),
            makeScopedLoaderFunctionMapping<Entity, Data>(&Entity::nameChanged, &Entity::setName, name,
                                                          &Data::setName, &Data::name, channelName),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::stereoModeProperty, &Data::setStereoMode,
                                                    &Data::stereoMode, stereo),
        });
}

void InputChannelDataLoader::afterDataLoad(KestruneCore::IInputChannel* channel, bool, const SnapshotLoadContext& context)
{
    m_blockLoaders.joinGang(channel);
    m_blockLoaders.loadBlocks(channel, channel->recordingInsert(), context);
}

} // namespace Kestrune::Core
