/*
 * Feeds single console messages to the engine manager and compares the engine messages it hands to
 * the messenger, or the route it works out, with expected headers and payloads. Message type and
 * number choose the mirror or module that answers, and a byte-array value may hold an address that
 * is resolved to an engine header. Header(0) stands for no route. Many cases also check the log,
 * because some messages are dropped in silence while others must leave a warning or a debug line.
 */
#include "tests/engine/manager/EngineManagerFixture.h"

#include "engine/mirror/EffectSlot.h"
#include "engine/mirror/EffectsModule.h"
#include "engine/mirror/ModuleRoute.h"
#include "engine/mirror/NoSoloSource.h"
#include "engine/protocol/OscParser.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using EMS::ConsoleMessage;
using EMS::EngineMessage;
using Header = EngineMessage::EngineHeader;

namespace {

class EngineManagerDispatchTest : public ::testing::Test, public EngineManagerFixture
{
protected:
    // Builds the manager before the test body runs. Later changes to settings no longer reach it,
    // so a test that needs other dimensions builds a manager of its own.
    EngineManagerDispatchTest() { manager(); }

    // What the manager hands the messenger for one console message.
    QList<EngineMessage> handle(const ConsoleMessage& message)
    {
        // Clearing first keeps messages from construction or an earlier call out of the result.
        // The list is returned by value, so a later call does not alter it.
        wire.messenger->handed.clear();
        manager().processConsoleMessage(message);
        return wire.messenger->handed;
    }

    // Resolves an address by packing it into a message as its byte-array value, which is where the
    // manager looks for it. The other fields are mere filling.
    Header route(const QByteArray& address)
    {
        ConsoleMessage carrier(ConsoleMessage::SystemMessage, 0, ConsoleMessage::ConfigurationModule, 0,
                               ConsoleMessage::LeftSource, QVariant(address));
        return manager().getEngineRouteFromConsoleMessage(carrier);
    }

    // Takes the parameter as a plain number so that a case can also send values such as 60
    // directly. Socket 3 is the default, and IoMessages expects it back as the header's channel.
    static ConsoleMessage io(ConsoleMessage::AudioPort port, quint8 parameter, const QVariant& value, short socket = 3)
    {
        return ConsoleMessage(ConsoleMessage::IoMessage, socket, port, 0, ConsoleMessage::Parameter(parameter), value);
    }

    // Turns console messages into addresses, so that RouteResolution can send an address the
    // parser itself has written.
    EMS::OscParser parser;
};

} // namespace

TEST_F(EngineManagerDispatchTest, DroppedMessages)
{
    LogCapture log;
    // Resolving this address logs a warning, as RouteResolution shows. Since no warning may appear
    // here, the lookup of channel 500 has to fail before the route is resolved.
    const QByteArray malformed("/channel/5/eq/band/5/gain");
    struct Case
    {
        const char* name;
        ConsoleMessage message;
    };
    // The numbers lie outside what exists: the matrix inputs end at 9, the solo buses carry the
    // numbers 100 and 101, and no channel is numbered 500. The other cases fail on their type,
    // port or parameter.
    const QList<Case> cases{
        {"meter tap on a channel", ConsoleMessage(ConsoleMessage::ChannelMessage, 3, ConsoleMessage::FaderModule, 0,
                                                  ConsoleMessage::OutputLeftMeter, QVariant(0))},
        {"meter tap on I/O", io(ConsoleMessage::LocalPort, ConsoleMessage::LeftMeter, QVariant(1))},
        {"type 3", ConsoleMessage(ConsoleMessage::MessageType(3), 3, ConsoleMessage::FaderModule, 0,
                                  ConsoleMessage::FaderGain, QVariant(0.0f))},
        {"type 12", ConsoleMessage(ConsoleMessage::MessageType(12), 3, ConsoleMessage::FaderModule, 0,
                                   ConsoleMessage::FaderGain, QVariant(0.0f))},
        {"unknown channel, malformed route", ConsoleMessage(ConsoleMessage::ChannelMessage, 500,
                                                           ConsoleMessage::InputModule, 0, ConsoleMessage::LeftSource,
                                                           QVariant(malformed))},
        {"matrix input 10", ConsoleMessage(ConsoleMessage::MatrixInputMessage, 10, ConsoleMessage::ConfigurationModule,
                                           0, ConsoleMessage::SendGain, QVariant(0.0f))},
        {"solo message for no solo bus", ConsoleMessage(ConsoleMessage::SoloChannelMessage, 7,
                                                        ConsoleMessage::FaderModule, 0, ConsoleMessage::FaderGain,
                                                        QVariant(0.0f))},
        {"I/O 160", io(ConsoleMessage::LocalPort, ConsoleMessage::LeftSignal, QVariant(QByteArray("/io/local/input/1")))},
        {"I/O 162", io(ConsoleMessage::LocalPort, ConsoleMessage::ClearSignal, QVariant(0))},
        {"I/O on port 5", io(ConsoleMessage::AudioPort(5), ConsoleMessage::IoPhantom, QVariant(true))},
        {"monitor", ConsoleMessage(ConsoleMessage::MonitorMessage, 0, ConsoleMessage::ConfigurationModule, 0,
                                   ConsoleMessage::FaderGain, QVariant(0.0f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(handle(c.message).isEmpty());
    }
    // One capture spans the whole loop, so a warning from any case fails the test here.
    EXPECT_EQ(log.messages(QtWarningMsg), QStringList());
}

TEST_F(EngineManagerDispatchTest, RouteResolution)
{
    LogCapture log;
    EXPECT_EQ(route("not an address"), Header(0));
    // Text that is no address at all gives no route and no warning. Only the next one, which has
    // the form of an address but does not resolve, is reported.
    EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty());
    EXPECT_EQ(route("/channel/5/eq/band/5/gain"), Header(0));
    EXPECT_EQ(log.messages(QtWarningMsg), QStringList{"Invalid copnsole route found!"});

    ConsoleMessage notBytes(ConsoleMessage::SystemMessage, 0, ConsoleMessage::ConfigurationModule, 0,
                            ConsoleMessage::LeftSource, QVariant(5));
    // A value that is not a byte array gives no route either.
    EXPECT_EQ(manager().getEngineRouteFromConsoleMessage(notBytes), Header(0));

    // Makes the parser write the address for a message, so that route() has to lead back to the
    // same place. The check for an empty path reports a message that has no address, which would
    // otherwise only show up as a wrong route. It is an EXPECT_ because ASSERT_ cannot be used in
    // a lambda that returns a value.
    auto address = [this](ConsoleMessage::MessageType type, quint16 channel, int module, quint8 band, quint8 p) {
        ConsoleMessage message(type, channel, ConsoleMessage::ChannelModule(module), band,
                               ConsoleMessage::Parameter(p), QVariant(0));
        const QByteArray path = parser.oscPath(&message);
        EXPECT_FALSE(path.isEmpty()) << message.description().toStdString();
        return path;
    };

    // The expected header is the slot's own sender route with the parameter replaced: an effect's
    // output is read as signal 206 at its sender.
    Header rightOut = manager().effectSlot(3)->senderRoute().right();
    rightOut.setParameter(206);
    EXPECT_EQ(route(address(ConsoleMessage::EffectMessage, 3, 0, 0, ConsoleMessage::FxRight)), rightOut);
    // A source parameter points to the other side of the slot, its receiver, and the parameter
    // becomes 0.
    Header leftIn = manager().effectSlot(3)->receiverRoute().left();
    leftIn.setParameter(0);
    EXPECT_EQ(manager().consoleToEngineRoute(ConsoleMessage(ConsoleMessage::EffectMessage, 3,
                                                            ConsoleMessage::ConfigurationModule, 0,
                                                            ConsoleMessage::LeftSource, QVariant(0))),
              leftIn);
    // Slots run from 0 to 7, so no mirror answers for 9. The header is then put together from the
    // message itself: channel 9, band 4, module System.
    EXPECT_EQ(manager().consoleToEngineRoute(ConsoleMessage(ConsoleMessage::EffectMessage, 9,
                                                            ConsoleMessage::ConfigurationModule, 4,
                                                            ConsoleMessage::RightSignal, QVariant(0))),
              EngineMessage::makeHeader(9, 4, EngineMessage::System, 206));
    // Analyser 1 is reached through the GraphicEQ module on channel 31, while graphic equaliser 4
    // further down keeps its own number. The band passes through in both cases.
    EXPECT_EQ(manager().consoleToEngineRoute(ConsoleMessage(ConsoleMessage::AnalyserMessage, 1,
                                                            ConsoleMessage::ConfigurationModule, 2,
                                                            ConsoleMessage::LeftSignal, QVariant(0))),
              EngineMessage::makeHeader(31, 2, EngineMessage::GraphicEQ, 206));
    EXPECT_EQ(manager().consoleToEngineRoute(ConsoleMessage(ConsoleMessage::SoloChannelMessage, 100,
                                                            ConsoleMessage::OutputModule, 0,
                                                            ConsoleMessage::RightSignal, QVariant(0))),
              EngineMessage::makeHeader(27, 0, EngineMessage::MatResult, 206));
    // The socket becomes the channel and the port becomes the band: 33 for EXO 2, 32 for EXO 1 in
    // IoMessages.
    EXPECT_EQ(manager().consoleToEngineRoute(io(ConsoleMessage::Exo2Port, ConsoleMessage::LeftSignal, QVariant(0), 7)),
              EngineMessage::makeHeader(7, 33, EngineMessage::IOmodule, 206));
    EXPECT_EQ(manager().consoleToEngineRoute(ConsoleMessage(ConsoleMessage::GraphicEqMessage, 4,
                                                            ConsoleMessage::ConfigurationModule, 1,
                                                            ConsoleMessage::LeftSignal, QVariant(0))),
              EngineMessage::makeHeader(4, 1, EngineMessage::GraphicEQ, 206));
    // A channel route is the mirror's own conversion: input 5 stands on engine channel 10.
    EXPECT_EQ(manager().consoleToEngineRoute(ConsoleMessage(ConsoleMessage::ChannelMessage, 5,
                                                            ConsoleMessage::FaderModule, 0,
                                                            ConsoleMessage::LeftSignal, QVariant(0)))
                  .channel(),
              10);
    // The no-solo source's inputs.
    const Header centre = manager().noSoloSource()->centerInputRoute();
    // The source's own route is expected with 206 as its parameter and only the low eight bits of
    // its band.
    EXPECT_EQ(manager().consoleToEngineRoute(ConsoleMessage(ConsoleMessage::SoloChannelMessage, 100,
                                                            ConsoleMessage::InputModule, 0,
                                                            ConsoleMessage::CenterSource, QVariant(0))),
              EngineMessage::makeHeader(centre.channel(), centre.band() & 0xFF, centre.module(), 206));
}

TEST_F(EngineManagerDispatchTest, SoloRoutesWithoutSoloBusesAreNone)
{
    settings->solos = 0;
    // The fixture's manager already exists with its solo buses, so the changed count needs this
    // second one. It shares the fixture's messenger.
    EMS::EngineManager bare(true, std::make_shared<Common::NullLogger>(), settings, exo, wire.messenger);
    EXPECT_EQ(bare.consoleToEngineRoute(ConsoleMessage(ConsoleMessage::SoloChannelMessage, 100,
                                                       ConsoleMessage::OutputModule, 0, ConsoleMessage::RightSignal,
                                                       QVariant(0))),
              Header(0));
}

TEST_F(EngineManagerDispatchTest, EffectMonitorAndMatrixMessages)
{
    LogCapture log;
    // Slot 8 is the first number past the last slot. Unlike the cases in DroppedMessages, this one
    // has to leave a warning.
    EXPECT_TRUE(handle(ConsoleMessage(ConsoleMessage::EffectMessage, 8, ConsoleMessage::ConfigurationModule, 0,
                                      ConsoleMessage::Parameter(ConsoleMessage::FxDecay), QVariant(1.0f)))
                    .isEmpty());
    EXPECT_EQ(log.messages(QtWarningMsg),
              QStringList{"Unable to handle effect message. The slot number 8 is too large."});

    const ConsoleMessage monitor(ConsoleMessage::MonitorMessage, 1, ConsoleMessage::ConfigurationModule, 0,
                                 ConsoleMessage::FaderGain, QVariant(0.5f));
    // The result is ignored, as only the debug line matters here; DroppedMessages already checks
    // that a monitor message sends nothing.
    handle(monitor);
    EXPECT_TRUE(log.contains(QtDebugMsg, "monitor processing NYA " + monitor.description()));

    // Slot 2 takes an ordinary parameter with route 0, its byte value unparsed: the slot has
    // no effect and says so.
    log.clear();
    const ConsoleMessage dryWet(ConsoleMessage::EffectMessage, 2, ConsoleMessage::ConfigurationModule, 0,
                                ConsoleMessage::Parameter(ConsoleMessage::FxDryWetMix), QVariant(QByteArray("/channel/5/eq/band/5/gain")));
    handle(dryWet);
    // The same address makes the route lookup warn in RouteResolution, so an empty list shows that
    // no lookup took place for this parameter.
    EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty());
    EXPECT_FALSE(log.messages(QtDebugMsg).filter("Unable to handle Effect message").isEmpty());

    // A matrix message with a byte value and p36 reaches its module with route 0.
    const QList<EngineMessage> matrix = handle(ConsoleMessage(ConsoleMessage::MatrixInputMessage, 9,
                                                              ConsoleMessage::ConfigurationModule, 3,
                                                              ConsoleMessage::SendGain, QVariant(QByteArray("/x"))));
    // Input 9 is the last one that exists, and its number becomes the engine channel.
    ASSERT_EQ(matrix.size(), 1);
    EXPECT_EQ(matrix.first().header().module(), EngineMessage::Matrix);
    EXPECT_EQ(matrix.first().header().channel(), 9);
    EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty());
}

TEST_F(EngineManagerDispatchTest, SoloSourcesGoToTheNoSoloSourceWhateverTheChannel)
{
    // No solo bus has the number 999. A fader message with an unknown number is dropped, but
    // sources belong to the one shared object, so the number does not matter for them.
    const QList<EngineMessage> sent = handle(ConsoleMessage(ConsoleMessage::SoloChannelMessage, 999,
                                                            ConsoleMessage::InputModule, 0,
                                                            ConsoleMessage::CenterSource,
                                                            QVariant(QByteArray("/io/local/input/4"))));
    // The check has to stop the test, because first() must not be called on an empty list.
    ASSERT_FALSE(sent.isEmpty());
    const Header centre = manager().noSoloSource()->centerInputRoute();
    EXPECT_EQ(sent.first().header().channel(), centre.channel());
    EXPECT_EQ(sent.first().header().module(), EngineMessage::Matrix);
}

// The dispatch does not look at the valid flag; the mirror ignores what it cannot place.
TEST_F(EngineManagerDispatchTest, InvalidChannelMessagesPassTheDispatchAndChangeNothing)
{
    // The three messages name the existing input 3, so the channel lookup succeeds and the mirror
    // has to turn them away. They vary the module, the equaliser band and the bus in turn.
    for (const ConsoleMessage& message :
         {ConsoleMessage(ConsoleMessage::ChannelMessage, 3, ConsoleMessage::ChannelModule(12), 0,
                         ConsoleMessage::FaderGain, QVariant(0.0f)),
          ConsoleMessage(ConsoleMessage::ChannelMessage, 3, ConsoleMessage::EqModule, 4, ConsoleMessage::BandGain,
                         QVariant(3.0f)),
          // Bus index 24 is the master; no bus answers to 40.
          ConsoleMessage(ConsoleMessage::ChannelMessage, 3, ConsoleMessage::BusSendModule, 40,
                         ConsoleMessage::SendGain, QVariant(3.0f))}) {
        SCOPED_TRACE(message.description().toStdString());
        const QList<EngineMessage> sent = handle(message);
        // Failing once for each message prints what was sent, where a plain check for an empty
        // list would not name it.
        for (const EngineMessage& m : sent)
            ADD_FAILURE() << m.description().toStdString();
    }
}

TEST_F(EngineManagerDispatchTest, IoMessages)
{
    struct Case
    {
        const char* name;
        ConsoleMessage message;
        // The expected band depends on port and parameter together: the local port alone gives 0
        // for the gain switch, 2 for the input SRC and 10 for the trim.
        quint16 band;
        quint8 parameter;
        // Chooses how the payload is read: as a float, or as a word holding a switch or an
        // enumerated value.
        bool isFloat;
        float value;
    };
    // Host and oscillator levels are turned from decibels into factors, by 10^(dB/20): 0 dB gives
    // 1, 6 dB gives 10^0.3, about 1.995, and -150 dB comes out as 0 within the tolerance. The
    // local trim is passed on in decibels, so -3 stays -3.
    const QList<Case> cases{
        {"gain switch", io(ConsoleMessage::LocalPort, ConsoleMessage::IoGainSwitch, QVariant(true)), 0, 245, false, 1},
        {"input SRC", io(ConsoleMessage::LocalPort, ConsoleMessage::IoInputSrc, QVariant(1)), 2, 132, false, 1},
        {"AES output rate", io(ConsoleMessage::LocalAesPort, ConsoleMessage::IoOutputSampleRate, QVariant(2)), 2, 147,
         false, 2},
        {"local trim unconverted", io(ConsoleMessage::LocalPort, 60, QVariant(-3.0f)), 10, 60, true, -3.0f},
        {"host trim 0 dB", io(ConsoleMessage::HostPort, ConsoleMessage::IoOutputTrim, QVariant(0.0f)), 21, 1, true,
         1.0f},
        {"host trim -150 dB", io(ConsoleMessage::HostPort, ConsoleMessage::IoOutputTrim, QVariant(-150.0f)), 21, 1,
         true, 0.0f},
        {"oscillator 6 dB", io(ConsoleMessage::OscillatorPort, 60, QVariant(6.0f)), 9, 60, true,
         float(std::pow(10.0, 0.3))},
        {"MADI phantom", io(ConsoleMessage::PortixMadiPort, ConsoleMessage::IoPhantom, QVariant(true)), 20, 131, false,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<EngineMessage> sent = handle(c.message);
        // One console message must lead to exactly one engine message; the test stops otherwise,
        // since first() is used next.
        ASSERT_EQ(sent.size(), 1);
        const Header header = sent.first().header();
        EXPECT_EQ(header.channel(), 3);
        EXPECT_EQ(header.band(), c.band);
        EXPECT_EQ(header.module(), EngineMessage::IOmodule);
        EXPECT_EQ(header.parameter(), c.parameter);
        // The factors are calculated, so they are compared with a tolerance, while words have to
        // match exactly.
        if (c.isFloat)
            EXPECT_NEAR(sent.first().dataFloat(0), c.value, 1e-4);
        else
            EXPECT_EQ(int(sent.first().dataWord(0)), int(c.value));
    }

    // Created after the loop, so the list compared below holds only the two EXO warnings.
    LogCapture log;
    EXPECT_TRUE(handle(io(ConsoleMessage::Exo1Port, ConsoleMessage::IoGain, QVariant(10.0f))).isEmpty());
    EXPECT_TRUE(handle(io(ConsoleMessage::Exo2Port, ConsoleMessage::IoGain, QVariant(10.0f))).isEmpty());
    EXPECT_EQ(log.messages(QtWarningMsg),
              (QStringList{"Enginemanager should no longer receive EXO messages for EXO 1",
                           "Enginemanager should no longer receive EXO messages for EXO 2"}));

    // Gain on an EXO port is refused with a warning, but routing a source to the same port still
    // goes through the manager.
    const QList<EngineMessage> routed =
        handle(io(ConsoleMessage::Exo1Port, ConsoleMessage::LeftSource, QVariant(QByteArray("/io/local/input/4"))));
    ASSERT_EQ(routed.size(), 1);
    EXPECT_EQ(routed.first().header(), EngineMessage::makeHeader(3, 32, EngineMessage::IOmodule, 0));
    EXPECT_EQ(routed.first().data().size(), 8);
    // The payload is itself a header of eight bytes: the place the address resolves to. The
    // message's own header names the destination, socket 3 on band 32.
    EXPECT_EQ(routed.first().dataAsHeader(), route("/io/local/input/4"));
}

TEST_F(EngineManagerDispatchTest, SystemAndMeterMessages)
{
    // The engine header carries parameter 9 and zeros elsewhere, the same numbers the connector's
    // sample-rate test expects in the console message.
    const QList<EngineMessage> rate = handle(ConsoleMessage(ConsoleMessage::SystemMessage, 0,
                                                            ConsoleMessage::ConfigurationModule, 0,
                                                            ConsoleMessage::SystemSampleRate, QVariant(48000.0f)));
    ASSERT_EQ(rate.size(), 1);
    EXPECT_EQ(rate.first().header(), EngineMessage::makeHeader(0, 0, EngineMessage::System, 9));
    EXPECT_FLOAT_EQ(rate.first().dataFloat(0), 48000.0f);

    // Each kind is paired with the parameter it must have in the Meters module, and -1 means that
    // nothing may be sent. This holds for the overs timeout, which the connector does pass on, and
    // for the unknown kind 9.
    const QList<QPair<EMS::MeterMessageType, int>> kinds{{EMS::MeterUpdateInterval, 16},
                                                         {EMS::MeterAttack, 3},
                                                         {EMS::MeterRelease, 4},
                                                         {EMS::MeterPeakHold, 5},
                                                         {EMS::MeterOversTimeout, -1},
                                                         {EMS::MeterMessageType(9), -1}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.first);
        // Meter settings have their own entry point and bypass handle(), so the list is cleared by
        // hand. Otherwise the message of the previous kind would still be counted.
        wire.messenger->handed.clear();
        manager().processMeterMessage(kind.first, 0.05f);
        if (kind.second < 0) {
            EXPECT_TRUE(wire.messenger->handed.isEmpty());
            // Leaves before the checks below, which need a message to look at.
            continue;
        }
        ASSERT_EQ(wire.messenger->handed.size(), 1);
        EXPECT_EQ(wire.messenger->handed.first().header(),
                  EngineMessage::makeHeader(0, 0, EngineMessage::Meters, quint8(kind.second)));
        // The value is the same for all kinds and must arrive unscaled.
        EXPECT_FLOAT_EQ(wire.messenger->handed.first().dataFloat(0), 0.05f);
    }
}
