// First, so that every printer made below sees it.
#include "tests/support/QStringPrinter.h"

#include "core/io/SocketRegistry.h"
#include "core/loading/ReceiverSocketDataLoader.h"
#include "core/loading/SenderSocketDataLoader.h"
#include "tests/support/FakeReceiverSocketRecord.h"
#include "tests/support/FakeRepository.h"
#include "tests/support/FakeSenderSocketRecord.h"
#include "tests/support/FakeSocketInfo.h"
#include "tests/support/RecordingScopeManager.h"
#include "tests/support/SignalLog.h"
#include "tests/support/TestSockets.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// A sender whose answer on routing at a snapshot load the test sets.
class ChoosySender : public KestruneCore::SenderSocket
{
public:
    using SenderSocket::SenderSocket;
    // The same answer is given for any snapshot id, so a test switches a refusal on through the
    // field alone.
    bool routingIsAllowedOnSnapshotLoad(unsigned long long) const override { return allowed; }
    bool allowed = true;
};

// Sets up two registered senders with ids 11 and 12, and one receiver with id 21 that is not
// registered. The receiver loader gets the registry as well, because a record stores only the id
// of a route and the sender has to be found from it. In the tests, record 0 is the session record
// and record 4 the snapshot's.
class SocketLoaderTest : public ::testing::Test
{
protected:
    static constexpr unsigned long long Snapshot = 4;
    using ReceiverRepository =
        FakeRepository<KestruneCore::IReceiverSocket, KestruneCore::IReceiverSocketData, FakeReceiverSocketRecord>;
    using SenderRepository =
        FakeRepository<KestruneCore::ISenderSocket, KestruneCore::ISenderSocketData, FakeSenderSocketRecord>;

    SocketLoaderTest()
    {
        for (quint64 id : {11u, 12u}) {
            auto sender = std::make_shared<ChoosySender>(
                &sockets.state, sockets.audio, Common::OscAddress(QStringLiteral("/io/test/input/%1").arg(id)),
                unsigned(id), Kestrune::SocketType::LocalAnalogInput, quint16(id), nullptr,
                Kestrune::Core::SocketMode::Mono, Kestrune::Core::DataLoadScope::Recalled);
            identify(sender, id);
            // The registry is handed only a weak pointer; the senders vector is what keeps the
            // socket alive.
            registry->registerSocket(std::weak_ptr<KestruneCore::ISenderSocket>(sender));
            senders.push_back(sender);
        }
        receiver = sockets.receiver(QStringLiteral("out"), 1, 1);
        identify(receiver, 21);
    }

    // The snapshot's id is 4, unsaved changes are not kept, and new records get defaults.
    static Kestrune::Core::SnapshotLoadContext recall() { return Kestrune::Core::SnapshotLoadContext{Snapshot, false, true}; }

    template <typename Socket>
    void identify(const std::shared_ptr<Socket>& socket, quint64 id)
    {
        auto info = std::make_shared<FakeSocketInfo>(id);
        // The socket receives its info as a weak pointer, so without this list the id would be
        // gone when identify returns.
        infos.push_back(info);
        socket->setSocketInfo(std::weak_ptr<Kestrune::Core::ISocketInfo>(info));
    }

    ChoosySender* sender(int index) const { return senders.at(index).get(); }

    // Declared first and so destroyed last: the senders point into its state.
    TestSockets sockets;
    std::vector<std::shared_ptr<FakeSocketInfo>> infos;
    std::shared_ptr<Kestrune::Core::SocketRegistry> registry = std::make_shared<Kestrune::Core::SocketRegistry>();
    std::vector<std::shared_ptr<ChoosySender>> senders;
    std::shared_ptr<KestruneCore::ReceiverSocket> receiver;
    std::shared_ptr<RecordingScopeManager> scopes = std::make_shared<RecordingScopeManager>();
    std::shared_ptr<ReceiverRepository> receiverRecords = std::make_shared<ReceiverRepository>();
    std::shared_ptr<SenderRepository> senderRecords = std::make_shared<SenderRepository>();
    // The loaders stay below the repositories, scopes and registry, since members are initialised
    // in declaration order and these are copied from them.
    Kestrune::Core::ReceiverSocketDataLoader receiverLoader{receiverRecords, scopes, nullptr, registry};
    Kestrune::Core::SenderSocketDataLoader senderLoader{senderRecords, scopes, nullptr};
};

TEST_F(SocketLoaderTest, TheSessionLoadRoutesTheStoredRouteEvenFromARefusingSender)
{
    // The route is stored in the session record before the first load, and the sender refuses
    // routing on a snapshot load. Sender 11 is routed all the same, so the refusal does not apply
    // to this first load.
    receiverRecords->add(receiver.get(), 0)->routedSocketIdValue().store(11);
    sender(0)->allowed = false;

    receiverLoader.loadDataTo(receiver.get(), recall());

    EXPECT_EQ(receiver->routedSocket().lock().get(), sender(0));
    EXPECT_EQ(receiver->routedSocketId(), 11u);
}

TEST_F(SocketLoaderTest, ARecalledRouteIsMadeOnceAndARecalledZeroUnroutes)
{
    // This first load brings the snapshot record into being, so that a route can be stored in it
    // below.
    receiverLoader.loadDataTo(receiver.get(), recall());
    auto record = receiverRecords->record(receiver.get(), Snapshot);
    record->routedSocketIdValue().store(12);
    QSignalSpy routings(receiver.get(), &KestruneCore::IReceiverSocket::socketRoutingChanged);

    receiverLoader.loadDataTo(receiver.get(), recall());
    // Recalling the same snapshot again finds receiver 21 already on sender 12 and must not signal
    // a second routing change.
    receiverLoader.loadDataTo(receiver.get(), recall());

    EXPECT_EQ(receiver->routedSocket().lock().get(), sender(1));
    EXPECT_EQ(receiver->routedSocketId(), 12u);
    EXPECT_EQ(routings.count(), 1);
    // The session record follows the live route, although the id was stored only in the snapshot
    // record.
    EXPECT_EQ(receiverRecords->record(receiver.get(), 0)->routedSocketId(), 12u);

    // Zero is a stored value of its own, meaning no route; recalling it takes the existing route
    // away.
    record->routedSocketIdValue().store(0);
    receiverLoader.loadDataTo(receiver.get(), recall());
    EXPECT_TRUE(receiver->routedSocket().expired());
    EXPECT_EQ(receiverRecords->record(receiver.get(), 0)->routedSocketId(), 0u);
}

TEST_F(SocketLoaderTest, ARefusedRouteLeavesTheRoutedIdAtTheLiveSource)
{
    receiverRecords->add(receiver.get(), 0)->routedSocketIdValue().store(11);
    // Makes route 11 live first, so that the refusal below has a source to fall back on.
    receiverLoader.loadDataTo(receiver.get(), recall());
    ASSERT_EQ(receiver->routedSocket().lock().get(), sender(0));
    auto record = receiverRecords->record(receiver.get(), Snapshot);
    record->routedSocketIdValue().store(12);
    // Only the sender being recalled refuses; the routed one still allows.
    sender(1)->allowed = false;

    receiverLoader.loadDataTo(receiver.get(), recall());

    EXPECT_EQ(receiver->routedSocket().lock().get(), sender(0));
    EXPECT_EQ(receiver->routedSocketId(), 11u);
    EXPECT_EQ(receiverRecords->record(receiver.get(), 0)->routedSocketId(), 11u);
    // The refusal also rewrites the snapshot record: it held 12 and now holds 11, the id of the
    // live source.
    EXPECT_EQ(record->routedSocketId(), 11u);
}

TEST_F(SocketLoaderTest, AMissingSenderKeepsTheStaleIdOfAnUnroutedReceiver)
{
    // No sender with id 99 is registered. Nothing gets routed, yet 99 stays both on the receiver
    // and in the session record instead of being reset to 0.
    receiverRecords->add(receiver.get(), 0)->routedSocketIdValue().store(99);
    receiverLoader.loadDataTo(receiver.get(), recall());
    EXPECT_TRUE(receiver->routedSocket().expired());
    EXPECT_EQ(receiver->routedSocketId(), 99u);
    EXPECT_EQ(receiverRecords->record(receiver.get(), 0)->routedSocketId(), 99u);
}

TEST_F(SocketLoaderTest, AHeadphoneOutputIsNeverStored)
{
    auto headphones = sockets.receiver(QStringLiteral("phones"), 2, 2, Kestrune::SocketType::HeadphoneOutput);
    receiverLoader.loadDataTo(headphones.get(), recall());
    // An empty call list means the repository was not even asked for a session record.
    EXPECT_TRUE(receiverRecords->calls.isEmpty());
}

TEST_F(SocketLoaderTest, ASenderRecallSetsTheSevenValuesInOrderOrStoresTheLiveOnes)
{
    ChoosySender* socket = sender(0);
    senderLoader.loadDataTo(socket, recall());
    auto record = senderRecords->record(socket, Snapshot);
    // Gives each of the seven rows a value that differs from the live one, by negating switches
    // and adding one to numbers. A row that is skipped in either direction can then be noticed.
    const auto storeOthers = [&] {
        record->socketSwitchedToMicValue().store(!socket->socketSwitchedToMic());
        record->padEnabledValue().store(!socket->padEnabled());
        record->frequencyValue().store(socket->frequency() + 1);
        record->sampleRateConvertValue().store(!socket->sampleRateConvert());
        record->gainValue().store(socket->gain() + 1.0f);
        record->trimValue().store(socket->trim() + 1.0f);
        record->phantomPowerValue().store(!socket->phantomPower());
    };
    const QStringList rows{"socketSwitchedToMic", "padEnabled", "frequency", "sampleRateConvert", "gain", "trim",
                           "phantomPower"};

    storeOthers();
    // With the scope refused, the live values go into the record. The list matches the seven rows
    // exactly, so the stores made by storeOthers are not counted as writes.
    scopes->answers["senderSocket"] = false;
    senderLoader.loadDataTo(socket, recall());
    EXPECT_EQ(record->writes, rows);

    // Needed again, because the refused load has just made the record equal to the socket.
    storeOthers();
    scopes->answers["senderSocket"] = true;
    SignalLog emitted(socket);
    senderLoader.loadDataTo(socket, recall());
    QStringList seen;
    for (const QString& name : emitted.names) {
        // Cuts the seven characters of the suffix, so gainChanged becomes gain and can be compared
        // with a row name.
        const QString row = name.chopped(int(qstrlen("Changed")));
        // Only the first signal of a row counts; later repeats do not disturb the order.
        if (rows.contains(row) && !seen.contains(row))
            seen << row;
    }
    // Whatever the socket takes, it takes in row order.
    QStringList expected = rows;
    // Rows that gave no signal are dropped from the expectation, which leaves a pure order check.
    // If only gain and trim were seen, the expected list would be gain, trim.
    expected.erase(std::remove_if(expected.begin(), expected.end(), [&](const QString& row) { return !seen.contains(row); }),
                   expected.end());
    EXPECT_EQ(seen, expected);
    // Without this the order check would also pass when the socket signalled nothing, as both
    // lists would be empty.
    EXPECT_FALSE(seen.isEmpty());
}

} // namespace
