/*
 * Exercises a solo bus together with its headphone monitor, its no-solo source and one send from a
 * source channel. Console messages change the bus, and the effects are read as engine messages:
 * gains on the send, connections in the monitor's matrix and sources of the strip. The send has to
 * be registered with the bus, since changes to the bus clear and set up its sends. The fixture
 * does this first and then empties the recorder, so the tests start from a silent, complete
 * arrangement.
 */
#include "engine/mirror/HeadphoneMonitor.h"
#include "engine/mirror/InputModule.h"
#include "engine/mirror/OutputModule.h"
#include "engine/mirror/NoSoloSource.h"
#include "engine/mirror/SoloBusSend.h"
#include "engine/mirror/SoloChannel.h"

#include "tests/engine/mirror/MirrorTestHelpers.h"
#include "tests/support/FakeEngineChannel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingEngineMessageSender.h"
#include "tests/support/RecordingMeterList.h"

#include <gtest/gtest.h>

#include <memory>

using EMS::ConsoleMessage;
using EMS::EngineMessage;
using EMS::HeadphoneMonitor;
using EMS::SoloChannel;
using Kestrune::Engine::BusLeg;
using Kestrune::Engine::ISoloBusMaster;
using MirrorTest::header;

namespace {

class EngineSoloChannelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: setting up the send may produce messages, which the clear then
        // removes from the tests' view.
        solo.createSoloSendFrom(source);
        sender->clear();
    }
    ConsoleMessage soloMessage(int module, int parameter, const QVariant& value) const
    {
        return ConsoleMessage(ConsoleMessage::SoloChannelMessage, 101, ConsoleMessage::ChannelModule(module), 0,
                              ConsoleMessage::Parameter(parameter), value);
    }
    // Mode last sent for one crossing of the matrix. In these tests 0 belongs to a connected
    // crossing and 256 to a cut one; -1 means that nothing was sent, so silence cannot pass for a
    // connection.
    int nodeMode(quint16 input, quint16 output) const
    {
        const auto sent = sender->to(input, output, EngineMessage::Matrix, EngineMessage::NodeMode);
        return sent.isEmpty() ? -1 : sent.last().intValue();
    }

    // Members are built in declaration order. The channel needs the monitor and the no-solo
    // source, and the send is given a pointer to the channel, so this order must be kept.
    struct Fixture
    {
        std::shared_ptr<RecordingEngineMessageSender> sender;
        RecordingMeterList meters;
        std::shared_ptr<HeadphoneMonitor> monitor;
        std::shared_ptr<Kestrune::Engine::NoSoloSource> noSolo;
        SoloChannel channel;
        std::shared_ptr<Kestrune::Engine::SoloBusSend> send;

        explicit Fixture(std::shared_ptr<RecordingEngineMessageSender> s)
            : sender(s)
            , monitor(std::make_shared<HeadphoneMonitor>(s))
            , noSolo(std::make_shared<Kestrune::Engine::NoSoloSource>(s))
            , channel(&meters, 101, 202, 2, 1, s, monitor, noSolo, nullptr)
        {
        }
        void createSoloSendFrom(FakeEngineChannel& from)
        {
            send = std::make_shared<Kestrune::Engine::SoloBusSend>(&from, &from, &channel);
            // Without registration the bus would not know the send and could not clear it.
            channel.registerSend(send);
        }
    };

    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
    FakeEngineChannel source{ sender, 10 };
    // Comes after the sender and the source, because it is built from the first and SetUp()
    // connects it to the second.
    Fixture solo{ sender };
};

TEST_F(EngineSoloChannelTest, SoloBusMasterFace)
{
    EXPECT_EQ(solo.channel.number(), 101);
    EXPECT_EQ(solo.channel.type(), Kestrune::Engine::ChannelType::SoloBus);
    EXPECT_EQ(solo.channel.mode(), Kestrune::Engine::AudioMode::Stereo);
    EXPECT_EQ(solo.channel.position(), ISoloBusMaster::PreFaderListen);
    EXPECT_EQ(solo.channel.busNumber(BusLeg::LeftLeg), 2);
    EXPECT_EQ(solo.channel.busNumber(BusLeg::RightLeg), 3);
    // A stereo solo bus has no centre leg; 65535 stands for "no bus" here. The right leg is the
    // left bus number plus one.
    EXPECT_EQ(solo.channel.busNumber(BusLeg::CentreLeg), 65535);
    EXPECT_EQ(solo.channel.soloNumber(), 1);
    EXPECT_EQ(solo.channel.leftEngineChannelNumber(), 202);
}

TEST_F(EngineSoloChannelTest, AflChangesClearAndReinitialiseTheSends)
{
    // The send must be on beforehand, otherwise finding it off below would prove nothing.
    solo.send->setEnabled(true);
    sender->clear();
    // The bus starts in pre-fader listen, so switching AFL off changes nothing and must not
    // disturb the running send.
    solo.channel.receiveConsoleMessage(soloMessage(0, ConsoleMessage::SoloAfl, 0), 0);
    EXPECT_TRUE(sender->sent.isEmpty());

    solo.channel.receiveConsoleMessage(soloMessage(0, ConsoleMessage::SoloAfl, 1), 0);
    EXPECT_EQ(solo.channel.position(), ISoloBusMaster::AfterFaderListen);
    // The real change turns the send off and writes its gain again, then the monitor connections
    // are sent anew.
    EXPECT_FALSE(solo.send->enabled());
    EXPECT_FALSE(sender->to(10, 2, EngineMessage::Bussing, EngineMessage::NodeGain).isEmpty());
    EXPECT_EQ(nodeMode(30, 28), 0);
    EXPECT_EQ(nodeMode(31, 29), 0);
}

TEST_F(EngineSoloChannelTest, MonoSoloBusIsHeardInMonoThroughTheMonitor)
{
    solo.channel.onReceiveConsoleMessage(soloMessage(0, ConsoleMessage::ConfigurationStereo, 0), 0);
    EXPECT_FALSE(solo.channel.isStereo());
    // Matrix input 30 feeds both headphone outputs, 28 and 29, and input 31 is cut from both, so
    // the left leg is heard on both sides.
    EXPECT_EQ(nodeMode(30, 28), 0);
    EXPECT_EQ(nodeMode(30, 29), 0);
    EXPECT_EQ(nodeMode(31, 28), 256);
    EXPECT_EQ(nodeMode(31, 29), 256);
    // The strip keeps processing two legs.
    EXPECT_TRUE(solo.channel.inputModule()->isStereo());
    EXPECT_TRUE(solo.channel.outputModule()->isStereo());
}

TEST_F(EngineSoloChannelTest, MessagesOfTheSoloBus)
{
    LogCapture log;
    // None of these four messages may reach the engine: the first two merely log a warning, and
    // the bus accepts neither a trim nor a source from the console.
    solo.channel.receiveConsoleMessage(soloMessage(0, ConsoleMessage::SoloInPlace, 1), 0);
    solo.channel.receiveConsoleMessage(soloMessage(0, ConsoleMessage::SoloSingle, 1), 0);
    solo.channel.receiveConsoleMessage(soloMessage(1, ConsoleMessage::InputTrim, 6.0f), 0);
    solo.channel.receiveConsoleMessage(soloMessage(1, ConsoleMessage::LeftSource, 0), header(1, 0, EngineMessage::Input, 206));
    EXPECT_TRUE(sender->sent.isEmpty());
    EXPECT_TRUE(log.contains(QtWarningMsg, QStringLiteral("SoloInPlace not implemented...")));
    EXPECT_TRUE(log.contains(QtWarningMsg, QStringLiteral("SoloSingle not implemented...")));

    solo.channel.receiveConsoleMessage(soloMessage(0, ConsoleMessage::SoloToMonitors, 0), 0);
    // Two inputs times two outputs make four crossings, and taking the solo off the monitors cuts
    // them all.
    EXPECT_EQ(sender->sent.size(), 4);
    for (const auto& sent : sender->sent)
        EXPECT_EQ(sent.intValue(), 256);

    sender->clear();
    solo.channel.receiveConsoleMessage(soloMessage(10, ConsoleMessage::FaderGain, 0.0f), 0);
    EXPECT_EQ(sender->to(202, 0, EngineMessage::Fader, EngineMessage::FaderGain).size(), 1);
    solo.channel.receiveConsoleMessage(soloMessage(11, ConsoleMessage::InputTrim, 0.0f), 0); // not the input: a channel message
    // Switched on first so that the clear has something to undo.
    solo.send->setEnabled(true);
    solo.channel.receiveConsoleMessage(soloMessage(0, ConsoleMessage::SoloClear, true), 0);
    EXPECT_FALSE(solo.send->enabled());
}

TEST_F(EngineSoloChannelTest, BringUpAndHeadphonePaths)
{
    // The checks go by position, so they also fix the order: first the headphone output is
    // connected to matrix results 30 and 31, then the matrix inputs 30 and 31 to the solo strip's
    // dynamics output on 202 and 203.
    solo.monitor->initialise({ &solo.channel });
    EXPECT_TRUE(sender->sent.at(0).hasAddress(20, 10, EngineMessage::IOmodule, 0));
    EXPECT_EQ(sender->sent.at(0).headerValue(), quint64(header(30, 0, EngineMessage::MatResult, 206)));
    EXPECT_EQ(sender->sent.at(1).headerValue(), quint64(header(31, 0, EngineMessage::MatResult, 206)));
    EXPECT_TRUE(sender->sent.at(2).hasAddress(30, 0, EngineMessage::Matrix, 0));
    EXPECT_EQ(sender->sent.at(2).headerValue(), quint64(header(202, 0, EngineMessage::Dynamics, 206)));
    EXPECT_EQ(sender->sent.at(3).headerValue(), quint64(header(203, 0, EngineMessage::Dynamics, 206)));

    sender->clear();
    // The recorder was emptied, so what follows comes from the bus itself and not from the
    // monitor. Band 0 of the input is the solo mix and band 1 the alternative.
    solo.channel.initialise();
    // The alternative input takes the no-solo mix; the bus is not active.
    EXPECT_EQ(sender->to(202, 1, EngineMessage::Input, 0).last().headerValue(),
              quint64(header(23, 0, EngineMessage::MatResult, 206)));
    EXPECT_EQ(sender->to(203, 1, EngineMessage::Input, 0).last().headerValue(),
              quint64(header(24, 0, EngineMessage::MatResult, 206)));
    // Left goes to left and right to right; the crossing from 30 to 31 stays cut, or the legs
    // would mix.
    EXPECT_EQ(nodeMode(30, 30), 0);
    EXPECT_EQ(nodeMode(31, 31), 0);
    EXPECT_EQ(nodeMode(30, 31), 256);
    // Inactive: the trim sits on the alternative input.
    const auto trims = sender->to(202, 1, EngineMessage::Input, EngineMessage::InputTrim);
    ASSERT_FALSE(trims.isEmpty());
    // The two trims act as a switch: a gain of 1 on the alternative input and 0 on the solo input,
    // so just one of the mixes is audible.
    EXPECT_FLOAT_EQ(trims.last().floatValue(), 1.0f);
    EXPECT_EQ(sender->to(202, 0, EngineMessage::Input, EngineMessage::InputTrim).last().floatValue(), 0.0f);
}

} // namespace
