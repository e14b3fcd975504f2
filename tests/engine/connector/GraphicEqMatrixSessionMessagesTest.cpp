/*
 * Drives the session's equalisers, matrix sends, sample rate and meter preferences through their
 * setters and compares what the connector passes on with literal expectations. Console messages
 * come out of sent() as texts, while meter settings collect separately in meterMessages, so a test
 * can show that one road stays empty while the other is used. The order of the setter calls
 * matters, because the lists are compared element by element.
 */
#include "core/console/IMatrixBusSend.h"
#include "core/processing/IGraphicEqualiserBand.h"
#include "tests/engine/connector/ConnectedConsoleTest.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace KestruneCore;

namespace {

class GraphicEqMatrixSessionMessagesTest : public ConnectedConsoleTest
{
};

TEST_F(GraphicEqMatrixSessionMessagesTest, AGraphicEqualiserAddressesItsNumberAndItsBands)
{
    IGraphicEqualiser* equaliser = graphicEqualisers->graphicEq(3);
    ASSERT_NE(equaliser, nullptr);
    const int n = equaliser->equaliserNumber();
    Kestrune::Core::IGraphicEqualiserBand* band = equaliser->bands().at(5);
    equaliser->setOutputTrim(6.0f);
    // Toggling the state read here makes the call a real change whatever the equaliser starts
    // with.
    const bool wasIn = equaliser->enabled();
    equaliser->setEnabled(!wasIn);
    band->setGain(-4.0f);
    // The fourth value is the band: 0 for the trim and the switch of the whole equaliser, the
    // band's own number for its gain.
    EXPECT_EQ(sent(), texts({{6, n, 0, 0, 60, QVariant(6.0f)},
                             {6, n, 0, 0, 2, QVariant(!wasIn)},
                             {6, n, 0, static_cast<int>(band->number()), 7, QVariant(-4.0f)}}));

    // Once the equaliser is gone, its bands no longer reach the engine.
    delete equaliser;
    band->setGain(2.0f);
    // The three messages checked above no longer count, as sent() hands over only what came since
    // its last call.
    EXPECT_EQ(sent(), texts({}));
}

TEST_F(GraphicEqMatrixSessionMessagesTest, AMatrixSendAddressesItsInputAndBus)
{
    IMatrixInput* input = matrixInputs.at(2);
    IMatrixBusSend* send = input->matrixBusSends().at(4);
    const int id = input->engineId();
    const int bus = send->busId();
    send->setGain(-10.0f);
    send->setEnabled(true);
    // The bus id stands where a graphic equaliser message has its band number.
    EXPECT_EQ(sent(), texts({{7, id, 8, bus, 36, QVariant(-10.0f)}, {7, id, 8, bus, 37, QVariant(true)}}));
}

TEST_F(GraphicEqMatrixSessionMessagesTest, TheSampleRateIsASystemMessage)
{
    sampleRates.setSampleRate(Kestrune::Core::SampleRate::SampleRate48kHz);
    sampleRates.setSampleRate(Kestrune::Core::SampleRate::SampleRate96kHz);
    // The enumerators arrive as rates in hertz, so SampleRate48kHz becomes 48000.0f.
    EXPECT_EQ(sent(), texts({{0, 0, 0, 0, 9, QVariant(48000.0f)}, {0, 0, 0, 0, 9, QVariant(96000.0f)}}));
    EXPECT_TRUE(meterMessages.empty());
}

TEST_F(GraphicEqMatrixSessionMessagesTest, EachMeterPreferenceIsOneMeterSettingAndNoConsoleMessage)
{
    meterPreferences.setUpdateInterval(0.02f);
    meterPreferences.setAttack(0.05f);
    meterPreferences.setRelease(1.5f);
    meterPreferences.setPeakHold(4.0f);
    meterPreferences.setOversTimeout(10.0f);
    // Exact float comparison works because the values must pass through unscaled: 0.02f in, 0.02f
    // out.
    const std::vector<std::pair<EMS::MeterMessageType, float>> expected{{EMS::MeterUpdateInterval, 0.02f},
                                                                        {EMS::MeterAttack, 0.05f},
                                                                        {EMS::MeterRelease, 1.5f},
                                                                        {EMS::MeterPeakHold, 4.0f},
                                                                        {EMS::MeterOversTimeout, 10.0f}};
    EXPECT_EQ(meterMessages, expected);
    EXPECT_EQ(sent(), texts({}));
}

TEST_F(GraphicEqMatrixSessionMessagesTest, ASessionWithoutSourcesIsReportedAndLeftOut)
{
    LogCapture log;
    FakeSession bare;
    connector.connectSessionSignals(&bare);
    // A null session must be accepted too and, like the bare one, cause no message.
    connector.connectSessionSignals(nullptr);
    EXPECT_TRUE(log.contains(QtWarningMsg, "CoreEngineConnector: the session has no sample-rate source"));
    EXPECT_TRUE(log.contains(QtWarningMsg, "CoreEngineConnector: the session has no meter preferences"));
    EXPECT_EQ(sent(), texts({}));
}

} // namespace
