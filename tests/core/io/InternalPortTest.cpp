/*
 * Exercises an InternalPort, which owns eight fixed devices with one internal card each and files
 * every added socket on a device chosen by its internal type. The tests reach the cards through
 * the port's weak pointers and look at the separate receiver and sender lists kept there.
 * TestSockets supplies the sockets and records routing calls, which lets the last test check the
 * order in which a device clears its routes. One test also uses a standalone InternalCard to show
 * how it judges sockets and hardware.
 */
#include "core/io/HardwareCard.h"
#include "core/io/InternalCard.h"
#include "core/io/InternalIODevice.h"
#include "core/io/InternalPort.h"
#include "tests/support/TestSockets.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Kestrune::SocketType;
using namespace Kestrune::Core;
using namespace KestruneCore;

namespace {

class InternalPortTest : public ::testing::Test
{
protected:
    // Locks both weak pointers without a check, so the index must name an existing device, 0 to 7.
    // The returned shared pointer keeps the card alive for the caller.
    std::shared_ptr<ICard> cardOfDevice(int index) const { return port.deviceAt(index).lock()->cardAt(0).lock(); }

    // Members are destroyed in reverse order, so this object and its route recorder outlive the
    // port.
    TestSockets sockets;
    InternalPort port;
};

TEST_F(InternalPortTest, HasEightFixedDevicesOfOneInternalCardEach)
{
    EXPECT_EQ(port.name(), "Internal");
    EXPECT_EQ(port.portType(), PortType::PortInternal);
    EXPECT_EQ(port.portNumber(), 1);
    EXPECT_EQ(port.portDeviceType(), PortDeviceType::Internal);
    ASSERT_EQ(port.count(), 8);
    // An index outside 0 to 7 gives an expired pointer on either side rather than a failure.
    EXPECT_TRUE(port.deviceAt(-1).expired());
    EXPECT_TRUE(port.deviceAt(8).expired());

    // Listed in device order, as the index is also the device number. The last device, of type
    // None, collects the sockets that no other device takes.
    const DeviceType types[] = {DeviceType::Channel, DeviceType::GraphicEq,       DeviceType::Insert,
                                DeviceType::SideChain, DeviceType::Effect,        DeviceType::Matrix,
                                DeviceType::SignalGenerator, DeviceType::None};
    for (int index = 0; index < 8; ++index) {
        SCOPED_TRACE(index);
        const auto device = port.deviceAt(index).lock();
        ASSERT_TRUE(device);
        EXPECT_EQ(device->deviceNumber(), index);
        EXPECT_EQ(device->deviceType(), types[index]);
        EXPECT_EQ(device->portDeviceType(), PortDeviceType::Internal);
        EXPECT_FALSE(device->empty());
        EXPECT_EQ(device->count(), 1u);
        const auto card = device->cardAt(0).lock();
        ASSERT_TRUE(card);
        EXPECT_EQ(card->cardNumber(), 0);
        EXPECT_EQ(card->cardType(), CardType::InternalCard);
        // Index and card number are both 0 here, so the two lookups must lead to the same object.
        EXPECT_EQ(device->cardWithNumber(0).lock(), card);
        EXPECT_TRUE(device->cardAt(1).expired());
        EXPECT_TRUE(device->cardWithNumber(1).expired());
    }
}

TEST_F(InternalPortTest, FilesEachSocketOnTheDeviceOfItsType)
{
    // Device index for each internal socket type; anything outside the table goes to None.
    const std::pair<int, int> filing[] = {{0, 0},  {1, 0},  {2, 2},  {3, 2},  {4, 3},  {5, 1},  {6, 4},  {7, 7},
                                          {8, 7},  {9, 5},  {10, 6}, {11, 7}, {12, 2}, {13, 7}, {14, 7}, {200, 7},
                                          {-1, 7}};
    // The port is shared by all rows and its cards keep filling up: types 0 and 1 both land on
    // device 0. That is why each row makes new sockets and looks at the back of the lists.
    for (const auto& [type, deviceIndex] : filing) {
        SCOPED_TRACE(type);
        auto receiver = sockets.receiver("r", 0, 0, SocketType::Internal);
        auto sender = sockets.sender("s", 0, 0, SocketType::Internal);
        port.addReceiverSocket(static_cast<InternalSocketType>(type), receiver);
        port.addSenderSocket(static_cast<InternalSocketType>(type), sender);

        const auto card = cardOfDevice(deviceIndex);
        EXPECT_EQ(card->receiverSockets().back(), receiver);
        EXPECT_EQ(card->senderSockets().back(), sender);
        EXPECT_EQ(port.findIoDeviceForSocketType(static_cast<InternalSocketType>(type)),
                  port.deviceAt(deviceIndex).lock().get());
    }
}

TEST_F(InternalPortTest, KeepsReceiversAndSendersApartInCreationOrderAndEachOnce)
{
    auto input = sockets.receiver("input", 0, 0, SocketType::Internal);
    auto output = sockets.sender("output", 0, 0, SocketType::Internal);
    auto secondInput = sockets.receiver("secondInput", 0, 0, SocketType::Internal);
    port.addReceiverSocket(InternalSocketType::ChannelInput, input);
    port.addSenderSocket(InternalSocketType::ChannelOutput, output);
    port.addReceiverSocket(InternalSocketType::ChannelInput, secondInput);
    // Adding the same receiver again must neither duplicate nor move it, and the null sockets that
    // follow are ignored. Two receivers and one sender remain, hence the count of 3.
    port.addReceiverSocket(InternalSocketType::ChannelInput, input);
    port.addReceiverSocket(InternalSocketType::ChannelInput, nullptr);
    port.addSenderSocket(InternalSocketType::ChannelOutput, nullptr);

    const auto card = cardOfDevice(0);
    EXPECT_EQ(card->receiverSockets(), (std::vector<std::shared_ptr<IReceiverSocket>>{input, secondInput}));
    EXPECT_EQ(card->senderSockets(), (std::vector<std::shared_ptr<ISenderSocket>>{output}));
    EXPECT_EQ(card->socketCount(), 3u);
    // Both receivers were made with 0 and 0, yet a lookup with 99 and 0 still finds one, namely
    // the first added.
    EXPECT_EQ(card->findReceiverSocket(99, 0).lock(), input);
}

TEST_F(InternalPortTest, InternalCardClaimsEveryInternalSocketAndConformsByTypeAndNumberOnly)
{
    auto heldElsewhere = sockets.sender("elsewhere", 0, 0, SocketType::Internal);
    auto local = sockets.receiver("local", 0, 0, SocketType::LocalAnalogOutput);
    port.addSenderSocket(InternalSocketType::GraphicEq, heldElsewhere);
    InternalCard card(0);
    card.addSocket(std::shared_ptr<IReceiverSocket>(local));

    // containsSocket goes by socket type, not by membership. A sender held by the port's card is
    // claimed, while the local output handed to this very card is not, and null is refused.
    EXPECT_TRUE(card.containsSocket(std::shared_ptr<ISenderSocket>(heldElsewhere)));
    EXPECT_FALSE(card.containsSocket(std::shared_ptr<IReceiverSocket>(local)));
    EXPECT_FALSE(card.containsSocket(std::shared_ptr<ISenderSocket>()));

    // The card type is fixed, so this update has no effect.
    card.updateCardType(CardType::IOCard);
    EXPECT_EQ(card.cardType(), CardType::InternalCard);

    // Builds hardware that carries a socket this card does not hold. It still conforms when number
    // and type match, which shows that sockets play no part in the comparison.
    const auto hardware = [](unsigned short number, CardType type) {
        return std::make_shared<HardwareCard>(
            PortType::PortInternal, 1, PortDeviceType::Internal, DeviceType::Channel, 0, number, type,
            std::vector<std::shared_ptr<HardwareSocket>>{std::make_shared<HardwareSocket>(4, 5, 0, SocketType::Internal)});
    };
    EXPECT_TRUE(card.conformsToHardware(hardware(0, CardType::InternalCard)));
    EXPECT_FALSE(card.conformsToHardware(hardware(1, CardType::InternalCard)));
    EXPECT_FALSE(card.conformsToHardware(hardware(0, CardType::IOCard)));
    EXPECT_FALSE(card.conformsToHardware(nullptr));
    // qobject_cast yields null unless the class declares the interface to Qt's meta-object system,
    // so this guards that declaration.
    EXPECT_EQ(qobject_cast<ICard*>(&card), static_cast<ICard*>(&card));

    card.removeAllSockets();
    EXPECT_EQ(card.socketCount(), 0u);
}

TEST_F(InternalPortTest, DeviceClearsTheRoutesOfItsCardReceiversFirst)
{
    auto input = sockets.receiver("input", 0, 0, SocketType::Internal);
    auto output = sockets.sender("output", 0, 0, SocketType::Internal);
    auto source = sockets.sender("source", 1, 1);
    auto target = sockets.receiver("target", 1, 1);
    // The sender is added before the receiver. The expected order below, receiver first, therefore
    // comes from the clearing and not from the order of adding.
    port.addSenderSocket(InternalSocketType::Effect, output);
    port.addReceiverSocket(InternalSocketType::Effect, input);
    input->setAudioSource(source);
    target->setAudioSource(output);
    // Drops the calls recorded while the routes were set up, leaving just those made by the
    // clearing.
    sockets.routes->calls.clear();

    port.deviceAt(4).lock()->clearAllSocketRoutings();

    // Clearing covers both directions: the source feeding the card's receiver, then the outside
    // receiver that listens to the card's sender.
    EXPECT_EQ(sockets.routes->calls.filter("clearRouting"),
              (QStringList{"clearRouting(input, source)", "clearRouting(target, output)"}));
}

} // namespace
