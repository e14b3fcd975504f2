/*
 * Builds local ports, devices and cards through the chain of factories and checks both the
 * resulting tree and what is reported on the way. A configuration is passed down from port to
 * device to card, and the card level turns socket configurations into sockets that are entered in
 * the registry and the scopes, with headphone outputs also handed to the headphone controller. The
 * recorders belong to the fixture and add up within a test, so an expectation on them covers the
 * cards built before it in that test.
 */
#include "core/io/CardConfigurationFactory.h"
#include "core/io/CardFactory.h"
#include "core/io/ICard.h"
#include "core/io/IIODevice.h"
#include "core/io/IODeviceFactory.h"
#include "core/io/IPort.h"
#include "core/io/LocalPortFactory.h"
#include "core/io/PortConfigurationFactory.h"
#include "core/io/SocketConfigurationFactory.h"
#include "core/io/SocketDetails.h"
#include "tests/support/LocalSocketFactoryFixture.h"
#include "tests/support/RecordingHeadphoneController.h"

using Common::OscAddress;
using Kestrune::SocketType;
using namespace Kestrune::Core;
using namespace KestruneCore;

namespace {

// The registry, the scopes, the log and the socket factory come from the base fixture. The members
// here depend on one another in declaration order: the card factory takes the address of
// headphones, and the port factory is built over the card factory.
class LocalPortFactoryTest : public LocalSocketFactoryFixture
{
protected:
    // Uses the configuration factories rather than a table written here, so the counts in the next
    // test check the configured layout and what is built from it together.
    PortConfiguration localIOConfiguration() const
    {
        const PortConfigurationFactory configurations(
            std::make_shared<CardConfigurationFactory>(std::make_shared<SocketConfigurationFactory>()));
        return configurations.createLocalIOPortConfiguration();
    }

    RecordingHeadphoneController headphones;
    std::shared_ptr<CardFactory> cards = std::make_shared<CardFactory>(localSockets, &headphones);
    LocalPortFactory ports{std::make_shared<IODeviceFactory>(cards)};
};

TEST_F(LocalPortFactoryTest, LocalIOPortHasItsThreeDevicesWithEverySocketRegistered)
{
    const auto port = ports.createLocalPort(localIOConfiguration());

    EXPECT_EQ(port->name(), "Local I/O");
    EXPECT_EQ(port->portType(), PortType::PortLocal);
    EXPECT_EQ(port->portNumber(), 1);
    ASSERT_EQ(port->count(), 3);

    // Device, device type, then per card: number, type, senders, receivers.
    struct ExpectedCard
    {
        unsigned short number;
        CardType type;
        std::size_t senders;
        std::size_t receivers;
    };
    // The outer index is the device number. The first device holds two cards, the other two hold
    // one each.
    const std::vector<ExpectedCard> expected[] = {
        {{0, CardType::IOCard, 24, 12}, {1, CardType::HeadphoneCard, 0, 2}},
        {{0, CardType::AesCard, 2, 2}},
        {{0, CardType::PortixMadi, 48, 48}},
    };
    const DeviceType deviceTypes[] = {DeviceType::LocalIO, DeviceType::Aes, DeviceType::PortixMadi};
    std::size_t senders = 0;
    std::size_t receivers = 0;
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(d);
        // The port hands out weak handles and stays the owner, so port has to remain in scope
        // while the devices are examined.
        const auto device = port->deviceAt(d).lock();
        ASSERT_TRUE(device);
        EXPECT_EQ(device->deviceNumber(), d);
        EXPECT_EQ(device->deviceType(), deviceTypes[d]);
        EXPECT_EQ(device->portDeviceType(), PortDeviceType::LocalIO);
        // Stops the test on a wrong card count, because the loop below also uses the card index to
        // read the expected table.
        ASSERT_EQ(device->count(), expected[d].size());
        for (std::size_t c = 0; c < device->count(); ++c) {
            const auto card = device->cardAt(c).lock();
            const ExpectedCard& e = expected[d][c];
            EXPECT_EQ(card->cardNumber(), e.number);
            EXPECT_EQ(card->cardType(), e.type);
            EXPECT_EQ(card->senderSockets().size(), e.senders);
            EXPECT_EQ(card->receiverSockets().size(), e.receivers);
            senders += card->senderSockets().size();
            receivers += card->receiverSockets().size();
        }
    }
    // Senders are 24 + 0 + 2 + 48 = 74 and receivers 12 + 2 + 2 + 48 = 64. Comparing the same
    // totals with the registry and the scopes then shows a socket that was left out or entered
    // twice.
    EXPECT_EQ(senders, 74u);
    EXPECT_EQ(receivers, 64u);
    EXPECT_EQ(registry->senderSockets().size(), senders);
    EXPECT_EQ(registry->receiverSockets().size(), receivers);
    EXPECT_EQ(scopes->senders.size(), int(senders));
    EXPECT_EQ(scopes->receivers.size(), int(receivers));

    // Only the headphone card's outputs go to the headphone controller, in one call.
    const auto headphoneCard = port->deviceAt(0).lock()->cardWithNumber(1).lock();
    ASSERT_EQ(headphones.registrations.size(), 1u);
    // Shared pointers compare by address, so the controller must have received the very sockets
    // the card holds, in the same order, not equal ones made separately.
    EXPECT_EQ(headphones.registrations.front(), headphoneCard->receiverSockets());
    for (const auto& socket : headphones.registrations.front())
        EXPECT_EQ(socket->socketType(), SocketType::HeadphoneOutput);
}

// The last argument of a socket configuration is the direction: true makes a sender, false a
// receiver. Within a direction the configured order is kept.
TEST_F(LocalPortFactoryTest, CardsSplitTheirSocketsByDirectionInConfigurationOrder)
{
    const OscAddress address("/io/local");
    const CardConfiguration outputsOnly(PortType::PortLocal, 2, CardType::AnalogOutCard, address,
                                        {SocketConfiguration(address, SocketDetails(5, SocketType::LocalAnalogOutput), 1, false),
                                         SocketConfiguration(address, SocketDetails(6, SocketType::LocalAnalogOutput), 2, false)});
    const auto card = cards->createLocalCard(outputsOnly);
    EXPECT_TRUE(card->senderSockets().empty());
    ASSERT_EQ(card->receiverSockets().size(), 2u);
    EXPECT_EQ(card->receiverSockets()[0]->socketHardwareId(), 5u);
    EXPECT_EQ(card->receiverSockets()[1]->socketHardwareId(), 6u);
    EXPECT_EQ(card->cardNumber(), 2);
    EXPECT_EQ(card->cardType(), CardType::AnalogOutCard);
    // Receivers alone are not enough to reach the headphone controller; these are analog outputs
    // on an AnalogOutCard.
    EXPECT_TRUE(headphones.registrations.empty());

    // The output is listed before the inputs on purpose, so the log can show whether creation
    // follows the list or goes by direction.
    const CardConfiguration mixed(PortType::PortLocal, 0, CardType::IOCard, address,
                                  {SocketConfiguration(address, SocketDetails(7, SocketType::LocalAnalogOutput), 1, false),
                                   SocketConfiguration(address, SocketDetails(1, SocketType::MicLineInput), 1, true),
                                   SocketConfiguration(address, SocketDetails(2, SocketType::MicLineInput), 2, true)});
    const auto both = cards->createLocalCard(mixed);
    ASSERT_EQ(both->senderSockets().size(), 2u);
    EXPECT_EQ(both->senderSockets()[0]->socketHardwareId(), 1u);
    EXPECT_EQ(both->senderSockets()[1]->socketHardwareId(), 2u);
    ASSERT_EQ(both->receiverSockets().size(), 1u);
    // The log covers both cards. Sockets appear in configuration order, so output 7 comes before
    // inputs 1 and 2, and each one enters the registry before the scopes. Addresses are made from
    // the direction and the hardware id, as in output/5/source and input/1/signal.
    EXPECT_EQ(log, (QStringList{"registry /io/local/output/5/source", "scopes /io/local/output/5/source",
                                "registry /io/local/output/6/source", "scopes /io/local/output/6/source",
                                "registry /io/local/output/7/source", "scopes /io/local/output/7/source",
                                "registry /io/local/input/1/signal", "scopes /io/local/input/1/signal",
                                "registry /io/local/input/2/signal", "scopes /io/local/input/2/signal"}));
}

// An index into the device is not a card number: cards given as 3 and 1 are read back as 1 and 3,
// so cardAt(0) is card 1. Empty socket lists are enough, since only the order matters.
TEST_F(LocalPortFactoryTest, DevicesKeepTheirCardsInCardNumberOrder)
{
    const OscAddress address("/io/local");
    const DeviceConfiguration configuration(
        PortType::PortLocal, PortDeviceType::LocalIO, 4, DeviceType::LocalIO, address,
        {CardConfiguration(PortType::PortLocal, 3, CardType::IOCard, address, {}),
         CardConfiguration(PortType::PortLocal, 1, CardType::AesCard, address, {})});
    const auto device = IODeviceFactory(cards).createLocalDevice(configuration);
    EXPECT_EQ(device->deviceNumber(), 4);
    ASSERT_EQ(device->count(), 2u);
    EXPECT_EQ(device->cardAt(0).lock()->cardNumber(), 1);
    EXPECT_EQ(device->cardAt(1).lock()->cardNumber(), 3);
}

} // namespace
