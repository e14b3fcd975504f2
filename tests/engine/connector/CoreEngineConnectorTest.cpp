/*
 * Checks which console messages the connector emits. The base fixture records emitted messages in
 * a list; a test calls a converter, a builder or a subscribing method and compares the list, as
 * text, with expected rows. A second fixture subscribes the connector to a session whose sample
 * rate source the tests fire by hand, from their own thread and from a worker. Changes from the
 * worker are queued, so those tests process events before they compare.
 */
#include "engine/connector/CoreEngineConnector.h"

#include "core/io/SamplerateSource.h"
#include "engine/connector/CoreEngineTypeConvertor.h"
#include "tests/engine/connector/ConsoleMessageText.h"
#include "tests/support/FakeSession.h"
#include "tests/support/FakeSessionData.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaType>
#include <QThread>

#include <memory>

using EMS::ConsoleMessage;
using UserInterface::CoreEngineConnector;

namespace {

class CoreEngineConnectorTest : public ::testing::Test
{
protected:
    CoreEngineConnectorTest()
    {
        // Without a receiver object the lambda runs directly in the thread that emits, so the list
        // keeps the order of emission and a test sees a direct message at once.
        QObject::connect(&connector, &CoreEngineConnector::consoleMessagePending,
                         [this](const ConsoleMessage& message) { messages.push_back(message); });
    }

    UserInterface::CoreEngineTypeConvertor convertor;
    // Takes the convertor's address, so it is declared after it: built later and destroyed
    // earlier.
    CoreEngineConnector connector{&convertor};
    std::vector<ConsoleMessage> messages;
};

TEST_F(CoreEngineConnectorTest, CoreChannelKindsMapOntoTheEngineKinds)
{
    // Indexed by the core kind: core 0, 2 and 3 share engine kind 1, core 1 gives 2, and 4 and 5
    // keep their numbers.
    const int engineKinds[] = {1, 2, 1, 1, 4, 5};
    for (int core = 0; core <= 5; ++core) {
        SCOPED_TRACE(core);
        EXPECT_EQ(static_cast<int>(CoreEngineConnector::emsChannelTypeFor(static_cast<KestruneCore::ChannelType>(core))),
                  engineKinds[core]);
    }
    // Numbers on both sides of 0..5 fall back to kind 1 instead of being passed through.
    for (int core : {-1, 6, 99})
        EXPECT_EQ(static_cast<int>(CoreEngineConnector::emsChannelTypeFor(static_cast<KestruneCore::ChannelType>(core))),
                  1)
            << core;
}

TEST_F(CoreEngineConnectorTest, ProcessorTypesMapOntoTheEngineDynamicsModes)
{
    // Model types 0..8: none, the three multiband bands, single-band compressor, de-esser,
    // ducker, gate and the keyed compressor.
    const int engineModes[] = {0, 4, 4, 4, 0, 5, 2, 1, 0};
    for (int type = 0; type <= 8; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(UserInterface::convertDynamicsProcessorTypeToEmsType(
                      static_cast<KestruneCore::DynamicsProcessorType>(type)),
                  engineModes[type]);
    }
    // An unknown type gives 0, the same as no processor, so the result alone doesn't tell the two
    // apart.
    EXPECT_EQ(UserInterface::convertDynamicsProcessorTypeToEmsType(static_cast<KestruneCore::DynamicsProcessorType>(42)),
              0);
}

TEST_F(CoreEngineConnectorTest, BuildersAddressEachKindOfMessage)
{
    connector.createAndEmitSystemMessage(9, QVariant(48000.0f));
    connector.createAndEmitChannelMessage(12, Kestrune::Engine::ChannelType::Input, ConsoleMessage::FaderModule, 0,
                                          ConsoleMessage::FaderGain, QVariant(-3.0f));
    connector.createAndEmitChannelMessage(100, Kestrune::Engine::ChannelType::SoloBus, ConsoleMessage::FaderModule, 0,
                                          ConsoleMessage::FaderGain, QVariant(-3.0f));
    connector.createAndEmitGraphicEqualiserMessage(7, 30, ConsoleMessage::BandGain, QVariant(2.5f));
    // The effect band travels in eight bits.
    connector.createAndEmitEffectMessage(3, 0x0101, ConsoleMessage::FxDelay, QVariant(250.0f));
    connector.createAndEmitMatrixInputMessage(4, 6, ConsoleMessage::SendOn, QVariant(true));

    // A row holds the message kind, the index, the module, the band, the parameter and the value.
    // The effect band 0x0101 is 257 and comes out as 1, its low eight bits, and the 6 of the
    // matrix input travels in the band field.
    EXPECT_EQ(messageTexts(messages), messageTexts(std::vector<ExpectedMessage>{
                                          {0, 0, 0, 0, 9, QVariant(48000.0f)},
                                          {1, 12, 10, 0, 33, QVariant(-3.0f)},
                                          {2, 100, 10, 0, 33, QVariant(-3.0f)},
                                          {6, 7, 0, 30, 7, QVariant(2.5f)},
                                          {5, 3, 0, 1, 128, QVariant(250.0f)},
                                          {7, 4, 8, 6, 37, QVariant(true)},
                                      }));
}

TEST_F(CoreEngineConnectorTest, InputOutputMessagesGoToThePortOfTheirSocket)
{
    using Kestrune::SocketType;
    // The slot alone doesn't fix the port: on a card, a line input gives 33 for slot 2 and a
    // signal generator gives 33 for slot 0. The port sits in the field where channel messages
    // carry the module.
    const struct
    {
        bool cardPort;
        quint16 slot;
        SocketType socketType;
        int port;
    } cases[] = {
        {true, 1, SocketType::LineInput, 32},         {true, 2, SocketType::LineInput, 33},
        {true, 0, SocketType::SignalGenerator, 33},   {false, 1, SocketType::SignalGenerator, 9},
        {false, 0, SocketType::LocalAnalogInput, 10}, {false, 2, SocketType::AesOutput, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cardPort << " slot " << c.slot << " type " << int(c.socketType));
        // The comparison covers the complete list, so the previous case's message has to go first.
        // The index 0x10005 is 65541, and its low half leaves channel 5.
        messages.clear();
        // Only the low sixteen bits of the index name the channel.
        connector.createAndEmitIoMessage(true, 0x10005, 1, c.socketType, ConsoleMessage::IoGain, QVariant(12), c.cardPort,
                                         c.slot);
        EXPECT_EQ(messageTexts(messages),
                  messageTexts(std::vector<ExpectedMessage>{{9, 5, c.port, 1, ConsoleMessage::IoGain, QVariant(12)}}));
    }

    messages.clear();
    // With false as the first argument nothing goes out, although a line input on card slot 1 got
    // port 32 above.
    connector.createAndEmitIoMessage(false, 5, 1, SocketType::LineInput, ConsoleMessage::IoGain, QVariant(12), true, 1);
    EXPECT_TRUE(messages.empty());
}

// A null object must be turned away before it is dereferenced. The empty list also shows that no
// initial state is sent in its place.
TEST_F(CoreEngineConnectorTest, AMissingObjectSubscribesNothing)
{
    connector.connectSessionSignals(nullptr);
    connector.connectEqualiserSignals(nullptr);
    connector.connectMultiBandDynamicsSignals(nullptr);
    connector.connectKeyedDynamicsSignals(nullptr);
    connector.connectEqualiserBandSignals(nullptr);
    connector.connectChannelBusSendSignals(nullptr);
    connector.connectInsertSignals(nullptr);
    connector.connectGraphicEqualiserSignals(nullptr);
    connector.connectInputChannelSignals(nullptr);
    connector.connectBusChannelSignals(nullptr);
    connector.connectSoloChannelSignals(nullptr);
    connector.connectInputSignals(nullptr);
    connector.connectOutputSignals(nullptr);
    connector.connectValvoraSignals(nullptr);
    connector.connectEffectSignals(nullptr);
    connector.connectMatrixInputSignals(nullptr);
    connector.connectDynamicsProcessorSignals(nullptr);
    connector.connectPassbandSignals(nullptr, 1, ConsoleMessage::FilterModule);
    connector.connectPanSignals(nullptr, 1, ConsoleMessage::PanModule, 0);
    connector.connectMatrixBusSendSignals(1, nullptr);
    EXPECT_TRUE(messages.empty());
}

// The connector following a session's sample rate source, with nothing sent yet.
class CoreEngineConnectorSampleRateTest : public CoreEngineConnectorTest
{
protected:
    void SetUp() override
    {
        // Lets Qt copy the sample rate into a queued call; a queued connection can't carry an
        // argument whose type is not registered.
        qRegisterMetaType<Kestrune::Core::SampleRate>("Kestrune::Core::SampleRate");
        source.setData(data);
        session.sampleRates = &source;
        connector.connectSessionSignals(&session);
        // Drops whatever subscribing sent, so counts and indexes in the tests start from zero.
        messages.clear();
    }

    const LogCapture log; // the session has no meter preferences here
    std::shared_ptr<FakeSessionData> data = std::make_shared<FakeSessionData>();
    Kestrune::Core::SamplerateSource source;
    FakeSession session;
};

// A change announced on another thread is handled on the connector's thread, later.
TEST_F(CoreEngineConnectorSampleRateTest, AChangeFromAnotherThreadArrivesQueuedOnTheConnectorsThread)
{
    QThread* handledOn = nullptr;
    QObject::connect(&connector, &CoreEngineConnector::consoleMessagePending,
                     [&handledOn](const ConsoleMessage&) { handledOn = QThread::currentThread(); });
    std::unique_ptr<QThread> worker(QThread::create([this] {
        emit source.sampleRateChanged(Kestrune::Core::SampleRate::SampleRate48kHz);
    }));
    worker->start();
    // Once wait succeeds, the emission is over. An empty list then proves that the change was
    // queued, because this thread has processed no events since.
    ASSERT_TRUE(worker->wait(5000));
    EXPECT_TRUE(messages.empty());

    const QDeadlineTimer deadline(5000);
    // Stops at the first message or after five seconds, so a lost message ends in a failed
    // comparison rather than a hang.
    while (messages.empty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(messageTexts(messages), messageTexts(std::vector<ExpectedMessage>{{0, 0, 0, 0, 9, QVariant(48000.0f)}}));
    // The lambda ran in the emitting thread, so equality means the handler itself ran in the
    // connector's thread and not in the worker.
    EXPECT_EQ(handledOn, connector.thread());
}

// A recall changes the model in a worker: its changes reach the handlers in the connector's
// thread in the order they were made, and a change made in that thread is handled at once.
TEST_F(CoreEngineConnectorSampleRateTest, ChangesFromAnotherThreadArriveInTheOrderTheyWereMade)
{
    using Kestrune::Core::SampleRate;
    constexpr int Changes = 500;
    std::unique_ptr<QThread> worker(QThread::create([this] {
        for (int change = 0; change < Changes; ++change)
            emit source.sampleRateChanged(change % 2 ? SampleRate::SampleRate96kHz : SampleRate::SampleRate48kHz);
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(5000));
    // The 500 queued changes are still waiting here, so this direct one overtakes them and becomes
    // messages[0].
    emit source.sampleRateChanged(SampleRate::SampleRate96kHz);
    ASSERT_EQ(messages.size(), 1u) << "handled at once in the connector's thread";

    const QDeadlineTimer deadline(5000);
    while (messages.size() < Changes + 1 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(messages.size(), std::size_t(Changes + 1));
    // Skips the direct message: change 0 is messages[1] with 48000, change 1 is messages[2] with
    // 96000. The alternating rates make swapped neighbours show.
    for (int change = 0; change < Changes; ++change)
        ASSERT_EQ(messages[change + 1].value(), QVariant(change % 2 ? 96000.0f : 48000.0f)) << change;
}

TEST_F(CoreEngineConnectorTest, TheSignalTypesCanCrossThreads)
{
    // Qt needs these types in its registry to copy them into a queued call. The test registers
    // neither itself, so a registration that was dropped shows up as UnknownType.
    EXPECT_NE(QMetaType::type("EMS::ConsoleMessage"), QMetaType::UnknownType);
    EXPECT_NE(QMetaType::type("EMS::MeterMessageType"), QMetaType::UnknownType);
}

} // namespace
