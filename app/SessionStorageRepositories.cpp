/*
 * Builds the repositories of one session database and hands them out in three groupings. The
 * constructor makes each store on the same database, except the two socket stores, which it takes
 * over from the caller. The loader graph is fed from a struct with one named field per store; the
 * code that follows snapshots gets a plain list instead. A third list is drawn from the finished
 * loader graph and mirrors that second one kind by kind. A new kind of per-snapshot record
 * therefore needs a member, a field assignment and an entry at the same position in both lists.
 */
#include "app/SessionStorageRepositories.h"

#include "core/loading/DataLoaderGraph.h"
#include "core/loading/DataLoaderRepositories.h"
#include "core/loading/ISnapshotLoadObserver.h"
#include "database/session/SqlSessionRepository.h"
#include "database/session/SqlSnapshotRepository.h"
#include "database/snapshot/SqlAutomixerDataRepository.h"
#include "database/snapshot/SqlBusChannelRepository.h"
#include "database/snapshot/SqlChannelBusSendRepository.h"
#include "database/snapshot/SqlControlGroupChannelRepository.h"
#include "database/snapshot/SqlDynamicsProcessorDataRepository.h"
#include "database/snapshot/SqlEffectRepository.h"
#include "database/snapshot/SqlEqualiserBandRepository.h"
#include "database/snapshot/SqlEqualiserRepository.h"
#include "database/snapshot/SqlGraphicEqualiserBandRepository.h"
#include "database/snapshot/SqlGraphicEqualiserRepository.h"
#include "database/snapshot/SqlInputChannelRepository.h"
#include "database/snapshot/SqlInputRepository.h"
#include "database/snapshot/SqlInsertRepository.h"
#include "database/snapshot/SqlKeyedDynamicsRepository.h"
#include "database/snapshot/SqlMatrixBusSendRepository.h"
#include "database/snapshot/SqlMultiBandDynamicsRepository.h"
#include "database/snapshot/SqlOutputRepository.h"
#include "database/snapshot/SqlPanRepository.h"
#include "database/snapshot/SqlPassbandRepository.h"
#include "database/snapshot/SqlReceiverSocketRepository.h"
#include "database/snapshot/SqlSenderSocketRepository.h"
#include "database/snapshot/SqlSoloChannelRepository.h"
#include "database/snapshot/SqlValvoraRepository.h"
#include "database/sqlite/IdentityProvider.h"

// These names tell an IdentityProvider which table it serves. The Dynamics and Channel providers
// are members because several stores share them, and each must stay declared above its stores:
// members are initialised in declaration order, so a store declared earlier would be given a
// pointer that is not constructed yet. The Snapshot provider has a single user and is handed over
// to the snapshot repository as its sole owner.
const char* const SessionStorageRepositories::DynamicsTable = "Dynamics";
const char* const SessionStorageRepositories::ChannelTable = "Channel";
const char* const SessionStorageRepositories::SnapshotTable = "Snapshot";

// Made in the order of the members: the repositories register with the database as they
// are made, and that order is the order in which they hear of an opened file.
SessionStorageRepositories::SessionStorageRepositories(
    Kestrune::Database::ISessionDatabase* database,
    std::shared_ptr<KestruneDatabase::SqlReceiverSocketRepository> receiverSocketRepository,
    std::shared_ptr<KestruneDatabase::SqlSenderSocketRepository> senderSocketRepository)
    : inputs(std::make_shared<KestruneDatabase::SqlInputRepository>(database))
    , equalisers(std::make_shared<KestruneDatabase::SqlEqualiserRepository>(database))
    , equaliserBands(std::make_shared<KestruneDatabase::SqlEqualiserBandRepository>(database))
    , panners(std::make_shared<KestruneDatabase::SqlPanRepository>(database))
    , channelBusSends(std::make_shared<KestruneDatabase::SqlChannelBusSendRepository>(database))
    , graphicEqualiserBands(std::make_shared<KestruneDatabase::SqlGraphicEqualiserBandRepository>(database))
    , graphicEqualisers(std::make_shared<KestruneDatabase::SqlGraphicEqualiserRepository>(database))
    , inserts(std::make_shared<KestruneDatabase::SqlInsertRepository>(database))
    , outputs(std::make_shared<KestruneDatabase::SqlOutputRepository>(database))
    , valvoras(std::make_shared<KestruneDatabase::SqlValvoraRepository>(database))
    , matrixBusSends(std::make_shared<KestruneDatabase::SqlMatrixBusSendRepository>(database))
    , effects(std::make_shared<KestruneDatabase::SqlEffectRepository>(database))
    , passbands(std::make_shared<KestruneDatabase::SqlPassbandRepository>(database))
    , dynamicsProcessors(std::make_shared<KestruneDatabase::SqlDynamicsProcessorDataRepository>(database))
    , automixers(std::make_shared<Kestrune::Database::SqlAutomixerDataRepository>(database))
    , receiverSockets(std::move(receiverSocketRepository))
    , senderSockets(std::move(senderSocketRepository))
    , dynamicsIdentities(std::make_shared<Kestrune::Database::IdentityProvider>(DynamicsTable, database))
    , multiBandDynamics(std::make_shared<KestruneDatabase::SqlMultiBandDynamicsRepository>(database, dynamicsIdentities))
    , keyedDynamics(std::make_shared<KestruneDatabase::SqlKeyedDynamicsRepository>(database, dynamicsIdentities))
    , channelIdentities(std::make_shared<Kestrune::Database::IdentityProvider>(ChannelTable, database))
    , inputChannels(std::make_shared<KestruneDatabase::SqlInputChannelRepository>(database, channelIdentities))
    , busChannels(std::make_shared<KestruneDatabase::SqlBusChannelRepository>(database, channelIdentities))
    , controlGroupChannels(
          std::make_shared<KestruneDatabase::SqlControlGroupChannelRepository>(database, channelIdentities))
    , soloChannels(std::make_shared<KestruneDatabase::SqlSoloChannelRepository>(database, channelIdentities))
    , sessions(std::make_shared<Kestrune::Database::SqlSessionRepository>(database))
    , snapshots(std::make_shared<KestruneDatabase::SqlSnapshotRepository>(
          database, std::make_unique<Kestrune::Database::IdentityProvider>(SnapshotTable, database)))
{
}

// Members go in reverse order of declaration: the snapshot and session stores first, and the
// channel and dynamics stores before this object's hold on their identity providers. As ownership
// is shared, a store that someone else still holds outlives this object.
SessionStorageRepositories::~SessionStorageRepositories() = default;

// Fields are matched by name, so the order of the assignments carries no meaning, unlike in the
// two lists further down. Of the 27 members 23 are passed on; the session and snapshot stores and
// the two identity providers stay behind.
Kestrune::Core::DataLoaderRepositories SessionStorageRepositories::loaderRepositories() const
{
    Kestrune::Core::DataLoaderRepositories repositories;
    repositories.inputs = inputs;
    repositories.inputChannels = inputChannels;
    repositories.busChannels = busChannels;
    repositories.controlGroupChannels = controlGroupChannels;
    // Solo channels are loaded like the other channels although they do not follow snapshots, so
    // this store appears here but not in snapshotAwareRepositories().
    repositories.soloChannels = soloChannels;
    repositories.effects = effects;
    repositories.equalisers = equalisers;
    repositories.equaliserBands = equaliserBands;
    repositories.passbands = passbands;
    repositories.panners = panners;
    // The three dynamics stores are separate kinds: the keyed and multiband ones share row ids,
    // while this one is made without an identity provider.
    repositories.dynamicsProcessors = dynamicsProcessors;
    repositories.keyedDynamics = keyedDynamics;
    repositories.multiBandDynamics = multiBandDynamics;
    repositories.valvoras = valvoras;
    repositories.channelBusSends = channelBusSends;
    repositories.matrixBusSends = matrixBusSends;
    repositories.graphicEqualiserBands = graphicEqualiserBands;
    repositories.graphicEqualisers = graphicEqualisers;
    repositories.receiverSockets = receiverSockets;
    repositories.senderSockets = senderSockets;
    repositories.inserts = inserts;
    repositories.outputs = outputs;
    repositories.automixers = automixers;
    return repositories;
}

// Each entry shares ownership with its member, so the list may be kept after this object has gone.
// The conversion to the interface is checked when compiling, so a store that does not implement it
// cannot be added by mistake.
std::vector<std::shared_ptr<KestruneCore::ISnapshotAwareRepository>>
SessionStorageRepositories::snapshotAwareRepositories() const
{
    // This order is not the order of construction. Automixers lead here but are made fifteenth,
    // and the multiband and keyed stores stand before the dynamics processors although they are
    // made after them. Rearranging the members therefore leaves this list as it is, and the other
    // way round.
    return {automixers,     inputs,
            equalisers,     equaliserBands,
            panners,        channelBusSends,
            graphicEqualiserBands, graphicEqualisers,
            inserts,        outputs,
            valvoras,       matrixBusSends,
            inputChannels,  busChannels,
            controlGroupChannels, effects,
            passbands,      multiBandDynamics,
            keyedDynamics,  dynamicsProcessors,
            receiverSockets, senderSockets};
}

// Needs no store, only the loaders, and so is static; the graph must already be filled when this
// is called, since the pointers are read at once.
std::vector<std::shared_ptr<Kestrune::Core::ISnapshotLoadObserver>> SessionStorageRepositories::loadObservers(
    const Kestrune::Core::DataLoaderGraph& loaders)
{
    // Every loader of a kind with records of its own is a data loader and so hears of recalls.
    const auto observer = [](const auto& loader) {
        // Generic because each loader has its own pointer type. The cast shares ownership with the
        // loader and gives null for an empty pointer or one whose object lacks the interface; such
        // a null keeps its place, so the result has 22 entries in either case.
        return std::dynamic_pointer_cast<Kestrune::Core::ISnapshotLoadObserver>(loader);
    };
    // Position for position the same kinds as snapshotAwareRepositories(): index 5 is the channel
    // bus sends in both, index 17 the multiband dynamics. An entry added to or moved in one list
    // has to be changed in the other too.
    return {observer(loaders.automixerLoader),
            observer(loaders.inputLoader),
            observer(loaders.equaliserLoader),
            observer(loaders.equaliserBandLoader),
            observer(loaders.panLoader),
            observer(loaders.channelBusSendLoader),
            observer(loaders.graphicEqualiserBandLoader),
            observer(loaders.graphicEqualiserLoader),
            observer(loaders.insertLoader),
            observer(loaders.outputLoader),
            observer(loaders.valvoraLoader),
            observer(loaders.matrixBusSendLoader),
            observer(loaders.inputChannelLoader),
            observer(loaders.busChannelLoader),
            observer(loaders.controlGroupChannelLoader),
            observer(loaders.effectLoader),
            observer(loaders.passbandLoader),
            observer(loaders.multiBandDynamicsLoader),
            observer(loaders.keyedDynamicsLoader),
            observer(loaders.dynamicsProcessorLoader),
            observer(loaders.receiverSocketLoader),
            observer(loaders.senderSocketLoader)};
}
