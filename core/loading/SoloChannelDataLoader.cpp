/*
 * Loads a solo channel in two stages: its own values through a table of rows, then its blocks
 * through the loaders given at construction. The table goes to the DataLoader base, which is
 * initialised before the loader members. In the second stage afterDataLoad hands one and the same
 * context to every block's loader, so the channel and its blocks work with the same snapshot id
 * and flags.
 */
#include "core/loading/SoloChannelDataLoader.h"

#include "core/loading/ChannelMappingRows.h"
#include "core/loading/LoaderFunctionMapping.h"

namespace Kestrune::Core {

// The table is built before the m_ loaders are set, so no row can depend on them. Each loader has
// to be non-null, because afterDataLoad calls through it without a check.
SoloChannelDataLoader::SoloChannelDataLoader(
    const std::shared_ptr<KestruneCore::IRepository<KestruneCore::ISoloChannel, KestruneCore::ISoloChannelData>>& repository,
    const std::shared_ptr<IDataLoader<KestruneCore::IInput>>& inputLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IOutput>>& outputLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IEqualiser>>& equaliserLoader,
    const std::shared_ptr<IDataLoader<IPanner>>& pannerLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IMultiBandDynamics>>& multiBandDynamicsLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IKeyedDynamics>>& keyedDynamicsLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IInsert>>& insertLoader,
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
    const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
    , m_inputLoader(inputLoader)
    , m_outputLoader(outputLoader)
    , m_equaliserLoader(equaliserLoader)
    , m_pannerLoader(pannerLoader)
    , m_multiBandDynamicsLoader(multiBandDynamicsLoader)
    , m_keyedDynamicsLoader(keyedDynamicsLoader)
    , m_insertLoader(insertLoader)
{
}

SoloChannelDataLoader::~SoloChannelDataLoader() = default;

EntityDataMappings<KestruneCore::ISoloChannel, KestruneCore::ISoloChannelData> SoloChannelDataLoader::createEntityDataMappings(
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager, const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = KestruneCore::ISoloChannel;
    using Data = KestruneCore::ISoloChannelData;
    using Rows = ChannelMappingRows<Entity, Data>;
    // Used twice below: for the table as a whole and for the fader gain row, which takes a
    // predicate of its own. Sharing it makes the gain follow the same scope question as the
    // function rows.
    const auto loaderPredicate = recallPredicate<Entity, Entity>(&KestruneCore::IScopeManager::dataLoadingIsEnabledFor);
    // Read through IChannel: the copy interfaces declare these getters again.
    const auto muted = [](Entity* channel) { return static_cast<KestruneCore::IChannel*>(channel)->muted(); };
    const auto name = [](Entity* channel) { return static_cast<KestruneCore::IChannel*>(channel)->name(); };
    // The rows for the equaliser and dynamics order and for the stereo mode come ready made from
    // ChannelMappingRows. The fader gain row names a Property in place of the signal, setter and
    // getter that a function row lists.
    return EntityDataMappings<Entity, Data>::build(
        loaderPredicate, scopeManager,
        {
            Rows::eqDynamicsOrder(),
            // A plain row: a solo channel's gain is set at once, never ramped.
            makeLoaderPropertyMapping<Entity, Data>(&Entity::faderGainProperty, &Data::setGain, &Data::gain,
                                                    loaderPredicate),
            makeLoaderFunctionMapping<Entity, Data>(&Entity::soloModeChanged, &Entity::setSoloMode, &Entity::soloMode,
                                                    &Data::setSoloMode, &Data::soloMode),
            makeLoaderFunctionMapping<Entity, Data>(&Entity::preFaderListenEnabledChanged,
                                                    &Entity::setPreFaderListenEnabled, &Entity::preFaderListenEnabled,
                                                    &Data::enablePreFaderListen, &Data::preFaderListenEnabled),
            makeLoaderFunctionMapping<Entity, Data>(&Entity::mutedChanged, &Entity::setMuted, muted, &Data::setMuted,
                                                    &Data::muted),
            makeLoaderFunctionMapping<Entity, Data>(&Entity::nameChanged, &Entity::setName, name, &Data::setName,
                                                    &Data::name),
            Rows::stereoMode(),
        });
}

// The unnamed bool is the first-bind flag; ignoring it means the blocks are loaded alike on the
// first bind and on later loads. The channel must not be null.
void SoloChannelDataLoader::afterDataLoad(KestruneCore::ISoloChannel* channel, bool, const SnapshotLoadContext& context)
{
    m_inputLoader->loadDataTo(channel->input(), context);
    m_outputLoader->loadDataTo(channel->output(), context);
    m_equaliserLoader->loadDataTo(channel->equaliser(), context);
    m_pannerLoader->loadDataTo(channel->panner(), context);
    // Both inserts go through one loader and are told apart only by the object passed, so seven
    // loaders serve eight blocks.
    m_insertLoader->loadDataTo(channel->insertA(), context);
    m_insertLoader->loadDataTo(channel->insertB(), context);
    m_multiBandDynamicsLoader->loadDataTo(channel->multiBandDynamics(), context);
    m_keyedDynamicsLoader->loadDataTo(channel->keyedDynamics(), context);
}

} // namespace Kestrune::Core
