/*
 * Drives the port scanner through card arrival, replacement and removal, and through the settings
 * that reach a card afterwards. Most tests offer a card, run the queued calls, clear what was
 * recorded so far, then trigger one change and compare the calls or log lines that follow.
 * Conforms reach the conformer only after `afterSessionLoad`, and reactions to port and sample
 * rate changes only after `start`, so a test calls these first where it needs them. Expectations
 * usually name the complete list of calls, so an extra or reordered call fails as well.
 */
#include "tests/core/exo/ExoPortScannerFixture.h"

#include "core/io/ExoPortSignals.h"

#include "exo/cards/IExoMicCardListener.h"

#include <QSignalSpy>
#include <QThread>

#include <limits>
#include <thread>

using namespace Kestrune::Core;
using Quorvel::EXO::ExoCardType;
using Quorvel::EXO::HostEngineType;
using Calls = std::vector<std::string>;
using Lines = std::vector<std::string>;
namespace Exo = Quorvel::EXO;

namespace {

// Adds markers to the fixture's log for tests that check when signals come relative to other
// steps.
class ExoPortScannerTest : public ExoPortScannerFixture
{
protected:
    // Writes a marker into the log when the scanner or the card state signals, so that
    // their order against the log lines shows.
    void markSignals()
    {
        // The slot runs directly inside the emission, as everything lives in one thread, so the
        // marker lands at the exact place in the log where the signal was sent.
        QObject::connect(scanner.get(), &ExoPortScanner::notifyHostEngineType, scanner.get(), [this](bool force) {
            logger->entries.push_back({Exo::LogLevel::Info, 1, force ? "[host true]" : "[host false]"});
            // The card is known only in tests that set `madiCard`. Its calls are copied here
            // because more are added after the signal.
            if (madiCard)
                callsAtHostSignal = madiCard->calls;
        });
        QObject::connect(state.get(), &ExoCard::connectedCardChanged, scanner.get(), [this] {
            const std::string marker = "[card " + std::to_string(state->connectedCard()) + "]";
            logger->entries.push_back({Exo::LogLevel::Info, 1, marker});
        });
    }

    std::shared_ptr<RecordingLibraryMadiCard> madiCard;
    Calls callsAtHostSignal;
};

} // namespace

// Shows the full order of steps for a card that arrives while no session is loaded.
TEST_F(ExoPortScannerTest, MadiCardBeforeAnySession)
{
    markSignals();
    // The scanner learns of the card in the middle of the library's call: the offer is
    // watched through the card it makes.
    struct WatchedMadiOffer : MadiOffer
    {
        using MadiOffer::MadiOffer;
        // Points at the fixture's member, which has to be filled before the scanner goes on with
        // the new card.
        std::shared_ptr<RecordingLibraryMadiCard>* watch = nullptr;
        std::shared_ptr<Exo::IExoMadiCard> create(std::shared_ptr<Exo::IExoMadiCardListener> attached) override
        {
            // The base offer makes and keeps the card; publishing it before returning lets the
            // host signal handler see it while the scanner is still inside `cardChangedToMadi`.
            auto made = MadiOffer::create(std::move(attached));
            *watch = card;
            return made;
        }
    } offered(ExoCardType::Madi);
    // Must be set before the offer is made, since creation writes through this pointer.
    offered.watch = &madiCard;
    scanner->cardChangedToMadi(offered);

    // The card is recorded first, then the conform is tried and refused, and the host signal comes
    // last.
    EXPECT_EQ(takeLines(), (Lines{"[card 20]", "Conform started with type: SOFT",
                                  "Unable to conform. Session loading in progress...", "[host false]"}));
    // When the host signal was sent, the card had been asked for its status and nothing else; rate
    // and transmit settings follow later.
    EXPECT_EQ(callsAtHostSignal, Calls{"requestCardStatus"});
    // The session rate is 96 kHz, the port's transmit mode Auto.
    EXPECT_EQ(madiCard->takeCalls(), (Calls{"requestCardStatus", "setConsoleSampleRate 2", "setCardAutoSrc 0",
                                            "setCardTransmitMode 0", "requestCardStatus"}));
    // The refused conform must stop in the scanner and never get as far as the conformer.
    EXPECT_TRUE(conformer->takeCalls().empty());

    // The socket controller holds the card; the stored sync source follows once the
    // library call has returned.
    socketController->setSocketGain(3, Kestrune::SocketType::MicLineInput, -6.0f);
    // The gain was requested first but arrives second: it is queued behind the sync source that
    // the offer had already put in the queue.
    processEvents();
    EXPECT_EQ(madiCard->takeCalls(), (Calls{"setSyncSource 255", "setSocketGain 3 -6"}));
}

TEST_F(ExoPortScannerTest, MadiCat5CardIsRecordedWithItsType)
{
    // The plain MADI card counts as 20 in the card state and the Cat5 variant as 24, though both
    // use the same entry.
    const auto offered = offerMadi(ExoCardType::MadiCat5);
    EXPECT_EQ(state->connectedCard(), 24);
    EXPECT_EQ(offered->card->calls.back(), "requestCardStatus");
}

TEST_F(ExoPortScannerTest, CreationStepYieldingOnlyOneHalfLeavesTheSlotEmpty)
{
    // Without this the conforms below would be refused and the conformer would record none.
    scanner->afterSessionLoad();
    const auto first = offerAes();
    // A real card has to be in place first, so that its removal by the failed creation can be
    // seen.
    ASSERT_EQ(state->connectedCard(), 23);
    processEvents();
    first->card->takeCalls();
    conformer->takeCalls();

    // The provider lists real hardware, so an empty list in the recorded conform proves that the
    // half-made result was thrown away.
    const auto provider = std::make_shared<ListedHardwareProvider>(
        std::vector<std::shared_ptr<HardwareDevice>>{hardwareFactory->createDefaultExoDevice(
            1, PortDeviceType::Aes, DeviceType::Aes, 8, 8)});
    const auto card = std::make_shared<RecordingLibraryMicCard>();
    const ExoCardCreationSteps::Creation halves[] = {
        {provider, nullptr}, {nullptr, std::static_pointer_cast<Exo::IExoCard>(card)}};
    // The second round starts from an already empty slot and must still trigger a conform of its
    // own.
    for (const auto& [givenProvider, givenCard] : halves) {
        SCOPED_TRACE(givenProvider ? "provider only" : "card only");
        insert(givenProvider, givenCard);

        // Zero stands for no card in the card state.
        EXPECT_EQ(state->connectedCard(), 0);
        const auto conforms = conformer->takeCalls();
        ASSERT_EQ(conforms.size(), 1u);
        // Giving up the card brings exactly one soft conform against an empty hardware list, so
        // the port is not left matched to the old card.
        EXPECT_EQ(conforms[0].type, ConformType::Soft);
        EXPECT_TRUE(conforms[0].hardware.empty());
        EXPECT_TRUE(scanner->connectedHardwareSupported());

        // Neither the previous card nor the half-made one takes requests any more.
        socketController->setSocketGain(1, Kestrune::SocketType::MicLineInput, 0.0f);
        scanner->requestCardStatus();
        scanner->setSyncSource(2);
        // The requests may be queued, so the check that nothing arrived only means something after
        // the queue has run.
        processEvents();
        EXPECT_TRUE(first->card->calls.empty());
        EXPECT_TRUE(card->calls.empty());
    }
}

TEST_F(ExoPortScannerTest, NewDetectionReplacesCardAndProvider)
{
    scanner->afterSessionLoad();
    conformer->takeCalls();
    // The events are held back between the two offers on purpose, so that work queued for the
    // first card is still pending when the second replaces it.
    const auto aes = offerAes();
    const auto mic = offerMic();
    processEvents();
    EXPECT_EQ(state->connectedCard(), 30);
    EXPECT_EQ(aes->card->takeCalls(), Calls{"requestCardStatus"});
    // Both offers queue a sync source call, and each acts on the card present when it runs. That
    // gives the mic card 255 twice and the AES card none.
    EXPECT_EQ(mic->card->takeCalls(), (Calls{"requestCardStatus", "setSyncSource 255", "setSyncSource 255"}));

    // The port now follows the mic card's hardware.
    const auto conforms = conformer->takeCalls();
    ASSERT_EQ(conforms.size(), 2u);
    // The listener handed to the library is also the hardware provider. Comparing the lists of
    // pointers shows that the very same devices were used, not equal copies.
    EXPECT_EQ(conforms[1].hardware, dynamic_cast<const IExoCardHardwareProvider&>(*mic->listener).hardware());
    scanner->requestCardStatus();
    processEvents();
    EXPECT_TRUE(aes->card->calls.empty());
    EXPECT_EQ(mic->card->takeCalls(), Calls{"requestCardStatus"});
}

TEST_F(ExoPortScannerTest, V2424CardTakesThePortsRedundancySetting)
{
    const std::pair<ExoV2424CardOperationMode, const char*> cases[] = {
        {ExoV2424CardOperationMode::Redundant, "enableRedundancy true"},
        {ExoV2424CardOperationMode::Cascade, "enableRedundancy false"}};
    for (const auto& [mode, call] : cases) {
        SCOPED_TRACE(call);
        // The mode is set before the offer because the card gets it on arrival. The call is
        // expected without running events, so it is not queued.
        session->v2424Port1 = mode;
        const auto offered = offerV2424();
        EXPECT_EQ(offered->card->takeCalls(), (Calls{"requestCardStatus", call}));
    }
}

TEST_F(ExoPortScannerTest, RemovedCardLeavesThePortAndKeepsTheSyncSource)
{
    // The port has to follow the MADI card first, so that keeping its device after the removal
    // means something.
    scanner->afterSessionLoad();
    const auto madi = offerMadi();
    processEvents();
    ASSERT_EQ(portDevices(), std::vector<DeviceType>{DeviceType::Madi});
    madi->card->takeCalls();
    conformer->takeCalls();
    takeLines();

    // Removal only empties the slot: the MADI device stays on the port, no conform runs, and the
    // scanner logs nothing of its own.
    scanner->cardRemovedFromSlot();
    EXPECT_EQ(state->connectedCard(), 0);
    EXPECT_EQ(portDevices(), std::vector<DeviceType>{DeviceType::Madi});
    EXPECT_TRUE(conformer->takeCalls().empty());
    EXPECT_TRUE(takeLines().empty());
    // Without a provider the port no longer matches, and nothing is unsupported.
    EXPECT_FALSE(scanner->conformsToCurrentHardware());
    EXPECT_TRUE(scanner->connectedHardwareSupported());

    // No card is there to receive the value, but it has to be remembered: the AES card offered
    // next gets 0 in place of the 255 seen in the other tests.
    scanner->setSyncSource(0);
    processEvents();
    EXPECT_TRUE(madi->card->calls.empty());

    const auto aes = offerAes();
    processEvents();
    EXPECT_EQ(aes->card->takeCalls(), (Calls{"requestCardStatus", "setSyncSource 0"}));
}

TEST_F(ExoPortScannerTest, OptocoreIsIgnored)
{
    // A working card is in the slot first, to show that the ignored offers do not disturb it.
    const auto aes = offerAes();
    processEvents();
    aes->card->takeCalls();
    takeLines();

    // The generic entry drops this type without a line, while the dedicated entry below logs one.
    // Neither may create a card.
    GenericOffer generic(ExoCardType::Optocore);
    scanner->cardChangedTo(ExoCardType::Optocore, generic);
    EXPECT_EQ(generic.creations, 0);
    EXPECT_TRUE(takeLines().empty());

    // Counts creations by itself, so even an attempt whose result is thrown away would be noticed.
    struct OptocoreOffer : Exo::ISingleExoCardFactory<Exo::IExoOptocoreCard, Exo::IExoOptocoreCardListener>
    {
        ExoCardType type() const override { return ExoCardType::Optocore; }
        std::shared_ptr<Exo::IExoOptocoreCard> create(std::shared_ptr<Exo::IExoOptocoreCardListener>) override
        {
            ++creations;
            return nullptr;
        }
        int creations = 0;
    } optocore;
    scanner->cardChangedToOptocore(optocore);
    EXPECT_EQ(optocore.creations, 0);
    EXPECT_EQ(takeLines(), Lines{"Card changed to Optocore. Optocore is not supported..."});

    // The AES card, type 23, is still current and still answers a status request.
    EXPECT_EQ(state->connectedCard(), 23);
    scanner->requestCardStatus();
    processEvents();
    EXPECT_EQ(aes->card->takeCalls(), Calls{"requestCardStatus"});
}

TEST_F(ExoPortScannerTest, GenericEntryRunsTheDanteOrTheGenericStep)
{
    scanner->afterSessionLoad();
    // One entry serves both types; which step ran shows in the device type of the hardware passed
    // to the conform.
    const std::pair<ExoCardType, DeviceType> cases[] = {{ExoCardType::Dante, DeviceType::Dante},
                                                        {ExoCardType::SoundGrid, DeviceType::SoundGrid}};
    for (const auto& [type, deviceType] : cases) {
        SCOPED_TRACE(unsigned(type));
        GenericOffer generic(type);
        scanner->cardChangedTo(type, generic);
        EXPECT_EQ(generic.creations, 1);
        EXPECT_EQ(state->connectedCard(), unsigned(type));
        const auto conforms = conformer->takeCalls();
        // Only the last conform is looked at, as it belongs to the card just offered. It must list
        // exactly one device.
        ASSERT_FALSE(conforms.empty());
        ASSERT_EQ(conforms.back().hardware.size(), 1u);
        EXPECT_EQ(conforms.back().hardware[0]->deviceType(), deviceType);
    }
}

TEST_F(ExoPortScannerTest, SyncSourceByCardKind)
{
    struct Case
    {
        ExoCardType type;
        quint8 source;
        const char* call;
    };
    // MADI cards turn sources 0 and 1 into automatic selection and pass on 2 and above, 255
    // included. An AES card gets each value unchanged, even 0.
    const Case cases[] = {{ExoCardType::Madi, 0, "setAutoSyncSource"},     {ExoCardType::Madi, 1, "setAutoSyncSource"},
                          {ExoCardType::MadiCat5, 0, "setAutoSyncSource"}, {ExoCardType::Madi, 2, "setSyncSource 2"},
                          {ExoCardType::Madi, 255, "setSyncSource 255"},   {ExoCardType::Aes, 0, "setSyncSource 0"},
                          {ExoCardType::Aes, 253, "setSyncSource 253"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(unsigned(c.type)) + " " + std::to_string(c.source));
        // Points into the recording card, which the offers declared below keep alive until the end
        // of the round.
        std::vector<std::string>* calls = nullptr;
        std::shared_ptr<MadiOffer> madi;
        std::shared_ptr<AesOffer> aes;
        if (c.type == ExoCardType::Aes) {
            aes = offerAes();
            calls = &aes->card->calls;
        } else {
            madi = offerMadi(c.type);
            calls = &madi->card->calls;
        }
        processEvents();
        // Drops the calls made on arrival, including the stored sync source, so that only the new
        // request is left to check.
        calls->clear();

        scanner->setSyncSource(c.source);
        EXPECT_TRUE(calls->empty()) << "queued";
        processEvents();
        EXPECT_EQ(*calls, Calls{c.call});
    }
}

TEST_F(ExoPortScannerTest, HostEngineTypeIsCorrectedOnce)
{
    QSignalSpy hostSignals(scanner.get(), &ExoPortScanner::notifyHostEngineType);
    QSignalSpy syncSignals(scanner.get(), &ExoPortScanner::notifySetCurrentSyncSource);
    // The arrival may send signals and calls of its own, so the records are emptied before the
    // reports begin.
    const auto aes = offerAes();
    processEvents();
    aes->card->takeCalls();
    syncSignals.clear();
    takeLines();

    // Each wrong report asks for the host type again with force set to true, with no log line and
    // no limit on repeats.
    scanner->cardIsUsingHostEngineType(HostEngineType::Novarc);
    scanner->cardIsUsingHostEngineType(HostEngineType::Novarc);
    EXPECT_EQ(hostSignals.count(), 2);
    EXPECT_TRUE(hostSignals.at(0).at(0).toBool());
    EXPECT_TRUE(hostSignals.at(1).at(0).toBool());
    EXPECT_TRUE(takeLines().empty());

    // The first correct report after wrong ones also sends the sync source again, which shows as
    // one more signal and a queued call with the stored 255.
    scanner->cardIsUsingHostEngineType(HostEngineType::Kestrune);
    EXPECT_EQ(takeLines(), Lines{"EXO reports correct host engine type"});
    EXPECT_EQ(syncSignals.count(), 1);
    processEvents();
    EXPECT_EQ(aes->card->takeCalls(), Calls{"setSyncSource 255"});

    // A further correct report is only logged. The sync source must not go out again, and the host
    // signal count stays at 2.
    scanner->cardIsUsingHostEngineType(HostEngineType::Kestrune);
    EXPECT_EQ(takeLines(), Lines{"EXO reports correct host engine type"});
    EXPECT_EQ(syncSignals.count(), 1);
    EXPECT_EQ(hostSignals.count(), 2);
}

TEST_F(ExoPortScannerTest, AutomixerSettingsFromAnotherThreadReachOnlyAnAmmCard)
{
    // Makes the calls from a second thread and joins it, so all of them are made before the test
    // goes on. None is carried out until the scanner's own thread runs its events.
    const auto drive = [this] {
        std::thread automixer([this] {
            scanner->setAutomixerFloor(MixerType::A, -12.7f);
            scanner->setAutomixerFloor(MixerType::B, -0.5f);
            scanner->setAutomixerMemberWeight(3, 2.9f);
            scanner->setAutomixerMemberWeight(4, -7.9f);
            scanner->setAutomixerMemberMode(300, AutomixerMode::MixerA);
            scanner->setAutomixerMemberMode(256, AutomixerMode::MixerB);
            scanner->setAutomixerEnabled(MixerType::A, false);
        });
        automixer.join();
    };

    const auto amm = offerAmm();
    processEvents();
    amm->card->takeCalls();
    drive();
    // Had the calls run in the other thread, they would already be recorded here.
    EXPECT_TRUE(amm->card->calls.empty()) << "carried out in the scanner's thread";
    processEvents();
    // Fractions are cut towards zero: -12.7 becomes -12, -0.5 becomes 0, 2.9 becomes 2 and -7.9
    // becomes -7. Member numbers wrap at 256, so 300 arrives as 44 and 256 as 0. Seven settings
    // give six calls, because switching a mixer off sends none.
    EXPECT_EQ(amm->card->takeCalls(),
              (Calls{"setNoiseFloor 0 -12", "setNoiseFloor 1 0", "setChannelWeighting 3 2", "setChannelWeighting 4 -7",
                     "setChannelGroupAssignment 44 1", "setChannelGroupAssignment 0 2"}));

    // A value that is no number is dropped.
    scanner->setAutomixerMemberWeight(5, std::numeric_limits<float>::quiet_NaN());
    processEvents();
    EXPECT_TRUE(amm->card->calls.empty());

    // With another card kind in the slot, the same settings must be dropped rather than sent.
    const auto madi = offerMadi();
    processEvents();
    madi->card->takeCalls();
    drive();
    processEvents();
    EXPECT_TRUE(madi->card->calls.empty());

    scanner->cardRemovedFromSlot();
    drive();
    processEvents();
    EXPECT_TRUE(amm->card->calls.empty());
}

TEST_F(ExoPortScannerTest, CardReportsAreLoggedOrHandedToTheCardState)
{
    struct Echo
    {
        std::string payload;
        const char* line;
    };
    // A single byte is logged as a signed number, so 0xFF reads -1 and 0x07 reads 7. Longer data
    // is logged as text, and an empty payload leaves only the label.
    const Echo echoes[] = {{std::string(1, '\xFF'), "ECHO DATA: -1"},
                           {std::string(1, '\x07'), "ECHO DATA: 7"},
                           {"ab", "ECHO DATA: ab"},
                           {"", "ECHO DATA: "}};
    for (const auto& echo : echoes) {
        scanner->echoDataReceived(echo.payload);
        EXPECT_EQ(takeLines(), Lines{echo.line});
    }

    QSignalSpy status(state.get(), &ExoCard::cardStatusChanged);
    // The date arrives as UTF-8 bytes and must be decoded as such; the two bytes C3 A9 become one
    // accented letter.
    scanner->cardStatusChanged(41, 48000, 7, "2024-03-05 \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(status.count(), 1);
    EXPECT_EQ(state->temperature(), 41);
    EXPECT_EQ(state->cardSampleRate(), 48000u);
    EXPECT_EQ(state->version(), 7);
    EXPECT_EQ(state->fpgaDate(), QStringLiteral("2024-03-05 \u00e9t\u00e9"));

    QSignalSpy progress(state.get(), &ExoCard::updateProcessChanged);
    // Start and finish only write log lines, while progress only goes to the card state. Three
    // reports therefore give one signal, for the FPGA at 40, and two lines.
    scanner->updatingStarted(Exo::CardUpdateTarget::Tiva, 255);
    scanner->updatingProgress(Exo::CardUpdateTarget::Fpga, 255, 40);
    scanner->updatingFinished(Exo::CardUpdateTarget::Tiva, 255, true);
    ASSERT_EQ(progress.count(), 1);
    EXPECT_EQ(progress.at(0).at(0).value<ExoCardUpdateTarget>(), ExoCardUpdateTarget::Fpga);
    EXPECT_EQ(progress.at(0).at(1).toUInt(), 40u);
    EXPECT_EQ(takeLines(), (Lines{"Tiva update started.", "Tiva update finished successfully."}));

    // Versions come as numbers or as text, and neither form appears in the line. The last two
    // reports in this group write nothing, so six calls leave four lines.
    scanner->updatingRequired(Exo::CardUpdateTarget::Tiva, 255, 3u, 4u);
    scanner->updatingRequired(Exo::CardUpdateTarget::Fpga, 255, std::string("b"), std::string("a"));
    scanner->cardRestartComplete();
    scanner->cardReady();
    scanner->cardIsInAmbrelMasterSlot(Exo::SlotPosition::Master);
    scanner->chatServerCreated(nullptr);
    EXPECT_EQ(takeLines(), (Lines{"Card requires updating 1...", "Card requires updating 2...",
                                  "EXO card restart complete...", "EXO card ready..."}));
    // None of these reports may make the scanner believe that a card is present, as no card was
    // ever offered.
    EXPECT_EQ(state->connectedCard(), 0);
}

TEST_F(ExoPortScannerTest, StartedScannerFollowsThePortAndTheSampleRate)
{
    // Started before the card is offered, so the reactions have to look up the current card when a
    // change comes.
    scanner->start();
    const auto madi = offerMadi();
    processEvents();
    madi->card->takeCalls();

    struct RateCase
    {
        SampleRate rate;
        const char* call;
    };
    // 96 kHz is sent as 2 and 48 kHz as 1; a rate outside these two, such as 44100, is sent as 1
    // as well.
    for (const auto& [rate, call] : {RateCase{SampleRate::SampleRate96kHz, "setConsoleSampleRate 2"},
                                     RateCase{SampleRate::SampleRate48kHz, "setConsoleSampleRate 1"},
                                     RateCase{SampleRate(44100), "setConsoleSampleRate 1"}}) {
        SCOPED_TRACE(call);
        session->sampleRateValue = rate;
        // Setting the same session again makes the source announce the changed rate; altering the
        // record alone would not reach the scanner.
        samplerate->setData(session);
        EXPECT_TRUE(madi->card->calls.empty()) << "queued";
        processEvents();
        EXPECT_EQ(madi->card->takeCalls(), Calls{call});
    }

    // With a rack reported by the card, the change of mode is followed by a request for the rack
    // tallies; without one, as in the next step, that request is left out.
    madi->card->rack = true;
    port->setMadiTransmitMode(MadiTransmitMode::Madi96SMUX);
    processEvents();
    EXPECT_EQ(madi->card->takeCalls(), (Calls{"setCardAutoSrc 1", "setCardTransmitMode 3", "requestRackTallies"}));

    madi->card->rack = false;
    port->setMadiTransmitMode(MadiTransmitMode::Pilotra);
    processEvents();
    EXPECT_EQ(madi->card->takeCalls(), (Calls{"setCardAutoSrc 0", "setCardTransmitMode 1"}));

    // Settings of other card kinds leave the MADI card alone.
    port->setExoV2424CardOperationMode(ExoV2424CardOperationMode::Redundant);
    // Sent by hand, since the test only needs the signal and changes no control mode.
    emit port->portSignals()->socketControlModeChanged();
    processEvents();
    EXPECT_TRUE(madi->card->calls.empty());
}

TEST_F(ExoPortScannerTest, SocketControlModeReachesOnlyADante6496Card)
{
    scanner->start();
    const auto dante = offerDante6496();
    processEvents();
    dante->card->takeCalls();

    // Read-only maps to receive-only on, and full control turns it off again, so both directions
    // are checked on the same card.
    for (const auto& [mode, call] : {std::make_pair(SocketControlMode::ReadOnly, "setReceiveOnly true"),
                                     std::make_pair(SocketControlMode::Full, "setReceiveOnly false")}) {
        SCOPED_TRACE(call);
        setSocketControlMode(mode);
        // The helper only changes the stored mode; the signal is what makes the scanner read it
        // and pass it on.
        emit port->portSignals()->socketControlModeChanged();
        processEvents();
        EXPECT_EQ(dante->card->takeCalls(), Calls{call});
    }

    // Replaces the Dante card, after which the same mode change and signal must not produce any
    // call.
    const auto aes = offerAes();
    processEvents();
    aes->card->takeCalls();
    setSocketControlMode(SocketControlMode::ReadOnly);
    emit port->portSignals()->socketControlModeChanged();
    processEvents();
    EXPECT_TRUE(aes->card->calls.empty());
}

// The counterpart to the started scanner: the same kinds of change are made, but `start` is left
// out.
TEST_F(ExoPortScannerTest, ReactionsWaitForStart)
{
    const auto madi = offerMadi();
    processEvents();
    madi->card->takeCalls();

    // Rate and transmit mode are both changed from what the card was given on arrival, so a
    // reaction would show up as a recorded call.
    session->sampleRateValue = SampleRate::SampleRate48kHz;
    samplerate->setData(session);
    port->setMadiTransmitMode(MadiTransmitMode::Madi48K);
    processEvents();
    EXPECT_TRUE(madi->card->calls.empty());
}
