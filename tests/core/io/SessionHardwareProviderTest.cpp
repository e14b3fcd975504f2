/*
 * Checks how a provider turns the socket information stored on a port into a tree of devices,
 * cards and sockets. Tests bind records to the pool's sender and receiver sockets, call
 * generateFrom on the port, and then read the tree through hardware() or look a device up with
 * findHardwareDeviceFor. The order of generateFrom matters, since records bound after it would not
 * be in the tree being checked.
 */
#include "core/io/SessionHardwareProvider.h"
#include "core/io/SocketInfoParameters.h"
#include "tests/core/io/ExoPoolFixture.h"

#include <gtest/gtest.h>

using Kestrune::SocketType;
using namespace Kestrune::Core;

namespace {

class SessionHardwareProviderTest : public ExoPoolFixture
{
protected:
    // Port fields and card type are fixed, so the records of a test can differ only in device,
    // card number and socket. The tests pass kind 1 with sender sockets and kind 2 with receiver
    // sockets.
    static SocketInfoParameters stored(qint32 kind, DeviceType deviceType, quint16 deviceNumber, quint16 cardNumber,
                                       SocketType socketType, quint16 hardwareId, quint16 number)
    {
        SocketInfoParameters parameters;
        parameters.socketInfoType = kind;
        parameters.portType = PortType::PortExo;
        parameters.portNumber = 1;
        parameters.portDeviceType = PortDeviceType::Madi;
        parameters.deviceType = deviceType;
        parameters.deviceNumber = deviceNumber;
        parameters.cardType = CardType::IOCard;
        parameters.cardNumber = cardNumber;
        parameters.socketType = socketType;
        parameters.socketHardwareId = hardwareId;
        parameters.socketNumber = number;
        return parameters;
    }

    // GoogleTest builds a new fixture object for each test, so no inventory carries over from one
    // test to the next.
    SessionHardwareProvider provider{hardwareFactory};
};

TEST_F(SessionHardwareProviderTest, PortWithoutStoredInformationGivesAnEmptyInventory)
{
    provider.generateFrom(port.get());

    EXPECT_TRUE(provider.hardware().empty());
}

TEST_F(SessionHardwareProviderTest, StoredSocketsOfOneCardEndUpOnOneDeviceAndCardSendersFirst)
{
    // Bound in an order other than the pool's: the walk follows the pool, senders first.
    bindRecord(receiver(0), stored(2, DeviceType::Madi, 1, 1, SocketType::LineOutput, 0, 1));
    // sender(1) is bound before sender(0), so a walk in binding order would list hardware id 1
    // ahead of 0 and fail the final comparison.
    bindRecord(sender(1), stored(1, DeviceType::Madi, 1, 1, SocketType::LineInput, 1, 2));
    bindRecord(sender(0), stored(1, DeviceType::Madi, 1, 1, SocketType::LineInput, 0, 1));
    // The same id and type again is dropped.
    bindRecord(receiver(1), stored(2, DeviceType::Madi, 1, 1, SocketType::LineOutput, 0, 1));
    // A socket placed on no device is not part of the structure.
    bindRecord(sender(2), stored(1, DeviceType::None, 0, 0, SocketType::LineInput, 2, 3));

    provider.generateFrom(port.get());

    // Fatal on purpose: front() on an empty vector is undefined behaviour.
    ASSERT_EQ(provider.hardware().size(), 1u);
    const auto& device = provider.hardware().front();
    EXPECT_EQ(device->deviceType(), DeviceType::Madi);
    EXPECT_EQ(device->deviceNumber(), 1);
    EXPECT_EQ(device->portDeviceType(), PortDeviceType::Madi);
    EXPECT_TRUE(device->isMadiDevice());
    ASSERT_EQ(device->cards().size(), 1u);
    const auto& hardwareCard = device->cards().front();
    EXPECT_EQ(hardwareCard->cardType(), CardType::IOCard);
    EXPECT_EQ(hardwareCard->cardNumber(), 1);
    EXPECT_EQ(hardwareCard->portType(), PortType::PortExo);
    EXPECT_EQ(hardwareCard->portNumber(), 1);

    std::vector<std::pair<SocketType, unsigned int>> socketsOnCard;
    for (const auto& socket : hardwareCard->sockets()) {
        socketsOnCard.emplace_back(socket->socketType(), socket->socketHardwareId());
        EXPECT_EQ(socket->socketBand(), 0);
    }
    // Five bound records leave three sockets: the repeated LineOutput 0 and the socket with
    // DeviceType::None are gone.
    EXPECT_EQ(socketsOnCard, (std::vector<std::pair<SocketType, unsigned int>>{
                                 {SocketType::LineInput, 0}, {SocketType::LineInput, 1}, {SocketType::LineOutput, 0}}));
}

TEST_F(SessionHardwareProviderTest, DevicesAndCardsComeInTheOrderTheyAreFirstNamed)
{
    // The pool order names device 2, device 1, then device 2 again. The third record must join the
    // existing device 2 as a second card, and neither devices (2, 1) nor cards (4, 3) are sorted
    // by number.
    bindRecord(sender(0), stored(1, DeviceType::StageboxK3, 2, 4, SocketType::MicLineInput, 0, 1));
    bindRecord(sender(1), stored(1, DeviceType::StageboxK3, 1, 0, SocketType::MicLineInput, 1, 2));
    bindRecord(sender(2), stored(1, DeviceType::StageboxK3, 2, 3, SocketType::MicLineInput, 2, 3));

    provider.generateFrom(port.get());

    ASSERT_EQ(provider.hardware().size(), 2u);
    EXPECT_EQ(provider.hardware()[0]->deviceNumber(), 2);
    EXPECT_EQ(provider.hardware()[1]->deviceNumber(), 1);
    const auto& cards = provider.hardware()[0]->cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->cardNumber(), 4);
    EXPECT_EQ(cards[1]->cardNumber(), 3);
}

TEST_F(SessionHardwareProviderTest, FindsTheDeviceOfARecordByTypeAndNumber)
{
    auto record = bindRecord(sender(0), stored(1, DeviceType::Madi, 1, 1, SocketType::LineInput, 0, 1));
    provider.generateFrom(port.get());

    EXPECT_EQ(provider.findHardwareDeviceFor(record), provider.hardware().front());
    // The tree is not regenerated after these edits; only the lookup key changes. The number is
    // put back before the type is altered, so each miss has a single cause.
    record->deviceNo = 2;
    EXPECT_EQ(provider.findHardwareDeviceFor(record), nullptr);
    record->deviceNo = 1;
    record->device = DeviceType::StageboxK1;
    EXPECT_EQ(provider.findHardwareDeviceFor(record), nullptr);
    EXPECT_EQ(provider.findHardwareDeviceFor(nullptr), nullptr);
}

} // namespace
