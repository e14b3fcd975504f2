/*
 * Checks how a PortDataLoader walks a port and asks the socket info loader to bind each socket it
 * finds. The recording loader writes one line per request into the fixture's log, along with the
 * start and end of the batch, so comparing the whole log fixes the order as well as the identity
 * used. Local and internal ports are walked device by device and card by card, while an expansion
 * port is taken as one pool of sockets.
 */
#include "core/io/Card.h"
#include "core/io/ExoPort.h"
#include "core/io/IODevice.h"
#include "core/io/InternalPort.h"
#include "core/io/Port.h"
#include "core/io/PortDataLoader.h"
#include "tests/support/FakeExoCard.h"
#include "tests/support/FakeExoCardController.h"
#include "tests/support/RecordingSocketInfoLoader.h"
#include "tests/support/TestSockets.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Kestrune::ExoSlotNumber;
using namespace Kestrune::Core;
using namespace KestruneCore;

namespace {

using Receivers = std::vector<std::shared_ptr<IReceiverSocket>>;
using Senders = std::vector<std::shared_ptr<ISenderSocket>>;

// A port that hands out its devices through weak handles the test may let expire.
class WeakPort : public IPort
{
public:
    QString name() const override { return QStringLiteral("weak"); }
    PortType portType() const override { return PortType::PortLocal; }
    unsigned short portNumber() const override { return 1; }
    PortDeviceType portDeviceType() const override { return PortDeviceType::LocalIO; }
    int count() const override { return static_cast<int>(devices.size()); }
    // Hands out the stored handle as it is, expired or not, so the check falls to the loader. An
    // index out of range throws through at().
    std::weak_ptr<IIODevice> deviceAt(int index) const override { return devices.at(static_cast<std::size_t>(index)); }

    std::vector<std::weak_ptr<IIODevice>> devices;
};

// A device that hands out its cards through weak handles the test may let expire.
class WeakDevice : public IIODevice
{
public:
    // Differs from the device's position in the port, so the log shows that the number is taken
    // from the device.
    unsigned short deviceNumber() const override { return 4; }
    Kestrune::Core::DeviceType deviceType() const override { return DeviceType::LocalIO; }
    Kestrune::Core::PortDeviceType portDeviceType() const override { return PortDeviceType::LocalIO; }
    bool empty() const override { return cards.empty(); }
    std::size_t count() const override { return cards.size(); }
    std::weak_ptr<ICard> cardAt(std::size_t index) const override { return cards.at(index); }
    std::weak_ptr<ICard> cardWithNumber(unsigned short) const override { return {}; }
    void clearAllSocketRoutings() override {}

    // These handles own nothing; a card lives only as long as the test keeps its own pointer to
    // it.
    std::vector<std::weak_ptr<ICard>> cards;
};

// The log stands before the recording loader that keeps its address, and that one before the
// loader under test, since members are initialised in this order.
class PortDataLoaderTest : public ::testing::Test
{
protected:
    std::shared_ptr<ICard> card(unsigned short number, CardType type, Receivers receivers, Senders senders)
    {
        return std::make_shared<Card>(PortType::PortLocal, number, type, std::move(receivers), std::move(senders));
    }

    TestSockets sockets;
    QStringList log;
    std::shared_ptr<RecordingSocketInfoLoader> socketInfoLoader = std::make_shared<RecordingSocketInfoLoader>(&log);
    PortDataLoader loader{socketInfoLoader};
};

// The cards are passed as 1, then 0, yet card 0 is bound first. There is no device 1, so a loader
// that used the position instead of the device's own number would report 1 for the second device.
TEST_F(PortDataLoaderTest, LocalPortBindsSendersBeforeReceiversCardByCardInDeviceOrder)
{
    auto device0 = std::make_shared<IODevice>(
        PortType::PortLocal, PortDeviceType::LocalIO, 0, DeviceType::LocalIO,
        std::vector<std::shared_ptr<ICard>>{
            card(1, CardType::HeadphoneCard, {sockets.receiver("phones", 20, 1)}, {}),
            card(0, CardType::IOCard, {sockets.receiver("out1", 0, 1)},
                 {sockets.sender("in1", 0, 1), sockets.sender("in2", 1, 2)})});
    auto device2 = std::make_shared<IODevice>(
        PortType::PortLocal, PortDeviceType::LocalIO, 2, DeviceType::PortixMadi,
        std::vector<std::shared_ptr<ICard>>{card(0, CardType::PortixMadi, {}, {sockets.sender("madi1", 0, 1)})});
    Port port(PortType::PortLocal, 1, QStringLiteral("Local I/O"), {device0, device2});

    loader.loadPortInfoTo(&port);

    // After the name come port type, port number, port device type, device type, device number,
    // card type and card number. For phones, 1, 1, 2, 1, 0, 5, 1 therefore ends in device 0, the
    // headphone card type and card 1.
    EXPECT_EQ(log, (QStringList{
                       "start",
                       "sender(in1: 1, 1, 2, 1, 0, 4, 0)",
                       "sender(in2: 1, 1, 2, 1, 0, 4, 0)",
                       "receiver(out1: 1, 1, 2, 1, 0, 4, 0)",
                       "receiver(phones: 1, 1, 2, 1, 0, 5, 1)",
                       "sender(madi1: 1, 1, 2, 10, 2, 11, 0)",
                       "end",
                   }));
}

// The sender is added first but bound last, because the walk follows the devices: Channel is
// device 0 and Insert is device 2. Senders go before receivers within a card, not across the port.
TEST_F(PortDataLoaderTest, InternalPortBindsWithTheInternalIdentity)
{
    InternalPort port;
    port.addSenderSocket(InternalSocketType::PreInsert, sockets.sender("send", 5, 1));
    port.addReceiverSocket(InternalSocketType::ChannelInput, sockets.receiver("input", 7, 1));

    loader.loadPortInfoTo(&port);

    // Channel is device 0 (type 3), Insert device 2 (type 4); every card is InternalCard 0.
    EXPECT_EQ(log, (QStringList{
                       "start",
                       "receiver(input: 0, 1, 1, 3, 0, 6, 0)",
                       "sender(send: 0, 1, 1, 4, 2, 6, 0)",
                       "end",
                   }));
}

TEST_F(PortDataLoaderTest, ExpiredDevicesAndCardsAreSkippedWithoutStoppingTheWalk)
{
    auto liveCard = card(2, CardType::IOCard, {}, {sockets.sender("kept", 0, 1)});
    auto goneCard = card(1, CardType::IOCard, {}, {sockets.sender("lost", 1, 2)});
    auto device = std::make_shared<WeakDevice>();
    // The expired entries come first in both lists, so a walk that stopped at one of them would
    // miss the live card and log no socket.
    device->cards = {goneCard, liveCard};
    auto goneDevice = std::make_shared<WeakDevice>();
    WeakPort port;
    port.devices = {goneDevice, device};
    // Drops the sole owning pointers, so the handles stored above expire before the load starts.
    goneCard.reset();
    goneDevice.reset();

    loader.loadPortInfoTo(&port);

    // Device number 4 is the fifth value and card number 2 the last; the expired card 1 leaves no
    // line.
    EXPECT_EQ(log, (QStringList{"start", "sender(kept: 1, 1, 2, 1, 4, 4, 2)", "end"}));
}

// The batch is opened and closed by the load itself and not by the first and last socket, so start
// and end stay paired for an empty port.
TEST_F(PortDataLoaderTest, PortWithoutDevicesStillOpensAndClosesTheBatch)
{
    Port port(PortType::PortLocal, 1, QStringLiteral("Local I/O"), {});

    loader.loadPortInfoTo(&port);

    EXPECT_EQ(log, (QStringList{"start", "end"}));
}

// Sockets are looked up by port type and port number alone, here 2 and 2, and the five remaining
// values stay 0.
TEST_F(PortDataLoaderTest, ExpansionPortBindsEveryPoolSocketByPortIdentityOnly)
{
    auto card = std::make_shared<FakeExoCard>();
    ExoPort port(2, ExoSlotNumber::SecondSlot, QStringLiteral("EXO 2"),
                 {sockets.exoSender("in1", 1), sockets.exoSender("in2", 2)}, {sockets.exoReceiver("out1", 1)}, card,
                 std::make_shared<FakeExoCardController>());
    // Whatever devices the port holds now do not enter the look-ups.
    port.addIoDevice(std::make_shared<IODevice>(PortType::PortExo, PortDeviceType::Madi, 1, DeviceType::Madi,
                                                std::vector<std::shared_ptr<ICard>>{}));
    // A port device type is set so that the zero in the third place of the log proves it was left
    // out, and not merely unset.
    port.setPortDeviceType(PortDeviceType::Madi);
    // The handler writes to the same log, which places the signal in the sequence: after the last
    // socket is bound and before the batch ends.
    QObject::connect(port.portSignals(), &ExoPortSignals::socketControlModeChanged,
                     [this] { log << QStringLiteral("ready"); });

    loader.loadSocketInfoToAllPortSockets(&port);

    EXPECT_EQ(log, (QStringList{
                       "start",
                       "sender(in1: 2, 2, 0, 0, 0, 0, 0)",
                       "sender(in2: 2, 2, 0, 0, 0, 0, 0)",
                       "receiver(out1: 2, 2, 0, 0, 0, 0, 0)",
                       "ready",
                       "end",
                   }));
}

// The missing port must be noticed before the batch is opened, otherwise a start would be logged
// here. Both entry points are tried.
TEST_F(PortDataLoaderTest, MissingPortIsRefusedWithoutABatch)
{
    loader.loadPortInfoTo(nullptr);
    loader.loadSocketInfoToAllPortSockets(nullptr);

    EXPECT_TRUE(log.isEmpty());
}

} // namespace
