/*
 * Drives a MADI card listener with the reports a card would send and checks what it makes of them:
 * card state, a list of detected hardware, log lines and requests to a conformer. The tests call
 * the listener directly and read the outcome from the state, session, logger and conformer of the
 * base fixture. Calls and lines pile up until takeCalls and takeLines hand them over and forget
 * them, so a test drains both between steps to see only what the next report caused. Rack cards
 * are accepted only once the rack behind the port has named its model.
 */
#include "core/exo/ExoMadiCardListener.h"
#include "tests/core/exo/ExoHardwareExpectations.h"
#include "tests/core/exo/ExoSlotFixture.h"

#include <QSignalSpy>

using namespace Kestrune::Core;
using Quorvel::EXO::LogLevel;
using Quorvel::EXO::MadiDevice;
using Quorvel::EXO::MadiPort;
using Quorvel::EXO::MadiRack;
using Quorvel::EXO::MadiRackCard;
using CardMode = Quorvel::EXO::MadiTransmitMode;
using Lines = std::vector<std::string>;

namespace {

// Holds one listener wired to the base fixture's state, port, factory and conformer. A second
// listener made by a test shares all of these, so its effects land in the same records.
class ExoMadiCardListenerTest : public ExoSlotFixture
{
protected:
    std::unique_ptr<ExoMadiCardListener> makeListener(Quorvel::EXO::ExoCardType type = Quorvel::EXO::ExoCardType::Madi)
    {
        return std::make_unique<ExoMadiCardListener>(type, state, port, hardwareFactory, &conformer);
    }

    // Runs while the fixture is constructed, before gtest calls SetUp, so the base fixture must
    // have the state, port and factory ready in its constructor.
    std::unique_ptr<ExoMadiCardListener> listener = makeListener();
};

// The device a listener of card type Madi has before the first report, and the one it returns to
// once the last rack has left.
const DeviceShape MadiDevice64 = {PortDeviceType::Madi, DeviceType::Madi, 64, 64};

} // namespace

TEST_F(ExoMadiCardListenerTest, StartsWithTheMadiDeviceOfItsCardType)
{
    expectOneDevice(*listener, MadiDevice64);
    // The Cat5 card differs in its port device type only; the device itself is still of type Madi.
    expectOneDevice(*makeListener(Quorvel::EXO::ExoCardType::MadiCat5),
                    {PortDeviceType::MadiCat5, DeviceType::Madi, 64, 64});
    EXPECT_TRUE(conformer.calls.empty());
}

// A report that agrees with the session's mode is stored in the card state but neither logged,
// sent back nor written into the session. The session's port starts as Auto, so a card reporting
// Auto already agrees.
TEST_F(ExoMadiCardListenerTest, TransmitFormatMatchingThePortChangesNothingElse)
{
    // Port A is index 0 in the state. The 56 comes back as its channel count and the first flag as
    // its SMUX setting.
    listener->cardMadiTransmitFormatChanged(MadiPort::PortA, CardMode::Auto, 56, true, false);
    EXPECT_TRUE(state->madiSmuxEnabled(0));
    EXPECT_EQ(state->madiChannelCount(0), 56);
    EXPECT_EQ(state->madiTransmitMode(0), 0);

    // The session is set to the mode port B is about to report, so that report finds nothing to
    // correct.
    session->madiPort1 = MadiTransmitMode::Madi96SMUX;
    listener->cardMadiTransmitFormatChanged(MadiPort::PortB, CardMode::Madi96kSmux, 32, true, false);
    // The same mode again on a port is not looked at, whatever the port holds.
    listener->cardMadiTransmitFormatChanged(MadiPort::PortA, CardMode::Auto, 64, false, false);
    // Back to Auto before the next report, since Auto SMUX is to be judged against an automatic
    // port.
    session->madiPort1 = MadiTransmitMode::Auto;
    // Auto SMUX is what an automatic port reports at 96 kHz.
    listener->cardMadiTransmitFormatChanged(MadiPort::PortA, CardMode::AutoSmux, 32, true, false);
    // A third port is only written into the card state.
    listener->cardMadiTransmitFormatChanged(MadiPort(2), CardMode::Madi48K, 64, false, false);

    EXPECT_EQ(state->madiChannelCount(1), 32);
    // The state keeps the mode as a number: Auto read 0 above, and the later Auto SMUX report has
    // replaced it with 5.
    EXPECT_EQ(state->madiTransmitMode(0), 5);
    EXPECT_TRUE(takeLines().empty());
    EXPECT_TRUE(conformer.calls.empty());
    // The third port reported a fixed 48K mode while the session was automatic. Had it been
    // handled like port A, the session would now hold Madi48K.
    EXPECT_EQ(session->madiPort1, MadiTransmitMode::Auto);
}

TEST_F(ExoMadiCardListenerTest, AutomaticPortTakesOverTheCardsMode)
{
    // With the session on Auto, a fixed mode from the card wins: the session is changed to match.
    // Both sides then agree, so no mode has to be sent to the card.
    listener->cardMadiTransmitFormatChanged(MadiPort::PortA, CardMode::Madi48K, 64, false, false);
    EXPECT_EQ(session->madiPort1, MadiTransmitMode::Madi48K);
    EXPECT_EQ(takeLines(), Lines{"Current MADI mode is AUTO. Switching to mode reported by the card: Madi48K"});
    EXPECT_TRUE(conformer.calls.empty());
}

// With a fixed mode in the session the direction is reversed: the session keeps its value and the
// conformer is asked to send it to the card again.
TEST_F(ExoMadiCardListenerTest, FixedPortModeIsSentAgain)
{
    session->madiPort1 = MadiTransmitMode::Madi96SMUX;
    listener->cardMadiTransmitFormatChanged(MadiPort::PortA, CardMode::Madi48K, 64, false, false);
    EXPECT_EQ(takeLines(), Lines{"MADI Port A reports transmit mode Madi48K witch does not equal the selected mode. "
                                 "Resending the currently selected mode: Madi96kSmux"});
    // The 0 is port A. Only the port is passed on, so whoever carries out the request has to look
    // up the selected mode itself.
    EXPECT_EQ(conformer.takeCalls(), Lines{"sendMadiTransmitMode(0)"});
    EXPECT_EQ(session->madiPort1, MadiTransmitMode::Madi96SMUX);

    // Passthrough is never chosen; an automatic port does not take it over either.
    session->madiPort1 = MadiTransmitMode::Auto;
    // Port A last reported Madi48K, so Passthrough counts as a new mode and is examined. Repeating
    // the previous mode would have been skipped before any comparison.
    listener->cardMadiTransmitFormatChanged(MadiPort::PortA, CardMode::Passthrough, 64, false, true);
    EXPECT_EQ(logger->texts(LogLevel::Warning), Lines{"EXO card reports passthrough enabled. This should not happen in console!"});
    EXPECT_EQ(conformer.takeCalls(), Lines{"sendMadiTransmitMode(0)"});
    EXPECT_EQ(session->madiPort1, MadiTransmitMode::Auto);
}

// A rack becomes known in two steps: the port first reports that some rack is there, then a second
// report names the model. Each step replaces the device in the list and asks for a conform.
TEST_F(ExoMadiCardListenerTest, RackArrivesAndIsIdentified)
{
    listener->portDeviceTypeChanged(MadiPort::PortA, MadiDevice::Rack);
    EXPECT_EQ(takeLines(), Lines{"MADI Port A device type changed to: Rack"});
    // Device type 24 is the placeholder that stands in the list until the model is known.
    expectOneDevice(*listener, {PortDeviceType::Madi, DeviceType(24), 0, 0});
    EXPECT_TRUE(state->rackConnected());
    EXPECT_EQ(state->madiDeviceType(0), 1);
    EXPECT_EQ(conformer.takeCalls(), Lines{"conform(false)"});

    listener->connectedRackTypeChanged(MadiPort::PortA, 5, MadiRack::StageboxK6);
    EXPECT_EQ(takeLines(), Lines{"MADI Port A rack type with id 5 changed to: StageboxK6"});
    expectOneDevice(*listener, {PortDeviceType::Madi, DeviceType::StageboxK6, 0, 0});
    // The argument asks for the rack's tallies along with the conform. Arrival alone gave false;
    // identifying a K6 gives true.
    EXPECT_EQ(conformer.takeCalls(), Lines{"conform(true)"});

    // The listed device already has the type this model maps to, so it is kept and no conform is
    // requested.
    listener->connectedRackTypeChanged(MadiPort::PortA, 5, MadiRack::StageboxK6);
    EXPECT_TRUE(conformer.calls.empty());
}

TEST_F(ExoMadiCardListenerTest, RackModelsAndTheirDeviceTypes)
{
    // Each row names a model number and the device type expected for it. The two Unsupported rows
    // stand next to each other on purpose: the second must still cause a conform although the
    // resulting type is the same.
    const std::pair<int, DeviceType> models[] = {
        {2, DeviceType::StageboxK3}, {3, DeviceType::StageboxK1}, {4, DeviceType::StageboxK4},
        {5, DeviceType::StageboxK5}, {6, DeviceType::StageboxK2},
        // No model: the factory makes the device it makes of unsupported hardware.
        {0, DeviceType::Unsupported},
        // An unknown model as well, and the device is built again since no device type
        // matches an unknown model.
        {7, DeviceType::Unsupported},
    };
    for (const auto& [model, deviceType] : models) {
        SCOPED_TRACE(model);
        // No arrival was reported for port B. The model report is enough by itself to replace the
        // device.
        listener->connectedRackTypeChanged(MadiPort::PortB, 1, MadiRack(model));
        ASSERT_EQ(listener->hardware().size(), 1u);
        EXPECT_EQ(listener->hardware().front()->deviceType(), deviceType);
        EXPECT_EQ(conformer.takeCalls(), Lines{"conform(false)"}) << "only the K6 asks for tallies";
    }
    // The loop left one line for each model, so only the last is compared. Taking them also clears
    // the log for the check of the unknown port.
    EXPECT_EQ(takeLines().back(), "MADI Port B rack type with id 1 changed to: Unknown");
    // A K6 on a known port would request conform(true); on a port other than A or B the report
    // ends with the log line.
    listener->connectedRackTypeChanged(MadiPort(3), 1, MadiRack::StageboxK6);
    EXPECT_EQ(takeLines(), Lines{"MADI Unknown Port rack type with id 1 changed to: StageboxK6"});
    EXPECT_TRUE(conformer.calls.empty());
}

TEST_F(ExoMadiCardListenerTest, RackCardsFillTheRackDeviceBySlot)
{
    listener->portDeviceTypeChanged(MadiPort::PortA, MadiDevice::Rack);
    listener->connectedRackTypeChanged(MadiPort::PortA, 5, MadiRack::StageboxK1);
    conformer.takeCalls();
    takeLines();

    // Tdif has no card type of its own and becomes None, yet it still takes up slot 2 and causes a
    // conform.
    listener->connectedRackCardTypeChanged(5, 2, MadiRackCard::Tdif);
    EXPECT_EQ(takeLines(), Lines{"Rack with id 5 card changed to: Tdif in slot 2"});
    const auto& device = listener->hardware().front();
    auto slot2 = device->getCardWithNumber(2).lock();
    ASSERT_TRUE(slot2);
    EXPECT_EQ(slot2->cardType(), CardType::None);
    EXPECT_EQ(conformer.takeCalls(), Lines{"conform(false)"});

    listener->connectedRackCardTypeChanged(5, 2, MadiRackCard::Tdif);
    EXPECT_TRUE(conformer.calls.empty()) << "the same card is kept";
    listener->connectedRackCardTypeChanged(5, 2, MadiRackCard::AnalogIn);
    // The new card replaces the one in slot 2 instead of joining it, so the count stays at one.
    ASSERT_EQ(device->cards().size(), 1u);
    EXPECT_EQ(device->getCardWithNumber(2).lock()->cardType(), CardType::AnalogInCard);
    EXPECT_EQ(conformer.takeCalls(), Lines{"conform(false)"});

    // Numbers 9 and 13 map to None. The lookup below must still find a card for them, because the
    // slot is filled even when the type is None.
    const std::pair<int, CardType> cards[] = {
        {1, CardType::AnalogOutCard}, {3, CardType::AesOutCard}, {4, CardType::AesInCard},
        {6, CardType::AdatCard},      {7, CardType::AesCard},    {8, CardType::AviomAnetCard},
        {9, CardType::None},          {10, CardType::Aes42Card}, {11, CardType::HdSdiCard},
        {12, CardType::DanteCard},    {13, CardType::None},
    };
    // Slot 2 is taken, so the eleven rows go into slots 3 to 13. A fresh slot for each row keeps
    // the check for an unchanged card from skipping a report.
    unsigned char slot = 3;
    for (const auto& [rackCard, cardType] : cards) {
        SCOPED_TRACE(rackCard);
        listener->connectedRackCardTypeChanged(5, slot, MadiRackCard(rackCard));
        EXPECT_EQ(device->getCardWithNumber(slot).lock()->cardType(), cardType);
        ++slot;
    }
}

TEST_F(ExoMadiCardListenerTest, RackCardWithoutARackIsRefused)
{
    // The listener still holds its plain MADI device, which cannot take rack cards, so the report
    // ends in a warning and the device list stays as it was.
    listener->connectedRackCardTypeChanged(5, 2, MadiRackCard::Tdif);
    EXPECT_EQ(logger->texts(LogLevel::Warning), Lines{"Rack card Tdif reported in slot 2 but no rack connected!"});
    expectOneDevice(*listener, MadiDevice64);
    EXPECT_TRUE(conformer.calls.empty());

    // The placeholder of an unidentified rack is no rack device either.
    listener->portDeviceTypeChanged(MadiPort::PortA, MadiDevice::Rack);
    conformer.takeCalls();
    listener->connectedRackCardTypeChanged(5, 2, MadiRackCard::Tdif);
    EXPECT_TRUE(listener->hardware().front()->cards().empty());
    EXPECT_TRUE(conformer.calls.empty());
}

TEST_F(ExoMadiCardListenerTest, SecondRackPortAndTheLastRackLeaving)
{
    listener->portDeviceTypeChanged(MadiPort::PortA, MadiDevice::Rack);
    listener->connectedRackTypeChanged(MadiPort::PortA, 5, MadiRack::StageboxK3);
    // A copy of the pointer, so the comparisons below show whether the very same device object
    // stays in the list, not just one of equal type.
    const auto rackDevice = listener->hardware().front();
    conformer.takeCalls();

    // Both ports share one device list. The second rack is recorded in the state for port B and
    // asks for a conform, but adds no device.
    listener->portDeviceTypeChanged(MadiPort::PortB, MadiDevice::Rack);
    ASSERT_EQ(listener->hardware().size(), 1u);
    EXPECT_EQ(listener->hardware().front(), rackDevice) << "the device list stays";
    EXPECT_EQ(state->madiDeviceType(1), 1);
    EXPECT_EQ(conformer.takeCalls(), Lines{"conform(false)"});

    listener->portDeviceTypeChanged(MadiPort::PortB, MadiDevice::NoDevice);
    EXPECT_EQ(listener->hardware().front(), rackDevice) << "port A still has its rack";
    EXPECT_TRUE(state->rackConnected());
    // Now neither port has a rack, so the plain MADI device returns and the rack flag is cleared.
    listener->portDeviceTypeChanged(MadiPort::PortA, MadiDevice::NoDevice);
    expectOneDevice(*listener, MadiDevice64);
    EXPECT_FALSE(state->rackConnected());
    // One conform for each departure, including the first, which left the device list unchanged.
    EXPECT_EQ(conformer.takeCalls(), (Lines{"conform(false)", "conform(false)"}));

    // An unchanged device, or a third port, is logged only.
    listener->portDeviceTypeChanged(MadiPort::PortA, MadiDevice::NoDevice);
    listener->portDeviceTypeChanged(MadiPort(2), MadiDevice::Rack);
    EXPECT_TRUE(conformer.calls.empty());
    EXPECT_EQ(takeLines().back(), "MADI Unknown Port device type changed to: Rack");
}

TEST_F(ExoMadiCardListenerTest, SocketReportsReachTheDetectedSockets)
{
    const auto socket = listener->hardware().front()->cards().front()->sockets().front();
    ASSERT_TRUE(socket->isSenderSocket());
    // A spy records only what is emitted after it was made, so all three come before the reports.
    QSignalSpy gain(socket.get(), &HardwareSocket::socketGainChanged);
    QSignalSpy phantom(socket.get(), &HardwareSocket::socketPhantomPowerChanged);
    QSignalSpy pad(socket.get(), &HardwareSocket::socketInputPadChanged);
    const auto id = std::uint8_t(socket->socketHardwareId());

    listener->socketGainChanged(id, 12.5f);
    listener->socketPhantomPowerChanged(id, true);
    listener->socketInputPadChanged(id, true);
    ASSERT_EQ(gain.count(), 1);
    EXPECT_EQ(gain.at(0).at(0).toFloat(), 12.5f);
    ASSERT_EQ(phantom.count(), 1);
    EXPECT_TRUE(phantom.at(0).at(0).toBool());
    ASSERT_EQ(pad.count(), 1);
    // An id without a socket would have been logged, so silence confirms that all three lookups
    // succeeded.
    EXPECT_TRUE(takeLines().empty());
}

TEST_F(ExoMadiCardListenerTest, AMissingSocketMakesTheNextRackChangeAskForTallies)
{
    listener->portDeviceTypeChanged(MadiPort::PortA, MadiDevice::Rack);
    conformer.takeCalls();
    takeLines();

    // The placeholder rack has no cards and therefore no sockets, so none of these ids can be
    // found. Each failure is logged, and the listener remembers that socket values were missed.
    listener->socketGainChanged(200, 3.0f);
    listener->socketPhantomPowerChanged(201, true);
    listener->socketInputPadChanged(202, true);
    EXPECT_EQ(takeLines(), (Lines{"ExoMadiCardListener::socketGainChanged: Unable to find input socket with ID: 200",
                                  "ExoMadiCardListener::socketPhantomPowerChanged: Unable to find input socket with ID: 201",
                                  "ExoMadiCardListener::socketInputPadChanged: Unable to find input socket with ID: 202"}));

    listener->connectedRackTypeChanged(MadiPort::PortA, 5, MadiRack::StageboxK3);
    listener->connectedRackCardTypeChanged(5, 1, MadiRackCard::AnalogIn);
    // A K3 does not ask for tallies by itself, so the true stems from the missed reports. The
    // request uses up that memory, and the card report after it is back to false.
    EXPECT_EQ(conformer.takeCalls(), (Lines{"conform(true)", "conform(false)"}));

    // One more miss sets the memory again, and this time a rack card report is what carries the
    // request.
    listener->socketGainChanged(200, 3.0f);
    listener->connectedRackCardTypeChanged(5, 2, MadiRackCard::AnalogIn);
    EXPECT_EQ(conformer.takeCalls(), Lines{"conform(true)"});
}

TEST_F(ExoMadiCardListenerTest, ConversionAndPortModeReports)
{
    listener->cardSrcModeChanged(Quorvel::EXO::SrcMode::Auto);
    listener->cardSrcErrorChanged(true);
    listener->cardSrcDirectionChanged(Quorvel::EXO::SrcDirection::Up);
    listener->cardPortModeChanged(Quorvel::EXO::MadiPortMode::Dual);
    EXPECT_TRUE(state->automaticSRCOn());
    EXPECT_TRUE(state->samplerateConversionError());
    EXPECT_EQ(state->samplerateConversionDirection(), SrcDirection::Up);
    EXPECT_EQ(state->madiPortMode(), ExoCardPortMode::Dual);
    listener->cardPortModeChanged(Quorvel::EXO::MadiPortMode::Redundant);
    listener->cardSrcDirectionChanged(Quorvel::EXO::SrcDirection::Down);
    // A direction outside the known values is treated as Off, as the last expected line shows.
    listener->cardSrcDirectionChanged(Quorvel::EXO::SrcDirection(7));
    EXPECT_EQ(state->madiPortMode(), ExoCardPortMode::Redundant);
    // The conversion mode and error reports reach the state without a log line, so only the two
    // port modes and three directions appear, in the order they were reported.
    EXPECT_EQ(takeLines(), (Lines{"MADI card SRC direction changed to Up", "MADI port mode changed to: Dual",
                                  "MADI port mode changed to: Redundant", "MADI card SRC direction changed to Down",
                                  "MADI card SRC direction changed to Off"}));

    // Reports the console does not show.
    listener->cardMadiReceiveFormatChanged(MadiPort::PortA, 64, true);
    listener->connectedRackInfoChanged(MadiPort::PortA, Quorvel::EXO::MadiRackInfo{});
    listener->inputSocketSrcBypassChanged(1, true);
    listener->outputSocketSampleRateChanged(1, Quorvel::EXO::AesOutputSampleRate(1));
    listener->outputSocketPadChanged(1, true);
    expectOneDevice(*listener, MadiDevice64);
    EXPECT_TRUE(conformer.calls.empty());
}
