/*
 * Checks cards and devices against small objects from the builder functions below: socket lookup,
 * ownership, comparison with a hardware description, and the clearing of routes. The device and
 * hardware builders share their defaults (device number 2, K7StageRack, V2424), so a conformance
 * case differs from a match just where its arguments say so. Card sockets come from the fixture's
 * TestSockets, whose routes object logs calls as text. Tests of clearing set up routes first, then
 * empty that log, then clear, so that the set-up leaves no entries in what they check.
 */
#include "core/io/Card.h"
#include "core/io/HardwareCard.h"
#include "core/io/HardwareDevice.h"
#include "core/io/HardwareSocket.h"
#include "core/io/IODevice.h"
#include "tests/support/TestSockets.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Kestrune::SocketType;
using namespace Kestrune::Core;
using namespace KestruneCore;

namespace {

// The socket number is the id plus one, so id 0 has number 1, the same pair that the card's own
// sockets get in the conformance test. The third argument is the band.
std::shared_ptr<HardwareSocket> hardwareSocket(unsigned int id, SocketType type)
{
    return std::make_shared<HardwareSocket>(id, static_cast<unsigned short>(id + 1), 0, type);
}

std::shared_ptr<HardwareCard> hardwareCard(unsigned short number,
                                           CardType type,
                                           std::vector<std::shared_ptr<HardwareSocket>> sockets = {})
{
    return std::make_shared<HardwareCard>(PortType::PortExo, 1, PortDeviceType::V2424, DeviceType::K7StageRack, 2,
                                          number, type, std::move(sockets));
}

std::shared_ptr<HardwareDevice> hardwareDevice(std::vector<std::shared_ptr<HardwareCard>> cards,
                                               unsigned short number = 2,
                                               DeviceType type = DeviceType::K7StageRack)
{
    return std::make_shared<HardwareDevice>(PortDeviceType::V2424, number, type, std::move(cards), false);
}

std::shared_ptr<Card> emptyCard(unsigned short number, CardType type = CardType::IOCard)
{
    return std::make_shared<Card>(PortType::PortExo, number, type, std::vector<std::shared_ptr<IReceiverSocket>>{},
                                  std::vector<std::shared_ptr<ISenderSocket>>{});
}

std::shared_ptr<IODevice> device(std::vector<std::shared_ptr<ICard>> cards,
                                 unsigned short number = 2,
                                 DeviceType type = DeviceType::K7StageRack)
{
    return std::make_shared<IODevice>(PortType::PortExo, PortDeviceType::V2424, number, type, std::move(cards));
}

// Reads the numbers in the device's own order, so one comparison checks order, count and
// duplicates together. The locked pointer is used unchecked, which relies on the device still
// owning a card at each index below count().
std::vector<unsigned short> cardNumbers(const IODevice& device)
{
    std::vector<unsigned short> numbers;
    for (std::size_t index = 0; index < device.count(); ++index)
        numbers.push_back(device.cardAt(index).lock()->cardNumber());
    return numbers;
}

// GoogleTest builds a new fixture for each test, so the sockets and the routing log start afresh.
class CardTest : public ::testing::Test
{
protected:
    TestSockets sockets;
};

// A lookup returns the first socket in list order that matches either the id or the number. A
// matching id gets no preference: for (7, 1) the early socket matches by number and wins, although
// the later one has id 7.
TEST_F(CardTest, FindsTheFirstSocketWithTheHardwareIdOrTheNumber)
{
    auto earlySender = sockets.sender("s1", 5, 1);
    auto laterSender = sockets.sender("s2", 7, 2);
    auto earlyReceiver = sockets.receiver("r1", 5, 1);
    auto laterReceiver = sockets.receiver("r2", 7, 2);
    const Card card(PortType::PortLocal, 0, CardType::IOCard, {earlyReceiver, laterReceiver},
                    {earlySender, laterSender});

    EXPECT_EQ(card.findSenderSocket(7, 1).lock(), earlySender);
    EXPECT_EQ(card.findSenderSocket(7, 9).lock(), laterSender);
    EXPECT_EQ(card.findReceiverSocket(7, 1).lock(), earlyReceiver);
    EXPECT_EQ(card.findReceiverSocket(9, 2).lock(), laterReceiver);
    EXPECT_TRUE(card.findSenderSocket(9, 9).expired());
    EXPECT_TRUE(card.findReceiverSocket(9, 9).expired());
}

// Sockets are told apart as objects, not by id and number: the twin has the sender's id and number
// and still counts as absent. Repeated and empty pointers are ignored, so five calls to addSocket
// leave two sockets.
TEST_F(CardTest, HoldsEachSocketObjectOnceUntilItGivesThemAllUp)
{
    auto sender = sockets.sender("s", 1, 1);
    auto receiver = sockets.receiver("r", 1, 1);
    auto twin = sockets.sender("twin", 1, 1);
    auto card = emptyCard(3);

    card->addSocket(sender);
    card->addSocket(sender);
    // The empty pointer carries its type so that overload resolution can choose between the sender
    // and receiver versions of addSocket.
    card->addSocket(std::shared_ptr<ISenderSocket>());
    card->addSocket(receiver);
    card->addSocket(std::shared_ptr<IReceiverSocket>());

    EXPECT_EQ(card->socketCount(), 2u);
    EXPECT_EQ(card->senderSockets(), (std::vector<std::shared_ptr<ISenderSocket>>{sender}));
    EXPECT_EQ(card->receiverSockets(), (std::vector<std::shared_ptr<IReceiverSocket>>{receiver}));
    EXPECT_TRUE(card->containsSocket(std::shared_ptr<ISenderSocket>(sender)));
    EXPECT_TRUE(card->containsSocket(std::shared_ptr<IReceiverSocket>(receiver)));
    EXPECT_FALSE(card->containsSocket(std::shared_ptr<ISenderSocket>(twin)));

    card->removeAllSockets();
    EXPECT_EQ(card->socketCount(), 0u);
    // A count of 1 means that the local variable is the last owner, so the card has let go of the
    // socket.
    EXPECT_EQ(sender.use_count(), 1);
    EXPECT_EQ(receiver.use_count(), 1);
}

TEST_F(CardTest, KeepsItsNumberAndTakesANewTypeAndAnswersAsICard)
{
    auto card = emptyCard(4, CardType::AnalogInCard);
    card->updateCardType(CardType::K7RackCard);

    EXPECT_EQ(card->cardNumber(), 4);
    EXPECT_EQ(card->cardType(), CardType::K7RackCard);
    EXPECT_EQ(card->parent(), nullptr);
    // qobject_cast gives null for a type that Qt's meta-object system does not link to the object,
    // so this checks that ICard is reachable that way too.
    EXPECT_EQ(qobject_cast<ICard*>(card.get()), static_cast<ICard*>(card.get()));
}

TEST_F(CardTest, ConformsOnlyToItsOwnTypeNumberAndExactSockets)
{
    auto card = std::make_shared<Card>(
        PortType::PortExo, 1, CardType::K7RackCard,
        std::vector<std::shared_ptr<IReceiverSocket>>{sockets.receiver("r", 0, 1, SocketType::LineOutput)},
        std::vector<std::shared_ptr<ISenderSocket>>{sockets.sender("s", 0, 1, SocketType::MicLineInput)});
    const auto input = [] { return hardwareSocket(0, SocketType::MicLineInput); };
    const auto output = [] { return hardwareSocket(0, SocketType::LineOutput); };

    struct Case
    {
        const char* name;
        std::shared_ptr<HardwareCard> hardware;
        bool conforms;
    };
    // In the case of the missing receiver both sides still have two sockets, but the ids 0 and 3
    // differ, so comparing counts would not be enough. LineInput is a sender type like
    // MicLineInput, so that case shows that the exact type counts and not just the direction.
    const Case cases[] = {
        {"same sockets", hardwareCard(1, CardType::K7RackCard, {input(), output()}), true},
        {"other type", hardwareCard(1, CardType::K8RackCard, {input(), output()}), false},
        {"other number", hardwareCard(2, CardType::K7RackCard, {input(), output()}), false},
        {"one socket more",
         hardwareCard(1, CardType::K7RackCard, {input(), output(), hardwareSocket(1, SocketType::LineOutput)}), false},
        {"receiver missing", hardwareCard(1, CardType::K7RackCard, {input(), hardwareSocket(3, SocketType::LineOutput)}),
         false},
        {"sender of another kind", hardwareCard(1, CardType::K7RackCard, {hardwareSocket(0, SocketType::LineInput), output()}),
         false},
        {"no hardware card", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(card->conformsToHardware(c.hardware), c.conforms);
    }
}

// One route enters the card (otherSender to ownReceiver) and one leaves it (ownSender to
// otherReceiver). Both must go, so clearing the card's sender also has to unroute a receiver
// outside the card.
TEST_F(CardTest, ClearingRoutesUnroutesTheReceiversBeforeTheSenders)
{
    auto ownReceiver = sockets.receiver("ownReceiver", 1, 1);
    auto ownSender = sockets.sender("ownSender", 1, 1);
    auto otherReceiver = sockets.receiver("otherReceiver", 2, 2);
    auto otherSender = sockets.sender("otherSender", 2, 2);
    // The sender is listed before the receiver on purpose: the order comes from the card.
    auto card = emptyCard(1);
    card->addSocket(ownSender);
    card->addSocket(ownReceiver);
    ownReceiver->setAudioSource(otherSender);
    otherReceiver->setAudioSource(ownSender);
    sockets.routes->calls.clear();

    card->clearAllSocketRoutings();

    EXPECT_EQ(sockets.routes->calls.first(), "clearRouting(ownReceiver, otherSender)");
    EXPECT_TRUE(sockets.routes->calls.contains("clearRouting(otherReceiver, ownSender)"));
    EXPECT_TRUE(ownReceiver->routedSocket().expired());
    EXPECT_TRUE(otherReceiver->routedSocket().expired());
}

// Cards are sorted by number both on construction and in addCard, and empty pointers are dropped:
// 3, 1, null, 2 becomes 1, 2, 3.
TEST(IODeviceTest, KeepsItsCardsInAscendingOrderAndEachCardOnce)
{
    auto three = emptyCard(3);
    IODevice device(PortType::PortExo, PortDeviceType::V2424, 2, DeviceType::K7StageRack,
                    {three, emptyCard(1), nullptr, emptyCard(2)});
    EXPECT_EQ(cardNumbers(device), (std::vector<unsigned short>{1, 2, 3}));

    device.addCard(three);
    device.addCard(nullptr);
    EXPECT_EQ(cardNumbers(device), (std::vector<unsigned short>{1, 2, 3}));

    device.addCard(emptyCard(0));
    EXPECT_EQ(cardNumbers(device), (std::vector<unsigned short>{0, 1, 2, 3}));
    // count() is one past the last index. Reading there gives an expired pointer, and deleting
    // there removes nothing.
    EXPECT_TRUE(device.cardAt(device.count()).expired());

    device.deleteCardAt(device.count());
    EXPECT_EQ(device.count(), 4u);
    // The argument is a position, not a card number. In 0, 1, 2, 3 position 1 holds card 1;
    // afterwards it holds card 2.
    device.deleteCardAt(1);
    EXPECT_EQ(cardNumbers(device), (std::vector<unsigned short>{0, 2, 3}));

    EXPECT_EQ(device.cardWithNumber(3).lock(), three);
    EXPECT_TRUE(device.cardWithNumber(1).expired());
    EXPECT_FALSE(device.empty());
    EXPECT_EQ(device.deviceNumber(), 2);
    EXPECT_EQ(device.deviceType(), DeviceType::K7StageRack);
    EXPECT_EQ(device.portDeviceType(), PortDeviceType::V2424);
}

// Type and number must match on the same card. A K8RackCard exists and a card 3 exists, but card 3
// is an IOCard, so that pair is not found.
TEST_F(CardTest, DeviceFindsCardsAndSocketsThroughItsCards)
{
    auto sender = sockets.sender("s", 1, 1);
    auto receiver = sockets.receiver("r", 1, 1);
    auto card = emptyCard(2, CardType::K8RackCard);
    card->addSocket(sender);
    auto dev = device({card, emptyCard(3)});

    EXPECT_TRUE(dev->containsCard(CardType::K8RackCard, 2));
    EXPECT_FALSE(dev->containsCard(CardType::K7RackCard, 2));
    EXPECT_FALSE(dev->containsCard(CardType::K8RackCard, 3));
    EXPECT_TRUE(dev->containsCardWithNumber(3));
    EXPECT_FALSE(dev->containsCardWithNumber(4));
    EXPECT_TRUE(dev->containsSocket(std::shared_ptr<ISenderSocket>(sender)));
    EXPECT_FALSE(dev->containsSocket(std::shared_ptr<IReceiverSocket>(receiver)));
    // The device shares the card object, so a socket added to the card after the device was built
    // is found through the device as well.
    card->addSocket(receiver);
    EXPECT_TRUE(dev->containsSocket(std::shared_ptr<IReceiverSocket>(receiver)));
}

// The comparison runs both ways: each card needs a conforming hardware card, and a hardware card
// left over is accepted only as an empty place, with type None.
TEST(IODeviceTest, ConformsWhenEveryCardHasItsHardwareCardAndNoRealCardIsLeftOver)
{
    const auto rackCard = [](unsigned short number) { return hardwareCard(number, CardType::K7RackCard); };
    struct Case
    {
        const char* name;
        std::vector<std::shared_ptr<ICard>> cards;
        std::shared_ptr<HardwareDevice> hardware;
        bool conforms;
    };
    // Two sides without cards conform, so the cases with another device number or type use no
    // cards and leave that as the sole difference. In the "card not conforming" case number and
    // type agree, but the hardware has a socket that the card lacks.
    const Case cases[] = {
        {"same cards", {emptyCard(1, CardType::K7RackCard)}, hardwareDevice({rackCard(1)}), true},
        {"extra empty place",
         {emptyCard(1, CardType::K7RackCard)},
         hardwareDevice({rackCard(1), hardwareCard(2, CardType::None)}),
         true},
        {"extra real card", {emptyCard(1, CardType::K7RackCard)}, hardwareDevice({rackCard(1), rackCard(2)}), false},
        {"card without hardware", {emptyCard(1, CardType::K7RackCard), emptyCard(2, CardType::K7RackCard)},
         hardwareDevice({rackCard(1)}), false},
        {"card of another type", {emptyCard(1, CardType::K8RackCard)}, hardwareDevice({rackCard(1)}), false},
        {"card not conforming", {emptyCard(1, CardType::K7RackCard)},
         hardwareDevice({hardwareCard(1, CardType::K7RackCard, {hardwareSocket(0, SocketType::LineOutput)})}), false},
        {"other device number", {}, hardwareDevice({}, 3), false},
        {"other device type", {}, hardwareDevice({}, 2, DeviceType::K8WallRack), false},
        {"no cards on either side", {}, hardwareDevice({}), true},
        {"no hardware cards", {emptyCard(1, CardType::K7RackCard)}, hardwareDevice({}), false},
        {"no hardware device", {}, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(device(c.cards)->conformsToHardware(c.hardware), c.conforms);
    }
}

// Card 2 is passed in first and its route is set first, yet card 1 must be cleared first. The
// order comes from the sorted card list, not from construction or routing.
TEST_F(CardTest, DeviceClearsTheRoutesOfItsCardsInCardOrder)
{
    auto first = sockets.receiver("first", 1, 1);
    auto second = sockets.receiver("second", 2, 2);
    auto source = sockets.sender("source", 1, 1);
    auto cardTwo = emptyCard(2);
    auto cardOne = emptyCard(1);
    cardTwo->addSocket(second);
    cardOne->addSocket(first);
    auto dev = device({cardTwo, cardOne});
    second->setAudioSource(source);
    first->setAudioSource(source);
    sockets.routes->calls.clear();

    dev->clearAllSocketRoutings();

    EXPECT_EQ(sockets.routes->calls.filter("clearRouting"),
              (QStringList{"clearRouting(first, source)", "clearRouting(second, source)"}));
}

} // namespace
