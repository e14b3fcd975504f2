/*
 * Checks how receiver and sender socket records map to their tables, and what the repositories do
 * to them when a socket's information is deleted. The first test works on bare data objects; the
 * others bind a socket to an information id, look up its record for a snapshot, and then check the
 * record, the queued statements or the file. For receivers, deleting an input type clears the
 * routes that start at that id, while the output, None and Internal types drop the record of the
 * socket itself. Sender records react to the input types alone.
 */
#include "database/snapshot/SqlReceiverSocketRepository.h"
#include "database/snapshot/SqlSenderSocketRepository.h"

#include "tests/database/snapshot/SnapshotRepositoryFixture.h"
#include "tests/database/snapshot/TableMappingFacts.h"
#include "tests/support/FakeSocketInfo.h"
#include "tests/support/LambdaValueCopier.h"
#include "tests/support/RecordingSnapshotChangeListener.h"
#include "tests/support/TestSockets.h"

#include <algorithm>

using namespace KestruneDatabase;
using Kestrune::SocketType;
using Kestrune::Database::QueryType;
using KestruneCore::IReceiverSocket;
using KestruneCore::IReceiverSocketData;
using KestruneCore::ISenderSocket;
using KestruneCore::ISenderSocketData;

namespace {

TEST(SocketTableMappingsTest, TheSocketIdIsTheOnlyKeyAndPhantomPowerLeadsTheSenderColumns)
{
    // Each value takes two columns, such as routedSocketId and routedSocketId_saved. With the
    // three leading columns an insert binds 3 + 2 = 5 names, and an update binds the two values
    // and one name more.
    const MappingFacts receiver = factsOf<SqlReceiverSocketData>(41ull);
    const std::vector<std::string> receiverValues = twinned({"routedSocketId"});
    EXPECT_EQ(receiver.insert, insertOf("ReceiverSocket", concat({"id", "snapshotId", "socketId"}, receiverValues)));
    EXPECT_EQ(receiver.update, updateOf("ReceiverSocket", receiverValues));
    EXPECT_EQ(receiver.insertNames.size(), 5u);
    EXPECT_EQ(receiver.updateNames.size(), 3u);

    // Seven values give fourteen columns, hence 14 + 3 = 17 names to insert and 14 + 1 = 15 to
    // update. The order of the list matters, as the whole statement text is compared.
    const MappingFacts sender = factsOf<SqlSenderSocketData>(17ull);
    const std::vector<std::string> senderValues = twinned(
        {"phantomPower", "trim", "gain", "sampleRateConvert", "frequency", "padEnabled", "socketSwitchedToMic"});
    EXPECT_EQ(sender.insert, insertOf("SenderSocket", concat({"id", "snapshotId", "socketId"}, senderValues)));
    EXPECT_EQ(sender.update, updateOf("SenderSocket", senderValues));
    EXPECT_EQ(sender.insertNames, parametersOf(concat({"id", "snapshotId", "socketId"}, senderValues)));
    EXPECT_EQ(sender.insertNames.size(), 17u);
    EXPECT_EQ(sender.updateNames.size(), 15u);

    // A record built without a row starts at frequency 20 with the rest off or zero, and its
    // starting values do not count as unsaved changes. A route of 0 means that the receiver has no
    // source.
    const SqlSenderSocketData preamp(1, 0, 17);
    EXPECT_EQ(preamp.frequency(), 20);
    EXPECT_FALSE(preamp.phantomPower() || preamp.sampleRateConvert() || preamp.padEnabled()
                 || preamp.socketSwitchedToMic());
    EXPECT_EQ(preamp.trim(), 0.0f);
    EXPECT_EQ(preamp.gain(), 0.0f);
    for (const auto* property : preamp.properties())
        EXPECT_FALSE(property->hasUnsavedChanges());
    EXPECT_EQ(SqlReceiverSocketData(1, 0, 41).routedSocketId(), 0u);
}

// Socket information 17 and 42 are sender sockets, 41 and 43 receivers. In snapshots 3 and 7
// receivers 41 and 43 are routed from sender 17, and receiver 43 of snapshot 7 from 42.
class SocketTablesTest : public SnapshotRepositoryFixture
{
protected:
    static constexpr const char* SocketInfos
        = "INSERT INTO SocketInfo(id, socketType) VALUES (17, 2), (41, 3), (42, 2), (43, 3);";
    // Sender row 1 holds trim 3.0 beside a saved 1.0, so a test can tell which of the two a lookup
    // returns. Receiver row 4 is the one not routed from 17 and must survive that sender's
    // deletion.
    static constexpr const char* Rows
        = "INSERT INTO ReceiverSocket(id, snapshotId, socketId, routedSocketId, routedSocketId_saved) VALUES "
          "(1, 3, 41, 17, 17), (2, 3, 43, 17, 17), (3, 7, 41, 17, 17), (4, 7, 43, 42, 42);"
          "INSERT INTO SenderSocket(id, snapshotId, socketId, trim, trim_saved, frequency, frequency_saved) VALUES "
          "(1, 3, 17, 3.0, 1.0, 20, 20), (2, 7, 17, 0.0, 0.0, 48, 48), (3, 7, 42, 0.0, 0.0, 20, 20);";

    SqlReceiverSocketRepository receivers{&database};
    SqlSenderSocketRepository senders{&database};
    RecordingSnapshotChangeListener listener;
    TestSockets sockets;
    std::vector<std::shared_ptr<FakeSocketInfo>> infos;

    std::shared_ptr<IReceiverSocket> receiver(quint64 socketInfoId)
    {
        std::shared_ptr<IReceiverSocket> socket = sockets.receiver(QString::number(socketInfoId), 1, 1);
        socket->setSocketInfo(bind(socketInfoId));
        return socket;
    }

    std::shared_ptr<ISenderSocket> sender(quint64 socketInfoId)
    {
        std::shared_ptr<ISenderSocket> socket = sockets.sender(QString::number(socketInfoId), 1, 1);
        socket->setSocketInfo(bind(socketInfoId));
        return socket;
    }

    // The socket keeps a weak pointer, so the fixture owns the information; without the list it
    // would expire at once.
    std::weak_ptr<Kestrune::Core::ISocketInfo> bind(quint64 socketInfoId)
    {
        infos.push_back(std::make_shared<FakeSocketInfo>(socketInfoId));
        return infos.back();
    }

    // The SocketInfo rows go in first because the other rows refer to them. Each call starts a new
    // file.
    void openWithRows(const std::string& more = {}) { open(SocketInfos + std::string(Rows) + more); }

    // The first call for a snapshot also reads that whole snapshot into the repository, which
    // several tests use to choose what is cached. The result is empty when the socket has no
    // record there.
    std::shared_ptr<IReceiverSocketData> route(IReceiverSocket* socket, unsigned long long snapshot)
    {
        return receivers.findData(socket, snapshot, true).lock();
    }
};

TEST_F(SocketTablesTest, ANewReceiverRecordIsInsertedWithItsRouteAsSavedValue)
{
    open(SocketInfos);
    const auto socket41 = receiver(41);
    LambdaValueCopier<IReceiverSocket, IReceiverSocketData> copier(
        [](IReceiverSocket*, IReceiverSocketData& data) { data.setRoutedSocketId(17); });
    const auto created = receivers.createData(socket41.get(), 3, &copier).lock();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->socketId(), 41u);
    // The copier runs before the insert is queued, so one statement carries route 17 in both
    // columns and no update follows. The id is 1 because the table was empty.
    ASSERT_EQ(database.statements().size(), 1u);
    const auto insert = database.statements().front();
    EXPECT_EQ(insert.value(":id").toULongLong(), 1u);
    EXPECT_EQ(insert.value(":snapshotId").toULongLong(), 3u);
    EXPECT_EQ(insert.value(":socketId").toULongLong(), 41u);
    EXPECT_EQ(insert.value(":routedSocketId").toULongLong(), 17u);
    EXPECT_EQ(insert.value(":routedSocketId_saved").toULongLong(), 17u);
    EXPECT_EQ(database.loads().front(), "SELECT * FROM ReceiverSocket WHERE snapshotId = 3 ");
}

TEST_F(SocketTablesTest, ADeletedSenderLeavesNoCachedRouteFromItAndEachClearedRouteIsWritten)
{
    openWithRows("INSERT INTO ReceiverSocket(id, snapshotId, socketId, routedSocketId, routedSocketId_saved) "
                 "VALUES (5, 0, 41, 17, 17);");
    receivers.setSnapshotChangeListener(&listener);
    const auto socket41 = receiver(41);
    const auto socket43 = receiver(43);
    const auto session = receivers.findOrCreateSessionData(socket41.get(), nullptr).lock();
    // These lookups load the session record and both snapshots, since a deletion changes the
    // records already read. The traffic is then forgotten so that the counts below belong to the
    // deletion.
    ASSERT_TRUE(session && route(socket41.get(), 3) && route(socket41.get(), 7));
    forgetTraffic();

    receivers.socketInfoDeleted(17, SocketType::LocalAnalogInput);
    EXPECT_EQ(session->routedSocketId(), 0u);
    EXPECT_EQ(route(socket41.get(), 3)->routedSocketId(), 0u);
    EXPECT_EQ(route(socket43.get(), 3)->routedSocketId(), 0u);
    EXPECT_EQ(route(socket41.get(), 7)->routedSocketId(), 0u);
    EXPECT_EQ(route(socket43.get(), 7)->routedSocketId(), 42u) << "routed from another sender";
    // Four cached routes start at 17: socket 41 in the session and in snapshots 3 and 7, and
    // socket 43 in snapshot 3. The listener hears of three, sorted below because their order is
    // not part of the check.
    EXPECT_EQ(statementsOf(QueryType::Update).size(), 4u);
    EXPECT_EQ(database.statements().size(), 4u);
    std::vector<unsigned long long> changed = listener.changed();
    std::sort(changed.begin(), changed.end());
    EXPECT_EQ(changed, (std::vector<unsigned long long>{3, 3, 7})) << "the session record is no unsaved change";

    // Neither column can be negative, so a sum of 0 shows that the session row lost both its
    // current and its saved route.
    EXPECT_EQ(single<int>("SELECT routedSocketId + routedSocketId_saved AS r FROM ReceiverSocket WHERE id = 5", "r"),
              0);
    EXPECT_EQ(single<int>("SELECT routedSocketId_saved FROM ReceiverSocket WHERE id = 1", "routedSocketId_saved"), 17);
    // Called for its effect: asking for the saved view puts the cached record back from 0 to 17.
    receivers.findData(socket41.get(), 3, false);
    EXPECT_EQ(route(socket41.get(), 3)->routedSocketId(), 17u) << "the snapshot still holds the saved route";
}

TEST_F(SocketTablesTest, UnderAutosaveAClearedRouteIsSavedAtOnce)
{
    openWithRows();
    receivers.setSnapshotChangeListener(&listener);
    receivers.setAutosaveState(true);
    const auto socket41 = receiver(41);
    // Loads snapshot 3 and leaves 7 unread, so row 1 is cleared and saved while row 3 keeps its
    // route in the file.
    ASSERT_TRUE(route(socket41.get(), 3));
    receivers.socketInfoDeleted(17, SocketType::MicLineInput);
    EXPECT_TRUE(listener.changed().empty());
    EXPECT_EQ(single<int>("SELECT routedSocketId_saved FROM ReceiverSocket WHERE id = 1", "routedSocketId_saved"), 0);
    EXPECT_EQ(single<int>("SELECT routedSocketId_saved FROM ReceiverSocket WHERE id = 3", "routedSocketId_saved"), 17)
        << "snapshot 7 was never read";
}

TEST_F(SocketTablesTest, ADeletedReceiverOrInternalSocketLeavesEveryCachedSnapshotQuietly)
{
    const SocketType types[] = {SocketType::LocalAnalogOutput, SocketType::None, SocketType::Internal};
    for (const SocketType type : types) {
        SCOPED_TRACE(static_cast<int>(type));
        // Every pass opens a new file on the same repository, so the records dropped in the pass
        // before must be found again.
        openWithRows();
        const auto socket41 = receiver(41);
        const auto socket43 = receiver(43);
        ASSERT_TRUE(route(socket41.get(), 3) && route(socket41.get(), 7));
        forgetTraffic();

        receivers.socketInfoDeleted(41, type);
        EXPECT_FALSE(route(socket41.get(), 3));
        EXPECT_FALSE(route(socket41.get(), 7));
        EXPECT_TRUE(route(socket43.get(), 3));
        // The record leaves the cache without any statement, so its row is still in the file. A
        // lookup that read the snapshot again would bring it back, which is why no load may follow
        // either.
        EXPECT_TRUE(database.statements().empty());
        EXPECT_TRUE(database.loads().empty()) << "both snapshots stay loaded";
    }
}

TEST_F(SocketTablesTest, OnlyTheDeletionOfASendersInformationTakesItsRecordsOut)
{
    // A second row of socket 17 in snapshot 7, as no program run writes it: the first row read
    // is the socket's record, the other is not read.
    openWithRows("INSERT INTO SenderSocket(id, snapshotId, socketId) VALUES (4, 7, 17);");
    const auto socket17 = sender(17);
    const auto stored = senders.findData(socket17.get(), 3, true).lock();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->trim(), 3.0f);
    ASSERT_TRUE(senders.findData(socket17.get(), 7, true).lock());

    for (const SocketType type : {SocketType::None, SocketType::Internal, SocketType::LocalAnalogOutput})
        senders.socketInfoDeleted(17, type);
    // Compares the pointers, so the cached record must be the same object and not an equal one
    // read anew.
    EXPECT_EQ(senders.findData(socket17.get(), 3, true).lock(), stored);

    senders.socketInfoDeleted(17, SocketType::LocalAnalogInput);
    EXPECT_FALSE(senders.findData(socket17.get(), 3, true).lock());
    EXPECT_FALSE(senders.findData(socket17.get(), 7, true).lock()) << "snapshot 7's record of socket 17 goes too";
    // Deleting the same information again, now with another input type, finds nothing left and
    // must stay silent.
    senders.socketInfoDeleted(17, SocketType::AesInput);
    EXPECT_TRUE(database.statements().empty());
}

TEST_F(SocketTablesTest, ASenderRecordRoundTripsItsPreampSettings)
{
    openWithRows();
    const auto socket42 = sender(42);
    // Every setting gets a value other than its default, so a column that was not written or read
    // would show.
    LambdaValueCopier<ISenderSocket, ISenderSocketData> copier([](ISenderSocket*, ISenderSocketData& data) {
        data.setPhantomPower(true);
        data.setTrim(12.5f);
        data.setGain(30.0f);
        data.setSampleRateConvert(true);
        data.setFrequency(100);
        data.setPadEnabled(true);
        data.switchSocketToMic(true);
    });
    ASSERT_TRUE(senders.createData(socket42.get(), 3, &copier).lock());
    senders.findData(socket42.get(), 3, true).lock()->setGain(-3.0f);
    reopen();
    const auto reread = senders.findData(socket42.get(), 3, true).lock();
    ASSERT_TRUE(reread);
    EXPECT_TRUE(reread->phantomPower() && reread->sampleRateConvert() && reread->padEnabled()
                && reread->socketSwitchedToMic());
    EXPECT_EQ(reread->trim(), 12.5f);
    EXPECT_EQ(reread->frequency(), 100);
    // The current gain is checked before the saved one, because the lookup with false may reset
    // this same record to 30.
    EXPECT_EQ(reread->gain(), -3.0f);
    EXPECT_EQ(senders.findData(socket42.get(), 3, false).lock()->gain(), 30.0f);
    EXPECT_EQ(database.loads().back(), "SELECT * FROM SenderSocket WHERE snapshotId = 3 ");
}

} // namespace
