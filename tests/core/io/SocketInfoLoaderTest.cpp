/*
 * Checks how the loader finds, creates and binds socket-information records, with a fake
 * repository behind it. The fixture hands one repository object to the loader and keeps a handle
 * to it, so a test seeds records and the next id, runs the loader, then reads back the logged
 * calls and captured parameters. A look-up comes first, and a creation follows when it yields no
 * live record. The socket then reports the id of the record it was bound to.
 */
#include "core/io/SocketInfoLoader.h"

#include "tests/support/FakeSocketInfoRepository.h"
#include "tests/support/TestSockets.h"

#include <gtest/gtest.h>

#include <memory>

using Kestrune::SocketType;
using namespace Kestrune::Core;
using namespace KestruneCore;

namespace {

class SocketInfoLoaderTest : public ::testing::Test
{
protected:
    TestSockets sockets;
    std::shared_ptr<FakeSocketInfoRepository> repository = std::make_shared<FakeSocketInfoRepository>();
    // Must stay below the repository: members are initialised in declaration order, and the
    // loader's initialiser reads that pointer.
    SocketInfoLoader loader{repository};
};

TEST_F(SocketInfoLoaderTest, SenderWithoutRecordGetsANewOneAndItsId)
{
    repository->nextId = 40;
    // The hardware id is chosen wider than 16 bits: 0x10005 is 65541, and the parameters are
    // expected to carry its low 16 bits, 65541 - 65536 = 5.
    auto socket = sockets.sender("in", 0x10005, 6, SocketType::MicLineInput);

    loader.startSocketInfoLoading();
    loader.loadSocketInfoTo(socket.get(), PortType::PortLocal, 1, PortDeviceType::Empty, DeviceType::LocalIO, 2,
                            CardType::AnalogInCard, 3);
    loader.endSocketInfoLoading();

    EXPECT_EQ(repository->calls, (QStringList{"start", "load", "create", "end"}));
    ASSERT_EQ(repository->creations.size(), 1u);
    const SocketInfoParameters& p = repository->creations.front();
    EXPECT_EQ(p.socketInfoType, 1);
    EXPECT_EQ(p.portType, PortType::PortLocal);
    EXPECT_EQ(p.portNumber, 1);
    EXPECT_EQ(p.portDeviceType, PortDeviceType::Empty);
    EXPECT_EQ(p.deviceType, DeviceType::LocalIO);
    EXPECT_EQ(p.deviceNumber, 2);
    EXPECT_EQ(p.cardType, CardType::AnalogInCard);
    EXPECT_EQ(p.cardNumber, 3);
    EXPECT_EQ(p.socketType, SocketType::MicLineInput);
    EXPECT_EQ(p.socketHardwareId, 5);
    EXPECT_EQ(p.socketNumber, 6);
    EXPECT_FALSE(p.exoPort);

    EXPECT_EQ(socket->socketId(), 40u);
    EXPECT_EQ(socket->socketInfo().lock(), repository->records.front());
}

TEST_F(SocketInfoLoaderTest, ReceiverWithRecordGetsThatRecord)
{
    auto socket = sockets.receiver("out", 9, 10, SocketType::HeadphoneOutput);
    SocketInfoParameters stored;
    stored.socketInfoType = 2;
    stored.portType = PortType::PortLocal;
    stored.portNumber = 1;
    stored.deviceType = DeviceType::LocalIO;
    stored.socketHardwareId = 9;
    // Set before the record is added, because the record takes its id, 77, at that moment.
    repository->nextId = 77;
    auto record = repository->addRecord(stored);

    loader.loadSocketInfoTo(socket.get(), PortType::PortLocal, 1, PortDeviceType::Empty, DeviceType::LocalIO, 0,
                            CardType::None, 0);

    // No creation follows a hit. The start and end calls are absent because this test does not
    // make them and the loader does not add them by itself.
    EXPECT_EQ(repository->calls, QStringList{"load"});
    ASSERT_EQ(repository->loads.size(), 1u);
    EXPECT_EQ(repository->loads.front().socketInfoType, 2);
    EXPECT_EQ(repository->loads.front().socketType, SocketType::HeadphoneOutput);
    EXPECT_EQ(repository->loads.front().socketNumber, 10);
    EXPECT_EQ(socket->socketId(), 77u);
    EXPECT_EQ(socket->socketInfo().lock(), record);
}

TEST_F(SocketInfoLoaderTest, OnlyTheExpansionPortMarksTheParameters)
{
    const struct
    {
        PortType portType;
        bool exoPort;
    } cases[] = {{PortType::PortInternal, false}, {PortType::PortLocal, false}, {PortType::PortExo, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.portType));
        auto sender = sockets.exoSender("s", 3);
        auto receiver = sockets.exoReceiver("r", 3);
        // Emptied in each round so that index 0 is this round's sender and index 1 its receiver.
        repository->loads.clear();
        loader.loadSocketInfoTo(sender.get(), c.portType, 1, PortDeviceType::Madi, DeviceType::Madi, 1,
                                CardType::None, 0);
        loader.loadSocketInfoTo(receiver.get(), c.portType, 1, PortDeviceType::Madi, DeviceType::Madi, 1,
                                CardType::None, 0);
        ASSERT_EQ(repository->loads.size(), 2u);
        EXPECT_EQ(repository->loads[0].socketInfoType, 1);
        EXPECT_EQ(repository->loads[1].socketInfoType, 2);
        EXPECT_EQ(repository->loads[0].exoPort, c.exoPort);
        EXPECT_EQ(repository->loads[1].exoPort, c.exoPort);
    }
}

// A record that expired between the look-up and the binding counts as missing.
TEST_F(SocketInfoLoaderTest, LoadOrCreateCreatesWhenTheFoundRecordHasExpired)
{
    class ExpiringRepository : public FakeSocketInfoRepository
    {
    public:
        std::weak_ptr<ISocketInfo> loadSocketInfo(const SocketInfoParameters& parameters) override
        {
            FakeSocketInfoRepository::loadSocketInfo(parameters);
            // The temporary owner dies with this statement, so the caller gets a handle that has
            // already expired. Id 5 differs from nextId 8, which lets the last check tell the
            // created record from the found one.
            return std::weak_ptr<ISocketInfo>(std::make_shared<FakeSocketInfo>(5));
        }
    };
    auto expiring = std::make_shared<ExpiringRepository>();
    expiring->nextId = 8;
    SocketInfoLoader expiringLoader(expiring);

    const std::shared_ptr<ISocketInfo> info = expiringLoader.loadOrCreateSocketInfo(SocketInfoParameters{}).lock();

    EXPECT_EQ(expiring->calls, (QStringList{"load", "create"}));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->id(), 8u);
}

} // namespace
