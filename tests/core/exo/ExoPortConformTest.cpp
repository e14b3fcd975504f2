/*
 * Checks when a port scanner brings the devices stored in a port in line with the card in its
 * slot, and when it refuses to. Conforms are refused until the session is loaded, except the one
 * that loading performs itself. A soft conform keeps stored devices the card does not report,
 * while a hard one drops them. The recording conformer notes each request and passes it on unless
 * forward is false; realConformer changes the port without leaving a record, which is how tests
 * prepare stored devices.
 */
#include "tests/core/exo/ExoPortScannerFixture.h"

#include "core/io/ExoPortSignals.h"
#include "core/io/HardwareCard.h"

#include <QSignalSpy>

using namespace Kestrune::Core;
using Quorvel::EXO::ExoCardType;
using Calls = std::vector<std::string>;
using Lines = std::vector<std::string>;
using DeviceTypes = std::vector<DeviceType>;
namespace Exo = Quorvel::EXO;

namespace {

// The start line is logged before the session is checked, so a refused conform leaves both lines
// and a successful one only the first.
const Lines RefusedHard = {"Conform started with type: HARD", "Unable to conform. Session loading in progress..."};
const Lines RefusedSoft = {"Conform started with type: SOFT", "Unable to conform. Session loading in progress..."};

// Adds a storable rack, a comparison by device type and a ready loaded MADI setup to the scanner
// fixture.
class ExoPortConformTest : public ExoPortScannerFixture
{
protected:
    // A stage rack with one analogue input card, as a session stores it.
    std::shared_ptr<HardwareDevice> rack(DeviceType deviceType = DeviceType::StageboxK2) const
    {
        // Built by the factory and not yet part of the port. A test passes it through
        // realConformer to make it a stored device.
        auto device = hardwareFactory->createHardwareDevice(PortDeviceType::Madi, deviceType, 1);
        device->addCard(
            hardwareFactory->createExoRackCard(1, PortDeviceType::Madi, deviceType, 1, CardType::AnalogInCard, 0, 0));
        return device;
    }

    // Reduces devices to their types, in order, because a conformed port need not hold the same
    // objects as the list it was built from.
    static DeviceTypes typesOf(const std::vector<std::shared_ptr<HardwareDevice>>& hardware)
    {
        DeviceTypes types;
        for (const auto& device : hardware)
            types.push_back(device->deviceType());
        return types;
    }

    // A MADI card present and the session loaded, with the conforms and lines so far
    // forgotten.
    std::shared_ptr<MadiOffer> loadedWithMadi()
    {
        const auto madi = offerMadi();
        scanner->afterSessionLoad();
        // Pending events must run before the records are drained, or requests they cause would
        // show up in the caller's first check.
        processEvents();
        madi->card->takeCalls();
        conformer->takeCalls();
        takeLines();
        return madi;
    }

    // Counts the conforms the scanner carried out. Refused ones and direct calls to realConformer
    // do not add to it, but a conform that was recorded and not forwarded does.
    QSignalSpy conformed{port.get(), &ExoPortSignals::portHardwareConformed};
};

} // namespace

TEST_F(ExoPortConformTest, LoadSessionRebuildsThePortFromTheStoredStructure)
{
    // The structure a previous load left, with its socket records.
    realConformer->conformToHardware(port.get(), {rack()}, ConformType::Hard);
    ASSERT_EQ(portDevices(), DeviceTypes{DeviceType::StageboxK2});
    // A card in the slot does not change what the load restores.
    const auto offered = offerMadi();
    takeLines();
    conformer->takeCalls();

    // A session of its own with a distinct mode, so the port's mode below proves that the new
    // session is being read.
    auto next = std::make_shared<FakeSessionData>();
    next->madiPort1 = MadiTransmitMode::Madi48K;
    // Without forwarding nothing refills the port, which makes the emptying that precedes the
    // conform visible.
    conformer->forward = false;
    scanner->loadSession(next);

    // The port was emptied before the conform, which here leaves it alone.
    EXPECT_TRUE(portDevices().empty());
    EXPECT_EQ(port->portDeviceType(), PortDeviceType::Empty);
    EXPECT_EQ(port->madiTransmitMode(), MadiTransmitMode::Madi48K);
    EXPECT_EQ(dataLoader->exoPortLoads, std::vector<IExoPort*>{port.get()});
    auto conforms = conformer->takeCalls();
    ASSERT_EQ(conforms.size(), 1u);
    EXPECT_EQ(conforms[0].port, port.get());
    EXPECT_EQ(conforms[0].type, ConformType::Hard);
    // The list passed on is the stored rack, not the MADI device the card in the slot offers.
    EXPECT_EQ(typesOf(conforms[0].hardware), DeviceTypes{DeviceType::StageboxK2});
    // No session check: the load conforms while the session is not loaded.
    EXPECT_EQ(takeLines(), Lines{"Conform started with type: HARD"});
    EXPECT_EQ(conformed.count(), 1);

    // Through the real conformers the stored rack comes back, whatever card is in the slot.
    conformer->forward = true;
    // The port has no devices left when this second load starts, so the rack cannot come from the
    // device list. It has to be rebuilt from the stored socket records.
    scanner->loadSession(next);
    EXPECT_EQ(portDevices(), DeviceTypes{DeviceType::StageboxK2});
    EXPECT_EQ(port->portDeviceType(), PortDeviceType::Madi);
}

// A card that arrives too early has its soft conform refused. Nothing is lost, because
// afterSessionLoad runs a soft conform with whatever the card offers by then.
TEST_F(ExoPortConformTest, CardFoundBeforeTheSessionIsConformedAfterTheLoad)
{
    realConformer->conformToHardware(port.get(), {rack()}, ConformType::Hard);
    const auto aes = offerAes();
    EXPECT_EQ(takeLines(), RefusedSoft);
    EXPECT_TRUE(conformer->takeCalls().empty());

    scanner->afterSessionLoad();
    EXPECT_EQ(takeLines(), Lines{"Conform started with type: SOFT"});
    auto conforms = conformer->takeCalls();
    ASSERT_EQ(conforms.size(), 1u);
    EXPECT_EQ(conforms[0].type, ConformType::Soft);
    // The listener also serves as the hardware provider. Comparing the lists compares pointers, so
    // the conformer must have received the provider's own devices; the reference cast throws if
    // the listener is no provider.
    EXPECT_EQ(conforms[0].hardware, dynamic_cast<const IExoCardHardwareProvider&>(*aes->listener).hardware());
    EXPECT_EQ(conformed.count(), 1);

    // Unloading leaves the port alone, and conforms are refused again.
    const auto before = portDevices();
    // Unloading only closes the gate for conforms. The devices stay in the port and no conformed
    // signal is sent.
    scanner->unloadSession();
    EXPECT_EQ(portDevices(), before);
    scanner->conform();
    EXPECT_EQ(takeLines(), RefusedSoft);
    EXPECT_TRUE(conformer->takeCalls().empty());
    EXPECT_EQ(conformed.count(), 1);
}

TEST_F(ExoPortConformTest, AfterSessionLoadWithoutACardKeepsTheLoadedDevices)
{
    realConformer->conformToHardware(port.get(), {rack()}, ConformType::Hard);
    // The conform runs even with an empty slot and hands over an empty list. Being soft, it leaves
    // the stored rack in place.
    scanner->afterSessionLoad();
    auto conforms = conformer->takeCalls();
    ASSERT_EQ(conforms.size(), 1u);
    EXPECT_EQ(conforms[0].type, ConformType::Soft);
    EXPECT_TRUE(conforms[0].hardware.empty());
    EXPECT_EQ(portDevices(), DeviceTypes{DeviceType::StageboxK2});
    EXPECT_FALSE(scanner->conformsToCurrentHardware()) << "compared with an empty list";
}

TEST_F(ExoPortConformTest, ConformToHardwareIsHardAndWaitsForTheSession)
{
    realConformer->conformToHardware(port.get(), {rack()}, ConformType::Hard);
    const auto aes = offerAes();
    takeLines();

    // An explicit request passes the same session check as the automatic ones, so the stored rack
    // survives it here.
    scanner->conformToHardware();
    EXPECT_EQ(takeLines(), RefusedHard);
    EXPECT_TRUE(conformer->takeCalls().empty());
    EXPECT_EQ(portDevices(), DeviceTypes{DeviceType::StageboxK2});

    scanner->afterSessionLoad();
    // Loading ran a soft conform of its own; its records are dropped so that only the hard one is
    // examined.
    conformer->takeCalls();
    takeLines();
    scanner->conformToHardware();
    EXPECT_EQ(takeLines(), Lines{"Conform started with type: HARD"});
    const auto conforms = conformer->takeCalls();
    ASSERT_EQ(conforms.size(), 1u);
    EXPECT_EQ(conforms[0].type, ConformType::Hard);
    // The rack the card does not report is gone.
    EXPECT_EQ(portDevices(), DeviceTypes{DeviceType::Aes});
    EXPECT_TRUE(scanner->conformsToCurrentHardware());
}

// The reset has two parts with different conditions: emptying the port happens at once, while
// rebuilding it is a hard conform that needs a loaded session.
TEST_F(ExoPortConformTest, ResetPortDataEmptiesThePortThenRebuildsItFromTheCard)
{
    realConformer->conformToHardware(port.get(), {rack()}, ConformType::Hard);
    const auto aes = offerAes();
    takeLines();

    scanner->resetPortData();
    Lines expected{"Reseting port data..."};
    expected.insert(expected.end(), RefusedHard.begin(), RefusedHard.end());
    EXPECT_EQ(takeLines(), expected);
    // The refused conform does not undo the emptying, so the port stays empty until a later
    // conform fills it.
    EXPECT_TRUE(portDevices().empty());
    EXPECT_EQ(port->portDeviceType(), PortDeviceType::Empty);
    EXPECT_TRUE(conformer->takeCalls().empty());

    scanner->afterSessionLoad();
    // The first reset removed the rack, so it is stored again. Otherwise the second reset would
    // have nothing to drop in favour of the AES device.
    realConformer->conformToHardware(port.get(), {rack()}, ConformType::Hard);
    conformer->takeCalls();
    takeLines();
    scanner->resetPortData();
    EXPECT_EQ(takeLines(), (Lines{"Reseting port data...", "Conform started with type: HARD"}));
    EXPECT_EQ(portDevices(), DeviceTypes{DeviceType::Aes});
    EXPECT_EQ(port->portDeviceType(), PortDeviceType::Aes);
}

// After a conform that ran, a read-only port asks the card for its current values. The Dante card
// is also asked for its socket parameters, the AES card for its status only, and a port with full
// control asks nothing.
TEST_F(ExoPortConformTest, ReadOnlyPortAsksTheCardAfterEveryConformThatRan)
{
    struct Case
    {
        ExoCardType type;
        SocketControlMode mode;
        // The requests expected from a single conform.
        Calls calls;
    };
    const Case cases[] = {
        {ExoCardType::Dante6496, SocketControlMode::ReadOnly, {"requestCardStatus", "requestSocketParameters"}},
        {ExoCardType::Dante6496, SocketControlMode::Full, {}},
        {ExoCardType::Aes, SocketControlMode::ReadOnly, {"requestCardStatus"}},
    };
    // The port is left as it is, so that the socket's stored control mode stays.
    conformer->forward = false;
    // Loaded once before the loop. Each round unloads the session to test the refusal and loads it
    // again at its end, so every row starts loaded.
    scanner->afterSessionLoad();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(unsigned(c.type)) +
                     (c.mode == SocketControlMode::ReadOnly ? " ReadOnly" : " Full"));
        // Points into the record of whichever card is offered. The two shared pointers are
        // declared outside the branches so that the card outlives them and the pointer stays
        // valid.
        std::vector<std::string>* calls = nullptr;
        std::shared_ptr<Dante6496Offer> dante;
        std::shared_ptr<AesOffer> aes;
        if (c.type == ExoCardType::Dante6496) {
            dante = offerDante6496();
            calls = &dante->card->calls;
        } else {
            aes = offerAes();
            calls = &aes->card->calls;
        }
        processEvents();
        setSocketControlMode(c.mode);
        // Offering the card and setting the control mode may already have caused requests, which
        // must not count towards the conforms below.
        calls->clear();

        scanner->conform();
        scanner->conformToHardware();
        Calls expected = c.calls;
        // One soft and one hard conform follow each other, so the requests appear twice. For the
        // read-only Dante card that makes four entries: status, parameters, status, parameters.
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(*calls, expected);

        // A refused conform asks nothing.
        calls->clear();
        scanner->unloadSession();
        scanner->conform();
        EXPECT_TRUE(calls->empty());
        scanner->afterSessionLoad();
    }
}

// Pilotra is forced only if the card reports a rack, the port's first device is a rack type and
// the selected mode is neither Auto nor Pilotra already.
TEST_F(ExoPortConformTest, RackBehindAMadiCardForcesPilotra)
{
    struct Case
    {
        bool rack;
        MadiTransmitMode mode;
        DeviceType firstDevice;
        bool forced;
    };
    // The first two rows meet every condition. The other four each break one: the first device is
    // plain MADI, the mode is Auto, the mode is Pilotra already, or the card reports no rack.
    const Case cases[] = {
        {true, MadiTransmitMode::Madi48K, DeviceType::StageboxK6, true},
        {true, MadiTransmitMode::Madi96HighSpeed, DeviceType::K8WallLcdRack, true},
        {true, MadiTransmitMode::Madi48K, DeviceType::Madi, false},
        {true, MadiTransmitMode::Auto, DeviceType::StageboxK6, false},
        {true, MadiTransmitMode::Pilotra, DeviceType::StageboxK6, false},
        {false, MadiTransmitMode::Madi48K, DeviceType::StageboxK6, false},
    };
    scanner->start();
    const auto madi = loadedWithMadi();
    // The conform must not rebuild the port, or the first device chosen by the row would be
    // replaced before it is looked at.
    conformer->forward = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.mode)) + " " + std::to_string(int(c.firstDevice)) + (c.rack ? " rack" : ""));
        madi->card->rack = c.rack;
        session->madiPort1 = c.mode;
        port->removeAllIoDevices();
        addPortDevice(c.firstDevice);
        processEvents();
        // Changing the mode and devices for the row may itself have reached the card, so those
        // calls are dropped before the conform.
        madi->card->takeCalls();
        takeLines();

        scanner->conform();
        Lines expected{"Conform started with type: SOFT"};
        if (c.forced)
            expected.push_back("Rack connected but MADI mode is not correct. Forcing MADI transmit mode to Pilotra.");
        EXPECT_EQ(takeLines(), expected);
        EXPECT_EQ(session->madiPort1, c.forced ? MadiTransmitMode::Pilotra : c.mode);

        // The port's change reaches the card.
        processEvents();
        // Forcing the mode also switches automatic conversion off and asks for the tallies again.
        // Rows without forcing must send nothing.
        EXPECT_EQ(madi->card->takeCalls(), c.forced ? (Calls{"setCardAutoSrc 0", "setCardTransmitMode 1",
                                                             "requestRackTallies"})
                                                    : Calls{});
    }
}

// The scanner is what the MADI listener calls back into. These requests go to the MADI card in the
// slot and come to nothing once another kind of card has taken its place.
TEST_F(ExoPortConformTest, MadiListenerCallbacks)
{
    const auto madi = offerMadi();
    processEvents();
    madi->card->takeCalls();
    takeLines();

    // The tallies are asked for even when the conform is refused.
    scanner->conform(true);
    EXPECT_EQ(takeLines(), RefusedSoft);
    EXPECT_EQ(madi->card->takeCalls(), Calls{"requestRackTallies"});
    scanner->conform(false);
    EXPECT_EQ(takeLines(), RefusedSoft);
    EXPECT_TRUE(madi->card->calls.empty());

    session->madiPort1 = MadiTransmitMode::Madi96SMUX;
    // The selected mode is read from the session at the time of the call, so it has to be set
    // first.
    scanner->sendMadiTransmitMode(Exo::MadiPort::PortB);
    EXPECT_EQ(madi->card->takeCalls(), Calls{"setCardTransmitMode 1 3"});

    const auto aes = offerAes();
    processEvents();
    aes->card->takeCalls();
    scanner->sendMadiTransmitMode(Exo::MadiPort::PortA);
    scanner->conform(true);
    // The AES card has no use for either request, and the MADI card it replaced must not be
    // reached any more.
    EXPECT_TRUE(aes->card->calls.empty());
    EXPECT_TRUE(madi->card->calls.empty());
}

// The answer depends on the devices offered and the session's sample rate, not on what the port
// has stored. An empty slot counts as supported.
TEST_F(ExoPortConformTest, ConnectedHardwareSupported)
{
    EXPECT_TRUE(scanner->connectedHardwareSupported()) << "no provider";

    struct Case
    {
        DeviceTypes devices;
        SampleRate rate;
        bool supported;
    };
    // One unsupported device spoils the whole list, even behind a supported one. The K6 is refused
    // at 96 kHz but accepted at 48 kHz, while the K5 is accepted at 96 kHz.
    const Case cases[] = {
        {{DeviceType::Madi}, SampleRate::SampleRate96kHz, true},
        {{DeviceType::Madi, DeviceType::Unsupported}, SampleRate::SampleRate48kHz, false},
        {{DeviceType::StageboxK6}, SampleRate::SampleRate96kHz, false},
        {{DeviceType::StageboxK6}, SampleRate::SampleRate48kHz, true},
        {{DeviceType::StageboxK5}, SampleRate::SampleRate96kHz, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.devices.back())) + " at " + std::to_string(int(c.rate)));
        session->sampleRateValue = c.rate;
        std::vector<std::shared_ptr<HardwareDevice>> devices;
        for (const auto type : c.devices)
            devices.push_back(hardwareFactory->createHardwareDevice(PortDeviceType::Madi, type, 1));
        // Each insert puts a new provider in place of the previous one, so a row is judged by its
        // own devices alone.
        insert(std::make_shared<ListedHardwareProvider>(devices), std::make_shared<RecordingLibraryMadiCard>());
        EXPECT_EQ(scanner->connectedHardwareSupported(), c.supported);
    }
}

TEST_F(ExoPortConformTest, ConformsToCurrentHardwareWithoutACardComparesWithAnEmptyList)
{
    // An empty port equals the empty list of an empty slot. One stored device is enough to break
    // the match.
    EXPECT_TRUE(scanner->conformsToCurrentHardware());
    addPortDevice(DeviceType::Madi);
    EXPECT_FALSE(scanner->conformsToCurrentHardware());
}

// The casts work on names, so an interface missing from the class's Qt declarations would still
// compile but yield null at run time.
TEST_F(ExoPortConformTest, TypeCastTableNamesTheInterfaces)
{
    for (const char* name : {"IExoPortScanner", "Quorvel::EXO::IExoSlotListener", "IExoHardwareConformer",
                             "IMadiCardConformer", "Kestrune::Core::ExoPortScanner"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(scanner->qt_metacast(name), nullptr);
    }
    EXPECT_EQ(scanner->qt_metacast("IPortScanner"), nullptr);
    // With several base classes each interface can lie at its own address. Comparing with
    // static_cast shows that the lookup returns the right one, not merely something other than
    // null.
    EXPECT_EQ(qobject_cast<IExoPortScanner*>(scanner.get()), static_cast<IExoPortScanner*>(scanner.get()));
    EXPECT_EQ(qobject_cast<IMadiCardConformer*>(scanner.get()), static_cast<IMadiCardConformer*>(scanner.get()));
}

TEST_F(ExoPortConformTest, PortTellsItsListenersWhenAnAnswerChangesWithoutAConform)
{
    const auto aes = offerAes();
    scanner->afterSessionLoad();
    ASSERT_TRUE(scanner->conformsToCurrentHardware());
    // The spies are made after the load, so changes caused by loading are not counted.
    QSignalSpy conforms(port.get(), &ExoPortSignals::conformsToCurrentHardwareChanged);
    QSignalSpy supported(port.get(), &ExoPortSignals::connectedDeviceSupportedChanged);

    // The card leaves: the port keeps the AES device, which no card offers now.
    scanner->cardRemovedFromSlot();
    EXPECT_EQ(conforms.count(), 1);
    EXPECT_FALSE(scanner->conformsToCurrentHardware());
    // An empty slot counts as supported, as the AES card did, so that answer has not changed and
    // no signal is due.
    EXPECT_EQ(supported.count(), 0);

    // An unsupported device arrives while the session is unloaded: the conform is refused.
    scanner->unloadSession();
    // The signal must not depend on a conform: this one is refused, yet the answer goes from
    // supported to unsupported and listeners have to be told.
    insert(std::make_shared<ListedHardwareProvider>(std::vector<std::shared_ptr<HardwareDevice>>{
               hardwareFactory->createHardwareDevice(PortDeviceType::Madi, DeviceType::Unsupported, 1)}),
           std::make_shared<RecordingLibraryMadiCard>());
    EXPECT_EQ(supported.count(), 1);
    EXPECT_FALSE(scanner->connectedHardwareSupported());
}
