#pragma once

#include <memory>
#include <vector>

namespace Kestrune::Core {
struct DataLoaderGraph;
struct DataLoaderRepositories;
class ISnapshotLoadObserver;
} // namespace Kestrune::Core

namespace KestruneCore {
class ISnapshotAwareRepository;
}

namespace Kestrune::Database {
class IdentityProvider;
class ISessionDatabase;
class SqlAutomixerDataRepository;
class SqlSessionRepository;
} // namespace Kestrune::Database

namespace KestruneDatabase {
class SqlBusChannelRepository;
class SqlChannelBusSendRepository;
class SqlControlGroupChannelRepository;
class SqlDynamicsProcessorDataRepository;
class SqlEffectRepository;
class SqlEqualiserBandRepository;
class SqlEqualiserRepository;
class SqlGraphicEqualiserBandRepository;
class SqlGraphicEqualiserRepository;
class SqlInputChannelRepository;
class SqlInputRepository;
class SqlInsertRepository;
class SqlKeyedDynamicsRepository;
class SqlMatrixBusSendRepository;
class SqlMultiBandDynamicsRepository;
class SqlOutputRepository;
class SqlPanRepository;
class SqlPassbandRepository;
class SqlReceiverSocketRepository;
class SqlSenderSocketRepository;
class SqlSnapshotRepository;
class SqlSoloChannelRepository;
class SqlValvoraRepository;
} // namespace KestruneDatabase

// The stores of one session file that the snapshot side and the session loaders work on:
// one repository per kind of per-snapshot record, the session and the snapshot table. Each
// registers itself with the database when it is made. Kinds that share a table share its
// row ids: keyed and multiband dynamics draw from one "Dynamics" sequence, input, bus,
// control-group and solo channels from one "Channel" sequence, so no two rows collide.
class SessionStorageRepositories
{
public:
    static const char* const DynamicsTable;
    static const char* const ChannelTable;
    static const char* const SnapshotTable;

    // The two socket stores are made by the composition root, which also tells them of
    // deleted sockets; they are taken as they are.
    SessionStorageRepositories(Kestrune::Database::ISessionDatabase* database,
                               std::shared_ptr<KestruneDatabase::SqlReceiverSocketRepository> receiverSockets,
                               std::shared_ptr<KestruneDatabase::SqlSenderSocketRepository> senderSockets);
    ~SessionStorageRepositories();

    // The stores as the loader graph takes them.
    Kestrune::Core::DataLoaderRepositories loaderRepositories() const;
    // The stores that follow the snapshots, in the order the snapshot pre-loader and the
    // snapshot manager are given them. Solo channels belong to the session and are not
    // among them, nor are the session and snapshot tables.
    std::vector<std::shared_ptr<KestruneCore::ISnapshotAwareRepository>> snapshotAwareRepositories() const;
    // The loaders that hear of every recall, in the same order of kinds. The solo channel
    // loader (session only) and the matrix input loader (no records of its own) are not.
    static std::vector<std::shared_ptr<Kestrune::Core::ISnapshotLoadObserver>> loadObservers(
        const Kestrune::Core::DataLoaderGraph& loaders);

    std::shared_ptr<KestruneDatabase::SqlInputRepository> inputs;
    std::shared_ptr<KestruneDatabase::SqlEqualiserRepository> equalisers;
    std::shared_ptr<KestruneDatabase::SqlEqualiserBandRepository> equaliserBands;
    std::shared_ptr<KestruneDatabase::SqlPanRepository> panners;
    std::shared_ptr<KestruneDatabase::SqlChannelBusSendRepository> channelBusSends;
    std::shared_ptr<KestruneDatabase::SqlGraphicEqualiserBandRepository> graphicEqualiserBands;
    std::shared_ptr<KestruneDatabase::SqlGraphicEqualiserRepository> graphicEqualisers;
    std::shared_ptr<KestruneDatabase::SqlInsertRepository> inserts;
    std::shared_ptr<KestruneDatabase::SqlOutputRepository> outputs;
    std::shared_ptr<KestruneDatabase::SqlValvoraRepository> valvoras;
    std::shared_ptr<KestruneDatabase::SqlMatrixBusSendRepository> matrixBusSends;
    std::shared_ptr<KestruneDatabase::SqlEffectRepository> effects;
    std::shared_ptr<KestruneDatabase::SqlPassbandRepository> passbands;
    std::shared_ptr<KestruneDatabase::SqlDynamicsProcessorDataRepository> dynamicsProcessors;
    std::shared_ptr<Kestrune::Database::SqlAutomixerDataRepository> automixers;
    std::shared_ptr<KestruneDatabase::SqlReceiverSocketRepository> receiverSockets;
    std::shared_ptr<KestruneDatabase::SqlSenderSocketRepository> senderSockets;
    std::shared_ptr<Kestrune::Database::IdentityProvider> dynamicsIdentities;
    std::shared_ptr<KestruneDatabase::SqlMultiBandDynamicsRepository> multiBandDynamics;
    std::shared_ptr<KestruneDatabase::SqlKeyedDynamicsRepository> keyedDynamics;
    std::shared_ptr<Kestrune::Database::IdentityProvider> channelIdentities;
    std::shared_ptr<KestruneDatabase::SqlInputChannelRepository> inputChannels;
    std::shared_ptr<KestruneDatabase::SqlBusChannelRepository> busChannels;
    std::shared_ptr<KestruneDatabase::SqlControlGroupChannelRepository> controlGroupChannels;
    std::shared_ptr<KestruneDatabase::SqlSoloChannelRepository> soloChannels;
    std::shared_ptr<Kestrune::Database::SqlSessionRepository> sessions;
    std::shared_ptr<KestruneDatabase::SqlSnapshotRepository> snapshots;
};
