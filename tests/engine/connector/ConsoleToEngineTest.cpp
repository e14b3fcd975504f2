/*
 * Builds a whole console and checks its traffic to the engine: what the build sends, that
 * connecting again is silent, and that single changes to many kinds of object arrive as the right
 * rows. Changes are made on the console objects, the connector turns them into messages, and the
 * fixture collects these in a log that takeMessages() hands over and empties. Meter settings are
 * collected in a separate log.
 */
#include "core/console/IChannelBusSends.h"
#include "core/console/IMatrixBusSend.h"
#include "core/effects/IReverbFx.h"
#include "core/processing/IGraphicEqualiserBand.h"
#include "core/processing/IPanner.h"
#include "core/processing/IPassband.h"
#include "tests/engine/connector/ConsoleMessageText.h"
#include "tests/support/ConnectedConsoleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace KestruneCore;
using Kestrune::Common::ValueChangeReason;

namespace {

class ConsoleToEngineTest : public ConnectedConsoleFixture
{
protected:
    // Messages sent during the build stay in the log, because the first test examines them. Tests
    // about later changes have to call messages.clear() first.
    ConsoleToEngineTest() { buildConsole(); }
};

TEST_F(ConsoleToEngineTest, TheBuildAnnouncesOnlyWhatTheBlocksSetUpAfterTheirCreation)
{
    // Dynamics blocks give their processors a role, bus channels set up their sends to the
    // other buses and the solo channels set their output trim; nothing else was sent.
    for (const EMS::ConsoleMessage& m : messages) {
        // Names the message in the failure output, as the combined condition below would only
        // report false.
        SCOPED_TRACE(m.description().toStdString());
        const bool dynamicsRole = m.module() == EMS::ConsoleMessage::DynamicsModule;
        // Ids 64 to 88 are the buses and the master. A send row from an input (below 64) or from a
        // matrix channel (from 89) would fail.
        const bool busSend = m.messageType() == 1 && m.channel() >= 64 && m.channel() <= 88
                             && m.module() == EMS::ConsoleMessage::BusSendModule;
        const bool soloTrim = m.messageType() == 2 && m.module() == EMS::ConsoleMessage::OutputModule;
        EXPECT_TRUE(dynamicsRole || busSend || soloTrim);
    }
    EXPECT_TRUE(meterMessages.empty());
}

// Connecting may only wire up signals and must not send an object's current state. With the
// build's messages dropped first, anything left in the log comes from these calls.
TEST_F(ConsoleToEngineTest, ConnectingAgainSendsNothing)
{
    messages.clear();
    connector.connectInputChannelSignals(inputs[0]);
    connector.connectBusChannelSignals(busChannels.busChannels[0]);
    connector.connectSoloChannelSignals(solos[0]);
    connector.connectInputSignals(inputs[0]->input());
    connector.connectEqualiserSignals(inputs[0]->equaliser());
    connector.connectEffectSignals(effects[0]);
    connector.connectGraphicEqualiserSignals(graphicEqualisers->graphicEq(0));
    connector.connectMatrixInputSignals(matrixInputs[0]);
    connector.connectSessionSignals(&session);
    EXPECT_EQ(messageTexts(messages), std::vector<std::string>{});
}

TEST_F(ConsoleToEngineTest, OneChangeOfEveryKindOfObjectReachesTheEngineAsItsMessage)
{
    messages.clear();
    // Index 20 is also the engine id, so it appears as the channel number in the rows of this
    // input and its blocks.
    IInputChannel* input = inputs[20];
    IChannelBusSend* send = input->busSends()->at(2);
    IGraphicEqualiser* graphicEq = graphicEqualisers->graphicEq(1);
    IMatrixInput* matrixInput = matrixInputs[1];
    IMatrixBusSend* matrixSend = matrixInput->matrixBusSends().at(3);
    IEffect* effect = effects[6];

    // The rows run in order on one console. The effect parameter row comes after the effect type
    // row, so the decay is set on an effect already switched to a reverb.
    const struct
    {
        const char* object;
        // Runs only when the loop reaches the row. It captures the local pointers by reference, so
        // it must not outlive this test.
        std::function<void()> change;
        // Filled in while the table is built, so the insert, band, processor and bus numbers in it
        // are read before any change runs. Ids follow from the index: busChannels[4] is 64 + 4 =
        // 68 and matrices[2] is 89 + 2 = 91. The equaliser band's frequency is given as 2500 but
        // expected as a float.
        std::vector<ExpectedMessage> expected;
    } rows[] = {
        {"input channel", [&] { input->setFaderGain(-6.0f); }, {{1, 20, 10, 0, 33, QVariant(-6.0f)}}},
        {"bus channel", [&] { busChannels.busChannels[4]->setFaderGain(-3.0f); }, {{1, 68, 10, 0, 33, QVariant(-3.0f)}}},
        {"master channel", [&] { busChannels.masterChannel->setMuted(true); }, {{1, 88, 10, 0, 34, QVariant(true)}}},
        {"matrix channel", [&] { matrices[2]->setFaderGain(-12.0f); }, {{1, 91, 10, 0, 33, QVariant(-12.0f)}}},
        {"solo channel", [&] { emit solos[1]->globalSoloStateChanged(true); }, {{2, 101, 1, 0, 169, QVariant(false)}}},
        {"input stage", [&] { input->input()->setTrim(8.0f); }, {{1, 20, 1, 0, 30, QVariant(8.0f)}}},
        {"tube", [&] { input->valvora()->setDrive(3.0f); }, {{1, 20, 4, 0, 27, QVariant(3.0f)}}},
        {"output", [&] { input->output()->setTrim(-2.0f); }, {{1, 20, 11, 0, 60, QVariant(-2.0f)}}},
        {"insert", [&] { input->insertB()->setEnabled(true); },
         {{1, 20, 7, input->insertB()->engineInsertNumber(), 180, QVariant(true)}}},
        {"equaliser", [&] { input->equaliser()->setEnabled(true); }, {{1, 20, 5, 0, 2, QVariant(true)}}},
        {"channel filters", [&] { input->equaliser()->passband()->setHighPassFilterFrequency(90.0f); },
         {{1, 20, 2, 1, 5, QVariant(90.0f)}}},
        {"equaliser band", [&] { input->equaliser()->band(2)->setFrequency(2500); },
         {{1, 20, 5, input->equaliser()->band(2)->bandNumber(), 5, QVariant(2500.0f)}}},
        {"multiband dynamics", [&] { input->multiBandDynamics()->setEnabled(true); }, {{1, 20, 6, 0, 2, QVariant(true)}}},
        {"key filter", [&] { input->keyedDynamics()->passband()->setLowPassFilterFrequency(5000.0f); },
         {{1, 20, 6, 2, 5, QVariant(5000.0f)}}},
        {"dynamics processor", [&] { input->keyedDynamics()->processor()->setThreshold(-25.0f); },
         {{1, 20, 6, input->keyedDynamics()->processor()->processorNumber(), 14, QVariant(-25.0f)}}},
        {"bus send", [&] { send->setBusSendPosition(ChannelBusSendPosition::PreMute); },
         {{1, 20, 8, send->busId(), 38, QVariant(2)}}},
        {"bus send panner", [&] { send->panner()->balanceProperty.setValue(-0.5f, false, ValueChangeReason::Direct); },
         {{1, 20, 8, send->busId(), 35, QVariant(-0.5f)}}},
        {"channel panner", [&] { input->panner()->lcrBlendProperty.setValue(0.25f, false, ValueChangeReason::Direct); },
         {{1, 20, 9, 0, 183, QVariant(0.25f)}}},
        {"graphic equaliser band", [&] { graphicEq->bands().at(10)->setGain(3.0f); },
         {{6, graphicEq->equaliserNumber(), 0, 10, 7, QVariant(3.0f)}}},
        {"matrix send", [&] { matrixSend->setEnabled(true); },
         {{7, matrixInput->engineId(), 8, matrixSend->busId(), 37, QVariant(true)}}},
        {"effect type", [&] { effect->setType(EffectType::Reverb_Cathedral); }, {{5, 6, 0, 0, 200, QVariant(69)}}},
        {"effect parameter", [&] { effect->reverbFx()->setDecay(2.0f); }, {{5, 6, 0, 0, 18, QVariant(2.0f)}}},
        {"session", [&] { sampleRates.setSampleRate(Kestrune::Core::SampleRate::SampleRate48kHz); },
         {{0, 0, 0, 0, 9, QVariant(48000.0f)}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.object);
        row.change();
        // The log is compared unfiltered, so a change that also sends a second message fails, even
        // if that message goes to another object.
        EXPECT_EQ(messageTexts(takeMessages()), messageTexts(row.expected));
    }

    meterPreferences.setPeakHold(5.0f);
    // Peak hold must not show up among the console messages; it belongs to the meter log alone.
    EXPECT_EQ(messageTexts(takeMessages()), std::vector<std::string>{});
    const std::vector<std::pair<EMS::MeterMessageType, float>> meters{{EMS::MeterPeakHold, 5.0f}};
    // Compares the meter log as a whole: exactly one entry, with its type and value.
    EXPECT_EQ(meterMessages, meters);
}

// Checks the channel's rows by position and the solo buses' rows only by presence, so the order of
// whatever follows the first two messages is left open.
TEST_F(ConsoleToEngineTest, SoloingAChannelReachesTheChannelAndBothSoloBuses)
{
    messages.clear();
    // The target is set before soloing, because it decides which of rows 186 and 187 are sent.
    inputs[30]->setSoloTargetBus(SoloBusType::BothSoloBuses);
    inputs[30]->setSoloed(true);
    const std::vector<std::string> sent = messageTexts(takeMessages());
    const std::vector<std::string> channelRows =
        messageTexts(std::vector<ExpectedMessage>{{1, 30, 10, 0, 186, QVariant(true)}, {1, 30, 10, 0, 187, QVariant(true)}});
    // Stops the test here if there are fewer than two messages, since begin() + 2 below would then
    // point past the end.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 2), channelRows);
    // The solo buses learn that a solo is active, inverted.
    for (const char* soloBus : {"2.100.1.0.169 = false (bool)", "2.101.1.0.169 = false (bool)"})
        EXPECT_NE(std::find(sent.begin(), sent.end(), soloBus), sent.end()) << soloBus;
}

} // namespace
