/*
 * Loads the QML views for ports, cards, sockets and the EXO set-up into test scenes, drives them
 * with clicks and property writes, and checks what they draw and report. Most scenes read the
 * fixture's real model through names such as ioModel and channels, while others get small QObjects
 * published as context properties before the QML is loaded. Results come back along three paths:
 * item properties such as colour and text, the calls noted by the recording view stack, and the
 * state of the model or controller. Objects a view reads are declared before its scene, so that
 * they are destroyed after it. Recorded calls pile up across a test, so they are cleared before a
 * step whose own calls are compared.
 */
#include "core/io/IExoController.h"
#include "tests/support/ui/ConsoleRootFixture.h"
#include "tests/support/ui/ItemSearch.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "ui/exo/RackModel.h"
#include "ui/io/Card.h"
#include "ui/io/CardModel.h"
#include "ui/io/IODeviceModel.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/io/ReceiverSocketModel.h"
#include "ui/io/SenderSocket.h"
#include "ui/io/SenderSocketModel.h"
#include "ui/routing/RoutingManager.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/strip/Channel.h"
#include "ui/strip/Output.h"
#include "ui/io/AudioReceiver.h"
#include "ui/io/AudioSource.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A device of a port in the port-row tests: its name, the directions its cards have sockets
// of and whether it matches the fitted hardware.
class StandInDevice : public UserInterface::IIODevice
{
    Q_OBJECT

public:
    // The two direction flags are independent: (name, true, false) gives a device with sender
    // sockets only. With conforms left at true the device counts as matching the hardware.
    StandInDevice(const QString& name, bool inputs, bool outputs, bool conforms = true)
        : m_name(name)
        , m_inputs(inputs)
        , m_outputs(outputs)
        , m_conforms(conforms)
    {
    }

    // There is no card model behind these devices, so they suit only views that stop at names and
    // flags.
    UserInterface::CardModel* cards() const override { return nullptr; }
    UserInterface::DeviceTypeClass::DeviceType deviceType() const override
    {
        return UserInterface::DeviceTypeClass::Madi;
    }
    QString deviceName() const override { return m_name; }
    QString deviceNameShort() const override { return m_name; }
    bool expiredOrChanged() const override { return false; }
    // The empty weak pointer locks to null, so nothing can be reached through it.
    std::weak_ptr<KestruneCore::IIODevice> coreDevice() const override { return {}; }
    // Directions cross over here: an output of a device takes a signal from the console, so the
    // outputs flag answers for receiver sockets and the inputs flag for sender sockets.
    bool hasCardsWithReceiverSockets() const override { return m_outputs; }
    bool hasCardsWithSenderSockets() const override { return m_inputs; }
    bool conformsToHardware() const override { return m_conforms; }

private:
    QString m_name;
    bool m_inputs;
    bool m_outputs;
    bool m_conforms;
};

// A port as the port row reads it, over a real device model.
class StandInPort : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(bool isConnected MEMBER isConnected NOTIFY changed)
    Q_PROPERTY(bool connectedDeviceSupported MEMBER connectedDeviceSupported NOTIFY changed)
    Q_PROPERTY(bool currentDeviceNotSupported MEMBER currentDeviceNotSupported NOTIFY changed)
    Q_PROPERTY(QObject* devices READ devices CONSTANT)

public:
    // Takes over devices made with plain new. The model becomes a child of the port, and the loop
    // below makes each device one too, so a port on the stack frees them all when it goes.
    explicit StandInPort(const QList<UserInterface::IIODevice*>& devices)
        : model(new UserInterface::IODeviceModel(devices, this))
    {
        // Only the devices handed in here are adopted; one added to the model later has to be
        // given its parent by the test.
        for (UserInterface::IIODevice* device : devices)
            device->setParent(this);
    }

    QObject* devices() const { return model; }

    // Declared CONSTANT, so QML bindings are not told of a change; set it before the scene is
    // built.
    QString name = QStringLiteral("EXO 1");
    // Writing this or the next two flags directly from C++ emits nothing. Either set them before
    // the scene is built or emit changed() afterwards, or the bindings keep the old value.
    bool isConnected = true;
    bool connectedDeviceSupported = true;
    bool currentDeviceNotSupported = false;
    UserInterface::IODeviceModel* model;

signals:
    void changed();
};

// A missing object gives an invalid colour, which equals none of the expected ones, so the check
// fails with a message instead of crashing. The property name is a parameter because some items
// keep their colour elsewhere, as the set-up view does in titleColor.
QColor colourOf(const QObject* object, const char* property = "color")
{
    return object ? object->property(property).value<QColor>() : QColor();
}

// A missing item reads as an empty string, so a comparison with real text fails without
// dereferencing null.
QString textOf(const QQuickItem* item)
{
    return item ? item->property("text").toString() : QString();
}

// Keeps the order of the input and drops hidden items. QQuickItem::isVisible() also takes the
// parents into account, so an item inside a hidden parent is dropped as well. The result is a
// snapshot: take it again after a change that shows or hides items.
QList<QQuickItem*> shown(const QList<QQuickItem*>& items)
{
    QList<QQuickItem*> visible;
    for (QQuickItem* item : items) {
        if (item->isVisible())
            visible << item;
    }
    return visible;
}

// The click goes to the window at the item's centre and is delivered by position. An item that is
// covered there, or hidden, does not get it, so this also checks that the item can be reached.
void clickOn(ControlScene& scene, QQuickItem* item)
{
    QTest::mouseClick(scene.window(), Qt::LeftButton, {}, ControlScene::centreOf(item));
}

// The text "port: testPort" is the place where portRow() inserts extra settings; if the two
// spellings drift apart, the settings are dropped without an error. The handler notes each
// selection in the view stack, with "none" for a null device.
const QByteArray kPortRow = R"(
    PortDelegate {
        objectName: "row"
        width: 300
        port: testPort
        onDeviceSelected: viewStack.note("selected " + (device ? device.deviceName : "none"))
    }
)";

// Adds to the base fixture a port row over a chosen port and a lookup of real input sockets. The
// console model itself comes from root(), and prepare() gives the function that sets up an engine
// for it.
class IOModelViewsTest : public ConsoleRootFixture
{
protected:
    // The port row over a stand-in port published as "testPort".
    std::unique_ptr<ControlScene> portRow(StandInPort& port, const QByteArray& settings = {})
    {
        // A copy, because replace() changes the array in place and the constant serves several
        // tests.
        QByteArray body = kPortRow;
        // With "selected: true" the body reads "port: testPort", then "selected: true" on its own
        // line, so the setting is in place as the row is created. Empty settings add just a line
        // break.
        body.replace("port: testPort", "port: testPort\n" + settings);
        // The port is captured by reference, so it has to outlive the scene; the tests declare it
        // first.
        return std::make_unique<ControlScene>(body, [this, &port](ControlsTestEngine& engine) {
            // The fixture's own context comes first, then testPort is added, since the row's port
            // binding looks that name up.
            prepare()(engine);
            engine.rootContext()->setContextProperty(QStringLiteral("testPort"), &port);
        }, QSize(400, 300));
    }

    // Searches the first card of the first device of port 1 by socket number, not by row, as the
    // two need not agree. Gives null when no sender socket has the number, which the caller must
    // check.
    UserInterface::SenderSocket* localInput(int number) const
    {
        UserInterface::Card* card = root().ioModel->ports()->portAt(1)->devices()->deviceAt(0)->cards()->itemAt(0);
        for (int row = 0; row < card->senderSocketModel()->rowCount(); ++row) {
            auto* socket = qobject_cast<UserInterface::SenderSocket*>(card->senderSocketModel()->itemAt(row));
            if (socket && socket->number() == number)
                return socket;
        }
        return nullptr;
    }
};

// With a single device the row joins both names as "EXO 1: Stagebox" and draws no line for the
// device, so the name area is what selects it.
TEST_F(IOModelViewsTest, PortWithOneDeviceShowsPortAndDeviceNameAndNoDeviceLines)
{
    StandInPort port({new StandInDevice(QStringLiteral("Stagebox"), true, true)});
    auto scene = portRow(port);
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(textOf(scene->item("portName")), QStringLiteral("EXO 1: Stagebox"));
    EXPECT_TRUE(ControlScene::itemsNamed(scene->item("row"), QStringLiteral("deviceLine")).isEmpty());
    EXPECT_FALSE(scene->item("portWarning")->isVisible());
    // A row that is not selected draws its connected port in a darker shade, in dark text.
    EXPECT_EQ(colourOf(scene->item("portNameBox")), ConsoleColors::instance()->systemMenu().darker());
    EXPECT_EQ(colourOf(scene->item("portName")), ConsoleColors::instance()->darkText());

    clickOn(*scene, scene->item("portNameArea"));
    // One note in all: the row was not selected while loading, so it chose nothing by itself and
    // only the click counts.
    EXPECT_EQ(scene->engine().viewStack().calls(), QStringList{"selected Stagebox"});
}

TEST_F(IOModelViewsTest, PortWithSeveralDevicesListsThoseWithSocketsOfTheDirection)
{
    // The first device has sender sockets only, the second receiver sockets only, the third both
    // and does not match the hardware. Sender mode must therefore list the first and third,
    // receiver mode the second and third.
    StandInPort port({new StandInDevice(QStringLiteral("Inputs"), true, false),
                      new StandInDevice(QStringLiteral("Outputs"), false, true),
                      new StandInDevice(QStringLiteral("Changed"), true, true, false)});
    auto scene = portRow(port, "selected: true");
    ASSERT_TRUE(scene->isReady());
    // A selected row chooses its first device as it gets its devices.
    EXPECT_EQ(scene->engine().viewStack().calls(), QStringList{"selected Inputs"});
    // Drops the choice made while loading, so that the later comparison sees just the click.
    scene->engine().viewStack().clearCalls();
    QQuickItem* row = scene->item("row");
    EXPECT_EQ(textOf(scene->item("portName")), QStringLiteral("EXO 1"));
    // Lines that exist but are not drawn are filtered out, which leaves two of the three devices.
    const QList<QQuickItem*> lines = shown(ControlScene::itemsNamed(row, QStringLiteral("deviceLine")));
    // Asserted, not merely expected, because the lines are indexed below.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(textOf(findItem(lines[0], QStringLiteral("deviceName"))), QStringLiteral("Inputs"));
    EXPECT_EQ(textOf(findItem(lines[1], QStringLiteral("deviceName"))), QStringLiteral("Changed"));
    // Red marks the device that does not match the hardware; the matching one above it keeps the
    // normal light text.
    EXPECT_EQ(colourOf(findItem(lines[1], QStringLiteral("deviceName"))), QColor("red"));
    EXPECT_EQ(colourOf(findItem(lines[0], QStringLiteral("deviceName"))), ConsoleColors::instance()->lightText());

    // The first shown line is chosen; its arrow shows on the selected row.
    EXPECT_EQ(row->property("selectedDevice").value<QObject*>(), port.model->deviceAt(0));
    EXPECT_TRUE(findItem(lines[0], QStringLiteral("deviceArrow"))->isVisible());
    EXPECT_FALSE(findItem(lines[1], QStringLiteral("deviceArrow"))->isVisible());
    // The selected row uses the plain menu colour with light text, where an unselected one uses
    // the darker shade with dark text.
    EXPECT_EQ(colourOf(scene->item("portNameBox")), ConsoleColors::instance()->systemMenu());
    EXPECT_EQ(colourOf(scene->item("portName")), ConsoleColors::instance()->lightText());

    clickOn(*scene, lines[1]);
    EXPECT_EQ(scene->engine().viewStack().calls(), QStringList{"selected Changed"});
    EXPECT_TRUE(findItem(lines[1], QStringLiteral("deviceArrow"))->isVisible());

    // Receiver mode lists the devices with outputs.
    row->setProperty("routeSelectionMode", 1);
    // The lines are looked up again because the change of mode alters which are visible; the
    // earlier list still describes sender mode.
    const QList<QQuickItem*> outputs = shown(ControlScene::itemsNamed(row, QStringLiteral("deviceLine")));
    ASSERT_EQ(outputs.size(), 2);
    EXPECT_EQ(textOf(findItem(outputs[0], QStringLiteral("deviceName"))), QStringLiteral("Outputs"));
}

TEST_F(IOModelViewsTest, UnsupportedDeviceOpensTheDialogAndStillSelectsTheFirstDevice)
{
    StandInPort port({new StandInDevice(QStringLiteral("Dante"), true, true)});
    // Set before the scene exists, so the row reads it on loading and no signal is needed.
    port.connectedDeviceSupported = false;
    auto scene = portRow(port);
    ASSERT_TRUE(scene->isReady());
    EXPECT_TRUE(scene->item("portWarning")->isVisible());
    // The warning is drawn faintly for an unsupported device, against full opacity for a port that
    // has lost its connection.
    EXPECT_DOUBLE_EQ(scene->item("portWarning")->opacity(), 0.6);

    clickOn(*scene, scene->item("portNameArea"));
    RecordingViewStack& stack = scene->engine().viewStack();
    // The order matters: the dialog is opened first and the selection follows, so the warning does
    // not block the choice of the device.
    ASSERT_EQ(stack.calls().size(), 2);
    // Only the start and end of the noted call are compared, which leaves the part between them
    // open.
    EXPECT_TRUE(stack.calls()[0].startsWith(QLatin1String("openView ")));
    EXPECT_TRUE(stack.calls()[0].endsWith(QLatin1String(" Unsupported Device false"))) << qPrintable(stack.calls()[0]);
    EXPECT_EQ(stack.calls()[1], QStringLiteral("selected Dante"));
    // value(0) yields an empty map if nothing was opened, so the checks below fail instead of
    // reading past the end.
    const QVariantMap dialog = stack.openedProperties().value(0);
    EXPECT_EQ(dialog.value("title").toString(), QStringLiteral("Unsupported Device"));
    EXPECT_EQ(dialog.value("text").toString(),
              QStringLiteral("Device connected to this port can't operate at 96kHz. If you wish to use this device you "
                             "must first change this console's sample rate to 48kHz in the Audio Sync menu."));
    EXPECT_EQ(dialog.value("okText").toString(), QStringLiteral("OK"));
    EXPECT_FALSE(dialog.value("showCancelButton").toBool());

    // The same for a port whose current device cannot run at this rate.
    stack.clearCalls();
    // The first flag goes back to supported, so that the second alone can cause the dialog. The
    // direct writes need the emit that follows to reach the bindings.
    port.connectedDeviceSupported = true;
    port.currentDeviceNotSupported = true;
    emit port.changed();
    clickOn(*scene, scene->item("portNameArea"));
    // Again the dialog and the selection, two calls since the list was cleared.
    EXPECT_EQ(stack.calls().size(), 2);
}

TEST_F(IOModelViewsTest, DisconnectedPortThatKeepsDevicesIsDarkRedWithTheWarning)
{
    // The port has lost its connection but its model still holds the device, the case in which the
    // row must warn instead of looking empty.
    StandInPort port({new StandInDevice(QStringLiteral("Stagebox"), true, true)});
    port.isConnected = false;
    auto scene = portRow(port, "selected: true");
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(colourOf(scene->item("portNameBox")), ConsoleColors::instance()->darkRed());
    EXPECT_TRUE(scene->item("portWarning")->isVisible());
    EXPECT_DOUBLE_EQ(scene->item("portWarning")->opacity(), 1.0);
    // Selection affects only the shade: the unselected row takes the darker form of the same red,
    // just as a connected port does with the menu colour.
    scene->item("row")->setProperty("selected", false);
    EXPECT_EQ(colourOf(scene->item("portNameBox")), ConsoleColors::instance()->darkRed().darker());
}

TEST_F(IOModelViewsTest, ReplacedDevicesOfTheSelectedPortAreChosenAgain)
{
    StandInPort port({new StandInDevice(QStringLiteral("Old"), true, true)});
    StandInPort other({new StandInDevice(QStringLiteral("Other"), true, true)});
    auto scene = portRow(port, "selected: true");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* row = scene->item("row");
    clickOn(*scene, scene->item("portNameArea"));
    // Loading and clicking have both left notes by now; they are dropped so that what follows is
    // due to the replacement alone.
    scene->engine().viewStack().clearCalls();

    auto* replacement = new StandInDevice(QStringLiteral("New"), true, true);
    // The port adopted only the devices given to its constructor, so a later one gets its parent
    // by hand, before the model receives it.
    replacement->setParent(&port);
    port.model->replaceDevicesWith({replacement});
    // The new device is selected with no click, and exactly once.
    EXPECT_EQ(scene->engine().viewStack().calls(), QStringList{"selected New"});
    EXPECT_EQ(row->property("selectedDevice").value<QObject*>(), replacement);

    // A row that is not selected keeps quiet.
    row->setProperty("selected", false);
    auto* another = new StandInDevice(QStringLiteral("Another"), true, true);
    another->setParent(&port);
    port.model->replaceDevicesWith({another});
    // The list is not cleared in between, so the unchanged single entry proves that the second
    // replacement was not reported.
    EXPECT_EQ(scene->engine().viewStack().calls(), QStringList{"selected New"});
    // Runs pending deleteLater() requests now, while the port and the scene still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(IOModelViewsTest, RealLocalPortRowListsItsThreeDevices)
{
    // The row is bound to the real model by an expression, so the port must be at index 1 by the
    // time the QML loads.
    auto scene = this->scene(R"(
        PortDelegate {
            objectName: "row"
            width: 300
            port: ioModel.ports.portAt(1)
            selected: true
            onDeviceSelected: viewStack.note("selected " + (device ? device.deviceName : "none"))
        }
    )");
    ASSERT_TRUE(scene->isReady());
    UserInterface::Port* local = root().ioModel->ports()->portAt(1);
    // Guards the index: if the order of the ports changed, the test stops here instead of checking
    // some other port.
    ASSERT_EQ(local->portType(), UserInterface::Port::PortLocal);
    EXPECT_EQ(textOf(scene->item("portName")), local->name());
    // The expected number comes from the model, not from a literal. Equality also means that no
    // local device is left out for lacking sender sockets.
    EXPECT_EQ(shown(ControlScene::itemsNamed(scene->item("row"), QStringLiteral("deviceLine"))).size(),
              local->devices()->count());
    // A selected row chooses a device on loading; that note goes, so the click has to produce its
    // own.
    scene->engine().viewStack().clearCalls();
    clickOn(*scene, scene->item("portNameArea"));
    EXPECT_EQ(scene->engine().viewStack().calls(),
              QStringList{"selected " + local->devices()->deviceAt(0)->deviceName()});
}

TEST_F(IOModelViewsTest, CardViewDrawsNoneEmptyAndOtherDirectionSlots)
{
    // Parent of the cards made below, so they are freed at the end of the test, after the scene
    // that draws them.
    QObject owner;
    using UserInterface::CardTypeClass;
    // The first type and number describe the input side of the slot, the second pair its output
    // side. Here both sides are None, which is not drawn at all, unlike Empty.
    auto* none = new UserInterface::Card({}, {}, CardTypeClass::None, 0, CardTypeClass::None, 0, {}, {}, &owner);
    auto* empty = new UserInterface::Card({}, {}, CardTypeClass::Empty, 1, CardTypeClass::Empty, 1, {}, {}, &owner);
    // A rack slot with only an input card.
    auto* inputOnly = new UserInterface::Card({}, {}, CardTypeClass::AnalogInCard, 2, CardTypeClass::InvalidCardType, 2,
                                              {}, {}, &owner);
    // Both a local and a child of owner. That works because it is declared after owner: it is
    // destroyed first and takes itself off the parent's list. In the reverse order the parent
    // would delete an object on the stack.
    UserInterface::CardModel cards({none, empty, inputOnly}, &owner);

    auto scene = this->scene(R"(
        LocalIOCardView {
            objectName: "cards"
            width: 700; height: 500
            routeSelectionMode: RouteSelection.SelectReceiver
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->item("cards");
    view->setProperty("cardModel", QVariant::fromValue<QObject*>(&cards));
    const QList<QQuickItem*> cardSlots = ControlScene::itemsNamed(view, QStringLiteral("card"));
    // A slot of type None still has an item, so three are found; the next checks show that it is
    // hidden and takes no height.
    ASSERT_EQ(cardSlots.size(), 3);
    EXPECT_FALSE(cardSlots[0]->isVisible());
    EXPECT_EQ(cardSlots[0]->height(), 0);
    EXPECT_EQ(textOf(findItem(cardSlots[1], QStringLiteral("emptySlotText"))), QStringLiteral("Empty Slot"));
    // In receiver mode the slot is judged by its output side. That is InvalidCardType here, so the
    // view says the slot has another type of I/O instead of calling it empty.
    EXPECT_EQ(textOf(findItem(cardSlots[2], QStringLiteral("emptySlotText"))), QStringLiteral("Different I/O Type"));
    EXPECT_TRUE(findItem(cardSlots[2], QStringLiteral("emptySlot"))->isVisible());
    EXPECT_EQ(colourOf(findItem(cardSlots[1], QStringLiteral("emptySlot"))), ConsoleColors::instance()->menuBg());

    // In sender mode the input card is an ordinary card.
    view->setProperty("routeSelectionMode", 0);
    // The slot items found earlier are read again, so the change of mode has to update the
    // existing items and not build new ones.
    EXPECT_FALSE(findItem(cardSlots[2], QStringLiteral("emptySlot"))->isVisible());
    EXPECT_TRUE(findItem(cardSlots[2], QStringLiteral("socketGrid"))->isVisible());
    // Takes the model off the view while both still exist.
    view->setProperty("cardModel", QVariant());
}

// A socket of a card as the card view reads it.
class StandInSocket : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString fullName MEMBER fullName CONSTANT)
    Q_PROPERTY(QObject* meter READ meter CONSTANT)
    Q_PROPERTY(bool safeEnabled MEMBER safeEnabled CONSTANT)
    Q_PROPERTY(bool isRouted MEMBER isRouted CONSTANT)

public:
    // These sockets have no meter, so a tile gets null for it.
    QObject* meter() const { return nullptr; }
    // Invokable because QML calls it as a method. It denies every route, which keeps routing out
    // of the tile checks.
    Q_INVOKABLE bool isRoutedTo(QObject*) const { return false; }

    // This and the two flags are CONSTANT properties, so fill them in before the view reads the
    // socket.
    QString fullName;
    bool safeEnabled = false;
    bool isRouted = false;
};

// A card with its sender sockets in a list of the roles of the program's socket models.
class StandInCard : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int inputCardType MEMBER inputCardType CONSTANT)
    Q_PROPERTY(int outputCardType MEMBER outputCardType CONSTANT)
    Q_PROPERTY(QObject* senderSocketModel READ senderSocketModel CONSTANT)
    Q_PROPERTY(QObject* receiverSocketModel READ senderSocketModel CONSTANT)
    Q_PROPERTY(bool conformsToHardware MEMBER conformsToHardware CONSTANT)

public:
    // Replaces the model's default role names, so delegates see "socket" and "socketNumber". The
    // offsets 1 and 3 have to match those that addSocket() writes, or a delegate reads an
    // undefined value.
    StandInCard()
    {
        m_sockets.setItemRoleNames({{Qt::UserRole + 1, "socket"}, {Qt::UserRole + 3, "socketNumber"}});
    }

    // Takes ownership of the socket by making it a child of the card. The item belongs to the list
    // once appended. The number is stored in the row, apart from the socket, so the view takes it
    // from the role.
    void addSocket(StandInSocket* socket, int number)
    {
        socket->setParent(this);
        auto* item = new QStandardItem;
        // Stored as QObject* and not as the derived type, so that QML receives a plain object.
        item->setData(QVariant::fromValue<QObject*>(socket), Qt::UserRole + 1);
        item->setData(number, Qt::UserRole + 3);
        m_sockets.appendRow(item);
    }

    // Serves both properties, senderSocketModel and receiverSocketModel, so the same sockets
    // appear whichever direction the view asks for.
    QObject* senderSocketModel() { return &m_sockets; }

    int inputCardType = UserInterface::CardTypeClass::AnalogInCard;
    int outputCardType = UserInterface::CardTypeClass::None;
    // False by default, so a card made here has its socket names drawn in red.
    bool conformsToHardware = false;

private:
    // Holds pointers to the sockets without owning them. They are children of the card, and the
    // QObject base deletes them after this member is gone.
    QStandardItemModel m_sockets;
};

TEST_F(IOModelViewsTest, CardViewHandsEachTileItsSocketNumberSafeFlagAndTheCardsConformance)
{
    StandInCard card;
    auto* unnumbered = new StandInSocket;
    unnumbered->fullName = QStringLiteral("Oscillator");
    auto* safe = new StandInSocket;
    safe->fullName = QStringLiteral("Mic 12");
    safe->safeEnabled = true;
    // The numbers differ on purpose: 0 stands for a socket without a number and 12 for a numbered
    // one.
    card.addSocket(unnumbered, 0);
    card.addSocket(safe, 12);
    QStandardItemModel cards;
    // The view's delegates read the card under this role name, so a plain item model can take the
    // place of the card model.
    cards.setItemRoleNames({{Qt::UserRole + 1, "card"}});
    auto* row = new QStandardItem;
    row->setData(QVariant::fromValue<QObject*>(&card), Qt::UserRole + 1);
    cards.appendRow(row);

    auto scene = this->scene(R"(
        LocalIOCardView {
            objectName: "cards"
            width: 700; height: 500
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->item("cards");
    view->setProperty("cardModel", QVariant::fromValue<QObject*>(&cards));
    const QList<QQuickItem*> tiles = ControlScene::itemsNamed(view, QStringLiteral("socketTile"));
    ASSERT_EQ(tiles.size(), 2);
    // Number 0 is shown as no text at all, not as "0", while 12 becomes "12".
    EXPECT_EQ(tiles[0]->property("socketNumberText").toString(), QString());
    EXPECT_EQ(tiles[1]->property("socketNumberText").toString(), QStringLiteral("12"));
    EXPECT_FALSE(tiles[0]->property("safeEnabled").toBool());
    EXPECT_TRUE(tiles[1]->property("safeEnabled").toBool());
    // The colour comes from the card's conformsToHardware and not from anything in the socket.
    EXPECT_EQ(colourOf(findItem(tiles[1], QStringLiteral("socketName"))), QColor("red"))
        << "the card does not match the fitted hardware";
    view->setProperty("cardModel", QVariant());
}

TEST_F(IOModelViewsTest, CardListingShowsTheSocketsEightARowAndReportsTheSocketClicked)
{
    // The handler assigns a new array made by concat(), which spreads its array argument: one
    // click adds three flat values, the name, the card index and the socket index.
    auto scene = this->scene(R"(
        property var picks: []
        CardListing {
            objectName: "listing"
            width: 780; height: 580
            cardModel: ioModel.ports.portAt(1).devices.deviceAt(0).cards
            onSocketSelected: picks = picks.concat([socket.fullName, cardIndex, socketIndex])
        }
    )", QSize(800, 600));
    ASSERT_TRUE(scene->isReady());
    UserInterface::Card* card = root().ioModel->ports()->portAt(1)->devices()->deviceAt(0)->cards()->itemAt(0);
    const QList<QQuickItem*> tiles = ControlScene::itemsNamed(scene->item("listing"), QStringLiteral("socketTile"));
    const int inputs = card->senderSocketModel()->rowCount();
    // Nine tiles are needed because index 8 is read below, the first position after a full row of
    // eight.
    ASSERT_GE(tiles.size(), 9);
    ASSERT_GE(inputs, 9);
    // Indexes 0 to 7 fill the first row, so tile 8 shares its x with tile 0 and lies below it,
    // while tile 1 is level with tile 0.
    EXPECT_EQ(tiles[8]->x(), tiles[0]->x()) << "the ninth tile starts the second row";
    EXPECT_GT(tiles[8]->y(), tiles[0]->y());
    EXPECT_EQ(tiles[1]->y(), tiles[0]->y());
    auto* third = card->senderSocketModel()->itemAt(2);
    EXPECT_EQ(tiles[2]->property("socketText").toString(), third->fullName());
    EXPECT_EQ(tiles[2]->property("socketNumberText").toString(), QString::number(third->number()));

    clickOn(*scene, tiles[2]);
    // Card 0 and socket 2, both counted from zero. A second report of the same click would make
    // six values and fail.
    EXPECT_EQ(scene->window()->property("picks").toList(),
              (QVariantList{third->fullName(), 0, 2}));
}

TEST_F(IOModelViewsTest, SocketColourFollowsRippleAndRoutesInOrder)
{
    // The input whose tile is watched. Channel 8 will receive its route, and channel 9 serves
    // later as a channel it is not routed to.
    UserInterface::SenderSocket* mic = localInput(7);
    ASSERT_NE(mic, nullptr);
    UserInterface::Channel* current = root().channels->at(8);
    UserInterface::Channel* elsewhere = root().channels->at(9);
    // The ripple object offers just a list, a contains() lookup and a change signal, so the test
    // can decide by itself which sockets are in the ripple list.
    auto scene = this->scene(R"(
        QtObject {
            id: ripple
            objectName: "ripple"
            property var sockets: []
            function contains(socket) { return sockets.indexOf(socket) >= 0; }
            signal rippleRouteListChanged()
        }
        property var currentSockets: [channels.at(8).inputSockets.leftSocket, channels.at(8).inputSockets.rightSocket]
        LocalIOCardView {
            objectName: "cards"
            width: 780; height: 580
            cardModel: ioModel.ports.portAt(1).devices.deviceAt(0).cards
            channelSockets: currentSockets
            rippleRouteData: ripple
        }
    )", QSize(800, 600));
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->item("cards");
    QQuickItem* tile = nullptr;
    // The tile is found by its text, which relies on the full names being unique on the card; with
    // a repeated name the last one would be taken.
    for (QQuickItem* candidate : ControlScene::itemsNamed(view, QStringLiteral("socketTile"))) {
        if (candidate->property("socketText").toString() == mic->fullName())
            tile = candidate;
    }
    ASSERT_NE(tile, nullptr);
    QObject* ripple = scene->window()->findChild<QObject*>(QStringLiteral("ripple"));
    ASSERT_NE(ripple, nullptr);
    // The list is written first and the signal raised after it, so whatever answers the signal
    // already reads the new list. With contained false the list is empty and the socket argument
    // has no effect.
    auto setRipple = [ripple](bool contained, UserInterface::SenderSocket* socket) {
        ripple->setProperty("sockets", contained ? QVariant::fromValue(QVariantList{QVariant::fromValue<QObject*>(socket)})
                                                 : QVariant::fromValue(QVariantList{}));
        QMetaObject::invokeMethod(ripple, "rippleRouteListChanged");
    };
    const ConsoleColors* colors = ConsoleColors::instance();

    // The starting colour, for a socket with no route at all; the test must come back to it at the
    // end.
    EXPECT_EQ(colourOf(tile), colors->menuButtonOn());
    root().routingManager->route(mic, current->inputSockets()->leftSocket());
    EXPECT_EQ(colourOf(tile), colors->inputChannel()) << "routed to the current sockets";
    // The route itself stays on channel 8. Only the sockets the view compares with change, to
    // those of channel 9, and the same route now counts as going elsewhere.
    view->setProperty("channelSockets", QVariant::fromValue(QVariantList{
                                            QVariant::fromValue<QObject*>(elsewhere->inputSockets()->leftSocket())}));
    EXPECT_EQ(colourOf(tile), colors->menuBg()) << "routed elsewhere";
    view->setProperty("rippleRoutingEnabled", true);
    setRipple(true, mic);
    // The ripple list wins here: the mic is still routed to channel 8 and the view looks at
    // channel 9, yet its tile takes the colour of a current route.
    EXPECT_EQ(colourOf(tile), colors->inputChannel()) << "in the ripple list";
    setRipple(false, mic);
    EXPECT_EQ(colourOf(tile), colors->menuBg()) << "ripple on and routed";
    // A route is cleared by its receiving socket, so the channel's input is passed and not the
    // mic.
    root().routingManager->clearRouting(current->inputSockets()->leftSocket());
    // The ripple signal is raised once more after the route has gone, so the colour is checked
    // with ripple on, an empty list and no route.
    setRipple(false, mic);
    EXPECT_EQ(colourOf(tile), colors->menuButtonOn());
}

TEST_F(IOModelViewsTest, ReceiverTileRoutedToTheChannelOutputTakesTheInputChannelColour)
{
    UserInterface::Card* card = root().ioModel->ports()->portAt(1)->devices()->deviceAt(0)->cards()->itemAt(0);
    // Checked before itemAt(0) is used below.
    ASSERT_GT(card->receiverSocketModel()->rowCount(), 0);
    auto* output = qobject_cast<UserInterface::ReceiverSocket*>(card->receiverSocketModel()->itemAt(0));
    // The channel's output acts as a source here, so the roles turn round: it is the sender, and
    // the card's output is the receiver.
    UserInterface::SenderSocket* channelOut = root().channels->at(10)->output()->audioSource()->leftSocket();
    ASSERT_TRUE(output && channelOut);
    // Receiver mode makes the tiles stand for the card's outputs, and channelSockets then holds
    // the sending side to compare with.
    auto scene = this->scene(R"(
        LocalIOCardView {
            objectName: "cards"
            width: 780; height: 580
            routeSelectionMode: RouteSelection.SelectReceiver
            cardModel: ioModel.ports.portAt(1).devices.deviceAt(0).cards
            channelSockets: [channels.at(10).output.audioSource.leftSocket]
        }
    )", QSize(800, 600));
    ASSERT_TRUE(scene->isReady());
    // value(0) gives null for an empty list, which the next line catches.
    QQuickItem* tile = ControlScene::itemsNamed(scene->item("cards"), QStringLiteral("socketTile")).value(0);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->property("socketText").toString(), output->fullName());
    EXPECT_EQ(colourOf(tile), ConsoleColors::instance()->menuButtonOn());
    // The sender comes first and the receiver second, the same order as when an input is routed to
    // a channel.
    root().routingManager->route(channelOut, output);
    EXPECT_EQ(colourOf(tile), ConsoleColors::instance()->inputChannel());
    root().routingManager->clearRouting(output);
    EXPECT_EQ(colourOf(tile), ConsoleColors::instance()->menuButtonOn());
}

TEST_F(IOModelViewsTest, ConfigurationChangedWarningOffersToConformOnlyWhenAllowed)
{
    // The counter in the scene turns the signal into a number that C++ can read back.
    auto scene = this->scene(R"(
        property int conforms: 0
        DeviceConfigurationChangedWarning {
            objectName: "warning"
            width: 500
            deviceName: "Stagebox K4"
            onConformClicked: conforms++
        }
    )");
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(textOf(scene->item("warningHeader")), QStringLiteral("Changed"));
    EXPECT_EQ(textOf(scene->item("warningTitle")),
              QStringLiteral("Connected device or the IO configuration of Stagebox K4 has changed"));
    // By default the view only reports the change; the explanation and the button stay hidden
    // until allowConform is set.
    EXPECT_FALSE(scene->item("warningInfo")->isVisible());
    EXPECT_FALSE(scene->item("conformButton")->isVisible());

    scene->item("warning")->setProperty("allowConform", true);
    EXPECT_EQ(textOf(scene->item("warningInfo")),
              QStringLiteral("If you wish to use this device in its current IO configuration, you can conform the "
                             "session to hardware:"));
    QQuickItem* conform = scene->item("conformButton");
    ASSERT_TRUE(conform->isVisible());
    EXPECT_EQ(conform->property("text").toString(), QStringLiteral("Conform"));
    EXPECT_EQ(colourOf(conform), ConsoleColors::instance()->darkGreen());
    clickOn(*scene, conform);
    // Exactly one signal for one click.
    EXPECT_EQ(scene->window()->property("conforms").toInt(), 1);

    // A caller may replace the texts.
    scene->item("warning")->setProperty("header", QStringLiteral("Other"));
    EXPECT_EQ(textOf(scene->item("warningHeader")), QStringLiteral("Other"));
}

TEST_F(IOModelViewsTest, DisconnectedWarningNamesDeviceAndPortOrSaysNoneIsConnected)
{
    // Both names are given, which the full warning needs; the loop below takes them away one at a
    // time.
    auto scene = this->scene(R"(
        property int removals: 0
        DeviceDisconnectedWarning {
            objectName: "warning"
            width: 500
            deviceName: "Stagebox K4"
            portName: "EXO 1"
            onRemoveClicked: removals++
        }
    )");
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(textOf(scene->item("warningHeader")), QStringLiteral("Disconnected"));
    EXPECT_EQ(textOf(scene->item("warningTitle")), QStringLiteral("Stagebox K4 is no longer connected to EXO 1"));
    EXPECT_EQ(textOf(scene->item("warningInfo")),
              QStringLiteral("Reconnect this device to continue using it. Alternatively you can remove it and any "
                             "routes associated with it from this session:"));
    QQuickItem* remove = scene->item("removeButton");
    ASSERT_TRUE(remove->isVisible());
    EXPECT_EQ(remove->property("text").toString(), QStringLiteral("Remove"));
    EXPECT_EQ(colourOf(remove), ConsoleColors::instance()->darkRed());
    clickOn(*scene, remove);
    EXPECT_EQ(scene->window()->property("removals").toInt(), 1);

    // Each name is emptied on its own while the other stays, so either one missing must be enough
    // for the short text. The trace names the property in a failure.
    for (const char* emptied : {"deviceName", "portName"}) {
        SCOPED_TRACE(emptied);
        scene->item("warning")->setProperty(emptied, QString());
        EXPECT_EQ(textOf(scene->item("warningTitle")), QStringLiteral("No device connected"));
        EXPECT_EQ(textOf(scene->item("warningInfo")), QString());
        EXPECT_FALSE(scene->item("removeButton")->isVisible());
        // Both names are put back, so the second pass tests an empty portName and not two empty
        // names.
        scene->item("warning")->setProperty("deviceName", QStringLiteral("Stagebox K4"));
        scene->item("warning")->setProperty("portName", QStringLiteral("EXO 1"));
    }
}

TEST_F(IOModelViewsTest, ControlModeOfAPortWithoutOneShowsFullAndIgnoresClicks)
{
    auto scene = this->scene(R"(
        SocketControlModeControl {
            objectName: "control"
            port: ioModel.ports.portAt(1)
        }
    )");
    ASSERT_TRUE(scene->isReady());
    UserInterface::Port* local = root().ioModel->ports()->portAt(1);
    // The whole test rests on this: a port that did have a control mode would react to the click
    // below.
    ASSERT_FALSE(local->hasSocketControlMode());
    QQuickItem* full = scene->item("fullButton");
    QQuickItem* receive = scene->item("receiveButton");
    EXPECT_EQ(textOf(scene->item("controlModeHeader")), QStringLiteral("Port control mode"));
    EXPECT_EQ(colourOf(scene->item("controlModeHeader")), ConsoleColors::instance()->mediumGrey());
    EXPECT_TRUE(full->property("checked").toBool());
    EXPECT_FALSE(receive->property("checked").toBool());
    // The click reaches the button's mouse area but must change neither the buttons nor the mode
    // stored in the port, so both are checked.
    clickOn(*scene, findItem(receive, QStringLiteral("modeButtonMouseArea")));
    EXPECT_TRUE(full->property("checked").toBool());
    EXPECT_EQ(local->socketControlMode(), UserInterface::Port::Full);
    EXPECT_EQ(colourOf(findItem(full, QStringLiteral("modeButtonLabel"))), ConsoleColors::instance()->lightGrey());

    // Without a port nothing is checked.
    scene->item("control")->setProperty("port", QVariant());
    // The checked state follows the port, so it goes off with it and does not stay at the full
    // mode of the last port.
    EXPECT_FALSE(full->property("checked").toBool());
}

// A port that offers the choice, as the control reads it.
class ModePort : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasSocketControlMode MEMBER hasMode CONSTANT)
    Q_PROPERTY(int socketControlMode MEMBER mode NOTIFY modeChanged)

public:
    // CONSTANT for QML, so it has to hold before the control is loaded.
    bool hasMode = true;
    // An int because the property is one; the values are those of the port's enum. As a MEMBER
    // property with a NOTIFY signal, a changed value written through QML emits modeChanged without
    // any code here.
    int mode = UserInterface::Port::Full;

signals:
    void modeChanged();
};

TEST_F(IOModelViewsTest, ControlModeSwitchesAPortThatHasOne)
{
    ModePort port;
    // The scene is built directly because it needs one more context property than the fixture
    // sets. The port is captured by reference and is declared first.
    auto scene = std::make_unique<ControlScene>(
        R"(
        SocketControlModeControl {
            objectName: "control"
            port: modePort
        }
    )",
        [this, &port](ControlsTestEngine& engine) {
            prepare()(engine);
            engine.rootContext()->setContextProperty(QStringLiteral("modePort"), &port);
        });
    ASSERT_TRUE(scene->isReady());
    QQuickItem* full = scene->item("fullButton");
    QQuickItem* receive = scene->item("receiveButton");
    // Light text shows that the control is live, where a port without the mode has a grey heading.
    EXPECT_EQ(colourOf(scene->item("controlModeHeader")), ConsoleColors::instance()->lightText());
    // The click makes the control write the port's mode; the change signal then moves the checked
    // state of both buttons, so the checks cover the full way there and back.
    clickOn(*scene, findItem(receive, QStringLiteral("modeButtonMouseArea")));
    EXPECT_EQ(port.mode, UserInterface::Port::ReadOnly);
    EXPECT_TRUE(receive->property("checked").toBool());
    EXPECT_FALSE(full->property("checked").toBool());
    // The border is an object of its own, so its colour is read in a second step.
    EXPECT_EQ(findItem(receive, QStringLiteral("modeButtonFrame"))->property("border").value<QObject*>()
                  ->property("color").value<QColor>(),
              ConsoleColors::instance()->socketControlMode());
    clickOn(*scene, findItem(full, QStringLiteral("modeButtonMouseArea")));
    EXPECT_EQ(port.mode, UserInterface::Port::Full);
    EXPECT_TRUE(full->property("checked").toBool());
}

TEST_F(IOModelViewsTest, ExoSetupPlugsTheChosenCardAndRackIntoTheChosenSlot)
{
    // As high as the scene shows it, below the top bar.
    auto scene = show("IOEditorView.qml", {{"width", 1600}, {"height", 700}, {"visible", true}});
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->root();
    EXPECT_EQ(view->property("title").toString(), QStringLiteral("EXO Setup"));
    EXPECT_EQ(colourOf(view, "titleColor"), ConsoleColors::instance()->automixMenu());

    // The card kinds with their port device types.
    const QVariantList kinds = view->property("cardKinds").toList();
    // Asserted because the entries are used by index below.
    ASSERT_EQ(kinds.size(), 17);
    // A sample of the kinds and not the full list. They are looked up by name, so their position
    // in the list is not tested here.
    const std::pair<const char*, int> expected[] = {{"Empty", UserInterface::Port::Empty},
                                                    {"AMM", UserInterface::Port::Automixer},
                                                    {"Madi", UserInterface::Port::Madi},
                                                    {"Dante 6496", UserInterface::Port::Dante6496},
                                                    {"EXO ME", UserInterface::Port::DurivEvuduMe},
                                                    {"EXO RAZID", UserInterface::Port::Razid},
                                                    {"AVB", UserInterface::Port::Avb}};
    for (const auto& [name, value] : expected) {
        bool found = false;
        for (const QVariant& kind : kinds) {
            const QVariantMap entry = kind.toMap();
            if (entry.value("name").toString() == QLatin1String(name)) {
                found = true;
                EXPECT_EQ(entry.value("value").toInt(), value) << name;
                // Among these samples only "Madi" is marked as a rack device. Wrapping the name in
                // QByteArray compares the characters; two plain char pointers would compare
                // addresses.
                EXPECT_EQ(entry.value("rackDevice").toBool(), QByteArray(name) == "Madi") << name;
            }
        }
        EXPECT_TRUE(found) << name;
    }

    // The rack list is open only to the MADI cards.
    const QList<QQuickItem*> cardEntries = ControlScene::itemsNamed(view, QStringLiteral("cardTypeListEntry"));
    const QList<QQuickItem*> rackEntries = ControlScene::itemsNamed(view, QStringLiteral("rackTypeListEntry"));
    ASSERT_EQ(cardEntries.size(), 17);
    ASSERT_EQ(rackEntries.size(), 7);
    // Every card kind can be reached: no entry reaches past the view's foot or into another list.
    QQuickItem* rackList = findItem(view, QStringLiteral("rackTypeList"));
    // Both rectangles are brought into the view's coordinates, as the lists have different parents
    // and their own positions cannot be compared.
    const QRectF racks = rackList->mapRectToItem(view, QRectF(0, 0, rackList->width(), rackList->height()));
    for (QQuickItem* entry : cardEntries) {
        // Inside this loop the name hides the shown() helper.
        const QRectF shown = entry->mapRectToItem(view, QRectF(0, 0, entry->width(), entry->height()));
        EXPECT_LE(shown.bottom(), view->height()) << entry->property("entryName").toString().toStdString();
        EXPECT_FALSE(shown.intersects(racks)) << entry->property("entryName").toString().toStdString();
    }
    EXPECT_FALSE(rackList->isEnabled());
    // Entries 2 and 3 open the rack list and 6 closes it. 6 comes last on purpose: the opacity
    // check after the loop needs the list disabled.
    for (int index : {2, 3, 6}) {
        scene->click(cardEntries[index]);
        EXPECT_EQ(rackList->isEnabled(), index != 6) << index;
    }
    EXPECT_DOUBLE_EQ(rackList->opacity(), 0.5);

    // A rack kind chosen on a MADI card goes to the controller with its rows.
    scene->click(cardEntries[2]);
    Kestrune::UI::ExoController* controller = root().exoController;
    // Entry 5 is the StageboxK4, a horizontal rack; it can be clicked because a MADI card was
    // chosen again just before.
    scene->click(rackEntries[5]);
    EXPECT_EQ(controller->rackType(), static_cast<int>(UserInterface::DeviceTypeClass::StageboxK4));
    EXPECT_FALSE(view->property("verticalRack").toBool());
    // The number of rows is taken from the real rack model, which follows the type just set, and
    // the view must draw one row for each.
    const int rows = controller->rackModel()->rowCount();
    ASSERT_GT(rows, 0);
    const QList<QQuickItem*> rackRows = ControlScene::itemsNamed(view, QStringLiteral("rackRow"));
    ASSERT_EQ(rackRows.size(), rows);
    EXPECT_EQ(rackRows[0]->height(), 40);
    const QModelIndex first = controller->rackModel()->index(0);
    EXPECT_EQ(textOf(findItem(rackRows[0], QStringLiteral("cardNumber"))),
              first.data(Kestrune::UI::RackModel::CardNumberRole).toString());
    EXPECT_EQ(colourOf(findItem(rackRows[0], QStringLiteral("cardNumber"))), QColor("#ffffff"));
    // Entry 1 is the StageboxK6, a vertical rack, which the view draws by turning the column by
    // -90 degrees.
    scene->click(rackEntries[1]);
    EXPECT_EQ(controller->rackType(), static_cast<int>(UserInterface::DeviceTypeClass::StageboxK6));
    EXPECT_TRUE(view->property("verticalRack").toBool());
    EXPECT_EQ(findItem(view, QStringLiteral("rackColumn"))->rotation(), -90);

    // The drop-down of a rack slot writes the chosen card.
    const QList<QQuickItem*> options = ControlScene::itemsNamed(view, QStringLiteral("cardOptions"));
    int withOptions = -1;
    // Finds the first row that offers at least two cards, as option 1 is chosen below. Drop-downs
    // and model rows are matched by position, and -1 is left if none fits.
    for (int row = 0; row < options.size(); ++row) {
        if (controller->rackModel()->index(row).data(Kestrune::UI::RackModel::HasCardOptionsRole).toBool()
            && options[row]->property("count").toInt() > 1) {
            withOptions = row;
            break;
        }
    }
    ASSERT_GE(withOptions, 0);
    EXPECT_TRUE(options[withOptions]->isEnabled());
    // In a Qt combo box, setting currentIndex from code does not emit activated(), which belongs
    // to a choice by the user. The signal is therefore raised by hand, after the index is in
    // place.
    options[withOptions]->setProperty("currentIndex", 1);
    QMetaObject::invokeMethod(options[withOptions], "activated", Q_ARG(int, 1));
    const QModelIndex chosenRow = controller->rackModel()->index(withOptions);
    auto* offered = chosenRow.data(Kestrune::UI::RackModel::CardOptionsRole).value<QAbstractListModel*>();
    ASSERT_NE(offered, nullptr);
    // The role number is found through its name, so the test does not depend on how the option
    // model numbers its roles.
    EXPECT_EQ(chosenRow.data(Kestrune::UI::RackModel::CardNameRole).toString(),
              offered->index(1).data(offered->roleNames().key("name")).toString());

    // The slot buttons; the emulation button asks the controller, which answers with its
    // signal, and the state is read again.
    QQuickItem* emulation = findItem(view, QStringLiteral("emulationButton"));
    scene->click(findItem(view, QStringLiteral("slotButton1")));
    EXPECT_EQ(view->property("selectedSlot").toInt(), 1);
    EXPECT_EQ(colourOf(findItem(view, QStringLiteral("slotButton1"))), ConsoleColors::instance()->darkGreen());
    EXPECT_EQ(colourOf(findItem(view, QStringLiteral("slotButton0"))), ConsoleColors::instance()->lightGrey());
    // The state is read from the controller and not assumed, so the colour check holds for either
    // value.
    const bool emulated = controller->emulationEnabled(1);
    EXPECT_EQ(view->property("slotEmulated").toBool(), emulated);
    EXPECT_EQ(colourOf(emulation), emulated ? ConsoleColors::instance()->prefsMenu()
                                            : ConsoleColors::instance()->lightGrey());
    // Set up before the click, or a signal sent during it would be missed.
    QSignalSpy answered(controller, &Kestrune::UI::ExoController::emulationEnabledChanged);
    scene->click(emulation);
    EXPECT_EQ(answered.count(), 1);
    // Compared with what the controller now says and not with the opposite of the old state, so
    // the view is tested even if the controller keeps its state.
    EXPECT_EQ(view->property("slotEmulated").toBool(), controller->emulationEnabled(1));
}

// The EXO controller as the set-up view calls it, keeping each call.
class RecordingExoSetup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int rackType READ rackType WRITE setRackType NOTIFY rackTypeChanged)
    Q_PROPERTY(QObject* rackModel READ rackModel CONSTANT)

public:
    int rackType() const { return m_rackType; }
    // Notes and signals every write, also one that repeats the current value, so a needless write
    // by the view shows up in calls. It does not pass the type on to the rack model.
    void setRackType(int type)
    {
        m_rackType = type;
        calls << QStringLiteral("rackType %1").arg(type);
        emit rackTypeChanged();
    }
    QObject* rackModel() { return &m_rackModel; }

    // A slot that is not in the map reads as false and is not added.
    Q_INVOKABLE bool emulationEnabled(int slot) const { return emulated.value(slot); }
    // The map is changed before the signal goes out, because the view reads the state again when
    // it hears the signal.
    Q_INVOKABLE void setEmulationEnabled(int slot, bool enabled)
    {
        calls << QStringLiteral("setEmulationEnabled %1 %2").arg(slot).arg(enabled ? "true" : "false");
        emulated[slot] = enabled;
        emit emulationEnabledChanged();
    }
    // Only notes the call; neither the emulation state nor the rack changes.
    Q_INVOKABLE void connectExoCard(int slot, int cardType)
    {
        calls << QStringLiteral("connectExoCard %1 %2").arg(slot).arg(cardType);
    }

    QStringList calls;
    // The two slots start out different, so a view that failed to read the state on a change of
    // slot would show the wrong value.
    QMap<int, bool> emulated{{0, false}, {1, true}};

signals:
    void rackTypeChanged();
    void emulationEnabledChanged();

private:
    int m_rackType = 0;
    Kestrune::UI::RackModel m_rackModel;
};

// The set-up view over a recording controller, with the fixture's context.
std::unique_ptr<ProgramViewScene> showExoSetup(const std::function<void(ControlsTestEngine&)>& prepare,
                                               RecordingExoSetup& controller)
{
    // The prepare function is copied into the lambda, but the controller is held by reference and
    // must outlive the scene returned.
    return std::make_unique<ProgramViewScene>(
        "IOEditorView.qml",
        [prepare, &controller](ControlsTestEngine& engine) {
            // The fixture's context is set first, so that if it already holds an exoController,
            // the line below replaces it.
            prepare(engine);
            engine.rootContext()->setContextProperty(QStringLiteral("exoController"), &controller);
        },
        QVariantMap{{"width", 1600}, {"height", 800}, {"visible", true}});
}

TEST_F(IOModelViewsTest, ExoSetupCallsTheControllerWithTheChosenSlotAndValues)
{
    RecordingExoSetup controller;
    auto setup = showExoSetup(prepare(), controller);
    ProgramViewScene& scene = *setup;
    ASSERT_TRUE(scene.isReady());
    QQuickItem* view = scene.root();
    const QList<QQuickItem*> cardEntries = ControlScene::itemsNamed(view, QStringLiteral("cardTypeListEntry"));
    const QList<QQuickItem*> rackEntries = ControlScene::itemsNamed(view, QStringLiteral("rackTypeListEntry"));
    ASSERT_EQ(cardEntries.size(), 17);
    ASSERT_EQ(rackEntries.size(), 7);
    QQuickItem* emulation = findItem(view, QStringLiteral("emulationButton"));
    EXPECT_FALSE(view->property("slotEmulated").toBool());

    scene.click(cardEntries[15]);
    scene.click(findItem(view, QStringLiteral("updateSlotButton")));
    // Plugging in a card must leave the emulation state alone, so it is still off for slot 0.
    EXPECT_TRUE(view->property("slotEmulated").toBool() == false);
    scene.click(emulation);
    EXPECT_TRUE(view->property("slotEmulated").toBool()) << "read again after the controller's signal";
    EXPECT_EQ(colourOf(emulation), ConsoleColors::instance()->prefsMenu());

    // The second slot, emulated: the state is read on the change of slot.
    scene.click(findItem(view, QStringLiteral("slotButton1")));
    EXPECT_TRUE(view->property("slotEmulated").toBool());
    scene.click(cardEntries[3]);
    scene.click(rackEntries[3]);
    scene.click(findItem(view, QStringLiteral("updateSlotButton")));
    scene.click(emulation);
    // Called directly with -1, which asks for no rack. The argument is a QVariant because QML
    // functions take their untyped parameters that way.
    QMetaObject::invokeMethod(view, "chooseRack", Q_ARG(QVariant, -1));
    // Choosing a card writes nothing until the update button is pressed, while choosing a rack
    // writes at once. That is why the rack type of slot 1 comes before its connectExoCard,
    // although the card was clicked first.
    EXPECT_EQ(controller.calls,
              (QStringList{QStringLiteral("connectExoCard 0 %1").arg(static_cast<int>(UserInterface::Port::Razid)),
                           QStringLiteral("setEmulationEnabled 0 true"),
                           QStringLiteral("rackType %1").arg(static_cast<int>(UserInterface::DeviceTypeClass::StageboxK1)),
                           QStringLiteral("connectExoCard 1 %1").arg(static_cast<int>(UserInterface::Port::MadiCat5)),
                           QStringLiteral("setEmulationEnabled 1 false"),
                           QStringLiteral("rackType %1").arg(static_cast<int>(UserInterface::DeviceTypeClass::None))}));
    EXPECT_FALSE(view->property("verticalRack").toBool()) << "no rack is drawn horizontally";
}

// Opened again, the set-up shows the rack and the cards chosen before, not the first options.
TEST_F(IOModelViewsTest, ExoSetupOpensAtTheRackAndCardsChosenBefore)
{
    RecordingExoSetup controller;
    // The cast holds because rackModel() returns the address of a RackModel member.
    auto* rack = static_cast<Kestrune::UI::RackModel*>(controller.rackModel());
    // The type is set on the model and again on the controller, since the recording setter does
    // not forward it. Both must agree before the view opens.
    rack->setRackType(Kestrune::Core::DeviceType::StageboxK4);
    controller.setRackType(static_cast<int>(UserInterface::DeviceTypeClass::StageboxK4));
    // Drops the note from the set-up above, so that the later check for an empty list is about the
    // opening alone.
    controller.calls.clear();
    const int selectedCardIndex = Kestrune::UI::RackModel::SelectedCardIndexRole;
    // Writes option 3 to row 0, and option 8 to row 2 below; rows 1 and 3 are left alone and must
    // show option 0, "Empty".
    ASSERT_TRUE(rack->setData(rack->index(0), 3, selectedCardIndex));
    ASSERT_TRUE(rack->setData(rack->index(2), 8, selectedCardIndex));

    auto setup = showExoSetup(prepare(), controller);
    ProgramViewScene& scene = *setup;
    ASSERT_TRUE(scene.isReady());
    QQuickItem* view = scene.root();
    const QList<QQuickItem*> options = ControlScene::itemsNamed(view, QStringLiteral("cardOptions"));
    ASSERT_EQ(options.size(), 4);
    const std::pair<int, const char*> shown[] = {{3, "AES In/Out"}, {0, "Empty"}, {8, "Analog Out Card"}, {0, "Empty"}};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // Index and text are both checked, as a drop-down could hold the right index and still
        // show another entry.
        EXPECT_EQ(options[row]->property("currentIndex").toInt(), shown[row].first);
        EXPECT_EQ(options[row]->property("displayText").toString(), QString::fromLatin1(shown[row].second));
    }
    EXPECT_EQ(view->property("rackKindIndex").toInt(), 5) << "StageboxK4";
    EXPECT_FALSE(view->property("verticalRack").toBool());
    EXPECT_TRUE(controller.calls.isEmpty()) << "opening writes nothing";

    // A choice made now is what the next opening shows.
    options[1]->setProperty("currentIndex", 2);
    QMetaObject::invokeMethod(options[1], "activated", Q_ARG(int, 2));
    // A second view over the same controller. The choice can reach it only through the rack model,
    // which the first view must have written.
    auto again = showExoSetup(prepare(), controller);
    ASSERT_TRUE(again->isReady());
    const QList<QQuickItem*> reopened = ControlScene::itemsNamed(again->root(), QStringLiteral("cardOptions"));
    ASSERT_EQ(reopened.size(), 4);
    EXPECT_EQ(reopened[1]->property("displayText").toString(), QStringLiteral("AES In"));
}

} // namespace

#include "IOModelViewsTest.moc"
