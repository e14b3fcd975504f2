/*
 * Loads a bus channel in two stages. The mapping table covers the properties of the channel itself
 * and goes to the DataLoader base, while the loaders for its processing blocks are kept in one
 * helper. The hook that runs after the data load uses that helper to join the gang and then load
 * the blocks.
 */
#include "core/loading/BusChannelDataLoader.h"

#include "core/loading/ChannelMappingRows.h"

namespace Kestrune::Core {

// The scope and crossfade managers are used up in building the table; the block loaders and the
// gang manager go to the helper instead.
BusChannelDataLoader::BusChannelDataLoader(
    const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IBusChannel, KestruneCore::IBusChannelData>>& repository,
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

BusChannelDataLoader::~BusChannelDataLoader() = default;

EntityDataMappings<KestruneCore::IBusChannel, KestruneCore::IBusChannelData> BusChannelDataLoader::createEntityDataMappings(
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
    const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
{
    using Entity = KestruneCore::IBusChannel;
    using Data = KestruneCore::IBusChannelData;
    using Scopes = KestruneCore::IScopeManager;
    using Rows = ChannelMappingRows<Entity, Data>;
    LoaderMappings<Entity, Data> rows;
    // Only the fader rows receive the crossfade manager; bus mode and the state rows are built
    // without it.
    for (auto& row : Rows::fader(crossfadeManager))
        rows.push_back(std::move(row));
    // Bus mode asks the scope manager its own question, separate from the one the whole table asks
    // below.
    rows.push_back(makeLoaderPropertyMapping<Entity, Data>(
        &Entity::busModeProperty, &Data::setBusMode, &Data::busMode,
        recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledForBusMode)));
    for (auto& row : Rows::state())
        rows.push_back(std::move(row));
    // The rows are handed over in the order fader, bus mode, state, and the local vector is not
    // used again.
    return EntityDataMappings<Entity, Data>::build(recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledFor),
                                                   scopeManager, std::move(rows));
}

// The unnamed flag is ignored, so the gang and the blocks are handled whatever its value.
void BusChannelDataLoader::afterDataLoad(KestruneCore::IBusChannel* channel, bool, const SnapshotLoadContext& context)
{
    // Joining comes first, so the call for gang membership has already been made when the block
    // loaders run.
    m_blockLoaders.joinGang(channel);
    m_blockLoaders.loadBlocks(channel, nullptr, context);
}

} // namespace Kestrune::Core
