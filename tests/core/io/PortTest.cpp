/*
 * Checks how ports hold I/O devices, first on a plain local Port, then on an ExoPort placed in one
 * of two slots. The ExoPort tests share a fixture that builds the port on a fake card and
 * controller and turns the port's signals into text entries in one list. A test drives the port,
 * then compares that list, the fake session record, the card log or the sockets with what it
 * expects. Set-up calls emit signals too, so the list is cleared between preparing and acting. The
 * last test changes devices in one thread while another reads them.
 */
#include "core/io/Card.h"
#include "core/io/ExoPort.h"
#include "core/io/HardwareDevice.h"
#include "core/io/IODevice.h"
#include "core/io/Port.h"
#include "tests/support/FakeExoCard.h"
#include "tests/support/FakeExoCardController.h"
#include "tests/support/FakeSessionData.h"
#include "tests/support/FakeSocketInfo.h"
#include "tests/support/TestSockets.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

using Kestrune::ExoSlotNumber;
using namespace Kestrune::Core;
using namespace KestruneCore;

namespace {

// Builds a device without cards, so the number is what tells two of them apart in the order check
// below.
std::shared_ptr<IIODevice> localDevice(unsigned short number)
{
    return std::make_shared<IODevice>(PortType::PortLocal, PortDeviceType::LocalIO, number, DeviceType::LocalIO,
                                      std::vector<std::shared_ptr<KestruneCore::ICard>>{});
}

TEST(PortTest, LocalPortKeepsItsIdentityAndDevicesInTheGivenOrder)
{
    // The numbers 2 and 0 are passed out of order on purpose: a port that sorted its devices would
    // return 0 first and fail. ExoPort, by contrast, does sort by number.
    const Port port(PortType::PortLocal, 1, QStringLiteral("Local I/O"), {localDevice(2), localDevice(0)});

    EXPECT_EQ(port.name(), "Local I/O");
    EXPECT_EQ(port.portType(), PortType::PortLocal);
    EXPECT_EQ(port.portNumber(), 1);
    EXPECT_EQ(port.portDeviceType(), PortDeviceType::LocalIO);
    ASSERT_EQ(port.count(), 2);
    // The devices were created as temporaries, so lock() succeeds here only because the port
    // shares ownership of them.
    EXPECT_EQ(port.deviceAt(0).lock()->deviceNumber(), 2);
    EXPECT_EQ(port.deviceAt(1).lock()->deviceNumber(), 0);
    // Indexes just outside the list, -1 and 2 for a count of 2, must give an expired pointer and
    // not fail.
    EXPECT_TRUE(port.deviceAt(-1).expired());
    EXPECT_TRUE(port.deviceAt(2).expired());
}

// Fixture with a ready ExoPort in the first slot, without sockets and without a session record. A
// test that needs sockets or the other slot calls rebuild, and one that needs stored modes calls
// attachSession after that.
class ExoPortTest : public ::testing::Test
{
protected:
    // Connecting in the constructor body works because the member initializers, port among them,
    // have already run by then.
    ExoPortTest() { watch(); }

    // Reads the members card and controller, so both must exist before it is called. The port
    // number is 2 whatever the slot, which keeps number and slot distinguishable in the checks.
    std::unique_ptr<ExoPort> makePort(ExoSlotNumber slot,
                                      std::vector<std::shared_ptr<IExoSenderSocket>> senders,
                                      std::vector<std::shared_ptr<IExoReceiverSocket>> receivers)
    {
        return std::make_unique<ExoPort>(2, slot, QStringLiteral("EXO 2"), std::move(senders), std::move(receivers),
                                         card, controller);
    }
    // Replaces the port but keeps the card, controller and session. The new port has no session
    // record yet, so attachSession has to follow where a test relies on stored modes.
    void rebuild(ExoSlotNumber slot,
                 std::vector<std::shared_ptr<IExoSenderSocket>> senders = {},
                 std::vector<std::shared_ptr<IExoReceiverSocket>> receivers = {})
    {
        // The new port is complete before the assignment destroys the old one, so for a moment
        // both exist on the same card.
        port = makePort(slot, std::move(senders), std::move(receivers));
        // The connections died with the old port; without connecting again the event list would
        // stay empty.
        watch();
    }
    // Translates the port's signals into list entries, with the argument in brackets where a mode
    // is carried. Call it once per port: a second call on the same port would connect again and
    // log every signal twice.
    void watch()
    {
        events.clear();
        // The handlers copy this lambda, so it may go out of scope at the end of the method. They
        // are connected without a context object and therefore run in the thread that emits, which
        // matters for the threaded test at the end.
        auto add = [this](const QString& entry) { events << entry; };
        ExoPortSignals* s = port->portSignals();
        QObject::connect(s, &ExoPortSignals::portDeviceTypeChanged, [=] { add("portDeviceTypeChanged"); });
        QObject::connect(s, &ExoPortSignals::deviceCountChanged, [=] { add("deviceCountChanged"); });
        QObject::connect(s, &ExoPortSignals::portHardwareConformed, [=] { add("portHardwareConformed"); });
        // Modes are logged as their numbers, so Madi96SMUX appears as madiTransmitModeChanged(3).
        QObject::connect(s, &ExoPortSignals::madiTransmitModeChanged,
                         [=](MadiTransmitMode m) { add(QStringLiteral("madiTransmitModeChanged(%1)").arg(int(m))); });
        QObject::connect(s, &ExoPortSignals::exoV2424CardOperationModeChanged, [=](ExoV2424CardOperationMode m) {
            add(QStringLiteral("exoV2424CardOperationModeChanged(%1)").arg(int(m)));
        });
        QObject::connect(s, &ExoPortSignals::hasSocketControlModeChanged, [=] { add("hasSocketControlModeChanged"); });
        QObject::connect(s, &ExoPortSignals::socketControlModeChanged, [=] { add("socketControlModeChanged"); });
        QObject::connect(s, &ExoPortSignals::conformsToCurrentHardwareChanged,
                         [=] { add("conformsToCurrentHardwareChanged"); });
        QObject::connect(s, &ExoPortSignals::connectedDeviceSupportedChanged,
                         [=] { add("connectedDeviceSupportedChanged"); });
    }
    void attachSession()
    {
        port->setData(session);
        // Binding a record announces both stored modes. Dropping those entries leaves a test with
        // just the signals of its own actions.
        events.clear();
    }
    // Binds a stored record so the socket keeps a control mode.
    template <typename Socket>
    std::shared_ptr<Socket> withInfo(std::shared_ptr<Socket> socket,
                                     SocketControlMode mode = SocketControlMode::Full)
    {
        // Ids count up from 1 with the records already made, so two sockets prepared in one test
        // never share an id.
        auto info = std::make_shared<FakeSocketInfo>(records.size() + 1);
        info->mode = mode;
        // The socket is given a weak pointer, so this list is what keeps the record alive after
        // the method returns.
        records.push_back(info);
        socket->setSocketInfo(std::weak_ptr<ISocketInfo>(info));
        return socket;
    }
    // Makes a stage rack device without cards; number and type are the two values by which the
    // port sorts, finds and compares devices.
    static std::shared_ptr<IHardwareIODevice> rack(unsigned short number, DeviceType type = DeviceType::StageboxK1)
    {
        return std::make_shared<IODevice>(PortType::PortExo, PortDeviceType::Dante, number, type,
                                          std::vector<std::shared_ptr<ICard>>{});
    }
    // Lists the numbers in the port's own order. It expects each lookup to succeed, so it must not
    // run while another thread removes devices.
    std::vector<unsigned short> deviceNumbers() const
    {
        std::vector<unsigned short> numbers;
        for (int index = 0; index < port->count(); ++index)
            numbers.push_back(port->hardwareIoDeviceAt(index).lock()->deviceNumber());
        return numbers;
    }

    TestSockets sockets;
    // Owners of the socket records bound by withInfo; clearing this during a test would make the
    // sockets lose their control modes.
    std::vector<std::shared_ptr<FakeSocketInfo>> records;
    std::shared_ptr<FakeExoCard> card = std::make_shared<FakeExoCard>();
    std::shared_ptr<FakeExoCardController> controller = std::make_shared<FakeExoCardController>();
    // The port does not keep the record alive, so resetting this member takes the record away from
    // the port as well.
    std::shared_ptr<FakeSessionData> session = std::make_shared<FakeSessionData>();
    QStringList events;
    // Declared last on purpose: its initializer uses card and controller, and it is destroyed
    // first, while the event list its handlers write to still exists.
    std::unique_ptr<ExoPort> port = makePort(ExoSlotNumber::FirstSlot, {}, {});
};

TEST_F(ExoPortTest, StartsEmptyWithItsIdentityAndSlotState)
{
    auto sender = sockets.exoSender("in1", 0);
    auto receiver = sockets.exoReceiver("out1", 0);
    // The null sender must be dropped by the port: the pool check below expects the one real
    // sender.
    rebuild(ExoSlotNumber::SecondSlot, {sender, nullptr}, {receiver});

    EXPECT_EQ(port->name(), "EXO 2");
    EXPECT_EQ(port->portType(), PortType::PortExo);
    EXPECT_EQ(port->portNumber(), 2);
    EXPECT_EQ(port->exoSlotNumber(), ExoSlotNumber::SecondSlot);
    EXPECT_EQ(port->portDeviceType(), PortDeviceType::Empty);
    EXPECT_EQ(port->count(), 0);
    EXPECT_EQ(port->card(), card.get());
    EXPECT_EQ(port->cardController(), controller.get());
    EXPECT_EQ(port->portSignals(), static_cast<ExoPortSignals*>(port.get()));
    // The unique_ptr owns the port, so a QObject parent, which would delete it as well, must not
    // be set.
    EXPECT_EQ(port->parent(), nullptr);
    EXPECT_EQ(port->senderSockets(), (std::vector<std::shared_ptr<IExoSenderSocket>>{sender}));
    EXPECT_EQ(port->receiverSockets(), (std::vector<std::shared_ptr<IExoReceiverSocket>>{receiver}));

    // qt_metacast returns an untyped address, so the expected value must be an untyped address
    // too.
    EXPECT_EQ(port->qt_metacast("Kestrune::Core::ExoPort"), static_cast<void*>(port.get()));
    EXPECT_EQ(port->qt_metacast("Kestrune::Core::ExoPortSignals"), static_cast<void*>(port.get()));
    // The inner cast moves the pointer to the BasePort part of the object, whose address can
    // differ from that of the whole port. Casting the port straight to void* would skip that
    // shift.
    EXPECT_EQ(port->qt_metacast("BasePort<Kestrune::Core::IExoPort>"),
              static_cast<void*>(static_cast<BasePort<IExoPort>*>(port.get())));
}

TEST_F(ExoPortTest, WithoutASessionRecordTheSlotModesReadZeroAndCannotBeSet)
{
    // No setData has been called, so both setters have nowhere to store the value: the getters
    // keep returning the modes numbered 0, and no signal is sent.
    port->setMadiTransmitMode(MadiTransmitMode::Madi48K);
    port->setExoV2424CardOperationMode(ExoV2424CardOperationMode::Redundant);

    EXPECT_EQ(port->madiTransmitMode(), MadiTransmitMode::Auto);
    EXPECT_EQ(port->exoV2424CardOperationMode(), ExoV2424CardOperationMode::Cascade);
    EXPECT_TRUE(events.isEmpty());

    port->setData(session);
    // Drops the last owner after binding. The port must notice that its record is gone and act as
    // if none had been bound, rather than use a dead object or a remembered value.
    session.reset();
    events.clear();
    port->setMadiTransmitMode(MadiTransmitMode::Pilotra);
    EXPECT_EQ(port->madiTransmitMode(), MadiTransmitMode::Auto);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(ExoPortTest, EachSlotKeepsItsModesInItsOwnPartOfTheSessionRecord)
{
    for (const auto slot : {ExoSlotNumber::FirstSlot, ExoSlotNumber::SecondSlot}) {
        SCOPED_TRACE(int(slot));
        // A new record per round, otherwise the values written through the first slot would still
        // be there when the second slot is checked.
        session = std::make_shared<FakeSessionData>();
        rebuild(slot);
        // Must follow rebuild, because the record is attached to the port that exists at this
        // moment.
        attachSession();

        port->setMadiTransmitMode(MadiTransmitMode::Madi96SMUX);
        port->setExoV2424CardOperationMode(ExoV2424CardOperationMode::Redundant);

        const bool first = slot == ExoSlotNumber::FirstSlot;
        // The four checks come in pairs: the field of the port's own slot holds the new mode,
        // while the field of the other slot keeps its default. Swapped fields would fail on both
        // sides.
        EXPECT_EQ(first ? session->madiPort1 : session->madiPort2, MadiTransmitMode::Madi96SMUX);
        EXPECT_EQ(first ? session->madiPort2 : session->madiPort1, MadiTransmitMode::Auto);
        EXPECT_EQ(first ? session->v2424Port1 : session->v2424Port2, ExoV2424CardOperationMode::Redundant);
        EXPECT_EQ(first ? session->v2424Port2 : session->v2424Port1, ExoV2424CardOperationMode::Cascade);
        EXPECT_EQ(port->madiTransmitMode(), MadiTransmitMode::Madi96SMUX);
        EXPECT_EQ(port->exoV2424CardOperationMode(), ExoV2424CardOperationMode::Redundant);
        // A transmit mode change also announces connectedDeviceSupportedChanged, directly after
        // the mode itself; an operation mode change has no such follower.
        EXPECT_EQ(events, (QStringList{"madiTransmitModeChanged(3)", "connectedDeviceSupportedChanged",
                                       "exoV2424CardOperationModeChanged(1)"}));
    }
}

TEST_F(ExoPortTest, AnUnchangedTransmitModeIsNotWrittenButTheOperationModeAlwaysIs)
{
    attachSession();
    // Auto is already the stored value of a new record, so the setter returns without a write or a
    // signal.
    port->setMadiTransmitMode(MadiTransmitMode::Auto);
    EXPECT_EQ(session->madiPort1Writes, 0);
    EXPECT_TRUE(events.isEmpty());

    // Cascade is stored already as well, yet two calls give two writes and two signals. Callers
    // can therefore use this setter to repeat the current value.
    port->setExoV2424CardOperationMode(ExoV2424CardOperationMode::Cascade);
    port->setExoV2424CardOperationMode(ExoV2424CardOperationMode::Cascade);
    EXPECT_EQ(session->v2424Port1Writes, 2);
    EXPECT_EQ(events, (QStringList{"exoV2424CardOperationModeChanged(0)", "exoV2424CardOperationModeChanged(0)"}));
}

TEST_F(ExoPortTest, ARackRefusesEveryMadiFormatWithAWarningInTheCardLog)
{
    attachSession();
    card->rack = true;
    // The value 9 has no named mode and must appear as Unknown. The texts are the log's own
    // spelling, which differs from the enumerator: Madi96SMUX is written as Madi96kSmux.
    const std::pair<int, const char*> refused[] = {
        {2, "Madi48K"}, {3, "Madi96kSmux"}, {4, "Madi96HighSpeed"}, {9, "Unknown"}};
    for (const auto& [mode, text] : refused) {
        SCOPED_TRACE(mode);
        // Cleared per round, so that a size of 1 proves one warning for this mode and not one left
        // from the round before.
        card->lines.clear();
        port->setMadiTransmitMode(static_cast<MadiTransmitMode>(mode));
        ASSERT_EQ(card->lines.size(), 1);
        EXPECT_EQ(card->lines.first().first, 3u);
        EXPECT_EQ(card->lines.first().second,
                  QStringLiteral("MADI card has rack connected and the user tried to change the transmit mode to %1 "
                                 "Ignoring the change...")
                      .arg(text));
    }
    // Checked after the loop, so it covers the four refusals together: nothing was stored and
    // nothing announced.
    EXPECT_EQ(session->madiPort1Writes, 0);
    EXPECT_TRUE(events.isEmpty());

    card->lines.clear();
    // Pilotra and Auto stay allowed with a rack. Pilotra has to come first, since the record still
    // holds Auto and setting Auto right away would count as no change.
    port->setMadiTransmitMode(MadiTransmitMode::Pilotra);
    port->setMadiTransmitMode(MadiTransmitMode::Auto);
    EXPECT_TRUE(card->lines.isEmpty());
    EXPECT_EQ(events, (QStringList{"madiTransmitModeChanged(1)", "connectedDeviceSupportedChanged",
                                   "madiTransmitModeChanged(0)", "connectedDeviceSupportedChanged"}));
}

TEST_F(ExoPortTest, SettingThePortDeviceTypeAnnouncesTheSettingsOfTheNewKind)
{
    attachSession();
    // Written into the record directly, not through the setter, so the signal with value 1 can
    // only come from setting the device type below.
    session->v2424Port1 = ExoV2424CardOperationMode::Redundant;
    port->setPortDeviceType(PortDeviceType::V2424);
    EXPECT_EQ(events, (QStringList{"portDeviceTypeChanged", "hasSocketControlModeChanged",
                                   "exoV2424CardOperationModeChanged(1)"}));

    events.clear();
    port->setPortDeviceType(PortDeviceType::Madi);
    EXPECT_EQ(events,
              (QStringList{"portDeviceTypeChanged", "hasSocketControlModeChanged", "madiTransmitModeChanged(0)"}));

    events.clear();
    // The same type again is not announced as a change, but the transmit mode is still repeated
    // with its stored value.
    port->setPortDeviceType(PortDeviceType::Madi);
    EXPECT_EQ(events, (QStringList{"madiTransmitModeChanged(0)"}));

    events.clear();
    // Dante has neither a transmit mode nor an operation mode to report, so only the two general
    // signals remain.
    port->setPortDeviceType(PortDeviceType::Dante);
    EXPECT_EQ(events, (QStringList{"portDeviceTypeChanged", "hasSocketControlModeChanged"}));
    EXPECT_EQ(port->portDeviceType(), PortDeviceType::Dante);
    EXPECT_FALSE(port->hasMadiCardConnected());
}

TEST_F(ExoPortTest, ASocketControlModeBelongsToMadiRacksAndTheDanteCard)
{
    // One row: the port's device type, the devices added in order, and whether a socket control
    // mode is expected.
    struct Case
    {
        PortDeviceType portDeviceType;
        std::vector<DeviceType> devices;
        bool hasMode;
    };
    // Madi, MadiCat5 and Dante6496 have the mode without any device. For the other types here it
    // depends on the devices: one stage rack gives Dante or V2424 the mode, but a StageboxK2
    // listed after a Dante device does not.
    const Case cases[] = {
        {PortDeviceType::Madi, {}, true},
        {PortDeviceType::MadiCat5, {}, true},
        {PortDeviceType::Dante6496, {}, true},
        {PortDeviceType::Dante, {}, false},
        {PortDeviceType::Dante, {DeviceType::StageboxK1}, true},
        {PortDeviceType::V2424, {DeviceType::K8WallLcdRack}, true},
        {PortDeviceType::V2424, {DeviceType::K7StageRack}, true},
        {PortDeviceType::Dante, {DeviceType::Dante, DeviceType::StageboxK2}, false},
        {PortDeviceType::Aes, {DeviceType::Aes}, false},
        {PortDeviceType::Empty, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.portDeviceType));
        rebuild(ExoSlotNumber::FirstSlot);
        port->setPortDeviceType(c.portDeviceType);
        // The port sorts by number, so numbers rising from 1 keep the devices in the order the row
        // lists them.
        unsigned short number = 1;
        for (const auto type : c.devices)
            port->addIoDevice(rack(number++, type));
        EXPECT_EQ(port->hasSocketControlMode(), c.hasMode);
    }
}

TEST_F(ExoPortTest, TheSocketControlModeIsSetOnEverySocketOnlyWhereThePortHasOne)
{
    // A socket without a record cannot keep a control mode, so without withInfo the later ReadOnly
    // checks would fail.
    auto sender = withInfo(sockets.exoSender("in1", 0));
    auto receiver = withInfo(sockets.exoReceiver("out1", 0));
    rebuild(ExoSlotNumber::FirstSlot, {sender}, {receiver});

    // The port type is still Empty and has no control mode, so the sockets stay at Full. The
    // signal is sent all the same.
    port->setSocketControlMode(SocketControlMode::ReadOnly);
    EXPECT_EQ(sender->controlMode(), SocketControlMode::Full);
    EXPECT_EQ(receiver->controlMode(), SocketControlMode::Full);
    EXPECT_EQ(events, (QStringList{"socketControlModeChanged"}));

    port->setPortDeviceType(PortDeviceType::Madi);
    // Setting the type has logged its own signals, which would otherwise mix with the single one
    // expected below.
    events.clear();
    port->setSocketControlMode(SocketControlMode::ReadOnly);
    EXPECT_EQ(sender->controlMode(), SocketControlMode::ReadOnly);
    EXPECT_EQ(receiver->controlMode(), SocketControlMode::ReadOnly);
    EXPECT_EQ(port->socketControlMode(), SocketControlMode::ReadOnly);
    EXPECT_EQ(events, (QStringList{"socketControlModeChanged"}));
}

TEST_F(ExoPortTest, TheSocketControlModeIsReadFromTheFirstSocketsOfThePools)
{
    // With no sockets in either pool there is nothing to read, and the answer is Full.
    EXPECT_EQ(port->socketControlMode(), SocketControlMode::Full);

    rebuild(ExoSlotNumber::FirstSlot, {}, {withInfo(sockets.exoReceiver("out1", 0), SocketControlMode::ReadOnly)});
    EXPECT_EQ(port->socketControlMode(), SocketControlMode::ReadOnly);

    // Full on the sender and ReadOnly on the receiver, then the reverse: both read ReadOnly. One
    // restricted socket among the two first ones is enough, so neither pool simply takes
    // precedence.
    rebuild(ExoSlotNumber::FirstSlot, {withInfo(sockets.exoSender("in1", 0))},
            {withInfo(sockets.exoReceiver("out1", 0), SocketControlMode::ReadOnly)});
    EXPECT_EQ(port->socketControlMode(), SocketControlMode::ReadOnly);

    rebuild(ExoSlotNumber::FirstSlot, {withInfo(sockets.exoSender("in1", 0), SocketControlMode::ReadOnly)},
            {withInfo(sockets.exoReceiver("out1", 0))});
    EXPECT_EQ(port->socketControlMode(), SocketControlMode::ReadOnly);

    rebuild(ExoSlotNumber::FirstSlot, {withInfo(sockets.exoSender("in1", 0))}, {});
    EXPECT_EQ(port->socketControlMode(), SocketControlMode::Full);
}

TEST_F(ExoPortTest, DevicesAreKeptInOrderOfTheirNumbersAndEachChangeIsAnnounced)
{
    // Added as 3, 1, 2 and expected back as 1, 2, 3, so a new device is placed by its number and
    // not at the end.
    for (const unsigned short number : {3, 1, 2})
        port->addIoDevice(rack(number));
    port->addIoDevice(nullptr);
    EXPECT_EQ(deviceNumbers(), (std::vector<unsigned short>{1, 2, 3}));
    // Three real devices with two signals each make 6; the null device must add neither an entry
    // nor a signal.
    EXPECT_EQ(events.size(), 6);
    EXPECT_EQ(events.mid(0, 2), (QStringList{"deviceCountChanged", "hasSocketControlModeChanged"}));
    EXPECT_EQ(port->deviceAt(1).lock().get(), port->hardwareIoDeviceAt(1).lock().get());
    EXPECT_TRUE(port->deviceAt(3).expired());
    EXPECT_TRUE(port->hardwareIoDeviceAt(-1).expired());
    EXPECT_TRUE(port->containsIoDevice(DeviceType::StageboxK1, 2));
    // Number 2 exists, but with another type: both values must match for a device to be found.
    EXPECT_FALSE(port->containsIoDevice(DeviceType::StageboxK2, 2));

    events.clear();
    port->deleteDeviceAt(-1);
    // The count is 3, so this is the first index past the end. Like -1 and a type that does not
    // match, it must leave the list and the signals untouched.
    port->deleteDeviceAt(port->count());
    port->deleteDevice(DeviceType::StageboxK2, 2);
    EXPECT_EQ(port->count(), 3);
    EXPECT_TRUE(events.isEmpty());

    // Index 0 is device 1, which leaves 2 and 3; the next call removes 3 by type and number. Each
    // removal sends the same pair of signals as an addition.
    port->deleteDeviceAt(0);
    port->deleteDevice(DeviceType::StageboxK1, 3);
    EXPECT_EQ(deviceNumbers(), (std::vector<unsigned short>{2}));
    EXPECT_EQ(events, (QStringList{"deviceCountChanged", "hasSocketControlModeChanged", "deviceCountChanged",
                                   "hasSocketControlModeChanged"}));
}

TEST_F(ExoPortTest, RemovingAllDevicesClearsEveryRouteOfThePoolBeforeAnnouncingIt)
{
    auto input = sockets.exoSender("in1", 0);
    auto output = sockets.exoReceiver("out1", 0);
    rebuild(ExoSlotNumber::FirstSlot, {input}, {output});
    auto localOutput = sockets.receiver("localOut", 1, 1);
    auto localInput = sockets.sender("localIn", 1, 1);
    // The two routes cross the port's edge in opposite directions: a pool output fed by a local
    // input, and a local output fed by a pool input. Removal has to clear both.
    output->setAudioSource(localInput);
    localOutput->setAudioSource(input);
    port->addIoDevice(rack(1));
    // The routes set up above may have been recorded as calls; starting from an empty list leaves
    // the removal's own calls.
    sockets.routes->calls.clear();
    // Qt runs handlers in the order they were connected, so this one adds its entry right after
    // the name logged by watch. The entry is the number of routes cleared by then, and 2 proves
    // that both were gone before the signal.
    QObject::connect(port.get(), &ExoPortSignals::hasSocketControlModeChanged,
                     [this] { events << QString::number(sockets.routes->calls.filter("clearRouting").size()); });
    events.clear();

    port->removeAllIoDevices();

    EXPECT_EQ(port->count(), 0);
    EXPECT_EQ(sockets.routes->calls.filter("clearRouting"),
              (QStringList{"clearRouting(out1, localIn)", "clearRouting(localOut, in1)"}));
    // The order differs from adding or deleting one device: here hasSocketControlModeChanged comes
    // before deviceCountChanged.
    EXPECT_EQ(events, (QStringList{"hasSocketControlModeChanged", "2", "deviceCountChanged"}));
}

TEST_F(ExoPortTest, FindsPoolSocketsByHardwareIdAndWhetherADeviceHoldsThem)
{
    auto first = sockets.exoSender("in1", 4);
    // Shares hardware id 4 with the sender before it, so the lookup below shows that the earlier
    // one in the pool wins.
    auto twin = sockets.exoSender("in2", 4);
    auto spare = sockets.exoSender("in3", 5);
    auto output = sockets.exoReceiver("out1", 4);
    rebuild(ExoSlotNumber::FirstSlot, {first, twin, spare}, {output});
    // Holds one sender and the receiver; spare stays in the pool but belongs to no device, which
    // is the case isContainedByDevice must tell apart.
    auto ioCard = std::make_shared<Card>(PortType::PortExo, 1, CardType::IOCard,
                                       std::vector<std::shared_ptr<IReceiverSocket>>{output},
                                       std::vector<std::shared_ptr<ISenderSocket>>{first});
    port->addIoDevice(std::make_shared<IODevice>(PortType::PortExo, PortDeviceType::Aes, 1, DeviceType::Aes,
                                                 std::vector<std::shared_ptr<ICard>>{ioCard}));

    EXPECT_EQ(port->getSenderSocket(4), first);
    EXPECT_EQ(port->getReceiverSocket(4), output);
    EXPECT_EQ(port->getSenderSocket(6), nullptr);
    // Id 5 exists as a sender only, so finding nothing here shows that the two pools are searched
    // separately.
    EXPECT_EQ(port->getReceiverSocket(5), nullptr);
    EXPECT_TRUE(port->isContainedByDevice(std::shared_ptr<ISenderSocket>(first)));
    EXPECT_FALSE(port->isContainedByDevice(std::shared_ptr<ISenderSocket>(spare)));
    EXPECT_TRUE(port->isContainedByDevice(std::shared_ptr<IReceiverSocket>(output)));
}

TEST_F(ExoPortTest, ConformsWhenEveryDeviceMatchesAndNoDeviceIsMissing)
{
    // Builds the hardware side of the comparison, with the same default type as rack, so a test
    // names a type only to force a mismatch.
    const auto hardware = [](unsigned short number, DeviceType type = DeviceType::StageboxK1) {
        return std::make_shared<HardwareDevice>(PortDeviceType::Dante, number, type,
                                                std::vector<std::shared_ptr<HardwareCard>>{}, false);
    };
    // An empty port matches an empty hardware list but not a list with one device.
    EXPECT_TRUE(port->conformsToHardware({}));
    EXPECT_FALSE(port->conformsToHardware({hardware(1)}));

    port->addIoDevice(rack(1));
    port->addIoDevice(rack(2));
    // The hardware list is in reverse order and still conforms, since devices are matched by
    // number and type, not by position.
    EXPECT_TRUE(port->conformsToHardware({hardware(2), hardware(1)}));
    EXPECT_FALSE(port->conformsToHardware({hardware(1), hardware(2), hardware(3)}));
    EXPECT_FALSE(port->conformsToHardware({hardware(1), hardware(2, DeviceType::StageboxK2)}));
    // The reverse of a missing device: the port's device 2 has no counterpart. A comparison that
    // walked only the hardware list would accept this.
    EXPECT_FALSE(port->conformsToHardware({hardware(1)}));
    // Both lists have two entries, so equal length alone must not be enough when one entry is
    // null.
    EXPECT_FALSE(port->conformsToHardware({hardware(1), nullptr}));
}

TEST_F(ExoPortTest, SessionRecordConformAndSocketInformationAreAnnounced)
{
    // Filled in before binding, so the signals sent by setData must carry these values, 1 and 2,
    // and not the defaults.
    session->v2424Port1 = ExoV2424CardOperationMode::Redundant;
    session->madiPort1 = MadiTransmitMode::Madi48K;
    port->setData(session);
    EXPECT_EQ(events, (QStringList{"exoV2424CardOperationModeChanged(1)", "madiTransmitModeChanged(2)"}));

    events.clear();
    // The two slots are called directly. Device changes and the hardware result are announced
    // before the control mode of the sockets.
    port->onConformReady();
    port->onSocketInfoLoadReady();
    EXPECT_EQ(events, (QStringList{"deviceCountChanged", "portHardwareConformed", "conformsToCurrentHardwareChanged",
                                   "socketControlModeChanged"}));
}

TEST_F(ExoPortTest, ANewCardInTheSlotAnnouncesTheSettingsThatConcernIt)
{
    attachSession();
    // The port type is Empty here and again in the last step, yet only this card value brings the
    // operation mode signal; the type alone does not decide what is announced.
    card->changeConnectedCard(32);
    EXPECT_EQ(events, (QStringList{"exoV2424CardOperationModeChanged(0)", "hasSocketControlModeChanged"}));

    port->setPortDeviceType(PortDeviceType::MadiCat5);
    events.clear();
    // With a MadiCat5 port the transmit mode is repeated instead, although its value 0 has not
    // changed.
    card->changeConnectedCard(24);
    EXPECT_EQ(events, (QStringList{"madiTransmitModeChanged(0)", "hasSocketControlModeChanged"}));

    port->setPortDeviceType(PortDeviceType::Empty);
    events.clear();
    card->changeConnectedCard(0);
    EXPECT_EQ(events, (QStringList{"hasSocketControlModeChanged"}));
}

// Conforms change the device list in the engine thread while the interface reads the
// port; every reader must see a consistent list.
TEST_F(ExoPortTest, ReadersInOneThreadSurviveDeviceChangesInAnother)
{
    // Written by one thread and polled by the other without a lock, hence atomic.
    std::atomic<bool> done{false};
    // The lambda uses the fixture and the flag by reference, so the thread must have ended before
    // the test returns; the wait below sees to that.
    std::unique_ptr<QThread> conformer(QThread::create([&] {
        for (int round = 0; round < 2000; ++round) {
            // Numbers run from 0 to 6 here and from 0 to 4 for the second type, so they keep
            // repeating. In round 8, for example, the port receives a rack 1 and a K7StageRack 3.
            port->addIoDevice(rack(static_cast<unsigned short>(round % 7)));
            port->addIoDevice(rack(static_cast<unsigned short>(round % 5), DeviceType::K7StageRack));
            port->deleteDeviceAt(0);
            // Empties the list every fiftieth round, so readers also meet a list that vanishes at
            // once, not just one that loses its first entry.
            if (round % 50 == 0)
                port->removeAllIoDevices();
            // Alternates the type, because hasSocketControlMode in the other thread depends on
            // both the type and the devices.
            port->setPortDeviceType(round % 2 ? PortDeviceType::Dante : PortDeviceType::Madi);
        }
        done = true;
    }));
    conformer->start();

    int reads = 0;
    while (!done) {
        // Runs from -1 up to and including count(), so both ends are out of range. The list may
        // also shrink between reading the count and the lookup, which must then give an expired
        // pointer.
        for (int index = -1; index <= port->count(); ++index) {
            // Locking once and keeping the result holds the device alive while it is read, even if
            // the other thread removes it meanwhile.
            if (const auto device = port->hardwareIoDeviceAt(index).lock()) {
                EXPECT_LT(device->deviceNumber(), 7);
            }
        }
        port->hasSocketControlMode();
        // The answers change from moment to moment, so they are ignored; what counts is that the
        // calls run alongside the changes.
        port->conformsToHardware({});
        port->containsIoDevice(DeviceType::StageboxK1, 1);
        ++reads;
    }
    // The flag is already set, so just the end of the thread is awaited; the limit of ten seconds
    // turns a hang into a failure.
    ASSERT_TRUE(conformer->wait(10000));
    // Had the changes finished before the first pass, nothing would have been read in parallel and
    // the test would prove nothing.
    EXPECT_GT(reads, 0);
}

} // namespace
