/*
 * Describes how an input channel is stored and recalled, as a table of mappings between the
 * channel's properties and its record. The table is built once, in the constructor, and handed to
 * the DataLoader base together with the repository. What lies inside the channel, such as its
 * equaliser or inserts, is not in the table: afterDataLoad passes the channel on to the block
 * loaders for that.
 */
#include "core/loading/InputChannelDataLoader.h"

#include "core/loading/ChannelMappingRows.h"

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
    using Rows = ChannelMappingRows<Entity, Data>;
    // The automix weight and mode share this narrower flag, so they are recalled or left alone
    // together.
    const auto amm = recallPredicate<Entity, KestruneCore::IChannel>(&Scopes::dataLoadingIsEnabledForChannelAmm);
    LoaderMappings<Entity, Data> rows{
        makeLoaderPropertyMapping<Entity, Data>(&Entity::automixWeightProperty, &Data::setAutomixerWeight,
                                                &Data::automixerWeight, amm),
        makeLoaderPropertyMapping<Entity, Data>(&Entity::automixModeProperty, &Data::setAutomixerMode,
                                                &Data::automixerMode, amm),
    };
    // The rows shared with other channel kinds follow the two automix rows, giving the order
    // automix, fader, state. Only the fader rows are given the crossfade manager.
    for (auto& row : Rows::fader(crossfadeManager))
        rows.push_back(std::move(row));
    for (auto& row : Rows::state())
        rows.push_back(std::move(row));
    // This general predicate goes to the table as a whole, while the automix rows keep the amm
    // predicate they were made with.
    return EntityDataMappings<Entity, Data>::build(recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledFor),
                                                   scopeManager, std::move(rows));
}

void InputChannelDataLoader::afterDataLoad(KestruneCore::IInputChannel* channel, bool, const SnapshotLoadContext& context)
{
    // The gang call comes first, so it has returned before any block of the channel is loaded.
    m_blockLoaders.joinGang(channel);
    // The same context is passed down, so the blocks are loaded for the same recall as the channel
    // itself.
    m_blockLoaders.loadBlocks(channel, channel->recordingInsert(), context);
}

} // namespace Kestrune::Core
