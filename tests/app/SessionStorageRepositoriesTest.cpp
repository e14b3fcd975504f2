/*
 * Checks how the session's stores are handed to the snapshot code and to the loader graph, over an
 * SQL worker and a working file in a temporary home. The first test knows each store by the SELECT
 * it issues, the second knows each observer by its object's address, and both compare with an
 * ordered list, so a moved entry fails as surely as a missing one. The third creates rows through
 * stores that share a table and compares their ids. The fixture opens the database before a test
 * body runs, and the tests all go through its one storage object.
 */
#include "tests/support/QStringPrinter.h"

#include "app/SessionStorageRepositories.h"
#include "core/loading/DataLoaderGraph.h"
#include "core/loading/ISnapshotLoadObserver.h"
#include "database/session/SqlSnapshotRepository.h"
#include "database/snapshot/SqlBusChannelData.h"
#include "database/snapshot/SqlBusChannelRepository.h"
#include "database/snapshot/SqlInputChannelData.h"
#include "database/snapshot/SqlInputChannelRepository.h"
#include "database/snapshot/SqlKeyedDynamicsData.h"
#include "database/snapshot/SqlKeyedDynamicsRepository.h"
#include "database/snapshot/SqlMultiBandDynamicsData.h"
#include "database/snapshot/SqlMultiBandDynamicsRepository.h"
#include "database/snapshot/SqlReceiverSocketRepository.h"
#include "database/snapshot/SqlSenderSocketRepository.h"
#include "common/OscAddress.h"
#include "core/processing/DynamicsProcessor.h"
#include "core/processing/KeyedDynamics.h"
#include "core/processing/MultiBandDynamics.h"
#include "tests/database/snapshot/LiveChannels.h"
#include "tests/support/CountingSessionDatabase.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/LambdaValueCopier.h"
#include "tests/support/OpenableSqlWorker.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using KestruneCore::IBusChannel;
using KestruneCore::IBusChannelData;
using KestruneCore::IInputChannel;
using KestruneCore::IInputChannelData;

// The stores over a clean working file in a temporary home; every load they start is
// noted with its text, so a store is known by the rows it reads.
class SessionStorageRepositoriesTest : public ::testing::Test
{
protected:
    // The worker has to be started before it can serve the open request, and get() blocks until
    // that request is done. Without the wait a test could reach the stores while the file is still
    // being opened. The members, storage included, are built before this body runs, so the stores
    // are constructed over a database that is not open yet.
    SessionStorageRepositoriesTest()
    {
        worker.start();
        worker.open(true).get();
    }

    // Runs before any member is destroyed, so the worker ends while the home, the database and the
    // stores still exist. stop() comes first, since wait() would otherwise wait for a worker that
    // nobody has told to end.
    ~SessionStorageRepositoriesTest() override
    {
        worker.stop();
        worker.wait();
    }

    // Declaration order matters from here on: home is built first and destroyed last, so the
    // temporary directory outlives the worker, the database that points to the worker and the
    // stores that point to the database.
    TemporaryHome home;
    OpenableSqlWorker worker;
    CountingSessionDatabase database{&worker};
    // The two socket repositories are built outside the storage and passed in. They get the same
    // database as the storage itself, so their loads land in the same noted list as those of the
    // other stores.
    SessionStorageRepositories storage{
        &database, std::make_shared<KestruneDatabase::SqlReceiverSocketRepository>(&database),
        std::make_shared<KestruneDatabase::SqlSenderSocketRepository>(&database)};
};

TEST_F(SessionStorageRepositoriesTest, TheSnapshotSideIsGivenEveryPerSnapshotStoreButTheSoloChannelsInOrder)
{
    const auto repositories = storage.snapshotAwareRepositories();
    ASSERT_EQ(repositories.size(), 22u);
    // Drops whatever was noted while the fixture was set up, so the list below begins with the
    // loads for snapshot 7.
    database.clearLoads();
    // Waiting with get() after each call lets one load finish before the next is started, so the
    // noted order is the order of the repositories. No row is made for snapshot 7, as only the
    // text of the queries counts.
    for (const auto& repository : repositories)
        repository->loadSnapshotData(7).get();

    // A table's first read also reads its largest id ahead, for the snapshots made later.
    QStringList loads;
    for (const std::string& load : database.loads()) {
        const QString text = QString::fromStdString(load).trimmed();
        if (!text.startsWith(QLatin1String("SELECT MAX(id)")))
            loads << text;
    }
    // Stores that share a table are told apart by their filter: Channel is read three times, for
    // type 0, for types 1, 3 and 4, and for type 2, and Dynamics twice, for dynamicsType 0 and 1.
    // A store that lost its filter would read its neighbours' rows too, and its text would no
    // longer match here.
    EXPECT_EQ(loads, (QStringList{
                                    "SELECT * FROM Automixer WHERE snapshotId = 7",
                                    "SELECT * FROM Input WHERE snapshotId = 7",
                                    "SELECT * FROM Equaliser WHERE snapshotId = 7",
                                    "SELECT * FROM EqualiserBand WHERE snapshotId = 7",
                                    "SELECT * FROM Pan WHERE snapshotId = 7",
                                    "SELECT * FROM ChannelBusSend WHERE snapshotId = 7",
                                    "SELECT * FROM GraphicEqualiserBand WHERE snapshotId = 7",
                                    "SELECT * FROM GraphicEqualiser WHERE snapshotId = 7",
                                    "SELECT * FROM InsertData WHERE snapshotId = 7",
                                    "SELECT * FROM Output WHERE snapshotId = 7",
                                    "SELECT * FROM Valvora WHERE snapshotId = 7",
                                    "SELECT * FROM MatrixBusSend WHERE snapshotId = 7",
                                    "SELECT * FROM Channel WHERE snapshotId = 7 AND type = 0",
                                    "SELECT * FROM Channel WHERE snapshotId = 7 AND type IN (1, 3, 4)",
                                    "SELECT * FROM Channel WHERE snapshotId = 7 AND type = 2",
                                    "SELECT * FROM Effect WHERE snapshotId = 7",
                                    "SELECT * FROM Passband WHERE snapshotId = 7",
                                    "SELECT * FROM Dynamics WHERE snapshotId = 7 AND dynamicsType = 0",
                                    "SELECT * FROM Dynamics WHERE snapshotId = 7 AND dynamicsType = 1",
                                    "SELECT * FROM DynamicProcessor WHERE snapshotId = 7",
                                    "SELECT * FROM ReceiverSocket WHERE snapshotId = 7",
                                    "SELECT * FROM SenderSocket WHERE snapshotId = 7",
                      }));
}

TEST_F(SessionStorageRepositoriesTest, OnlyLoadersOfKindsWithRecordsHearOfRecallsInTheSameOrder)
{
    // Only the identity of the loaders matters and nothing is loaded through them, so the six
    // arguments after the repositories stay null.
    const Kestrune::Core::DataLoaderGraph loaders =
        Kestrune::Core::DataLoaderGraph::build(storage.loaderRepositories(), nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr);
    // Loader addresses as untyped pointers, to be matched with those of the observers. An observer
    // pointer may point into the middle of its object when the class has several bases, so the
    // loop below casts to const void* with dynamic_cast, which gives the start of the most derived
    // object.
    const std::map<const void*, QString> names{
        {loaders.inputLoader.get(), "input"},
        {loaders.equaliserBandLoader.get(), "equaliser band"},
        {loaders.passbandLoader.get(), "pass-band"},
        {loaders.equaliserLoader.get(), "equaliser"},
        {loaders.panLoader.get(), "pan"},
        {loaders.dynamicsProcessorLoader.get(), "dynamics processor"},
        {loaders.multiBandDynamicsLoader.get(), "multiband dynamics"},
        {loaders.keyedDynamicsLoader.get(), "keyed dynamics"},
        {loaders.valvoraLoader.get(), "tube"},
        {loaders.insertLoader.get(), "insert"},
        {loaders.outputLoader.get(), "output"},
        {loaders.channelBusSendLoader.get(), "channel bus send"},
        {loaders.inputChannelLoader.get(), "input channel"},
        {loaders.busChannelLoader.get(), "bus channel"},
        {loaders.controlGroupChannelLoader.get(), "control-group channel"},
        {loaders.soloChannelLoader.get(), "solo channel"},
        {loaders.effectLoader.get(), "effect"},
        {loaders.matrixBusSendLoader.get(), "matrix bus send"},
        {loaders.matrixInputLoader.get(), "matrix input"},
        {loaders.graphicEqualiserBandLoader.get(), "graphic-equaliser band"},
        {loaders.graphicEqualiserLoader.get(), "graphic equaliser"},
        {loaders.senderSocketLoader.get(), "sender socket"},
        {loaders.receiverSocketLoader.get(), "receiver socket"},
        {loaders.automixerLoader.get(), "automixer"},
    };

    QStringList observed;
    for (const auto& observer : SessionStorageRepositories::loadObservers(loaders)) {
        // The same object as the loader of its kind, seen through its other interface.
        const auto name = names.find(dynamic_cast<const void*>(observer.get()));
        // An object outside the map is noted as a question mark, so it shows up as a mismatch in
        // the comparison instead of being passed over.
        observed << (name == names.end() ? QStringLiteral("?") : name->second);
    }
    // These are 22 of the 24 names in the map; the solo channel and matrix input loaders must not
    // appear. The kinds stand in the order of the queries in the test above, from the automixer to
    // the sender socket, so a kind has the same position in both lists.
    EXPECT_EQ(observed, (QStringList{"automixer", "input", "equaliser", "equaliser band", "pan", "channel bus send",
                                     "graphic-equaliser band", "graphic equaliser", "insert", "output", "tube",
                                     "matrix bus send", "input channel", "bus channel", "control-group channel",
                                     "effect", "pass-band", "multiband dynamics", "keyed dynamics",
                                     "dynamics processor", "receiver socket", "sender socket"}));
}

TEST_F(SessionStorageRepositoriesTest, KindsSharingATableDrawTheirRowIdsFromOneSequence)
{
    // Rows of an existing snapshot, so that the file takes them.
    storage.snapshots->ensureCrashRecoverySnapshotExists();
    // The id under which the rows below are stored, that of the snapshot ensured just above.
    constexpr unsigned long long kCrashRecovery = 0;
    FakeConsoleState state;
    LiveChannels channels(&state);
    // The copiers do nothing, because only the row ids are compared and not the values in the
    // rows.
    LambdaValueCopier<IInputChannel, IInputChannelData> noInputValues{[](IInputChannel*, IInputChannelData&) {}};
    LambdaValueCopier<IBusChannel, IBusChannelData> noBusValues{[](IBusChannel*, IBusChannelData&) {}};

    // createData() gives a weak pointer, so each result is locked at once, and a null one stops
    // the test before its id is read. The order of these three calls fixes the ids expected below.
    const auto input = storage.inputChannels->createData(channels.input(1), kCrashRecovery, &noInputValues).lock();
    const auto bus = storage.busChannels->createData(channels.bus(1), kCrashRecovery, &noBusValues).lock();
    const auto master = storage.busChannels->createData(channels.master(), kCrashRecovery, &noBusValues).lock();
    ASSERT_TRUE(input && bus && master);
    // Only the distance between ids is checked, so the first may be any number: if the input
    // channel gets 40, the bus must get 41 and the master 42. With a counter for each store, the
    // bus could be given an id that the input channel already uses in the same table.
    const auto inputId = std::dynamic_pointer_cast<KestruneDatabase::SqlInputChannelData>(input)->id();
    EXPECT_EQ(std::dynamic_pointer_cast<KestruneDatabase::SqlBusChannelData>(bus)->id(), inputId + 1);
    EXPECT_EQ(std::dynamic_pointer_cast<KestruneDatabase::SqlBusChannelData>(master)->id(), inputId + 2);

    using KestruneCore::ChannelType;
    using KestruneCore::DynamicsType;
    // Passed as the last argument to every block and processor built below. It is declared after
    // state, so it is destroyed before it.
    QObject owner;
    const Common::OscAddress address(QStringLiteral("/dynamics"));
    const auto processor = [&](DynamicsType type, quint16 number) {
        return new KestruneCore::DynamicsProcessor(&state, 5, 5, ChannelType::Input, type, number, address, nullptr,
                                                   &owner);
    };
    // The keyed block takes one processor, number 3, and the multiband block three, in the order
    // 0, 2, 1, so no processor number occurs twice on this channel.
    auto* keyedBlock = new KestruneCore::KeyedDynamics(&state, 5, 5, ChannelType::Input, address,
                                                       processor(DynamicsType::Keyed, 3), nullptr, nullptr, &owner);
    auto* multiBandBlock = new KestruneCore::MultiBandDynamics(
        &state, 5, 5, ChannelType::Input, address, processor(DynamicsType::MultiBand, 0),
        processor(DynamicsType::MultiBand, 2), processor(DynamicsType::MultiBand, 1), nullptr, nullptr, &owner);
    LambdaValueCopier<KestruneCore::IKeyedDynamics, KestruneCore::IKeyedDynamicsData> noKeyedValues{
        [](KestruneCore::IKeyedDynamics*, KestruneCore::IKeyedDynamicsData&) {}};
    LambdaValueCopier<KestruneCore::IMultiBandDynamics, KestruneCore::IMultiBandDynamicsData> noMultiBandValues{
        [](KestruneCore::IMultiBandDynamics*, KestruneCore::IMultiBandDynamicsData&) {}};

    // Keyed first, multiband second: if the first row gets id 7, the second must get 8. Another
    // row made in that table between the two calls would break the check.
    const auto keyed = storage.keyedDynamics->createData(keyedBlock, kCrashRecovery, &noKeyedValues).lock();
    const auto multiBand = storage.multiBandDynamics->createData(multiBandBlock, kCrashRecovery, &noMultiBandValues).lock();
    ASSERT_TRUE(keyed && multiBand);
    EXPECT_EQ(std::dynamic_pointer_cast<KestruneDatabase::SqlMultiBandDynamicsData>(multiBand)->id(),
              std::dynamic_pointer_cast<KestruneDatabase::SqlKeyedDynamicsData>(keyed)->id() + 1);
}

} // namespace
