/*
 * Exercises the registry's lists of sockets and its two searches for a sender: by record id, which
 * goes through a cache, and by place, which compares values stored in the bound record. Sockets
 * and records are handed over as weak handles, so the test side must own both. Tests rebind,
 * destroy or replace sockets without telling the registry and check that the next search still
 * gives the right answer. The last test registers from a second thread while the main one reads.
 */
#include "core/io/SocketRegistry.h"

#include "tests/support/FakeSocketInfo.h"
#include "tests/support/TestSockets.h"

#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Kestrune::SocketType;
using namespace Kestrune::Core;
using namespace KestruneCore;

namespace {

class SocketRegistryTest : public ::testing::Test
{
protected:
    // A sender bound to a socket-information record with that id (0: never bound).
    std::shared_ptr<SenderSocket> sender(const QString& name, quint64 id)
    {
        auto socket = sockets.sender(name, 1, 1);
        if (id != 0)
            bind(*socket, record(id));
        return socket;
    }

    std::shared_ptr<FakeSocketInfo> record(quint64 id)
    {
        // Sockets get a weak handle to their record, so this vector is its owner; without it the
        // record could expire as soon as the helper's caller drops it.
        records.push_back(std::make_shared<FakeSocketInfo>(id));
        return records.back();
    }

    static void bind(ISenderSocket& socket, const std::shared_ptr<FakeSocketInfo>& info)
    {
        socket.setSocketInfo(std::weak_ptr<ISocketInfo>(info));
    }

    std::shared_ptr<ISenderSocket> foundFor(quint64 id) { return registry.findSenderSocketFor(id).lock(); }

    TestSockets sockets;
    std::vector<std::shared_ptr<FakeSocketInfo>> records;
    SocketRegistry registry;
};

TEST_F(SocketRegistryTest, EachLiveSocketIsListedOnceInRegistrationOrder)
{
    auto first = sender("first", 1);
    auto second = sender("second", 2);
    auto output = sockets.receiver("output", 1, 1);
    std::shared_ptr<SenderSocket> expired = sender("expired", 3);
    const std::weak_ptr<ISenderSocket> expiredHandle = expired;
    expired.reset();

    registry.registerSocket(std::weak_ptr<ISenderSocket>(first));
    registry.registerSocket(std::weak_ptr<ISenderSocket>(second));
    registry.registerSocket(std::weak_ptr<ISenderSocket>(first));
    registry.registerSocket(expiredHandle);
    registry.registerSocket(std::weak_ptr<ISenderSocket>());
    registry.registerSocket(std::weak_ptr<IReceiverSocket>(output));
    registry.registerSocket(std::weak_ptr<IReceiverSocket>(output));
    registry.registerSocket(std::weak_ptr<IReceiverSocket>());

    // Five sender registrations leave two entries: the repeat of the first socket, the expired
    // handle and the empty one add nothing. The three receiver registrations leave one entry.
    const auto senders = registry.senderSockets();
    ASSERT_EQ(senders.size(), 2u);
    EXPECT_EQ(senders[0].lock(), first);
    EXPECT_EQ(senders[1].lock(), second);
    const auto receivers = registry.receiverSockets();
    ASSERT_EQ(receivers.size(), 1u);
    EXPECT_EQ(receivers[0].lock(), output);

    // A socket that dies stays as an expired entry.
    first.reset();
    ASSERT_EQ(registry.senderSockets().size(), 2u);
    EXPECT_TRUE(registry.senderSockets()[0].expired());
}

// A socket made where a dead one lived is a socket of its own: it gets an entry, once.
TEST_F(SocketRegistryTest, ASocketAtTheAddressOfADeadOneIsAddedOnce)
{
    auto object = sender("place", 1);
    // With a deleter that does nothing, two owner groups can refer to the same object one after
    // the other while the real owner keeps it in existence. Resetting the first expires its
    // handles, as if the socket had died, although the address stays in use.
    const auto keepNothing = [](ISenderSocket*) {};
    auto dead = std::shared_ptr<ISenderSocket>(object.get(), keepNothing);
    registry.registerSocket(std::weak_ptr<ISenderSocket>(dead));
    dead.reset();
    auto reborn = std::shared_ptr<ISenderSocket>(object.get(), keepNothing);
    // The first pass must add an entry, which a comparison of bare addresses would refuse; the
    // second must recognise the new socket and add none.
    for (int registration = 0; registration < 2; ++registration)
        registry.registerSocket(std::weak_ptr<ISenderSocket>(reborn));

    const auto senders = registry.senderSockets();
    ASSERT_EQ(senders.size(), 2u);
    EXPECT_TRUE(senders[0].expired());
    EXPECT_EQ(senders[1].lock(), reborn);
}

TEST_F(SocketRegistryTest, IdZeroAndSendersWithoutSocketInformationAreNeverFound)
{
    auto unbound = sender("unbound", 0);
    auto zero = sockets.sender("zero", 1, 1);
    // This sender does have a record, but with id 0. Both senders thus report 0, and a plain
    // comparison of ids would match them in a search for 0.
    bind(*zero, record(0));
    registry.registerSocket(std::weak_ptr<ISenderSocket>(unbound));
    registry.registerSocket(std::weak_ptr<ISenderSocket>(zero));

    EXPECT_EQ(unbound->socketId(), 0u);
    EXPECT_EQ(zero->socketId(), 0u);
    EXPECT_EQ(foundFor(0), nullptr);
    // The place the unbound sender's own getters give.
    EXPECT_EQ(registry.findSenderSocket(PortType::PortInternal, 0, PortDeviceType::Empty, DeviceType::None, 0,
                                        CardType::None, 0, SocketType::LocalAnalogInput, 1)
                  .lock(),
              nullptr);
}

TEST_F(SocketRegistryTest, LookUpByIdFollowsRebindingAndReplacement)
{
    auto socket = sender("socket", 10);
    registry.registerSocket(std::weak_ptr<ISenderSocket>(socket));
    EXPECT_EQ(foundFor(10), socket);
    EXPECT_EQ(foundFor(11), nullptr);

    // Bound to another record: found under the new id only.
    bind(*socket, record(11));
    EXPECT_EQ(foundFor(10), nullptr);
    EXPECT_EQ(foundFor(11), socket);

    // Destroyed and replaced by a new sender with the same id.
    socket.reset();
    EXPECT_EQ(foundFor(11), nullptr);
    auto replacement = sender("replacement", 11);
    registry.registerSocket(std::weak_ptr<ISenderSocket>(replacement));
    EXPECT_EQ(foundFor(11), replacement);
}

TEST_F(SocketRegistryTest, TwoLiveSendersWithOneIdResolveThroughTheCache)
{
    auto earlier = sender("earlier", 5);
    registry.registerSocket(std::weak_ptr<ISenderSocket>(earlier));
    // This search puts the earlier sender in the cache before the second one with id 5 is
    // registered; the expectations below depend on that order.
    EXPECT_EQ(foundFor(5), earlier);

    // The cached entry stays in use while its sender lives and keeps the id...
    auto later = sender("later", 5);
    registry.registerSocket(std::weak_ptr<ISenderSocket>(later));
    EXPECT_EQ(foundFor(5), earlier);

    // ...and a rebuild, which a miss causes, puts the later-registered one there.
    EXPECT_EQ(foundFor(99), nullptr);
    EXPECT_EQ(foundFor(5), later);
}

TEST_F(SocketRegistryTest, LookUpByPlaceComparesEveryStoredValue)
{
    auto place = [this](const QString& name, quint64 id) {
        auto socket = sockets.sender(name, 900, 4); // the socket's own getters do not count
        auto info = record(id);
        // The searched values go into the record. Its hardware id 17 is not the 900 given to the
        // socket, so a hit shows that the record was compared.
        info->port = PortType::PortExo;
        info->portNo = 2;
        info->portDevice = PortDeviceType::V2424;
        info->device = DeviceType::K7StageRack;
        info->deviceNo = 3;
        info->card = CardType::IOCard;
        info->cardNo = 4;
        info->type = SocketType::MicLineInput;
        info->hardwareId = 17;
        bind(*socket, info);
        registry.registerSocket(std::weak_ptr<ISenderSocket>(socket));
        return socket;
    };
    // Registered first, so the search has to step over a sender without a record before it reaches
    // a match.
    auto unbound = sender("unbound", 0);
    registry.registerSocket(std::weak_ptr<ISenderSocket>(unbound));
    auto first = place("first", 1);
    auto second = place("second", 2);

    struct Query
    {
        PortType portType = PortType::PortExo;
        quint16 portNumber = 2;
        PortDeviceType portDeviceType = PortDeviceType::V2424;
        DeviceType deviceType = DeviceType::K7StageRack;
        quint16 deviceNumber = 3;
        CardType cardType = CardType::IOCard;
        quint16 cardNumber = 4;
        SocketType socketType = SocketType::MicLineInput;
        quint16 hardwareId = 17;
    };
    auto find = [this](const Query& q) {
        return registry
            .findSenderSocket(q.portType, q.portNumber, q.portDeviceType, q.deviceType, q.deviceNumber, q.cardType,
                              q.cardNumber, q.socketType, q.hardwareId)
            .lock();
    };

    EXPECT_EQ(find(Query{}), first);

    // One query for each of the nine compared values, the rest left at the stored place. If the
    // search ignored, say, the card number, the query with 5 in place of 4 would still return the
    // first sender.
    std::vector<Query> misses(9);
    misses[0].portType = PortType::PortLocal;
    misses[1].portNumber = 1;
    misses[2].portDeviceType = PortDeviceType::Madi;
    misses[3].deviceType = DeviceType::K8WallRack;
    misses[4].deviceNumber = 2;
    misses[5].cardType = CardType::None;
    misses[6].cardNumber = 5;
    misses[7].socketType = SocketType::LineInput;
    misses[8].hardwareId = 18;
    for (std::size_t i = 0; i < misses.size(); ++i)
        EXPECT_EQ(find(misses[i]), nullptr) << "value " << i;

    // Both senders share one place and the earlier registration wins. Once it expires, its entry
    // is passed over and the next match counts.
    first.reset();
    EXPECT_EQ(find(Query{}), second);
    EXPECT_EQ(registry.findSenderSocket(PortType::PortInternal, 0, PortDeviceType::Empty, DeviceType::None, 0,
                                        CardType::None, 0, SocketType::LocalAnalogInput, 1)
                  .lock(),
              nullptr);
}

// Expansion-card sockets are registered from the engine thread while the interface and
// a recall walk and search the lists.
TEST_F(SocketRegistryTest, RegistrationFromAnotherThreadDoesNotDisturbReaders)
{
    constexpr int Count = 2000;
    std::vector<std::shared_ptr<SenderSocket>> senders;
    std::vector<std::shared_ptr<ReceiverSocket>> receivers;
    // Sockets are made up front with ids 1 to 2000, so the second thread does nothing but
    // register, and the fixture's own record list is not changed while it runs.
    for (int i = 0; i < Count; ++i) {
        senders.push_back(sender(QString::number(i), quint64(i + 1)));
        receivers.push_back(sockets.receiver(QString::number(i), 1, 1));
    }

    std::unique_ptr<QThread> engineThread(QThread::create([&] {
        for (int i = 0; i < Count; ++i) {
            registry.registerSocket(std::weak_ptr<ISenderSocket>(senders[std::size_t(i)]));
            registry.registerSocket(std::weak_ptr<IReceiverSocket>(receivers[std::size_t(i)]));
        }
    }));
    engineThread->start();
    while (!engineThread->isFinished()) {
        for (const auto& entry : registry.senderSockets())
            ASSERT_FALSE(entry.expired());
        for (const auto& entry : registry.receiverSockets())
            ASSERT_FALSE(entry.expired());
        // The results are ignored; what matters is reading while the lists grow. Id 2000 is
        // registered last, so until then this search misses and makes the registry rebuild its
        // cache.
        registry.findSenderSocketFor(Count);
        registry.findSenderSocket(PortType::PortExo, 1, PortDeviceType::Empty, DeviceType::None, 0, CardType::None, 0,
                                  SocketType::None, 0);
    }
    ASSERT_TRUE(engineThread->wait(10000));

    EXPECT_EQ(registry.senderSockets().size(), std::size_t(Count));
    EXPECT_EQ(registry.receiverSockets().size(), std::size_t(Count));
    // Sender i carries id i + 1, so ids 1 to 2000 must lead back to senders 0 to 1999, with none
    // lost or swapped.
    for (int i = 0; i < Count; ++i)
        ASSERT_EQ(foundFor(quint64(i + 1)), senders[std::size_t(i)]) << i;
}

} // namespace
