/*
 * Checks that the port built for an expansion slot carries the slot's name, number and address,
 * the card and controllers handed in, and pools of sender and receiver sockets. The fixture wires
 * the port factory to real socket creation over fake settings, and the port tests compare what
 * comes out with expected values. One test swaps in a socket factory that notes its arguments, so
 * that the controller passed to the sockets can be checked. The last test needs none of this and
 * builds a bare device on its own.
 */
#include "core/exo/ExoIODeviceFactory.h"
#include "core/exo/ExoPortFactory.h"
#include "core/io/ExoSocketFactory.h"
#include "core/io/ICard.h"
#include "core/io/IExoPort.h"
#include "core/io/IExoReceiverSocket.h"
#include "core/io/IExoSenderSocket.h"
#include "core/io/IHardwareIODevice.h"
#include "core/io/SocketConfiguration.h"
#include "tests/support/FakeConsoleSettings.h"
#include "tests/support/FakeExoCard.h"
#include "tests/support/FakeExoCardController.h"
#include "tests/support/LocalSocketFactoryFixture.h"

using Kestrune::ExoSlotNumber;
using Kestrune::SocketType;
using namespace Kestrune::Core;

namespace {

// The base class is built before these members, so the socket factory can take the state, routes,
// meters, registry and scopes from it. Settings and sockets stand before the port factory because
// members are initialised in declaration order.
class ExoPortFactoryTest : public LocalSocketFactoryFixture
{
protected:
    std::shared_ptr<IExoPort> create(quint8 slotNumber)
    {
        return factory.create(slotNumber, card, cardController, socketController);
    }

    std::shared_ptr<FakeConsoleSettings> settings = std::make_shared<FakeConsoleSettings>();
    std::shared_ptr<ExoSocketFactory> sockets = std::make_shared<ExoSocketFactory>(&state, routes, meters, registry, scopes);
    ExoPortFactory factory{settings, sockets};
    std::shared_ptr<FakeExoCard> card = std::make_shared<FakeExoCard>();
    std::shared_ptr<FakeExoCardController> cardController = std::make_shared<FakeExoCardController>();
    std::shared_ptr<RecordingAudioSocketController> socketController = std::make_shared<RecordingAudioSocketController>();
};

} // namespace

TEST_F(ExoPortFactoryTest, PortOfASlotWithItsSocketPool)
{
    struct Case
    {
        quint8 slot;
        ExoSlotNumber slotNumber;
        EMS::ConsoleMessage::AudioPort enginePort;
    };
    const Case cases[] = {
        {1, ExoSlotNumber::FirstSlot, EMS::ConsoleMessage::Exo1Port},
        {2, ExoSlotNumber::SecondSlot, EMS::ConsoleMessage::Exo2Port},
        // Any other number is addressed as the first slot, but keeps its name and address.
        {5, ExoSlotNumber::FirstSlot, EMS::ConsoleMessage::Exo1Port},
    };
    for (const Case& c : cases) {
        // The cast is needed because an 8-bit number would be printed as a character in the trace.
        SCOPED_TRACE(int(c.slot));
        const auto port = create(c.slot);
        ASSERT_TRUE(port);
        EXPECT_EQ(port->name(), QStringLiteral("EXO %1").arg(c.slot));
        EXPECT_EQ(port->portNumber(), c.slot);
        EXPECT_EQ(port->portType(), PortType::PortExo);
        EXPECT_EQ(port->exoSlotNumber(), c.slotNumber);
        EXPECT_EQ(port->card(), card.get());
        EXPECT_EQ(port->cardController(), cardController.get());

        // Built from the number passed in: slot 5 must give /io/exo/5/ although its sockets are
        // expected on the first slot's engine port.
        const QString address = QStringLiteral("/io/exo/%1/").arg(c.slot);
        const auto& senders = port->senderSockets();
        const auto& receivers = port->receiverSockets();
        // The size checks are fatal because the loop and the lookups after it index both pools, up
        // to 63.
        ASSERT_EQ(senders.size(), 64u);
        ASSERT_EQ(receivers.size(), 64u);
        for (quint16 number = 0; number < 64; ++number) {
            SCOPED_TRACE(number);
            const auto& sender = senders[number];
            const auto& receiver = receivers[number];
            EXPECT_EQ(sender->socketNumber(), number);
            // Hardware ids start at one: socket 0 has id 1 and socket 63 has id 64.
            EXPECT_EQ(sender->socketHardwareId(), number + 1u);
            EXPECT_EQ(sender->socketType(), SocketType::None);
            EXPECT_EQ(sender->socketEngineModulePort(), c.enginePort);
            EXPECT_TRUE(sender->address().address().startsWith(address)) << sender->address().address().toStdString();
            EXPECT_EQ(receiver->socketNumber(), number);
            EXPECT_EQ(receiver->socketHardwareId(), number + 1u);
            EXPECT_EQ(receiver->socketType(), SocketType::None);
            EXPECT_EQ(receiver->socketEngineModulePort(), c.enginePort);
            EXPECT_TRUE(receiver->address().address().startsWith(address));
        }
        EXPECT_EQ(senders.back()->socketHardwareId(), 64u);
        // Meters are found under the hardware id: the card's inputs meter as inputs.
        EXPECT_EQ(senders[62]->meter().lock(), meterAt(address + "63/inputmeter"));
        EXPECT_EQ(receivers[0]->meter().lock(), meterAt(address + "1/outputmeter"));
    }
}

TEST_F(ExoPortFactoryTest, EverySocketGetsTheSocketControllerGiven)
{
    // The real factory, noting the controller each socket is made with.
    class NotingSocketFactory : public ExoSocketFactory
    {
    public:
        using ExoSocketFactory::ExoSocketFactory;
        std::shared_ptr<KestruneCore::IExoReceiverSocket> createExoReceiverSocket(
            const SocketConfiguration& configuration,
            const std::shared_ptr<Kestrune::IAudioSocketController>& controller) const override
        {
            // The call is forwarded after the note, so the port is still assembled from real
            // sockets.
            controllers.push_back(controller.get());
            return ExoSocketFactory::createExoReceiverSocket(configuration, controller);
        }
        std::shared_ptr<KestruneCore::IExoSenderSocket> createExoSenderSocket(
            const SocketConfiguration& configuration,
            const std::shared_ptr<Kestrune::IAudioSocketController>& controller) const override
        {
            controllers.push_back(controller.get());
            return ExoSocketFactory::createExoSenderSocket(configuration, controller);
        }
        // Mutable because the create methods are const. The pointers own nothing and are only
        // compared, never dereferenced.
        mutable std::vector<const Kestrune::IAudioSocketController*> controllers;
    };

    auto noting = std::make_shared<NotingSocketFactory>(&state, routes, meters, registry, scopes);
    // The port is dropped at once; what counts is the list left in the noting factory, which the
    // test still holds.
    ExoPortFactory(settings, noting).create(1, card, cardController, socketController);
    // 64 senders and 64 receivers make 128. The fixed count also keeps the loop below from passing
    // on an empty list.
    ASSERT_EQ(noting->controllers.size(), 128u);
    for (const auto* controller : noting->controllers)
        EXPECT_EQ(controller, socketController.get());
}

TEST_F(ExoPortFactoryTest, SocketCountsComeFromTheConsoleSettings)
{
    // The port factory shares this object and was built before the change, so the counts must be
    // read when a port is created. Inputs become senders and outputs become receivers; a count of
    // zero gives an empty pool.
    settings->exoInputs = 3;
    settings->exoOutputs = 0;
    const auto port = create(2);
    EXPECT_EQ(port->senderSockets().size(), 3u);
    EXPECT_TRUE(port->receiverSockets().empty());
}

TEST(ExoIODeviceFactoryTest, EmptyDeviceOfTheExpansionPortType)
{
    const auto device = ExoIODeviceFactory().createExoDevice(PortDeviceType::Dante, 4, DeviceType::Dante);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->portDeviceType(), PortDeviceType::Dante);
    EXPECT_EQ(device->deviceNumber(), 4);
    EXPECT_EQ(device->deviceType(), DeviceType::Dante);
    EXPECT_EQ(device->count(), 0u);
}
