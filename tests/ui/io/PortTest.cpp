/*
 * Checks the UI Port facade and the models around it against core port scanners. A test gets a
 * scanner from localScanner or exo, lets the port factory wrap it, then acts on one side and reads
 * the other: values set on the port must reach the session data, and core signals must come out as
 * port signals. Later tests cover partner and device lookups by socket, the filtered port list,
 * and the rebuilding of a port's devices through the model root and through PortUpdater directly.
 */
#include "tests/ui/io/IoModelFixture.h"

#include "core/io/ExoPort.h"
#include "core/io/ExoSlotNumber.h"
#include "core/io/LocalPortScanner.h"
#include "tests/support/FakeExoCard.h"
#include "tests/support/FakeExoCardController.h"
#include "tests/support/FakeExoPortScanner.h"
#include "tests/support/FakeSessionData.h"
#include "tests/support/RecordingHeadphoneController.h"
#include "tests/support/SignalLog.h"
#include "tests/support/ui/ModelChecker.h"
#include "ui/io/FilteredPortModel.h"
#include "ui/io/HeadphonesFactory.h"
#include "ui/io/IOModel.h"
#include "ui/io/IOModelFactory.h"
#include "ui/io/Port.h"
#include "ui/io/PortModelFactory.h"
#include "ui/io/PortUpdater.h"

#include <QSignalSpy>

using UserInterface::Port;

namespace {

// Adds cards with freely chosen socket numbers and two kinds of scanner: a real local one and a
// fake one for an expansion slot.
class PortTest : public IoModelFixture
{
protected:
    // A card whose sockets carry the given numbers, all mono.
    std::shared_ptr<KestruneCore::Card> numberedCard(unsigned short number, std::vector<unsigned short> receivers,
                                                     std::vector<unsigned short> senders)
    {
        std::vector<std::shared_ptr<KestruneCore::IReceiverSocket>> outs;
        std::vector<std::shared_ptr<KestruneCore::ISenderSocket>> ins;
        // The same socket goes into the card and into the fixture's list, so a test can reach it
        // later by position. Positions follow the order of the numberedCard calls, so an added
        // card or socket shifts those after it.
        for (unsigned short n : receivers)
            outs.push_back(m_receivers.emplace_back(coreReceiver(n)));
        for (unsigned short n : senders)
            ins.push_back(m_senders.emplace_back(coreSender(n)));
        // Unlike coreCard, this does not store the card itself. The device that receives it has to
        // keep it alive.
        return std::make_shared<KestruneCore::Card>(Kestrune::Core::PortType::PortLocal, number,
                                                    Kestrune::Core::CardType::IOCard, outs, ins);
    }

    std::shared_ptr<Kestrune::Core::IPortScanner> localScanner(
        std::vector<std::shared_ptr<KestruneCore::IIODevice>> devices,
        Kestrune::Core::PortType type = Kestrune::Core::PortType::PortLocal)
    {
        // Number and name both come from the numeric value of the type, so a test can work out
        // what to expect from the type alone.
        auto port = std::make_shared<Kestrune::Core::Port>(type, static_cast<unsigned short>(type),
                                                           QStringLiteral("Port %1").arg(int(type)), std::move(devices));
        return std::make_shared<Kestrune::Core::LocalPortScanner>(port, nullptr);
    }

    // Holds every part of an expansion port, so a test can change the fake card, the session data
    // or the scanner after the port has been wrapped and watch the facade react.
    struct Exo
    {
        std::shared_ptr<FakeExoCard> card = std::make_shared<FakeExoCard>();
        std::shared_ptr<FakeSessionData> data = std::make_shared<FakeSessionData>();
        std::shared_ptr<Kestrune::Core::ExoPort> port;
        std::shared_ptr<FakeExoPortScanner> scanner;
    };

    Exo exo(Kestrune::ExoSlotNumber slot, unsigned short number)
    {
        Exo made;
        // Both socket lists are empty, since the tests using this port look at its state and
        // signals and not at its sockets.
        made.port = std::make_shared<Kestrune::Core::ExoPort>(
            number, slot, QStringLiteral("EXO %1").arg(number),
            std::vector<std::shared_ptr<KestruneCore::IExoSenderSocket>>{},
            std::vector<std::shared_ptr<KestruneCore::IExoReceiverSocket>>{}, made.card,
            std::make_shared<FakeExoCardController>());
        // The port's transmit and operation modes live in this session data, so it is attached
        // before the scanner and the facade see the port.
        made.port->setData(made.data);
        made.scanner = std::make_shared<FakeExoPortScanner>(made.port);
        return made;
    }

    std::vector<std::shared_ptr<KestruneCore::ReceiverSocket>> m_receivers;
    std::vector<std::shared_ptr<KestruneCore::SenderSocket>> m_senders;
};

TEST_F(PortTest, PortsWithoutACardAnswerTheirFixedValues)
{
    for (auto type : {Kestrune::Core::PortType::PortLocal, Kestrune::Core::PortType::PortInternal}) {
        SCOPED_TRACE(int(type));
        Port* port = ports.createPortFor(localScanner({}, type), &owner);
        // The cast works only while the UI enum keeps the same numeric values as the core enum,
        // which this line checks as well.
        EXPECT_EQ(port->portType(), static_cast<Port::PortType>(type));
        EXPECT_EQ(port->property("number").toInt(), int(type));
        EXPECT_EQ(port->name(), QStringLiteral("Port %1").arg(int(type)));
        // With no card there is nothing that could be missing or wrong, so the port counts as
        // connected, conforming and supported.
        EXPECT_TRUE(port->isConnected());
        EXPECT_TRUE(port->conformsToHardware());
        EXPECT_TRUE(port->connectedDeviceSupported());
        EXPECT_FALSE(port->currentDeviceNotSupported());
        EXPECT_EQ(port->madiTransmitMode(), Port::Auto);
        EXPECT_FALSE(port->madiTransmitModeSetToFixed());
        EXPECT_FALSE(port->hasSocketControlMode());
        EXPECT_EQ(port->socketControlMode(), Port::Full);
        EXPECT_EQ(port->exoV2424CardOperationMode(), Port::Cascade);

        // Writes to a port without a card have to be dropped silently: no signal is sent and the
        // fixed values stay as they were.
        SignalLog log(port);
        // These strings must follow any renaming of the properties. QObject accepts an undeclared
        // name as a new dynamic property and does not report an error through a signal of the
        // port.
        port->setProperty("madiTransmitMode", Port::Madi48K);
        port->setProperty("socketControlMode", Port::ReadOnly);
        port->setProperty("exoCardOperationMode", Port::Redundant);
        EXPECT_TRUE(log.names.isEmpty());
        EXPECT_EQ(port->madiTransmitMode(), Port::Auto);
        EXPECT_EQ(port->socketControlMode(), Port::Full);
        EXPECT_EQ(port->exoV2424CardOperationMode(), Port::Cascade);
    }
}

TEST_F(PortTest, ExpansionPortFollowsItsCardAndScanner)
{
    Exo slot = exo(Kestrune::ExoSlotNumber::FirstSlot, 2);
    Port* port = ports.createPortFor(slot.scanner, &owner);
    EXPECT_EQ(port->portType(), Port::PortExo);
    // The fake card starts out with nothing connected, so the change below is a real transition
    // and has to be announced exactly once.
    EXPECT_FALSE(port->isConnected());
    QSignalSpy connected(port, &Port::isConnectedChanged);
    slot.card->changeConnectedCard(20);
    EXPECT_EQ(connected.count(), 1);
    EXPECT_TRUE(port->isConnected());

    // The mode is written straight into the session data, behind the facade's back. The port must
    // read it on demand and not from a cached copy. The first slot uses the fields ending in
    // Port1.
    slot.data->madiPort1 = Kestrune::Core::MadiTransmitMode::Madi96SMUX;
    EXPECT_EQ(port->madiTransmitMode(), Port::Madi96SMUX);
    // Any choice tested here other than Auto counts as fixed; going back to Auto below clears it.
    EXPECT_TRUE(port->madiTransmitModeSetToFixed());
    QSignalSpy madi(port, &Port::madiTransmitModeChanged);
    // The write has to travel down to the session data and come back as one signal, not as one
    // from the setter and another from the core.
    port->setProperty("madiTransmitMode", Port::Madi48K);
    EXPECT_EQ(slot.data->madiPort1, Kestrune::Core::MadiTransmitMode::Madi48K);
    EXPECT_EQ(madi.count(), 1);
    port->setMadiTransmitMode(Port::Auto);
    EXPECT_FALSE(port->madiTransmitModeSetToFixed());

    QSignalSpy operation(port, &Port::exoV2424CardOperationModeChanged);
    // The property is called exoCardOperationMode, while its getter and signal carry the longer
    // exoV2424CardOperationMode. The check of the session data shows that the shorter name really
    // reaches the setter.
    port->setProperty("exoCardOperationMode", Port::Redundant);
    EXPECT_EQ(slot.data->v2424Port1, Kestrune::Core::ExoV2424CardOperationMode::Redundant);
    EXPECT_EQ(port->exoV2424CardOperationMode(), Port::Redundant);
    EXPECT_EQ(operation.count(), 1);

    QSignalSpy control(port, &Port::socketControlModeChanged);
    port->setSocketControlMode(Port::ReadOnly);
    EXPECT_EQ(control.count(), 1);

    // Both flags are read from the scanner on each call, so the port follows them without a
    // signal. The two device-support getters have to stay opposites.
    slot.scanner->conforms = false;
    slot.scanner->supported = false;
    EXPECT_FALSE(port->conformsToHardware());
    EXPECT_FALSE(port->connectedDeviceSupported());
    EXPECT_TRUE(port->currentDeviceNotSupported());
}

// Fires the core signals one by one and checks that each comes out of the facade once under the
// expected name.
TEST_F(PortTest, EachCorePortSignalGivesItsOnePortSignal)
{
    Exo slot = exo(Kestrune::ExoSlotNumber::SecondSlot, 3);
    Port* port = ports.createPortFor(slot.scanner, &owner);
    Kestrune::Core::ExoPortSignals* core = slot.port->portSignals();
    using Mode = Kestrune::Core::MadiTransmitMode;
    using Operation = Kestrune::Core::ExoV2424CardOperationMode;
    // Each pair holds an action and the port signal it must cause. The names match except for
    // deviceCountChanged, which comes out as portContentsChanged. The connection case goes through
    // the fake card, while the others emit directly on the core signal object.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { emit core->portDeviceTypeChanged(); }, "portDeviceTypeChanged"},
        {[&] { emit core->deviceCountChanged(); }, "portContentsChanged"},
        {[&] { emit core->exoV2424CardOperationModeChanged(Operation::Redundant); }, "exoV2424CardOperationModeChanged"},
        {[&] { slot.card->changeConnectedCard(24); }, "isConnectedChanged"},
        {[&] { emit core->hasSocketControlModeChanged(); }, "hasSocketControlModeChanged"},
        {[&] { emit core->socketControlModeChanged(); }, "socketControlModeChanged"},
        {[&] { emit core->conformsToCurrentHardwareChanged(); }, "conformsToCurrentHardwareChanged"},
        {[&] { emit core->connectedDeviceSupportedChanged(); }, "connectedDeviceSupportedChanged"},
        {[&] { emit core->madiTransmitModeChanged(Mode::Pilotra); }, "madiTransmitModeChanged"},
    };
    for (const auto& [cause, expected] : cases) {
        SCOPED_TRACE(expected);
        // A new log for each case keeps signals of earlier cases out of the counts.
        SignalLog log(port);
        cause();
        EXPECT_EQ(log.names.count(QString::fromLatin1(expected)), 1);
        // A new card also makes the core port re-announce its socket control; every other
        // core signal gives exactly its own port signal.
        if (QLatin1String(expected) != QLatin1String("isConnectedChanged")) {
            EXPECT_EQ(log.names.size(), 1);
        }
    }
}

TEST_F(PortTest, PartnerAndDeviceLookups)
{
    // Socket numbers are chosen so that partners can be on the same card, as with 1 and 2, or on
    // the next one, as with receiver 7 and sender 7. Receiver 8 is left out.
    auto inputs = coreDevice(DeviceType::LocalIO, {numberedCard(1, {1, 2, 7}, {1, 2}), numberedCard(2, {}, {7, 8})});
    auto matrix = coreDevice(DeviceType::Matrix, {numberedCard(1, {30}, {30})});
    auto rackDevice = coreDevice(DeviceType::Aes, {numberedCard(1, {20}, {9})});
    Port* port = ports.createPortFor(localScanner({inputs, matrix, rackDevice}), &owner);
    // The second port repeats socket number 2, so a search that compared numbers alone would
    // wrongly find a match for its receiver.
    auto other = localScanner({coreDevice(DeviceType::LocalIO, {numberedCard(1, {2}, {2})})});
    Port* otherPort = ports.createPortFor(other, &owner);

    const UserInterface::CardModel* cards = port->devices()->deviceAt(0)->cards();
    UserInterface::ReceiverSocket* out2 = cards->itemAt(0)->receiverSocketAt(1);
    UserInterface::ReceiverSocket* out7 = cards->itemAt(0)->receiverSocketAt(2);
    // Partners share a socket number: receiver 2 at index 1 belongs to sender 2, which is also at
    // index 1 on this card.
    EXPECT_EQ(port->findSenderForReceiverSocket(out2), cards->itemAt(0)->senderSocketAt(1));
    // No sender 7 on the card holding the receiver: the search goes on to the next card.
    EXPECT_EQ(port->findSenderForReceiverSocket(out7), cards->itemAt(1)->senderSocketAt(0));
    EXPECT_EQ(port->findReceiverForSenderSocket(cards->itemAt(0)->senderSocketAt(0)),
              cards->itemAt(0)->receiverSocketAt(0));
    const auto* foreign = otherPort->devices()->deviceAt(0)->cards()->itemAt(0)->receiverSocketAt(0);
    // This receiver has number 2, and the port has a sender 2, but the receiver itself is not on
    // this port, so the answer is null. The cast only removes the const added by the declaration
    // above.
    EXPECT_EQ(port->findSenderForReceiverSocket(const_cast<UserInterface::ReceiverSocket*>(foreign)), nullptr);
    EXPECT_EQ(port->findSenderForReceiverSocket(nullptr), nullptr);
    EXPECT_EQ(port->findDeviceForSenderSocket(nullptr), nullptr);

    // The AES device is third in the core list but second here, because the matrix before it is
    // left out of the model.
    UserInterface::IIODevice* aes = port->devices()->deviceAt(1);
    ASSERT_NE(aes, nullptr);
    EXPECT_EQ(port->findDeviceForReceiverSocket(aes->cards()->itemAt(0)->receiverSocketAt(0)), aes);
    // A receiver routed to the AES input finds that device through its proxy.
    auto coreIn = coreReceiver(99);
    UserInterface::ReceiverSocket* routed = receiverFacade(coreIn);
    routed->setAudioSource(aes->cards()->itemAt(0)->senderSocketAt(0));
    // The lookup has to see through the object that senderSocket returns to the core socket behind
    // it, since it need not be the same facade that the AES card lists.
    EXPECT_EQ(port->findDeviceForSenderSocket(routed->senderSocket()), aes);

    // The matrix is hidden: nothing finds it.
    auto matrixIn = receiverFacade(std::static_pointer_cast<KestruneCore::ReceiverSocket>(m_receivers[3]));
    // Index 3 is the matrix receiver 30: the first card stored receivers 1, 2 and 7 at 0 to 2, and
    // the second card has none. Its facade is made directly because the port offers no way to it.
    EXPECT_EQ(port->findDeviceForReceiverSocket(matrixIn), nullptr);
    EXPECT_EQ(port->findSenderForReceiverSocket(matrixIn), nullptr);
}

TEST_F(PortTest, FilteredPortsOfOneKind)
{
    Exo first = exo(Kestrune::ExoSlotNumber::FirstSlot, 2);
    Exo second = exo(Kestrune::ExoSlotNumber::SecondSlot, 3);
    UserInterface::PortModelFactory portModels(&ports);
    // The rows follow this list: internal port at 0, local port at 1, the expansion ports at 2 and
    // 3. The filter checks below rely on these positions.
    UserInterface::PortModel* model = portModels.createPortModel(
        {localScanner({}, Kestrune::Core::PortType::PortInternal), localScanner({}), first.scanner, second.scanner},
        &owner);
    ModelChecker portChecker(model);
    EXPECT_EQ(model->count(), 4);
    EXPECT_EQ(model->roleNames().value(257), "port");
    EXPECT_EQ(model->data(model->index(2, 0), 257).value<Port*>(), model->portAt(2));
    EXPECT_EQ(model->portAt(4), nullptr);

    UserInterface::FilteredPortModel filtered;
    ModelChecker filteredChecker(&filtered);
    filtered.setPortModel(model);
    // classBegin and componentComplete are called by hand in the order the QML engine uses. Until
    // completion the filter collects its settings and shows no rows.
    filtered.classBegin();
    filtered.setPortTypeFilter(UserInterface::FilteredPortModel::PortExo);
    EXPECT_EQ(filtered.count(), 0);

    QSignalSpy status(&filtered, &UserInterface::FilteredPortModel::statusChanged);
    QSignalSpy count(&filtered, &UserInterface::FilteredPortModel::countChanged);
    filtered.componentComplete();
    // Only the two expansion ports match, and they keep their order from the source model.
    EXPECT_EQ(filtered.count(), 2);
    EXPECT_EQ(filtered.status(), UserInterface::FilteredPortModel::Ready);
    // One filter pass changes the status twice and ends at Ready. The number of count signals is
    // left open, so that rows may be added one at a time or together.
    EXPECT_EQ(status.count(), 2);
    EXPECT_GE(count.count(), 1);
    EXPECT_EQ(filtered.itemAt(0), model->portAt(2));
    EXPECT_EQ(filtered.itemAt(1), model->portAt(3));
    EXPECT_EQ(filtered.itemAt(2), nullptr);

    status.clear();
    count.clear();
    // Once the component is complete, a new filter takes effect immediately. PortNone matches none
    // of the four ports.
    filtered.setProperty("portTypeFilter", UserInterface::FilteredPortModel::PortNone);
    EXPECT_EQ(filtered.count(), 0);
    EXPECT_EQ(status.count(), 2);
    EXPECT_GE(count.count(), 1);
    filtered.setPortTypeFilter(UserInterface::FilteredPortModel::PortLocal);
    EXPECT_EQ(filtered.itemAt(0), model->portAt(1));
}

// Fixes the order in which a change of the core port reaches listeners: the port model reports its
// row first, then the port's devices are replaced.
TEST_F(PortTest, ModelRootReportsAPortChangeBeforeItsDevicesAreRebuilt)
{
    Exo slot = exo(Kestrune::ExoSlotNumber::FirstSlot, 2);
    RecordingHeadphoneController headphones;
    UserInterface::PortModelFactory portModels(&ports);
    UserInterface::HeadphonesFactory headphoneFactory(&headphones);
    UserInterface::IOModelFactory roots(&portModels, &headphoneFactory, &devices);
    UserInterface::IOModel* root = roots.createIOModel({localScanner({}), slot.scanner}, &owner);
    ASSERT_EQ(root->ports()->count(), 2);

    QStringList order;
    // The pointer is fetched before the change and stays connected through it, so the rebuild has
    // to refill this model and not swap in a new one.
    UserInterface::IODeviceModel* slotDevices = root->ports()->portAt(1)->devices();
    QObject::connect(root->ports(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& index) { order << QStringLiteral("data %1").arg(index.row()); });
    QObject::connect(slotDevices, &QAbstractItemModel::modelReset, [&] { order << "reset"; });
    QObject::connect(slotDevices, &UserInterface::IODeviceModel::countChanged, [&] { order << "count"; });
    QObject::connect(slotDevices, &UserInterface::IODeviceModel::devicesUpdated, [&] { order << "updated"; });
    // The expansion port is the second scanner, so its change is reported as row 1. The three
    // device signals then follow in the order that replaceDevicesWith gives them.
    emit slot.port->portSignals()->deviceCountChanged();
    EXPECT_EQ(order, QStringList({"data 1", "reset", "count", "updated"}));

    QSignalSpy trim(root->headphones(), &UserInterface::Headphones::trimChanged);
    // Setting the property has to reach the headphone controller, which here just records the
    // value.
    root->headphones()->setProperty("trim", -6.5f);
    EXPECT_FLOAT_EQ(headphones.trim, -6.5f);
    // The signal is emitted without changing the recorded value. The spy therefore sees -3.0
    // passed through, while the getter still reads -6.5 from the controller.
    emit headphones.signalObject.trimChanged(-3.0f);
    ASSERT_EQ(trim.count(), 1);
    EXPECT_FLOAT_EQ(trim.at(0).at(0).toFloat(), -3.0f);
    EXPECT_FLOAT_EQ(root->headphones()->trim(), -6.5f);
}

// The factory filters the devices when it first wraps a port, but PortUpdater does not filter when
// it rebuilds the list.
TEST_F(PortTest, RebuildKeepsEveryKindOfDevice)
{
    auto scanner = localScanner({coreDevice(DeviceType::Insert, {numberedCard(1, {1}, {1})}),
                                 coreDevice(DeviceType::Matrix, {numberedCard(1, {2}, {2})}),
                                 coreDevice(DeviceType::LocalIO, {numberedCard(1, {3}, {3})})});
    Port* port = ports.createPortFor(scanner, &owner);
    // At first only the LocalIO device is listed, since insert and matrix are left out on
    // creation.
    EXPECT_EQ(port->devices()->count(), 1);
    UserInterface::PortUpdater updater(port, &devices);
    updater.updatePortContents();
    // After the rebuild all three core devices are there in core order. The ASSERT protects the
    // deviceAt calls below, which would otherwise dereference null.
    ASSERT_EQ(port->devices()->count(), 3);
    EXPECT_EQ(port->devices()->deviceAt(0)->deviceType(), UserInterface::DeviceTypeClass::Insert);
    EXPECT_EQ(port->devices()->deviceAt(1)->deviceType(), UserInterface::DeviceTypeClass::Matrix);
    // The new facades are children of the device model, so they are deleted along with it at the
    // latest.
    EXPECT_EQ(port->devices()->deviceAt(2)->parent(), port->devices());
}

} // namespace
