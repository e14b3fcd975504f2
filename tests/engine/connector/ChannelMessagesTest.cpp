/*
 * Changes console channels through setters, properties and hand-emitted signals, then compares the
 * engine messages that result with an expected list, written as text. Reading the log with sent()
 * or sentTo() also empties it, so an expectation covers only what happened since the previous
 * read. The two differ in strictness: sent() fails on a message to any address, while sentTo()
 * looks at one type, channel and module and silently drops the rest. Lists compare in order, so
 * expected rows must follow the order of the calls that cause them.
 */
#include "core/console/IChannelBusSends.h"
#include "core/processing/IPanner.h"
#include "tests/engine/connector/ConnectedConsoleTest.h"

#include <gtest/gtest.h>

using namespace KestruneCore;
using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::AutomixerDevice;
using Kestrune::Core::AutomixerMode;
using Kestrune::Core::ChannelMode;
using Kestrune::Core::EqDynamicsOrder;

namespace {

// Holds the table that lets one test body run over five kinds of channel. An engine id is the
// channel's index plus the base of its kind: inputs from 0, buses from 64, the master at 88,
// matrices from 89 and solos from 100.
class ChannelMessagesTest : public ConnectedConsoleTest
{
protected:
    struct Kind
    {
        const char* name;
        IAudioChannel* channel;
        // First number of the expected rows: 2 for the solo kind, 1 for the others.
        int messageType;
        int engineId;
        // False selects the branch that emits the total mute signal by hand instead of calling
        // setMuted().
        bool mutes;
    };

    // One channel of each kind that carries audio; only the solo kind changes the message type.
    std::vector<Kind> kinds() const
    {
        // A solo channel has no mute of its own.
        return {{"input", inputs[0], 1, 0, true},
                {"bus", busChannels.busChannels[0], 1, 64, true},
                {"master", busChannels.masterChannel, 1, 88, true},
                {"matrix", matrices[0], 1, 89, true},
                {"solo", solos[0], 2, 100, false}};
    }
};

// Each step reads the log before the next change, so a failure points to a single row. Fader and
// mute share module 10, while processing order and width are in module 0.
TEST_F(ChannelMessagesTest, FaderMuteOrderAndWidthOfEveryKindOfChannel)
{
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const int t = kind.messageType;
        const int id = kind.engineId;

        kind.channel->setFaderGain(-10.0f);
        EXPECT_EQ(sentTo(t, id, 10), texts({{t, id, 10, 0, 33, QVariant(-10.0f)}}));

        if (kind.mutes) {
            kind.channel->setMuted(true);
            // With setMuted() the value follows the new state, so both directions are checked.
            EXPECT_EQ(sentTo(t, id, 10), texts({{t, id, 10, 0, 34, QVariant(true)}}));
            kind.channel->setMuted(false);
            EXPECT_EQ(sentTo(t, id, 10), texts({{t, id, 10, 0, 34, QVariant(false)}}));
        } else {
            // The mute row reads the channel's state when the change is announced.
            emit kind.channel->totalMuteEnabledChanged();
            // The signal has no argument, so the false in this row has to come from the channel
            // itself.
            EXPECT_EQ(sentTo(t, id, 10), texts({{t, id, 10, 0, 34, QVariant(false)}}));
        }

        // The order travels as a bool that answers "dynamics first?": DynamicsFirst gives true and
        // EqualiserFirst gives false.
        kind.channel->eqDynamicsOrderProperty.setValue(EqDynamicsOrder::DynamicsFirst, false, ValueChangeReason::Direct);
        EXPECT_EQ(sentTo(t, id, 0), texts({{t, id, 0, 0, 202, QVariant(true)}}));
        kind.channel->eqDynamicsOrderProperty.setValue(EqDynamicsOrder::EqualiserFirst, false, ValueChangeReason::Direct);
        EXPECT_EQ(sentTo(t, id, 0), texts({{t, id, 0, 0, 202, QVariant(false)}}));

        // The width goes through the value's observer, not a signal: a notification without
        // a change is sent too.
        kind.channel->stereoModeProperty.notifyObservers(ChannelMode::Stereo, ValueChangeReason::Refresh);
        // Stereo arrives as the integer 1. The value's type is part of the compared text, so a
        // bool true would not match.
        EXPECT_EQ(sentTo(t, id, 0), texts({{t, id, 0, 0, 201, QVariant(1)}}));
    }
}

// Only the group is muted, never the channel, yet row 34 must go out for channel 3 with true.
TEST_F(ChannelMessagesTest, ATotalMuteThroughAControlGroupReadsTheChannelsState)
{
    IInputChannel* channel = inputs[3];
    channel->addToControlGroup(groups[0]);
    // Drops whatever joining the group sent, so that the list below holds only the effect of the
    // group's mute.
    takeMessages();

    groups[0]->setMuted(true);
    EXPECT_EQ(sentTo(1, 3, 10), texts({{1, 3, 10, 0, 34, QVariant(true)}}));
}

TEST_F(ChannelMessagesTest, ASoloGoesToTheSoloBusesTheChannelTargets)
{
    const struct
    {
        SoloBusType target;
        // The solo rows expected for this target, in sending order: 186 for the first bus, 187 for
        // the second.
        std::vector<int> parameters;
    } cases[] = {{SoloBusType::SoloBus1, {186}}, {SoloBusType::SoloBus2, {187}}, {SoloBusType::BothSoloBuses, {186, 187}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.target));
        IInputChannel* channel = inputs[5];
        channel->setSoloTargetBus(c.target);
        EXPECT_EQ(sentTo(1, 5, 10), texts({})) << "a target change alone sends nothing";

        // Ending on false leaves the channel unsoloed before the next case changes its target.
        for (bool soloed : {true, false}) {
            channel->setSoloed(soloed);
            std::vector<ExpectedMessage> expected;
            // For BothSoloBuses and true this builds 1.5.10.0.186 = true followed by 1.5.10.0.187
            // = true.
            for (int parameter : c.parameters)
                expected.push_back({1, 5, 10, 0, parameter, QVariant(soloed)});
            // Filtered to the channel, because soloing also makes the solo buses announce the
            // global solo state in rows of their own.
            EXPECT_EQ(sentTo(1, 5, 10), texts(expected));
        }
    }

    // A target outside the three buses solos on none.
    inputs[5]->setSoloTargetBus(static_cast<SoloBusType>(0));
    takeMessages();
    // Emitting the signal directly runs the connected handlers without a call to setSoloed(), and
    // the unfiltered sent() then requires that no address got anything.
    emit inputs[5]->soloedChanged(true);
    EXPECT_EQ(sent(), texts({}));
}

// Band and value are worked out separately. The band is 1 for Exo1, 2 for Exo2 and 0 for other
// devices; the value is 0 when the mode is MixerOff or the device is None, and otherwise 1. The
// unknown device 7 with MixerA therefore gives band 0 but value 1. MixerA and MixerB on Exo1 give
// the same row.
TEST_F(ChannelMessagesTest, AnAutomixerAssignmentNamesItsDeviceInTheBand)
{
    const struct
    {
        AutomixerMode mode;
        AutomixerDevice device;
        int band;
        int value;
    } cases[] = {
        {AutomixerMode::MixerA, AutomixerDevice::Exo1, 1, 1}, {AutomixerMode::MixerB, AutomixerDevice::Exo1, 1, 1},
        {AutomixerMode::MixerB, AutomixerDevice::Exo2, 2, 1}, {AutomixerMode::MixerOff, AutomixerDevice::Exo2, 2, 0},
        {AutomixerMode::MixerA, AutomixerDevice::None, 0, 0}, {AutomixerMode::MixerA, static_cast<AutomixerDevice>(7), 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " on " << static_cast<int>(c.device));
        // Mode and device both come from the signal's arguments, so the cases need no setup on the
        // channel and do not depend on each other.
        emit inputs[7]->automixModeForEngineChanged(c.mode, c.device);
        EXPECT_EQ(sent(), texts({{1, 7, 0, c.band, 203, QVariant(c.value)}}));
    }
}

// Bus index 2 has engine id 64 + 2 = 66. Row 200 carries 2 for Aux and 3 for Group.
TEST_F(ChannelMessagesTest, OnlyAuxAndGroupBusesSendTheirStructure)
{
    IBusChannel* bus = busChannels.busChannels[2];
    bus->setBusMode(BusMode::Group);
    EXPECT_EQ(sentTo(1, 66, 0), texts({{1, 66, 0, 0, 200, QVariant(3)}}));
    bus->setBusMode(BusMode::Aux);
    EXPECT_EQ(sentTo(1, 66, 0), texts({{1, 66, 0, 0, 200, QVariant(2)}}));
    // The bus was last set to Aux, and setBusMode() is not called here. Getting 3 instead of 2
    // shows that the value follows the signal's argument, and that Matrix on an ordinary bus is
    // sent like Group.
    emit bus->busModeChanged(BusMode::Matrix);
    EXPECT_EQ(sentTo(1, 66, 0), texts({{1, 66, 0, 0, 200, QVariant(3)}}));

    // The master and the matrix channels were connected in their fixed modes.
    emit busChannels.masterChannel->busModeChanged(BusMode::Aux);
    EXPECT_EQ(sentTo(1, 88, 0), texts({}));
    emit matrices[0]->busModeChanged(BusMode::Group);
    EXPECT_EQ(sentTo(1, 89, 0), texts({}));
}

TEST_F(ChannelMessagesTest, ASoloChannelSendsItsListenAndSoloStateInverted)
{
    ISoloChannel* solo = solos[1];
    // Starting from the current state, whatever it is, makes the first call a real change and lets
    // the second one restore it.
    const bool listening = solo->preFaderListenEnabled();
    solo->setPreFaderListenEnabled(!listening);
    // The new state is !listening and the row carries its inverse, which is listening again. If it
    // starts as false, switching it on sends false and switching it back sends true.
    EXPECT_EQ(sentTo(2, 101, 1), texts({{2, 101, 1, 0, 81, QVariant(listening)}}));
    solo->setPreFaderListenEnabled(listening);
    EXPECT_EQ(sentTo(2, 101, 1), texts({{2, 101, 1, 0, 81, QVariant(!listening)}}));

    emit solo->globalSoloStateChanged(true);
    // An active global solo is sent as false. As sent() is unfiltered, the signal of this solo
    // channel must not cause a row for the other one.
    EXPECT_EQ(sent(), texts({{2, 101, 1, 0, 169, QVariant(false)}}));
    emit solo->globalSoloStateChanged(false);
    EXPECT_EQ(sent(), texts({{2, 101, 1, 0, 169, QVariant(true)}}));
}

// The rows of one channel strip are spread over several modules: 1 and 3 for the input stage, 4
// for the tube, 11 for the output and 7 for the inserts.
TEST_F(ChannelMessagesTest, InputStageTubeOutputAndInsertRows)
{
    IInputChannel* channel = inputs[9];
    IInput* input = channel->input();
    input->setTrim(6.0f);
    input->setBalance(-0.5f);
    input->setWidth(0.5f);
    input->setDelay(0.25f);
    input->setDelayEnabled(true);
    input->setPolarity(InputPolarity::BothReversed);
    // Rows stand in call order, not grouped by module: the two delay rows of module 3 come before
    // the polarity row of module 1. BothReversed is sent as the integer 1.
    EXPECT_EQ(sent(), texts({{1, 9, 1, 0, 30, QVariant(6.0f)},
                             {1, 9, 1, 0, 171, QVariant(-0.5f)},
                             {1, 9, 1, 0, 172, QVariant(0.5f)},
                             {1, 9, 3, 0, 8, QVariant(0.25f)},
                             {1, 9, 3, 0, 177, QVariant(true)},
                             {1, 9, 1, 0, 170, QVariant(1)}}));

    IValvora* tube = channel->valvora();
    tube->setEnabled(true);
    tube->setBias(5);
    tube->setDrive(2.5f);
    // Bias stays an integer and drive a float; the type in the text keeps them apart.
    EXPECT_EQ(sent(), texts({{1, 9, 4, 0, 28, QVariant(true)}, {1, 9, 4, 0, 26, QVariant(5)}, {1, 9, 4, 0, 27, QVariant(2.5f)}}));

    IOutput* output = channel->output();
    output->setTrim(-6.0f);
    output->outputPositionProperty.setValue(ChannelBusSendPosition::PreMute, false, ValueChangeReason::Direct);
    // PreMute is sent as 2. The output trim uses parameter 60, where the input trim uses 30.
    EXPECT_EQ(sent(), texts({{1, 9, 11, 0, 60, QVariant(-6.0f)}, {1, 9, 11, 0, 163, QVariant(2)}}));

    for (IInsert* insert : {channel->insertA(), channel->insertB()}) {
        SCOPED_TRACE(insert->engineInsertNumber());
        // Both inserts use module 7 and the same three parameters, so only the band tells them
        // apart. The send trim is row 60 and the return trim row 30.
        const int band = insert->engineInsertNumber();
        insert->setEnabled(true);
        insert->setSendTrim(-3.0f);
        insert->setReturnTrim(4.0f);
        EXPECT_EQ(sent(), texts({{1, 9, 7, band, 180, QVariant(true)},
                                 {1, 9, 7, band, 60, QVariant(-3.0f)},
                                 {1, 9, 7, band, 30, QVariant(4.0f)}}));
    }
}

// Delay rows carry message type 2, but the trim of the same input goes out with type 1 and the
// same id, 100.
TEST_F(ChannelMessagesTest, OnlyTheDelayOfASoloChannelsInputIsASoloChannelMessage)
{
    IInput* input = solos[0]->input();
    ASSERT_NE(input, nullptr);
    input->setDelay(0.5f);
    input->setDelayEnabled(true);
    EXPECT_EQ(sent(), texts({{2, 100, 3, 0, 8, QVariant(0.5f)}, {2, 100, 3, 0, 177, QVariant(true)}}));

    input->setTrim(-4.0f);
    EXPECT_EQ(sent(), texts({{1, 100, 1, 0, 30, QVariant(-4.0f)}}));
}

TEST_F(ChannelMessagesTest, ABusSendAndItsPannerAddressTheBusInTheBand)
{
    IChannelBusSend* send = inputs[11]->busSends()->at(3);
    // The band is the bus id that the send reports, which need not equal its index in the list.
    const int bus = send->busId();
    // Leaving the closed level re-announces the switch, so the level moves first.
    send->setGain(-20.0f);
    takeMessages();
    send->setEnabled(true);
    // Moves between two open levels, so it adds row 36 but no second switch row.
    send->setGain(-12.0f);
    send->setBusSendPosition(ChannelBusSendPosition::PreFade);
    send->panner()->balanceProperty.setValue(0.25f, false, ValueChangeReason::Direct);
    send->panner()->lcrBlendProperty.setValue(0.5f, false, ValueChangeReason::Direct);
    send->panner()->lrmSendGainProperty.setValue(-6.0f, false, ValueChangeReason::Direct);
    // Six changes give four rows: the LCR blend and LRM gain of a send's panner must not appear in
    // module 8. PreFade is sent as 1.
    EXPECT_EQ(sentTo(1, 11, 8), texts({{1, 11, 8, bus, 37, QVariant(true)},
                                       {1, 11, 8, bus, 36, QVariant(-12.0f)},
                                       {1, 11, 8, bus, 38, QVariant(1)},
                                       {1, 11, 8, bus, 35, QVariant(0.25f)}}));
}

TEST_F(ChannelMessagesTest, OnlyAnInputChannelsOwnPannerCarriesTheCentreRows)
{
    const struct
    {
        const char* name;
        IAudioChannel* channel;
        int messageType;
        int engineId;
        // Whether rows 183 and 227 are expected after the balance row.
        bool centreRows;
    } cases[] = {{"input", inputs[13], 1, 13, true},
                 {"bus", busChannels.busChannels[1], 1, 65, false},
                 {"solo", solos[0], 2, 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Kestrune::Core::IPanner* panner = c.channel->panner();
        ASSERT_NE(panner, nullptr);
        // All three values are set on each kind of channel, so the kinds without centre rows are
        // really given the chance to send them.
        panner->balanceProperty.setValue(-0.75f, false, ValueChangeReason::Direct);
        panner->lcrBlendProperty.setValue(0.5f, false, ValueChangeReason::Direct);
        panner->lrmSendGainProperty.setValue(-6.0f, false, ValueChangeReason::Direct);
        std::vector<ExpectedMessage> expected{{c.messageType, c.engineId, 9, 0, 35, QVariant(-0.75f)}};
        if (c.centreRows) {
            expected.push_back({c.messageType, c.engineId, 9, 0, 183, QVariant(0.5f)});
            expected.push_back({c.messageType, c.engineId, 9, 0, 227, QVariant(-6.0f)});
        }
        // The filter keeps all of module 9 for this channel, so an unexpected centre row still
        // fails the comparison.
        EXPECT_EQ(sentTo(c.messageType, c.engineId, 9), texts(expected));
    }
}

} // namespace
