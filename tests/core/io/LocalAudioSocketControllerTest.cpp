/*
 * Checks which console messages a LocalAudioSocketController emits when socket values, routes and
 * clears go through it. The first tests call a bare controller with a socket number and type and
 * read the result from a signal spy. The route tests build receiver and sender sockets, hand them
 * to the controller or let the receiver call it, and compare message heads with the identity the
 * sockets report and message values with the address of the socket at the other end. One spy lives
 * as long as the route fixture, so messages from a setup step stay in it until it is cleared.
 */
#include "core/io/ConsoleMessageCreator.h"
#include "core/io/LocalAudioSocketController.h"

#include "core/io/ChannelInternalSocketInfo.h"
#include "core/io/InternalReceiverSocket.h"
#include "core/io/InternalSenderSocket.h"
#include "tests/support/FakeChannel.h"
#include "tests/support/FakeSocketInfo.h"
#include "tests/support/TestSockets.h"

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using Common::OscAddress;
using EMS::ConsoleMessage;
using Kestrune::SocketType;
using Kestrune::Core::ConsoleMessageCreator;
using Kestrune::Core::DataLoadScope;
using Kestrune::Core::DeviceType;
using Kestrune::Core::InternalSocketType;
using Kestrune::Core::LocalAudioSocketController;
using Kestrune::Core::SocketMode;
using namespace KestruneCore;

namespace {

// A route message carries the address as UTF-8 bytes, so the expected value is built as a
// QByteArray too and the QVariant comparisons below meet the same type on both sides.
QByteArray addressBytes(const Common::IOscEntity& socket)
{
    return socket.address().address().toUtf8();
}

// The spy stores one argument list per emission, in emission order, and the message is the
// signal's first argument. The order of the returned vector is therefore the order of sending,
// which the route tests rely on.
std::vector<ConsoleMessage> messagesOf(const QSignalSpy& spy)
{
    std::vector<ConsoleMessage> messages;
    for (const QList<QVariant>& arguments : spy)
        messages.push_back(arguments.first().value<ConsoleMessage>());
    return messages;
}

// The head of a route message must be the socket's engine identity, field by field.
template<typename Socket>
void expectHeadOf(const ConsoleMessage& message, const Socket& socket, int parameter)
{
    EXPECT_EQ(message.messageType(), socket.socketEngineType());
    EXPECT_EQ(message.channel(), socket.socketEngineNumber());
    EXPECT_EQ(message.band(), socket.socketEngineBand());
    EXPECT_EQ(message.module(), int(socket.socketEngineModulePort()));
    // The parameter comes from the caller because it is not part of the socket's identity: it
    // differs between the two legs of a route and between routing and clearing.
    EXPECT_EQ(message.parameter(), parameter);
}

// Uses EXPECT because a GoogleTest ASSERT cannot be used in a function that returns a value. After
// a failed count it still has to return something, so an empty spy yields a default message
// instead of a read of first() on an empty list.
ConsoleMessage onlyMessage(const QSignalSpy& spy)
{
    EXPECT_EQ(spy.count(), 1);
    return spy.isEmpty() ? ConsoleMessage() : spy.first().first().value<ConsoleMessage>();
}

// Each row makes one setter call and states the whole message expected from it. The parameter can
// depend on the socket type as well as on the setter: trim is 30 for a headphone output but 60 for
// an oscillator or an analog output, while gain is 134 for both types tried here.
TEST(LocalAudioSocketControllerTest, EachPreampValueBecomesOneIoMessage)
{
    struct Case
    {
        const char* name;
        std::function<void(LocalAudioSocketController&)> call;
        // The socket number given to the call must arrive unchanged as the channel, also for the
        // high oscillator numbers such as 30408.
        quint16 channel;
        // The module is chosen from the socket type: SignalGenerator rows expect OscillatorPort,
        // the others LocalPort.
        int port;
        int parameter;
        QVariant value;
    };
    const Case cases[] = {
        {"mic/line gain", [](auto& c) { c.setSocketGain(5, SocketType::MicLineInput, 26.5f); }, 5,
         ConsoleMessage::LocalPort, 134, QVariant(26.5f)},
        {"oscillator gain", [](auto& c) { c.setSocketGain(30400, SocketType::SignalGenerator, 3.0f); }, 30400,
         ConsoleMessage::OscillatorPort, 134, QVariant(3.0f)},
        {"phantom power", [](auto& c) { c.setSocketPhantom(3, SocketType::LocalAnalogInput, true); }, 3,
         ConsoleMessage::LocalPort, 131, QVariant(true)},
        {"headphone trim", [](auto& c) { c.setSocketTrim(1, SocketType::HeadphoneOutput, 10.0f); }, 1,
         ConsoleMessage::LocalPort, 30, QVariant(10.0f)},
        {"oscillator trim", [](auto& c) { c.setSocketTrim(30408, SocketType::SignalGenerator, -20.0f); }, 30408,
         ConsoleMessage::OscillatorPort, 60, QVariant(-20.0f)},
        {"analog output trim", [](auto& c) { c.setSocketTrim(2, SocketType::LocalAnalogOutput, -6.0f); }, 2,
         ConsoleMessage::LocalPort, 60, QVariant(-6.0f)},
        {"tone frequency", [](auto& c) { c.setSocketFrequency(30408, SocketType::SignalGenerator, 1000); }, 30408,
         ConsoleMessage::OscillatorPort, 54, QVariant(1000.0f)},
    };
    for (const Case& c : cases) {
        // A fresh controller and spy per row keep the count at one, so a row cannot pass on a
        // message left by the row before it.
        LocalAudioSocketController controller;
        QSignalSpy spy(&controller, &LocalAudioSocketController::consoleMessagePending);
        c.call(controller);

        const ConsoleMessage message = onlyMessage(spy);
        EXPECT_TRUE(message.isValid()) << c.name;
        EXPECT_EQ(message.messageType(), ConsoleMessage::IoMessage) << c.name;
        EXPECT_EQ(message.channel(), c.channel) << c.name;
        EXPECT_EQ(message.band(), 0) << c.name;
        EXPECT_EQ(message.module(), c.port) << c.name;
        EXPECT_EQ(message.parameter(), c.parameter) << c.name;
        // The type is checked apart from the value because QVariant can treat numbers of different
        // types as equal. The tone frequency shows why: it goes in as the integer 1000 and must
        // come out as a float, which the value comparison alone might not notice.
        EXPECT_EQ(message.value().userType(), c.value.userType()) << c.name;
        EXPECT_EQ(message.value(), c.value) << c.name;
    }
}

// Both calls use MicLineInput, a type for which the gain setter does send in the table above. The
// silence therefore belongs to these two setters and not to the socket type.
TEST(LocalAudioSocketControllerTest, PadAndMicLineSwitchSendNothing)
{
    LocalAudioSocketController controller;
    QSignalSpy spy(&controller, &LocalAudioSocketController::consoleMessagePending);

    controller.setSocketPad(4, SocketType::MicLineInput, true);
    controller.setSocketMicLineMode(4, SocketType::MicLineInput, true);

    EXPECT_EQ(spy.count(), 0);
}

// The lookup by name returns a void pointer, so it must already point at the right interface part
// of the object. With several base classes that address can differ from the controller's own, and
// static_cast gives the adjusted address to compare with.
TEST(LocalAudioSocketControllerTest, AnswersBothControllerInterfacesByName)
{
    LocalAudioSocketController controller;
    EXPECT_EQ(controller.qt_metacast("IAudioSocketController"),
              static_cast<Kestrune::IAudioSocketController*>(&controller));
    EXPECT_EQ(controller.qt_metacast("ISocketRouteController"),
              static_cast<Kestrune::Core::ISocketRouteController*>(&controller));
}


// Receivers are built with the shared controller and senders without one, so a route made on the
// sockets reaches the controller through the receiver. The sockets also take a pointer to the
// fixture's state object, which has to outlive them; they are locals of the tests, so it does.
class LocalAudioSocketControllerRouteTest : public ::testing::Test
{
protected:
    // The hardware id is what shows up as the message channel. The number passed after the type is
    // one higher, so hardware id 7 goes with number 8, and a mix-up of the two would be seen in
    // the channel checks.
    std::shared_ptr<ReceiverSocket> localReceiver(const QString& name, unsigned int hardwareId, SocketMode mode,
                                                  SocketType type = SocketType::LocalAnalogOutput)
    {
        auto socket = std::make_shared<ReceiverSocket>(&sockets.state, sockets.audio, controller,
                                                       OscAddress("/io/local/output/" + name), hardwareId, type,
                                                       static_cast<unsigned short>(hardwareId + 1), nullptr, mode,
                                                       DataLoadScope::Recalled);
        socket->setObjectName(name);
        return socket;
    }

    std::shared_ptr<SenderSocket> localSender(const QString& name, unsigned int hardwareId, SocketMode mode,
                                              SocketType type = SocketType::LocalAnalogInput)
    {
        auto socket = std::make_shared<SenderSocket>(&sockets.state, sockets.audio,
                                                     OscAddress("/io/local/input/" + name), hardwareId, type,
                                                     static_cast<unsigned short>(hardwareId + 1), nullptr, mode,
                                                     DataLoadScope::Recalled);
        socket->setObjectName(name);
        return socket;
    }

    TestSockets sockets;
    std::shared_ptr<LocalAudioSocketController> controller = std::make_shared<LocalAudioSocketController>();
    // Declared after the controller because members are initialised in declaration order and the
    // spy connects to the controller at once.
    QSignalSpy spy{controller.get(), &LocalAudioSocketController::consoleMessagePending};
};

// Pins both the order of the legs and the crossing of the addresses: the receiver's message names
// the sender, and the sender's message names the receiver. Right mode gives parameter 1 for the
// receiver and 161 for the sender.
TEST_F(LocalAudioSocketControllerRouteTest, RouteSendsTheReceiverLegThenTheSenderLegWithTheOtherAddress)
{
    auto receiver = localReceiver("r", 7, SocketMode::Right);
    auto sender = localSender("s", 3, SocketMode::Right);

    controller->routeSocket(receiver.get(), sender.get());

    const std::vector<ConsoleMessage> messages = messagesOf(spy);
    ASSERT_EQ(messages.size(), 2u);
    expectHeadOf(messages[0], *receiver, 1);
    EXPECT_EQ(messages[0].value(), QVariant(addressBytes(*sender)));
    // A literal address keeps this from being a comparison of the socket with itself.
    EXPECT_EQ(messages[0].value().toByteArray(), "/io/local/input/s");
    expectHeadOf(messages[1], *sender, 161);
    EXPECT_EQ(messages[1].value(), QVariant(addressBytes(*receiver)));
    // expectHeadOf takes the channel from the socket, so these literals tie it to the hardware ids
    // given above.
    EXPECT_EQ(messages[0].channel(), 7);
    EXPECT_EQ(messages[1].channel(), 3);
    EXPECT_TRUE(messages[0].isValid());
    EXPECT_TRUE(messages[1].isValid());
}

// Mono, Left and SideChain share the base pair 0 and 160. Right adds one to both, giving 1 and
// 161, while Center has a pair of its own, 225 and 226.
TEST_F(LocalAudioSocketControllerRouteTest, ParameterOfEachLegFollowsItsEngineMode)
{
    const struct
    {
        SocketMode mode;
        int receiverParameter;
        int senderParameter;
    } cases[] = {
        {SocketMode::Mono, 0, 160},   {SocketMode::Left, 0, 160},       {SocketMode::Right, 1, 161},
        {SocketMode::Center, 225, 226}, {SocketMode::SideChain, 0, 160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        auto receiver = localReceiver("r", 1, c.mode);
        auto sender = localSender("s", 2, c.mode);
        EXPECT_EQ(ConsoleMessageCreator::create(receiver.get()).parameter(), c.receiverParameter);
        EXPECT_EQ(ConsoleMessageCreator::create(sender.get()).parameter(), c.senderParameter);
        // A message created from the socket alone has no value yet; the address of the other end
        // belongs to the route, not to the head.
        EXPECT_TRUE(ConsoleMessageCreator::create(receiver.get()).value().isNull());
    }
}

// The mode would move a local receiver between 0, 1 and 225, but a side-chain key input must keep
// parameter 22 in all three modes tried.
TEST_F(LocalAudioSocketControllerRouteTest, KeyInputLegUsesTheKeyParameterWhateverItsMode)
{
    ChannelInternalSocketInfo names(nullptr, ChannelType::Input);
    FakeChannel channel(5, 6, ChannelType::Input, "Kick");
    names.setChannel(&channel);
    auto info = std::make_shared<FakeSocketInfo>(12);
    info->device = DeviceType::SideChain;

    for (SocketMode mode : {SocketMode::Mono, SocketMode::Right, SocketMode::Center}) {
        SCOPED_TRACE(int(mode));
        // The mode is a constructor argument, so a new socket is built for each round; the channel
        // names and the socket info are shared by the rounds.
        InternalReceiverSocket keyInput(&sockets.state, sockets.audio, controller, InternalSocketType::SideChain,
                                        OscAddress("/channel/5/dyn/key"), &names, nullptr, mode,
                                        DataLoadScope::Recalled);
        keyInput.setSocketInfo(info);
        const ConsoleMessage head = ConsoleMessageCreator::create(&keyInput);
        expectHeadOf(head, keyInput, 22);
        // These literals state the identity itself, which expectHeadOf only compares with the
        // socket's own answer: a key input is addressed through its channel's dynamics module and
        // band 3, not through a port.
        EXPECT_EQ(head.messageType(), ConsoleMessage::ChannelMessage);
        EXPECT_EQ(head.module(), ConsoleMessage::DynamicsModule);
        EXPECT_EQ(head.band(), 3);
        EXPECT_TRUE(head.isValid());
    }
}

TEST_F(LocalAudioSocketControllerRouteTest, RouteWithoutSenderAnnouncesOnlyTheReceiverLeg)
{
    auto receiver = localReceiver("r", 7, SocketMode::Center);

    controller->routeSocket(receiver.get(), nullptr);

    const std::vector<ConsoleMessage> messages = messagesOf(spy);
    ASSERT_EQ(messages.size(), 1u);
    expectHeadOf(messages[0], *receiver, 225);
    // With no sender the value is an invalid QVariant rather than an address, and no second
    // message follows because there is no sender leg to address.
    EXPECT_FALSE(messages[0].value().isValid());
}

// Clearing uses parameter 162 whatever the sender's mode: this Center sender would be 226 in a
// route, and the Mono sender in the re-routing test gets 162 as well. The receiver appears only as
// the address in the value.
TEST_F(LocalAudioSocketControllerRouteTest, ClearTellsOnlyTheSenderLegWithTheReceiverAddress)
{
    auto receiver = localReceiver("r", 7, SocketMode::Left);
    auto sender = localSender("s", 3, SocketMode::Center, SocketType::AesInput);

    // Without a sender there is nobody to tell, so the call must send nothing. The spy stays empty
    // and the size check after the next call counts that call alone.
    controller->clearRouting(receiver.get(), nullptr);
    EXPECT_EQ(spy.count(), 0);

    controller->clearRouting(receiver.get(), sender.get());
    const std::vector<ConsoleMessage> messages = messagesOf(spy);
    ASSERT_EQ(messages.size(), 1u);
    expectHeadOf(messages[0], *sender, 162);
    // The port follows the sender's socket type, here AesInput.
    EXPECT_EQ(messages[0].module(), ConsoleMessage::LocalAesPort);
    EXPECT_EQ(messages[0].value(), QVariant(addressBytes(*receiver)));
}

// The receiver calls the controller itself: re-routing clears the old sender leg, then
// states both legs of the new route.
TEST_F(LocalAudioSocketControllerRouteTest, ReceiverRoutedThroughTheControllerSendsClearThenRoute)
{
    auto receiver = localReceiver("r", 7, SocketMode::Mono);
    auto first = localSender("first", 3, SocketMode::Mono);
    auto second = localSender("second", 4, SocketMode::Mono);
    receiver->setAudioSource(first);
    // The first assignment sends messages of its own; they are dropped so that the three counted
    // below come from the change of source.
    spy.clear();

    receiver->setAudioSource(second);

    const std::vector<ConsoleMessage> messages = messagesOf(spy);
    // One clear for the old sender, then the receiver leg and the leg of the new sender. Sending
    // the clear later would let it follow the new route's messages.
    ASSERT_EQ(messages.size(), 3u);
    expectHeadOf(messages[0], *first, 162);
    EXPECT_EQ(messages[0].value(), QVariant(addressBytes(*receiver)));
    expectHeadOf(messages[1], *receiver, 0);
    EXPECT_EQ(messages[1].value(), QVariant(addressBytes(*second)));
    expectHeadOf(messages[2], *second, 160);
    EXPECT_EQ(messages[2].value(), QVariant(addressBytes(*receiver)));
}

TEST_F(LocalAudioSocketControllerRouteTest, QueuedIntoAnotherThreadTheMessagesKeepTheirOrder)
{
    QThread engineThread;
    QObject engine;
    // The thread is not running yet, so messages for this object collect in its queue until
    // start() below. The order seen is then that of the queue and does not depend on how the two
    // threads are scheduled.
    engine.moveToThread(&engineThread);
    // Filled in the engine thread and read by the test after that thread has ended, so no lock is
    // needed.
    std::vector<int> parameters;
    QObject::connect(controller.get(), &LocalAudioSocketController::consoleMessagePending, &engine,
                     [&](const ConsoleMessage& message) { parameters.push_back(message.parameter()); },
                     Qt::QueuedConnection);
    auto receiver = localReceiver("r", 7, SocketMode::Right);
    auto sender = localSender("s", 3, SocketMode::Right);

    // Right mode gives 162 for the clear, then 1 and 161 for the route, which is the sequence
    // expected at the end.
    controller->clearRouting(receiver.get(), sender.get());
    controller->routeSocket(receiver.get(), sender.get());
    engineThread.start();
    // Runs after everything queued before it.
    QMetaObject::invokeMethod(&engine, [] {}, Qt::BlockingQueuedConnection);
    // Asked for only after the blocking call has returned, so leaving the event loop cannot cut
    // off messages still waiting.
    engineThread.quit();
    // The thread must have finished before the vector is read and before the local engine object
    // is destroyed. The time limit turns a hang into a failure.
    ASSERT_TRUE(engineThread.wait(5000));

    EXPECT_EQ(parameters, (std::vector<int>{162, 1, 161}));
}

} // namespace
