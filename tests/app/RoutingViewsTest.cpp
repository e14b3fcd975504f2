/*
 * Opens the routing page and small pages of strip columns and labels over a real console, clicks
 * and triggers them, and compares what they show with the sockets and channels behind them. One
 * console and one Layout serve the whole suite, so state that a test changes carries over unless
 * it is put back. A test prepares channels and routes first, then builds its scene through
 * openRouting or host, which publish the console to the engine before selecting a channel.
 * Receivers are noted in m_touched through route or forget, and TearDown unroutes them; other
 * settings are put back by the test itself.
 */
#include "core/processing/IAutomixer.h"
#include "engine/protocol/ConsoleMessage.h"
#include "tests/support/MemoryBankData.h"
#include "tests/support/MemoryUiChannelData.h"
#include "tests/support/ui/ConsoleRootFixture.h"
#include "tests/support/ui/FakeUiModel.h"
#include "tests/support/ui/ItemSearch.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "ui/io/AudioReceiver.h"
#include "ui/io/AbstractSocket.h"
#include "ui/io/AudioSource.h"
#include "ui/io/Card.h"
#include "ui/io/CardModel.h"
#include "ui/io/IIODevice.h"
#include "ui/io/IODeviceModel.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/io/ReceiverSocketModel.h"
#include "ui/io/SenderSocket.h"
#include "ui/io/SenderSocketModel.h"
#include "ui/layout/ChannelBank.h"
#include "ui/layout/ConsoleBanks.h"
#include "ui/routing/RouteSelectionModeClass.h"
#include "ui/routing/RouteSelectionTypeClass.h"
#include "ui/routing/RoutingModel.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/ConsoleMetrics.h"
#include "ui/strip/AutomixerModel.h"
#include "ui/strip/BusChannel.h"
#include "ui/strip/ChannelAutoMixer.h"
#include "ui/strip/Channel.h"
#include "ui/strip/ChannelBusSend.h"
#include "ui/strip/ChannelBusSends.h"
#include "ui/strip/Insert.h"
#include "ui/strip/Output.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using UserInterface::DeviceTypeClass;
using UserInterface::Port;
using RouteType = Kestrune::UI::RouteSelectionTypeClass;

// A null item reads as empty text, so a lookup that found nothing ends in a failed comparison with
// the expected words instead of a crash.
QString textOf(const QQuickItem* item)
{
    return item ? item->property("text").toString() : QString();
}

// isVisible gives the effective visibility, so an item inside a hidden parent counts as hidden
// too. Null also counts as hidden: a false result covers both an item that is absent and one that
// is not shown.
bool shows(const QQuickItem* item)
{
    return item && item->isVisible();
}

// The routing views over the whole console: the input channels stand in one bank of the
// console layout, so that a pick routes the selected channel, and the session's automixer is
// the console's.
class RoutingViewsTest : public ConsoleRootFixture
{
protected:
    // Runs once for the suite. The base must go first, as it provides s_root, whose channels and
    // automixer are used here.
    static void SetUpTestSuite()
    {
        ConsoleRootFixture::SetUpTestSuite();
        // Without a working console the layout is not built and s_layout stays null, which the
        // delete in TearDownTestSuite accepts.
        if (!s_root->initialised)
            return;
        s_layout = new Layout;
        UserInterface::ChannelList* channels = s_root->channels;
        QList<UserInterface::Channel*> inputs;
        for (int row = 0; row < channels->count(); ++row) {
            UserInterface::Channel* channel = channels->at(row);
            // Each channel of the console gets a record with its own number and type, whatever its
            // strip type. The layout keeps a shared reference, so the records live at least as
            // long as the layout.
            auto record = std::make_shared<MemoryUiChannelData>(channel->channelNumber(), channel->coreChannelType());
            s_layout->records.push_back(record);
            channel->setData(record);
            // Other strips get their data record above but no place in the bank.
            if (channel->type() == KestruneTypes::StripTypeInput)
                inputs << channel;
        }
        auto* bank = new UserInterface::ChannelBank(s_layout->bankRecord, inputs.size(), &s_layout->banks);
        // Row i of the bank takes the i-th input strip, the same order by which input(i) counts,
        // so both name the same channel.
        for (int i = 0; i < inputs.size(); ++i)
            bank->insertRow(i, inputs.at(i));
        s_layout->banks.add(bank);
        // Made last, when the banks handed to it already hold the filled bank.
        s_layout->automixer = new Kestrune::UI::AutomixerModel(
            s_root->root().resolve<Kestrune::Core::IAutomixer>(), &s_layout->banks);
    }

    static void TearDownTestSuite()
    {
        // The layout goes before the console, because its bank and automixer were built from the
        // console's channels and services.
        delete s_layout;
        s_layout = nullptr;
        ConsoleRootFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        ConsoleRootFixture::SetUp();
        m_touched.clear();
    }

    // Every route a test made goes again, and the channels it changed are mono again.
    void TearDown() override
    {
        // A null source is what unroutes a receiver. One that the test has already cleared, or
        // that is listed twice, is just cleared again.
        for (UserInterface::ReceiverSocket* receiver : qAsConst(m_touched))
            receiver->setAudioSource(nullptr);
        for (int row = 0; row < root().channels->count(); ++row) {
            UserInterface::Channel* channel = root().channels->at(row);
            // This reset covers input strips alone. A test that changes the stereo mode of another
            // strip, such as the master, has to restore it itself.
            if (channel->type() == KestruneTypes::StripTypeInput && channel->isStereo())
                channel->setStereo(false);
        }
    }

    // The returned function captures nothing and reads the suite's static objects when it runs, so
    // it does not depend on the fixture object. The views find the automixer by the context name
    // "automixer" and the banks through the UI model.
    std::function<void(ControlsTestEngine&)> prepareLayout()
    {
        return [](ControlsTestEngine& engine) {
            s_root->publishTo(engine);
            engine.uiModel().banks = &s_layout->banks;
            engine.rootContext()->setContextProperty(QStringLiteral("automixer"), s_layout->automixer);
        };
    }

    // The routing view as its openers open it: the title and the initial properties, shown
    // active for the console's selection.
    std::unique_ptr<ProgramViewScene> openRouting(UserInterface::Channel* channel, const QString& title,
                                                  QVariantMap properties)
    {
        // The map was passed by value, so the caller's copy is untouched. The five keys set here
        // replace entries of the same name that the caller may have given.
        properties.insert(QStringLiteral("title"), title);
        properties.insert(QStringLiteral("width"), 1600);
        properties.insert(QStringLiteral("height"), 800);
        properties.insert(QStringLiteral("visible"), true);
        properties.insert(QStringLiteral("viewStatus"), ViewStatusActive);
        return std::make_unique<ProgramViewScene>(
            "IORoutingView.qml",
            [this, channel](ControlsTestEngine& engine) {
                // The console is published before the selection is made on the engine's model. The
                // channel is not among the view's properties; the model's selection is what
                // carries it.
                prepareLayout()(engine);
                engine.uiModel().selectChannel(channel);
            },
            properties);
    }

    // A small page hosting the columns; the console's selection is the channel chosen last.
    std::unique_ptr<ControlScene> host(const QByteArray& body)
    {
        return std::make_unique<ControlScene>(
            body,
            [this](ControlsTestEngine& engine) {
                prepareLayout()(engine);
                // m_selected is read when the scene sets itself up, so uiSelect has to be called
                // before host. Tests that do not call it run with a null selection.
                engine.uiModel().selectChannel(m_selected);
            },
            QSize(900, 700));
    }

    // Counts from zero over the input strips alone. With rows input, aux, input, input(1) is the
    // channel in row 2. Returns null when there are fewer inputs than asked for.
    UserInterface::Channel* input(int index) const
    {
        int seen = 0;
        for (int row = 0; row < root().channels->count(); ++row) {
            UserInterface::Channel* channel = root().channels->at(row);
            // The counter stands after the type check, so that && skips the increment for other
            // strips.
            if (channel->type() == KestruneTypes::StripTypeInput && seen++ == index)
                return channel;
        }
        return nullptr;
    }

    // The first strip of a type in console order, or null when the console has none, which callers
    // check before use.
    UserInterface::Channel* firstOfType(KestruneTypes::StripType type) const
    {
        for (int row = 0; row < root().channels->count(); ++row) {
            if (root().channels->at(row)->type() == type)
                return root().channels->at(row);
        }
        return nullptr;
    }

    // The first port of a type, or null when there is none.
    Port* portOfType(Port::PortType type) const
    {
        UserInterface::PortModel* ports = root().ioModel->ports();
        for (int row = 0; row < ports->count(); ++row) {
            if (ports->portAt(row)->portType() == type)
                return ports->portAt(row);
        }
        return nullptr;
    }

    // Relies on the console having a local port with at least one device. It is the device the
    // views fall back to for an unrouted channel of most route types.
    UserInterface::IIODevice* localDevice() const { return portOfType(Port::PortLocal)->devices()->deviceAt(0); }

    // The local microphone input and the local output of a number.
    UserInterface::SenderSocket* mic(int number) const
    {
        UserInterface::CardModel* cards = localDevice()->cards();
        for (int card = 0; card < cards->count(); ++card) {
            UserInterface::SenderSocketModel* sockets = cards->itemAt(card)->senderSocketModel();
            for (int row = 0; row < sockets->rowCount(); ++row) {
                // A row that holds no sender socket gives null here and is passed over.
                auto* socket = qobject_cast<UserInterface::SenderSocket*>(sockets->itemAt(row));
                if (socket && socket->number() == number)
                    return socket;
            }
        }
        return nullptr;
    }

    // Unlike mic, this takes a position counted from zero, running on across the cards. If the
    // first card had 8 outputs, localOutput(8) would be the first output of the second card.
    UserInterface::ReceiverSocket* localOutput(int index) const
    {
        UserInterface::CardModel* cards = localDevice()->cards();
        int seen = 0;
        for (int card = 0; card < cards->count(); ++card) {
            UserInterface::ReceiverSocketModel* sockets = cards->itemAt(card)->receiverSocketModel();
            for (int row = 0; row < sockets->rowCount(); ++row) {
                auto* socket = qobject_cast<UserInterface::ReceiverSocket*>(sockets->itemAt(row));
                // As in input, the count goes up only for rows that really hold a receiver.
                if (socket && seen++ == index)
                    return socket;
            }
        }
        return nullptr;
    }

    // Routes a receiver in the core, as a snapshot recall or another view would.
    void route(UserInterface::ReceiverSocket* receiver, UserInterface::SenderSocket* sender)
    {
        // A failed ASSERT leaves this helper but not the test that called it. Standing before the
        // append, the checks also keep null out of the list that TearDown walks.
        ASSERT_NE(receiver, nullptr);
        ASSERT_NE(sender, nullptr);
        m_touched << receiver;
        receiver->setAudioSource(sender);
    }

    // Notes a receiver that the test will route by clicking in a view, so that TearDown clears it.
    // It changes no route itself.
    void forget(UserInterface::ReceiverSocket* receiver) { m_touched << receiver; }

    // The tile of a socket number in the routing view's card listing.
    static QQuickItem* tile(ProgramViewScene& view, int number)
    {
        QQuickItem* listing = view.item("cardListing");
        for (QQuickItem* tile : ControlScene::itemsNamed(listing, QStringLiteral("socketTile"))) {
            // The tile offers its number as text, so the number is turned into text and compared
            // whole: 1 does not match 10.
            if (tile->property("socketNumberText").toString() == QString::number(number))
                return tile;
        }
        // Marks the test as failed but lets it run on, so the caller still receives null.
        ADD_FAILURE() << "no tile of socket " << number;
        return nullptr;
    }

    // The tile of a socket in the routing view's card listing, found by its name.
    static QQuickItem* tileOf(ProgramViewScene& view, const UserInterface::AbstractSocket* socket)
    {
        // Used for outputs, which the tests hold as sockets and not by number. The full name must
        // match exactly.
        QQuickItem* listing = view.item("cardListing");
        for (QQuickItem* tile : ControlScene::itemsNamed(listing, QStringLiteral("socketTile"))) {
            if (tile->property("socketText").toString() == socket->fullName())
                return tile;
        }
        ADD_FAILURE() << "no tile of " << qPrintable(socket->fullName());
        return nullptr;
    }

    // A size of the scene's metrics.
    static int metricsFont(const char* name)
    {
        // A name that the metrics do not have gives an invalid value, which reads as 0.
        return ConsoleMetrics::instance()->property(name).toInt();
    }

    // Takes effect at the next host call. A scene that is already open keeps its selection, and
    // openRouting uses its own channel argument.
    void uiSelect(UserInterface::Channel* channel) { m_selected = channel; }

    // Shows the effects device in a routing view; false when the console has none.
    bool showEffects(ProgramViewScene& view) const
    {
        UserInterface::PortModel* ports = root().ioModel->ports();
        for (int row = 0; row < ports->count(); ++row) {
            UserInterface::IODeviceModel* devices = ports->portAt(row)->devices();
            for (int index = 0; index < devices->count(); ++index) {
                if (devices->deviceAt(index)->deviceType() != DeviceTypeClass::Effect)
                    continue;
                // Parameters of functions written in QML are passed as QVariant, so port and
                // device are first made QObject pointers and then wrapped.
                QMetaObject::invokeMethod(view.root(), "chooseDevice",
                                          Q_ARG(QVariant, QVariant::fromValue<QObject*>(ports->portAt(row))),
                                          Q_ARG(QVariant, QVariant::fromValue<QObject*>(devices->deviceAt(index))));
                return true;
            }
        }
        return false;
    }

    // The dialog the view stack was asked to open last, made from its component.
    static std::unique_ptr<QObject> openedDialog(ControlsTestEngine& engine)
    {
        const QList<QVariant> items = engine.viewStack().openedItems();
        auto* component = items.isEmpty() ? nullptr : qobject_cast<QQmlComponent*>(items.last().value<QObject*>());
        if (!component) {
            ADD_FAILURE() << "no dialog was opened";
            return nullptr;
        }
        // Made in the context in which the component was declared, so that ids and names of that
        // document resolve inside the dialog, and with the properties recorded for the same
        // opening.
        std::unique_ptr<QObject> dialog(component->createWithInitialProperties(
            engine.viewStack().openedProperties().last(), component->creationContext()));
        EXPECT_NE(dialog, nullptr) << qPrintable(component->errorString());
        return dialog;
    }

    // Values for the viewStatus property of the page. openRouting opens with the active one; tests
    // set the inactivating one by hand to play the view being left.
    static constexpr int ViewStatusActive = 2;
    static constexpr int ViewStatusInactivating = 3;

    // What the suite adds to the console. Members are destroyed in reverse order, so the banks go
    // before the bank record and the channel records declared above them.
    struct Layout
    {
        std::vector<std::shared_ptr<MemoryUiChannelData>> records;
        std::shared_ptr<MemoryBankData> bankRecord = std::make_shared<MemoryBankData>(0, 0);
        UserInterface::ConsoleBanks banks;
        Kestrune::UI::AutomixerModel* automixer = nullptr;
    };
    // Null until SetUpTestSuite has run. The functions made by prepareLayout read it when they are
    // called, not when they are made.
    static inline Layout* s_layout = nullptr;

    // Receivers to unroute after the test. The sockets belong to the console, not to this list.
    QList<UserInterface::ReceiverSocket*> m_touched;
    // The channel that host selects; null until uiSelect is called.
    UserInterface::Channel* m_selected = nullptr;
};

TEST_F(RoutingViewsTest, DeviceLabelsNeverComeOutUndefined)
{
    // The page wraps deviceName in a function of its own, which can then be called on the window
    // from here and passes the result through unchanged.
    auto scene = host(R"(
        RoutingFunctions { id: functions; objectName: "functions" }
        function label(type, shortened) { return functions.deviceName(type, shortened); }
    )");
    ASSERT_TRUE(scene->isReady());
    QObject* window = scene->window();
    const auto label = [window](int type, bool shortened) {
        QVariant result;
        // The result is taken as a QVariant so that an undefined value stays recognisable: it
        // arrives with another type than a string.
        QMetaObject::invokeMethod(window, "label", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, type),
                                  Q_ARG(QVariant, shortened));
        return result;
    };
    struct Case
    {
        int type;
        const char* full;
        const char* shortened;
    };
    // Each row gives the full and the short label. Some types use the same text for both, the two
    // K8 racks share one label, and types without a label, as well as the number 999, have to give
    // an empty string.
    const Case cases[] = {
        {DeviceTypeClass::LocalIO, "Analogue", "Analogue"},
        {DeviceTypeClass::GraphicEq, "Graphic EQs", "GEQs"},
        {DeviceTypeClass::Channel, "Channel Outputs", "Ch Outs"},
        {DeviceTypeClass::SignalGenerator, "Oscillators", "Oscs"},
        {DeviceTypeClass::SoundGrid, "Waves", "Waves"},
        {DeviceTypeClass::K7StageRack, "Stagebox K7", "Stagebox K7"},
        {DeviceTypeClass::K8WallRack, "Stagebox K8", "Stagebox K8"},
        {DeviceTypeClass::K8WallLcdRack, "Stagebox K8", "Stagebox K8"},
        {DeviceTypeClass::StageboxK4, "Stagebox K4", "StgBx K4"},
        {DeviceTypeClass::StageboxK6, "StageboxK6", "StageboxK6"},
        {DeviceTypeClass::Razid, "RAZID", "RAZID"},
        {DeviceTypeClass::Avb, "", ""},
        {DeviceTypeClass::None, "", ""},
        {999, "", ""},
    };
    for (const Case& entry : cases) {
        // Adds the type number to each failure message, since the checks below are the same for
        // all rows.
        SCOPED_TRACE(entry.type);
        const QVariant full = label(entry.type, false);
        const QVariant shortened = label(entry.type, true);
        // An undefined result would also turn into an empty string, so the text comparison alone
        // could not tell it from the intended "" of the last rows. The type check does.
        EXPECT_EQ(full.userType(), QMetaType::QString) << "never undefined";
        EXPECT_EQ(full.toString(), QString::fromUtf8(entry.full));
        EXPECT_EQ(shortened.toString(), QString::fromUtf8(entry.shortened));
    }

}

TEST_F(RoutingViewsTest, TappingAMicRoutesBothLegsOfAStereoInputAndTheListingFollowsTheCore)
{
    UserInterface::Channel* channel = input(0);
    ASSERT_NE(channel, nullptr);
    // The channel is made stereo before the view opens, so that a tap has a right leg to route as
    // well.
    channel->setStereo(true);
    UserInterface::AudioReceiver* inputs = channel->inputSockets();
    // The tap will make these routes, not route(), so both receivers are noted for clean-up
    // beforehand.
    forget(inputs->leftSocket());
    forget(inputs->rightSocket());
    UserInterface::SenderSocket* mic5 = mic(5);
    UserInterface::SenderSocket* mic6 = mic(6);
    ASSERT_TRUE(mic5 && mic6);

    auto view = openRouting(channel, "Input Selection", {{"routeSelectionType", RouteType::InputRoute}});
    ASSERT_TRUE(view->isReady());
    QQuickItem* page = view->root();
    EXPECT_EQ(page->property("title").toString(), QStringLiteral("Input Route"));
    // The subtitle is the name of the channel's own left socket, not of the microphone that feeds
    // it.
    EXPECT_EQ(page->property("subtitle").toString(), inputs->leftSocket()->name());
    EXPECT_EQ(page->property("_selectedDevice").value<QObject*>(), localDevice()) << "unrouted: the default device";
    QQuickItem* title = view->item("routeListingTitle");
    EXPECT_EQ(textOf(title), channel->name() + " has no input route selected");
    EXPECT_EQ(textOf(view->item("routeListingHint")), QStringLiteral("Tap a socket from the device list to route audio in"));

    QQuickItem* tile5 = tile(*view, 5);
    QQuickItem* tile6 = tile(*view, 6);
    ASSERT_TRUE(tile5 && tile6);
    // Takes away the messages that the setup caused, so that the count below starts with the tap.
    root().takeConsoleMessages();
    view->click(tile5);

    // One tap on socket 5 serves both legs: left gets microphone 5 and right the next one, 6.
    EXPECT_TRUE(inputs->leftSocket()->isRoutedTo(mic5));
    EXPECT_TRUE(inputs->rightSocket()->isRoutedTo(mic6));
    int routeMessages = 0;
    for (const EMS::ConsoleMessage& message : root().takeConsoleMessages()) {
        // Messages for the left and the right source count alike. The check below asks for at
        // least 2, so further messages of these kinds do no harm.
        if (message.parameter() == EMS::ConsoleMessage::LeftSource || message.parameter() == EMS::ConsoleMessage::RightSource)
            ++routeMessages;
    }
    EXPECT_GE(routeMessages, 2) << "the local audio socket controller sends the routes of both pairs";
    EXPECT_EQ(textOf(title), channel->name() + " input is routed from:");
    // The space after the number matters: without it "Mic 5" would also be found in "Mic 50".
    EXPECT_TRUE(textOf(view->item("leftInput")).contains(QStringLiteral("Mic 5 "))) << qPrintable(textOf(view->item("leftInput")));
    EXPECT_TRUE(textOf(view->item("rightInput")).contains(QStringLiteral("Mic 6 ")));
    EXPECT_FALSE(textOf(view->item("leftInput")).startsWith(QStringLiteral(":"))) << "no lone colon without a label";
    EXPECT_TRUE(textOf(view->item("leftInput")).endsWith(QStringLiteral(" (L)")));
    // Both tiles take the channel's colour although only tile 5 was tapped, because the colour
    // follows the routes.
    EXPECT_EQ(tile5->property("color").value<QColor>(), ConsoleColors::instance()->inputChannel());
    EXPECT_EQ(tile6->property("color").value<QColor>(), ConsoleColors::instance()->inputChannel());

    // Changed elsewhere: the listing follows without a tap.
    inputs->rightSocket()->setAudioSource(mic(8));
    // The source was set directly on the socket, so the text can only be right if the listing is
    // bound to the route and not refreshed by taps.
    EXPECT_TRUE(textOf(view->item("rightInput")).contains(mic(8)->fullName()));

    // A tap on the right leg of the channel's route clears the route from its left leg on.
    inputs->rightSocket()->setAudioSource(mic6);
    view->click(tile6);
    EXPECT_FALSE(inputs->leftSocket()->isRouted());
    EXPECT_FALSE(inputs->rightSocket()->isRouted());
    EXPECT_EQ(textOf(title), channel->name() + " has no input route selected");
    EXPECT_EQ(tile5->property("color").value<QColor>(), ConsoleColors::instance()->menuButtonOn());
}

// Opens the page once for each route type with nothing more than the opener's title, the type and
// the automatic flag, then checks what the page works out from them.
TEST_F(RoutingViewsTest, EachRouteTypeSetsUpTheViewAsItsOpenerAsks)
{
    UserInterface::Channel* channel = input(1);
    ASSERT_NE(channel, nullptr);
    // The mode tells which end is picked. Where the channel sends audio, for outputs and insert or
    // recording sends, a receiver is chosen; where it takes audio in, a sender is chosen.
    const int send = Kestrune::UI::RouteSelectionModeClass::SelectReceiver;
    const int take = Kestrune::UI::RouteSelectionModeClass::SelectSender;
    struct Case
    {
        const char* opener;
        int type;
        // The flag the opener passes, as against autoState, the flag the page ends up with.
        // Inserts keep what they are given, recordings turn false into true, and input, output and
        // side chain turn true into false.
        bool openedWithAuto;
        const char* title;
        int mode;
        bool autoOption;
        bool autoState;
        int defaultDevice;
        // True for the two recording routes, for which the internal port may not be picked.
        bool internalExcluded;
        // The insert whose route is edited, or null for routes that belong to no insert.
        UserInterface::Insert* insert;
        // False for the side chain alone; it governs both the ripple and the clear action.
        bool rippleAllowed;
    };
    const Case cases[] = {
        {"Input Selection", RouteType::InputRoute, true, "Input Route", take, false, false, DeviceTypeClass::LocalIO,
         false, nullptr, true},
        {"Recording Send Selection", RouteType::RecordingInsertSendRoute, false, "Record Send", send, true, true,
         DeviceTypeClass::PortixMadi, true, nullptr, true},
        {"Recording Return Selection", RouteType::RecordingInsertReturnRoute, false, "Record Return", take, true, true,
         DeviceTypeClass::PortixMadi, true, nullptr, true},
        {"Insert Send", RouteType::PreInsertSendRoute, false, "Insert A Send", send, true, false,
         DeviceTypeClass::LocalIO, false, channel->preProcessingInsert(), true},
        {"Insert Return", RouteType::PreInsertReturnRoute, true, "Insert A Return", take, true, true,
         DeviceTypeClass::LocalIO, false, channel->preProcessingInsert(), true},
        {"Insert Send", RouteType::PostInsertSendRoute, true, "Insert B Send", send, true, true,
         DeviceTypeClass::LocalIO, false, channel->postProcessingInsert(), true},
        {"Insert Return", RouteType::PostInsertReturnRoute, false, "Insert B Return", take, true, false,
         DeviceTypeClass::LocalIO, false, channel->postProcessingInsert(), true},
        {"Output Selection", RouteType::OutputRoute, true, "Output Route", send, false, false, DeviceTypeClass::LocalIO,
         false, nullptr, true},
        {"Input Selection", RouteType::SideChainRoute, true, "Side Chain Input", take, false, false,
         DeviceTypeClass::LocalIO, false, nullptr, false},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.title);
        auto view = openRouting(channel, entry.opener,
                                {{"routeSelectionType", entry.type}, {"autoRouteEnabled", entry.openedWithAuto}});
        ASSERT_TRUE(view->isReady());
        QQuickItem* page = view->root();
        EXPECT_EQ(page->property("title").toString(), QString::fromUtf8(entry.title));
        EXPECT_EQ(page->property("routeSelectionMode").toInt(), entry.mode);
        EXPECT_EQ(page->property("showAutoRouteOption").toBool(), entry.autoOption);
        EXPECT_EQ(page->property("autoRouteEnabled").toBool(), entry.autoState);
        EXPECT_EQ(page->property("defaultDeviceType").toInt(), entry.defaultDevice);
        EXPECT_EQ(page->property("insertObject").value<QObject*>(), entry.insert);
        EXPECT_EQ(page->property("directOutObject").value<QObject*>(), nullptr);
        const QVariantList sockets = page->property("channelSockets").toList();
        ASSERT_FALSE(sockets.isEmpty());
        // The subtitle has to name the first of the sockets being routed, so it is compared with
        // that socket and not with a fixed text.
        EXPECT_EQ(page->property("subtitle").toString(), sockets.first().value<QObject*>()->property("name").toString());

        // Unrouted, the view shows the first device of the default type.
        auto* device = page->property("_selectedDevice").value<UserInterface::IIODevice*>();
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->deviceType(), entry.defaultDevice);
        for (QQuickItem* row : ControlScene::itemsNamed(page, QStringLiteral("portDelegate"))) {
            auto* port = row->property("port").value<Port*>();
            // An excluded port stays in the list but is disabled and dimmed to 0.7; the other
            // ports are enabled at full opacity.
            const bool excluded = entry.internalExcluded && port->portType() == Port::PortInternal;
            EXPECT_EQ(row->isEnabled(), !excluded) << qPrintable(port->name());
            EXPECT_DOUBLE_EQ(row->opacity(), excluded ? 0.7 : 1.0);
        }

        EXPECT_EQ(view->object("rippleRouteAction")->property("enabled").toBool(), entry.rippleAllowed);
        EXPECT_EQ(view->object("clearRoutingAction")->property("enabled").toBool(), entry.rippleAllowed);
        QObject* mode = view->object("channelModeAction");
        // Mono or stereo can be switched from the input route alone. The label and icon are still
        // filled for the other types, and read mono because this channel is mono.
        EXPECT_EQ(mode->property("enabled").toBool(), entry.type == RouteType::InputRoute);
        EXPECT_EQ(mode->property("text").toString(), QStringLiteral("Mono"));
        EXPECT_TRUE(mode->property("iconSource").toUrl().toString().endsWith(QStringLiteral("/img/channelsetup/mono")));
        // Only recordings take send and return together on these devices.
        const bool recording = entry.type == RouteType::RecordingInsertSendRoute
                               || entry.type == RouteType::RecordingInsertReturnRoute;
        EXPECT_EQ(view->object("sendReturnAction")->property("enabled").toBool(), recording);
    }

    // The matrix view's title stays; the matrix input is the one socket routed.
    UserInterface::ReceiverSocket* matrixInput = localOutput(3);
    // Here the opener passes the mode and the socket itself, because they do not follow from the
    // selected channel. The socket is wrapped as a QObject pointer so that QML receives an object.
    auto matrix = openRouting(channel, "Matrix Input 3",
                              {{"routeSelectionType", RouteType::MatrixInputRoute},
                               {"routeSelectionMode", take},
                               {"matrixSocket", QVariant::fromValue<QObject*>(matrixInput)}});
    ASSERT_TRUE(matrix->isReady());
    EXPECT_EQ(matrix->root()->property("title").toString(), QStringLiteral("Matrix Input 3"));
    EXPECT_EQ(matrix->root()->property("routeSelectionMode").toInt(), take);
    // value(0) gives an invalid variant for an empty list, so a missing socket shows up as a
    // failed comparison and not as a crash.
    EXPECT_EQ(matrix->root()->property("channelSockets").toList().value(0).value<QObject*>(), matrixInput);
}

TEST_F(RoutingViewsTest, SendAndReturnFollowsTheShownDeviceAndTheModeActionSwitchesStereo)
{
    UserInterface::Channel* channel = input(2);
    ASSERT_NE(channel, nullptr);
    auto view = openRouting(channel, "Insert Send", {{"routeSelectionType", RouteType::PreInsertSendRoute},
                                                     {"autoRouteEnabled", true}});
    ASSERT_TRUE(view->isReady());
    QObject* sendReturn = view->object("sendReturnAction");
    EXPECT_FALSE(sendReturn->property("enabled").toBool()) << "analogue sockets take no insert pair";

    // An effect takes the insert's send and return together.
    ASSERT_TRUE(showEffects(*view));
    // Nothing but the shown device has changed since the check above, so the action's state must
    // follow the device.
    EXPECT_TRUE(sendReturn->property("enabled").toBool());
    // The checked state mirrors autoRouteEnabled, which was passed as true when the view opened.
    EXPECT_TRUE(sendReturn->property("checked").toBool());
    // Triggering the action flips the flag on the page, and the check mark and the icon follow it.
    QMetaObject::invokeMethod(sendReturn, "trigger");
    EXPECT_FALSE(view->root()->property("autoRouteEnabled").toBool());
    EXPECT_FALSE(sendReturn->property("checked").toBool());
    EXPECT_TRUE(view->object("sendReturnAction")->property("iconSource").toUrl().toString().endsWith(
        QStringLiteral("send&return-off")));

    // The stereo switch of an input route.
    auto input = openRouting(channel, "Input Selection", {{"routeSelectionType", RouteType::InputRoute}});
    // From here on the name input means this second view and hides the fixture's helper, which is
    // why the channel was fetched at the top.
    ASSERT_TRUE(input->isReady());
    QObject* mode = input->object("channelModeAction");
    QMetaObject::invokeMethod(mode, "trigger");
    EXPECT_TRUE(channel->isStereo()) << "no automixer: switched at once";
    EXPECT_EQ(mode->property("text").toString(), QStringLiteral("Stereo"));
    // The second trigger switches back, which proves that the action toggles.
    QMetaObject::invokeMethod(mode, "trigger");
    EXPECT_FALSE(channel->isStereo());
}

TEST_F(RoutingViewsTest, RippleRoutingAsksBeforeOverwritingAndAppliesOnlyOnRoute)
{
    UserInterface::Channel* first = input(3);
    // Three inputs in a row are needed, one for each of the three outputs in the range picked
    // below.
    ASSERT_TRUE(first && input(4) && input(5));
    UserInterface::ReceiverSocket* out0 = localOutput(0);
    UserInterface::ReceiverSocket* out1 = localOutput(1);
    UserInterface::ReceiverSocket* out2 = localOutput(2);
    ASSERT_TRUE(out0 && out1 && out2);
    // out0 starts unrouted and is routed by the view later, so it is noted by hand. out1 and out2
    // are noted by route, which also gives them the existing routes that cause the question.
    forget(out0);
    route(out1, mic(1));
    route(out2, mic(2));

    auto view = openRouting(first, "Output Selection", {{"routeSelectionType", RouteType::OutputRoute}});
    ASSERT_TRUE(view->isReady());
    QObject* data = view->object("rippleRouteData");
    QObject* rippleAction = view->object("rippleRouteAction");
    QMetaObject::invokeMethod(rippleAction, "trigger");
    EXPECT_TRUE(data->property("rippleRoutingEnabled").toBool());
    EXPECT_TRUE(rippleAction->property("checked").toBool());
    // Both actions use ripple routing, so the clear action must stay unchecked while only the
    // routing one was started.
    EXPECT_FALSE(view->object("clearRoutingAction")->property("checked").toBool());

    QQuickItem* panel = view->item("ripplePanel");
    EXPECT_TRUE(panel->isVisible());
    // The ripple panel takes the place of the route listing while ripple routing is on.
    EXPECT_FALSE(shows(view->item("routeListing")));
    EXPECT_EQ(textOf(view->item("rippleHeading")), QStringLiteral("Ripple Route"));
    EXPECT_EQ(textOf(view->item("rippleHint")), QStringLiteral("Select starting socket and ending socket."));
    EXPECT_EQ(textOf(view->item("rippleFromSocket")), QStringLiteral("From: not selected"));
    EXPECT_EQ(textOf(view->item("rippleToSocket")), QStringLiteral("To: not selected"));
    EXPECT_EQ(textOf(view->item("rippleItemsHeading")), QStringLiteral("Channels"));
    EXPECT_EQ(textOf(view->item("rippleToItem")), QStringLiteral("To: Not selected"));
    // The buttons stay away until both ends of the range are picked.
    EXPECT_FALSE(shows(view->item("rippleButtons")));

    view->click(tileOf(*view, out0));
    EXPECT_EQ(textOf(view->item("rippleFromSocket")), "From: " + out0->fullName());
    EXPECT_FALSE(out0->isRouted()) << "ripple picks apply nothing";
    // The second pick closes the range. It spans three outputs, out0 to out2, so the channels run
    // from the selected one, input(3), over three inputs to input(5).
    view->click(tileOf(*view, out2));
    EXPECT_EQ(textOf(view->item("rippleToSocket")), "To: " + out2->fullName());
    EXPECT_EQ(textOf(view->item("rippleFromItem")), "From: " + first->name());
    EXPECT_EQ(textOf(view->item("rippleToItem")), "To: " + input(5)->name());
    ASSERT_TRUE(shows(view->item("rippleButtons")));
    EXPECT_EQ(textOf(view->item("rippleOkButton")), QStringLiteral("Route"));

    // Two of the picked outputs are routed elsewhere: asked first, nothing applied.
    view->click(view->item("rippleOkButton"));
    QQuickItem* dialog = view->item("overwriteDialog");
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(textOf(view->item("overwriteText")), QStringLiteral("If you continue these 2 routes will be overwritten:"));
    QList<QQuickItem*> rows;
    // The rows may appear a little after the dialog, so they are looked up again on each try. The
    // result of the wait is not used, as the size check below fails the test if they do not come.
    QTest::qWaitFor([&] { return (rows = ControlScene::itemsNamed(dialog, QStringLiteral("overwriteRow"))).size() == 2; });
    ASSERT_EQ(rows.size(), 2);
    // out0 has no route to lose and gets no row, so the first row is out1, with its present source
    // and itself as the receiver.
    EXPECT_EQ(textOf(ProgramViewScene::item(rows.at(0), "overwriteFrom")), mic(1)->fullName());
    EXPECT_EQ(textOf(ProgramViewScene::item(rows.at(0), "overwriteTo")), out1->fullName());
    EXPECT_FALSE(out0->isRouted());
    EXPECT_TRUE(out1->isRoutedTo(mic(1)));

    // A tap beside the frame only hides the dialog.
    QTest::mouseClick(&view->view(), Qt::LeftButton, {}, view->windowPoint(view->item("overwriteOutside"), QPointF(4, 4)));
    EXPECT_FALSE(dialog->isVisible());
    // The picked range survives the cancelled question, so the route button can be pressed again
    // without new picks.
    EXPECT_TRUE(data->property("selectionReady").toBool());
    EXPECT_TRUE(data->property("rippleRoutingEnabled").toBool());
    EXPECT_TRUE(out1->isRoutedTo(mic(1)));

    view->click(view->item("rippleOkButton"));
    ASSERT_TRUE(dialog->isVisible());
    view->click(view->item("overwriteRouteButton"));
    EXPECT_FALSE(dialog->isVisible());
    // Channels and outputs are paired in order: inputs 3, 4 and 5 go to outputs 0, 1 and 2. The
    // channels are mono, so the left socket of each direct output is the one used.
    EXPECT_TRUE(out0->isRoutedTo(first->output()->audioSource()->leftSocket()));
    EXPECT_TRUE(out1->isRoutedTo(input(4)->output()->audioSource()->leftSocket()));
    EXPECT_TRUE(out2->isRoutedTo(input(5)->output()->audioSource()->leftSocket()));
    // Applying the range also ends ripple routing, which brings back the listing checked below.
    EXPECT_FALSE(data->property("rippleRoutingEnabled").toBool());
    EXPECT_FALSE(rippleAction->property("checked").toBool());
    EXPECT_TRUE(shows(view->item("routeListing")));
    // The title counts the routes of the selected channel alone, so it says 1 although three were
    // made.
    EXPECT_EQ(textOf(view->item("routeListingTitle")), first->name() + " has 1 output route:");

    // Another device drops a ripple selection and leaves ripple routing.
    QMetaObject::invokeMethod(rippleAction, "trigger");
    view->click(tileOf(*view, out1));
    // One end is enough to hold a selection, so there is something to lose when the device
    // changes.
    EXPECT_FALSE(data->property("firstSocketName").toString().isEmpty());
    Port* local = portOfType(Port::PortLocal);
    // The port stays the same and only the device changes, to the second one of the local port, so
    // a change of device alone must be enough to drop the selection.
    QMetaObject::invokeMethod(view->root(), "chooseDevice", Q_ARG(QVariant, QVariant::fromValue<QObject*>(local)),
                              Q_ARG(QVariant, QVariant::fromValue<QObject*>(local->devices()->deviceAt(1))));
    EXPECT_FALSE(data->property("rippleRoutingEnabled").toBool());
    EXPECT_FALSE(data->property("rippleUnrouteEnabled").toBool());
    EXPECT_TRUE(data->property("firstSocketName").toString().isEmpty());
}

TEST_F(RoutingViewsTest, ClearRoutingUnroutesEveryReceiverOfThePickedSenders)
{
    UserInterface::Channel* first = input(6);
    ASSERT_TRUE(first && input(7));
    UserInterface::SenderSocket* mic10 = mic(10);
    UserInterface::SenderSocket* mic11 = mic(11);
    // Microphone 10 feeds two receivers, this input and the local output below, while 11 feeds
    // one. Clearing the two senders therefore has to remove three routes.
    route(first->inputSockets()->leftSocket(), mic10);
    route(input(7)->inputSockets()->leftSocket(), mic11);
    route(localOutput(5), mic10);

    auto view = openRouting(first, "Input Selection", {{"routeSelectionType", RouteType::InputRoute}});
    ASSERT_TRUE(view->isReady());
    QObject* data = view->object("rippleRouteData");
    QObject* clear = view->object("clearRoutingAction");
    QMetaObject::invokeMethod(clear, "trigger");
    // Clearing is ripple routing with a second flag on top, so both flags are set. The first alone
    // would mean routing.
    EXPECT_TRUE(data->property("rippleRoutingEnabled").toBool());
    EXPECT_TRUE(data->property("rippleUnrouteEnabled").toBool());
    EXPECT_TRUE(clear->property("checked").toBool());
    EXPECT_FALSE(view->object("rippleRouteAction")->property("checked").toBool());
    EXPECT_EQ(textOf(view->item("rippleHeading")), QStringLiteral("Clear Routings"));
    // Clearing works on sockets alone, so the panel shows no range of channels.
    EXPECT_FALSE(shows(view->item("rippleItemsHeading")));

    // An input route lists senders, so the tiles are found by microphone number.
    view->click(tile(*view, 10));
    view->click(tile(*view, 11));
    ASSERT_TRUE(shows(view->item("rippleButtons")));
    EXPECT_EQ(textOf(view->item("rippleOkButton")), QStringLiteral("Clear"));
    view->click(view->item("rippleOkButton"));
    // Clearing is done at once, without the question that comes before overwriting.
    EXPECT_FALSE(view->item("overwriteDialog")->isVisible());
    EXPECT_FALSE(first->inputSockets()->leftSocket()->isRouted());
    EXPECT_FALSE(input(7)->inputSockets()->leftSocket()->isRouted());
    EXPECT_FALSE(localOutput(5)->isRouted()) << "every receiver of a picked sender";
    EXPECT_FALSE(data->property("rippleRoutingEnabled").toBool());
    EXPECT_FALSE(data->property("rippleUnrouteEnabled").toBool());

    // Ripple Route while clearing switches clearing off and keeps ripple routing on.
    QMetaObject::invokeMethod(clear, "trigger");
    QMetaObject::invokeMethod(view->object("rippleRouteAction"), "trigger");
    EXPECT_TRUE(data->property("rippleRoutingEnabled").toBool());
    EXPECT_FALSE(data->property("rippleUnrouteEnabled").toBool());

    // Leaving the view drops the selection and clearing.
    QMetaObject::invokeMethod(clear, "trigger");
    view->click(tile(*view, 10));
    // Stands for the view being left: the page reacts to the change of its status, and the
    // half-made selection goes with it.
    view->root()->setProperty("viewStatus", ViewStatusInactivating);
    EXPECT_TRUE(data->property("firstSocketName").toString().isEmpty());
    EXPECT_FALSE(data->property("rippleUnrouteEnabled").toBool());
    EXPECT_EQ(view->root()->property("defaultDeviceType").toInt(), DeviceTypeClass::LocalIO);
}

TEST_F(RoutingViewsTest, SendBlockNamesOneReceiverCountsSeveralAndSaysNotSetOnlyWithoutRoutes)
{
    // A plain object with just a stereoMode takes the channel's place, so the mode can be set
    // freely. In this test 0 is mono, 1 stereo, 2 LCR and 3 the variant with a mono leg.
    auto scene = host(R"(
        QtObject { id: shownChannel; objectName: "shownChannel"; property int stereoMode: 1 }
        SendBlock { objectName: "block"; width: 160; height: 80; shades: ["#111111", "#222222", "#333333"]; channel: shownChannel }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* block = scene->item("block");
    QObject* channel = scene->window()->findChild<QObject*>(QStringLiteral("shownChannel"));
    ASSERT_TRUE(block && channel);
    // Hands the block its three legs in one go. A null centre stands for a channel without a third
    // leg.
    const auto sockets = [block](QObject* left, QObject* right, QObject* centre) {
        block->setProperty("leftSocket", QVariant::fromValue(left));
        block->setProperty("rightSocket", QVariant::fromValue(right));
        block->setProperty("centerSocket", QVariant::fromValue(centre));
    };
    QQuickItem* left = scene->item("sendLeft");
    QQuickItem* right = scene->item("sendRight");
    QQuickItem* centre = scene->item("sendCentre");
    QQuickItem* monoLine = scene->item("sendMono");

    // Nothing routed on a stereo channel: only "Not Set", in the medium font.
    sockets(mic(22), mic(23), nullptr);
    // With no leg routed, the left line speaks for the whole block and drops its "L:" prefix.
    EXPECT_EQ(textOf(left), QStringLiteral("Not Set"));
    EXPECT_FALSE(shows(right));
    EXPECT_EQ(left->property("font").value<QFont>().pixelSize(), metricsFont("fontSizeMedium"));
    EXPECT_EQ(left->property("color").value<QColor>(), ConsoleColors::instance()->darkText());

    // The left leg feeds three receivers.
    route(localOutput(0), mic(20));
    route(localOutput(1), mic(20));
    route(localOutput(2), mic(20));
    sockets(mic(20), mic(21), nullptr);
    // One receiver is named, several are counted. Microphone 20 feeds three local outputs, hence
    // "3 Routes".
    EXPECT_EQ(textOf(left), QStringLiteral("L: 3 Routes"));
    EXPECT_EQ(left->property("color").value<QColor>(), ConsoleColors::instance()->lightText());
    ASSERT_TRUE(shows(right));
    // As soon as one leg is routed, the other gets its own line and says for itself that it is not
    // set.
    EXPECT_EQ(textOf(right), QStringLiteral("R: Not Set"));
    // Two lines need a smaller font than the single one above. The extra 2 pixels are given up
    // once the trim indicator needs room.
    EXPECT_EQ(left->property("font").value<QFont>().pixelSize(), metricsFont("fontSizeSmall") + 2);
    block->setProperty("trim", 3.0);
    EXPECT_TRUE(shows(scene->item("sendTrimIndicator")));
    EXPECT_EQ(left->property("font").value<QFont>().pixelSize(), metricsFont("fontSizeSmall"));
    // So small a trim counts as none, and the indicator goes.
    block->setProperty("trim", 0.05);
    EXPECT_FALSE(shows(scene->item("sendTrimIndicator")));

    // LCR: the centre leg decides by its own count, whatever the right leg feeds.
    channel->setProperty("stereoMode", 2);
    route(localOutput(3), mic(24));
    route(localOutput(4), mic(24));
    sockets(mic(20), mic(21), mic(24));
    ASSERT_TRUE(shows(centre));
    // The centre and the mono line both show the third leg; the stereo mode decides which of them
    // is visible.
    EXPECT_FALSE(shows(monoLine));
    EXPECT_EQ(textOf(centre), QStringLiteral("C: 2 Routes"));
    sockets(mic(20), mic(21), mic(19));
    // Routed after the block has received the socket, so the text must follow a route that changes
    // while it is shown. With one receiver the name appears in place of a count.
    route(localOutput(5), mic(19));
    EXPECT_EQ(textOf(centre), "C: " + localOutput(5)->fullName());
    channel->setProperty("stereoMode", 3);
    EXPECT_FALSE(shows(centre));
    EXPECT_EQ(textOf(monoLine), "M: " + localOutput(5)->fullName());

    // A mono channel shows its one leg without a prefix; no channel, no text.
    channel->setProperty("stereoMode", 0);
    // The left leg is still microphone 20 with its three receivers; only the prefix goes.
    EXPECT_EQ(textOf(left), QStringLiteral("3 Routes"));
    EXPECT_FALSE(shows(right));
    // The null is passed as a QObject pointer, so that the property receives a null object.
    block->setProperty("channel", QVariant::fromValue<QObject*>(nullptr));
    EXPECT_EQ(textOf(left), QString());
}

TEST_F(RoutingViewsTest, OutputsColumnCountsRoutesAndSetsTheDirectOutPositionAndSoloBuses)
{
    UserInterface::Channel* channel = input(8);
    ASSERT_NE(channel, nullptr);
    channel->setStereo(true);
    UserInterface::AudioSource* direct = channel->output()->audioSource();
    // The left leg feeds two outputs and the right leg three. The block is expected to show 3,
    // which is neither the sum of 5 nor the left leg's 2.
    route(localOutput(6), direct->leftSocket());
    route(localOutput(7), direct->leftSocket());
    route(localOutput(8), direct->rightSocket());
    route(localOutput(9), direct->rightSocket());
    route(localOutput(10), direct->rightSocket());
    // Must come before host, which selects this channel while it builds the page.
    uiSelect(channel);
    auto scene = host(R"(
        OutputsColumn { objectName: "column"; channel: uiModel.currentSelection; shades: colors.selectedColors(3) }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* directOuts = scene->item("directOutputsBlock");
    EXPECT_EQ(textOf(ProgramViewScene::item(directOuts, "countValue")), QStringLiteral("3"));
    EXPECT_EQ(textOf(ProgramViewScene::item(directOuts, "countLabel")), QStringLiteral("Direct Outputs"));
    // The label depends on the count, singular for exactly one enabled send. The expected text is
    // worked out from the channel, so the check does not rest on how many sends the console has.
    EXPECT_EQ(textOf(ProgramViewScene::item(scene->item("auxSendsBlock"), "countLabel")),
              channel->sends()->numberOfEnabledAuxSends() == 1 ? QStringLiteral("Aux Send") : QStringLiteral("Aux Sends"));
    EXPECT_EQ(textOf(ProgramViewScene::item(scene->item("groupAssignsBlock"), "countValue")),
              QString::number(channel->sends()->numberOfBusAssigns()));

    RecordingViewStack& stack = scene->engine().viewStack();
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(directOuts));
    ASSERT_FALSE(stack.calls().isEmpty());
    // The stack records each call as one string with the call, the view and its title; the
    // properties passed along are kept in a separate list.
    EXPECT_EQ(stack.calls().last(), QStringLiteral("openView IORoutingView.qml Output Selection false"));
    EXPECT_EQ(stack.openedProperties().last().value("routeSelectionType").toInt(), int(RouteType::OutputRoute));
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(scene->item("auxSendsBlock")));
    EXPECT_EQ(stack.calls().last(), QStringLiteral("openView ChannelAuxSendsSetup.qml Aux Sends false"));
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(scene->item("groupAssignsBlock")));
    EXPECT_EQ(stack.calls().last(), QStringLiteral("openView GroupAssignsView.qml Group Assigns false"));

    // The direct-out position blocks show and set the output's tap point.
    const QList<QQuickItem*> positions = ControlScene::itemsNamed(scene->window()->contentItem(),
                                                                  QStringLiteral("directOutPositionBlock"));
    ASSERT_EQ(positions.size(), 3);
    EXPECT_EQ(positions.at(1)->property("label").toString(), QStringLiteral("PRE-F"));
    // Remembered because the console is shared and TearDown does not reset the tap point.
    const auto before = channel->output()->outputPosition();
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(positions.at(1)));
    EXPECT_EQ(channel->output()->outputPosition(), KestruneTypes::Bus_PreFade);
    EXPECT_TRUE(positions.at(1)->property("chosen").toBool());
    EXPECT_FALSE(positions.at(2)->property("chosen").toBool());
    channel->output()->setOutputPosition(before);

    // The starting state is read and not assumed; the check asks only for a change, and the toggle
    // below takes it back.
    const bool soloBus2 = channel->onSoloBus2();
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(scene->item("soloBusToggle2")));
    EXPECT_NE(channel->onSoloBus2(), soloBus2);
    channel->toggleSoloBus2();
}

TEST_F(RoutingViewsTest, SourceColumnOpensItsRoutesAndListensToTheRecordingReturnOnlyOnceItIsRouted)
{
    UserInterface::Channel* channel = input(10);
    ASSERT_NE(channel, nullptr);
    UserInterface::Insert* recording = channel->recordingInsert();
    ASSERT_NE(recording, nullptr);
    uiSelect(channel);
    auto scene = host(R"(
        SourceColumn { objectName: "column"; channel: uiModel.currentSelection; shades: colors.selectedColors(3) }
    )");
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(textOf(scene->item("sourceHeading")), QStringLiteral("Source"));
    // Moving all sends belongs to bus strips such as an aux; an input does not offer it.
    EXPECT_FALSE(shows(scene->item("setAllSends")));
    QQuickItem* arrow = scene->item("recordingSendArrow");
    QQuickItem* listen = scene->item("listenButton");
    // The arrow is dimmed as long as the recording send goes nowhere.
    EXPECT_DOUBLE_EQ(arrow->opacity(), 0.3);
    EXPECT_FALSE(listen->property("enabled").toBool()) << "the return is not routed and the insert is off";
    EXPECT_EQ(listen->property("text").toString(), QStringLiteral("Listening to\nsource"));
    EXPECT_EQ(listen->property("color").value<QColor>(), ConsoleColors::instance()->lightGrey());

    // The send side of the insert is a source, so a local output is routed to it. The return side
    // further down is a receiver and takes a microphone.
    route(localOutput(0), recording->audioSource()->leftSocket());
    EXPECT_DOUBLE_EQ(arrow->opacity(), 1.0);
    EXPECT_EQ(textOf(ProgramViewScene::item(scene->item("recordingSendBlock"), "sendLeft")), localOutput(0)->fullName());
    EXPECT_FALSE(listen->property("enabled").toBool()) << "a routed send is not enough";
    route(recording->audioReceiver()->leftSocket(), mic(3));
    // Has to hold before the click, as a disabled button would not react and the checks after it
    // would mislead.
    ASSERT_TRUE(listen->property("enabled").toBool());
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(listen));
    EXPECT_TRUE(recording->enabled());
    EXPECT_EQ(listen->property("text").toString(), QStringLiteral("Listening to\ncopied audio"));
    EXPECT_EQ(listen->property("color").value<QColor>(), ConsoleColors::instance()->channelColor(KestruneTypes::StripTypeInput));
    // The second click switches the insert off again, so the shared channel is left as it was
    // found.
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(listen));
    EXPECT_FALSE(recording->enabled());

    struct Opener
    {
        const char* block;
        const char* call;
        int type;
    };
    // Each block with the call it must record and the route type it must pass on; the type decides
    // how the routing page sets itself up.
    const Opener openers[] = {
        {"inputBlock", "openView IORoutingView.qml Input Selection false", RouteType::InputRoute},
        {"recordingSendBlock", "openView IORoutingView.qml Recording Send Selection false",
         RouteType::RecordingInsertSendRoute},
        {"recordingReturnBlock", "openView IORoutingView.qml Recording Return Selection false",
         RouteType::RecordingInsertReturnRoute},
    };
    RecordingViewStack& stack = scene->engine().viewStack();
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.block);
        QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(scene->item(opener.block)));
        ASSERT_FALSE(stack.calls().isEmpty());
        EXPECT_EQ(stack.calls().last(), QString::fromUtf8(opener.call));
        EXPECT_EQ(stack.openedProperties().last().value("routeSelectionType").toInt(), opener.type);
    }
}

TEST_F(RoutingViewsTest, AnAuxSourceColumnMovesEverySendAfterAsking)
{
    auto* aux = qobject_cast<UserInterface::BusChannel*>(firstOfType(KestruneTypes::StripTypeAux));
    ASSERT_NE(aux, nullptr);
    UserInterface::ChannelBusSend* send = nullptr;
    // One input's send to this aux serves as a sample for all of them. It is found by the bus it
    // feeds, and the loop ends at the first match.
    UserInterface::ChannelBusSends* sends = input(0)->sends();
    for (int i = 0; i < sends->rowCount() && !send; ++i) {
        if (sends->itemAt(i) && sends->itemAt(i)->busId() == aux->busId())
            send = sends->itemAt(i);
    }
    ASSERT_NE(send, nullptr);
    const auto before = send->type();
    uiSelect(aux);
    auto scene = host(R"(
        SourceColumn { objectName: "column"; channel: uiModel.currentSelection; shades: colors.selectedColors(6) }
    )");
    ASSERT_TRUE(scene->isReady());
    EXPECT_FALSE(shows(scene->item("inputBlock")));
    EXPECT_FALSE(shows(scene->item("recordingBlocks")));
    EXPECT_EQ(textOf(scene->item("fixedInputName")), aux->name());
    ASSERT_TRUE(shows(scene->item("setAllSends")));
    const QList<QQuickItem*> buttons = ControlScene::itemsNamed(scene->item("setAllSends"), QStringLiteral("prePostButton"));
    ASSERT_EQ(buttons.size(), 3);
    // The target is chosen to differ from the present position, so that a change can be seen. If
    // the send is pre-fader, the target is post-fader and button 2 is clicked; otherwise it is
    // pre-fader and button 1.
    const KestruneTypes::SendPosition target =
        before == KestruneTypes::Bus_PreFade ? KestruneTypes::Bus_PostFade : KestruneTypes::Bus_PreFade;
    QQuickItem* button = buttons.at(target == KestruneTypes::Bus_PreFade ? 1 : 2);
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(button));
    EXPECT_EQ(send->type(), before) << "asks first";
    auto dialog = openedDialog(scene->engine());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Confirm change sends"));
    // Both placeholders are filled in one call, so a percent sign with a digit in the aux's name
    // would not be replaced a second time.
    EXPECT_EQ(dialog->property("text").toString(),
              QStringLiteral("Do you really want to change the position of all sends to %1 to %2?")
                  .arg(aux->name(), target == KestruneTypes::Bus_PreFade ? "Pre-Fader" : "Post-Fader"));
    // Plays the confirming button of the dialog; the send moves now and not before.
    QMetaObject::invokeMethod(dialog.get(), "okClicked");
    EXPECT_EQ(send->type(), target);
    send->setType(before);
}

TEST_F(RoutingViewsTest, InsertColumnRemembersTheSendAndReturnChoiceOfTheLastRoutingView)
{
    UserInterface::Channel* channel = input(11);
    ASSERT_NE(channel, nullptr);
    uiSelect(channel);
    // The object openedView takes the place of the routing page and has just the one property that
    // the column follows.
    auto scene = host(R"(
        QtObject { id: opened; objectName: "openedView"; property bool autoRouteEnabled: true }
        InsertColumn {
            objectName: "column"
            channel: uiModel.currentSelection
            shades: colors.selectedColors(3)
            insertObject: uiModel.currentSelection.preInsert
            insertType: InsertType.PreInsert
            insertLabel: "A"
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QObject* opened = scene->window()->findChild<QObject*>(QStringLiteral("openedView"));
    RecordingViewStack& stack = scene->engine().viewStack();
    // Set before the first click, so that the column finds this object as the view it has opened.
    stack.setOpenedView(opened);
    QQuickItem* column = scene->item("column");
    EXPECT_EQ(textOf(scene->item("insertHeading")), QStringLiteral("Insert"));
    EXPECT_EQ(scene->item("insertLetter")->property("letter").toString(), QStringLiteral("A"));

    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(scene->item("insertSendBlock")));
    EXPECT_EQ(stack.calls().last(), QStringLiteral("openView IORoutingView.qml Insert Send false"));
    EXPECT_EQ(stack.openedProperties().last().value("routeSelectionType").toInt(), int(RouteType::PreInsertSendRoute));
    EXPECT_TRUE(stack.openedProperties().last().value("autoRouteEnabled").toBool()) << "initially on";

    // Switched off in the routing view: the next opening starts off.
    opened->setProperty("autoRouteEnabled", false);
    // The change comes back to the column while the view is open, without waiting for it to be
    // closed.
    EXPECT_FALSE(column->property("autoRouteEnabled").toBool());
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(scene->item("insertReturnBlock")));
    EXPECT_EQ(stack.calls().last(), QStringLiteral("openView IORoutingView.qml Insert Return false"));
    EXPECT_EQ(stack.openedProperties().last().value("routeSelectionType").toInt(), int(RouteType::PreInsertReturnRoute));
    // The choice was made after opening the send, yet it applies to the return as well: the column
    // keeps one flag for both.
    EXPECT_FALSE(stack.openedProperties().last().value("autoRouteEnabled").toBool());

    // The insert's switch.
    QQuickItem* power = scene->item("insertOnButton");
    // The insert's state is read first and the expected texts follow from it, so the check holds
    // whichever way the switch stood. It is put back at the end.
    const bool wasOn = channel->preProcessingInsert()->enabled();
    EXPECT_EQ(power->property("text").toString(), wasOn ? QStringLiteral("Insert On") : QStringLiteral("Insert Off"));
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(power));
    EXPECT_NE(channel->preProcessingInsert()->enabled(), wasOn);
    EXPECT_EQ(power->property("text").toString(), wasOn ? QStringLiteral("Insert Off") : QStringLiteral("Insert On"));
    channel->preProcessingInsert()->setEnabled(wasOn);

    // Trims open up once a leg is routed to a real socket.
    EXPECT_FALSE(column->property("sendLeftTrimEnabled").toBool());
    EXPECT_FALSE(column->property("returnLeftTrimEnabled").toBool());
    // Only the left legs are routed, one on the send and one on the return, so the right trim must
    // stay closed.
    route(localOutput(0), channel->preProcessingInsert()->audioSource()->leftSocket());
    route(channel->preProcessingInsert()->audioReceiver()->leftSocket(), mic(4));
    EXPECT_TRUE(column->property("sendLeftTrimEnabled").toBool());
    EXPECT_TRUE(column->property("returnLeftTrimEnabled").toBool());
    EXPECT_FALSE(column->property("sendRightTrimEnabled").toBool());

    // Insert B of an input channel: its own route types, and the automixer while a mixer runs.
    column->setProperty("insertObject", QVariant::fromValue<QObject*>(channel->postProcessingInsert()));
    // The type has to change along with the insert object, since the column derives the route type
    // from it: the next click asks for the route of the post-processing insert.
    column->setProperty("insertType", 1);
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(scene->item("insertSendBlock")));
    EXPECT_EQ(stack.openedProperties().last().value("routeSelectionType").toInt(), int(RouteType::PostInsertSendRoute));
    EXPECT_FALSE(shows(scene->item("automixerBlocks")));
    // The automixer belongs to the whole suite, so the mixer is switched off again once the blocks
    // have been checked.
    s_layout->automixer->setMixerAEnabled(true);
    EXPECT_TRUE(shows(scene->item("automixerBlocks")));
    EXPECT_EQ(textOf(scene->item("ammLabel")), QStringLiteral("AMM"));
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(scene->item("automixerBlock")));
    EXPECT_EQ(stack.calls().last(), QStringLiteral("openChannelAutoMixView"));
    s_layout->automixer->setMixerAEnabled(false);

    // A solo channel has no insert blocks.
    column->setProperty("channel", QVariant::fromValue<QObject*>(firstOfType(KestruneTypes::StripTypeSolo)));
    EXPECT_FALSE(shows(scene->item("insertBlocks")));
}

// The effects label receives both legs of the channel and has a line for each. The equaliser label
// receives single sockets, here the right ones, so routes on the left must not affect it.
TEST_F(RoutingViewsTest, RouteLabelsOfEffectsAndEqualisersNameWhatFeedsThemAndWhatTheyFeed)
{
    UserInterface::Channel* channel = input(12);
    ASSERT_NE(channel, nullptr);
    channel->setStereo(true);
    uiSelect(channel);
    auto scene = host(R"(
        Column {
            FXRoutingLabel {
                objectName: "fxLabel"
                receiver: uiModel.currentSelection.inputSockets
                sender: uiModel.currentSelection.output.audioSource
            }
            GEQRoutingLabel {
                objectName: "geqLabel"
                receiverSocket: uiModel.currentSelection.inputSockets.rightSocket
                senderSocket: uiModel.currentSelection.output.audioSource.rightSocket
            }
        }
    )");
    ASSERT_TRUE(scene->isReady());
    const char* fxLines[] = {"leftInLabel", "rightInLabel", "leftOutLabel", "rightOutLabel"};
    // Before any route is made no line may show, only the text that nothing is routed.
    for (const char* line : fxLines)
        EXPECT_FALSE(shows(scene->item(line))) << line;
    EXPECT_EQ(textOf(scene->item("notRoutedLabel")), QStringLiteral("Not routed"));
    EXPECT_TRUE(shows(scene->item("notRoutedLabel")));
    EXPECT_TRUE(shows(scene->item("geqNotRoutedLabel")));

    UserInterface::AudioSource* outputs = channel->output()->audioSource();
    route(channel->inputSockets()->leftSocket(), mic(7));
    route(localOutput(0), outputs->leftSocket());
    route(localOutput(1), outputs->leftSocket());
    EXPECT_EQ(textOf(scene->item("leftInLabel")), "Left In: " + mic(7)->fullName());
    // The first receiver is named and the rest are counted: two outputs on the left leg give one
    // name "and 1 more".
    EXPECT_EQ(textOf(scene->item("leftOutLabel")), "Left Out: " + localOutput(0)->fullName() + " and 1 more");
    EXPECT_FALSE(shows(scene->item("rightInLabel")));
    EXPECT_FALSE(shows(scene->item("rightOutLabel")));
    EXPECT_FALSE(shows(scene->item("notRoutedLabel")));
    EXPECT_TRUE(shows(scene->item("geqNotRoutedLabel"))) << "the equaliser's legs are the right ones";

    route(channel->inputSockets()->rightSocket(), mic(8));
    route(localOutput(2), outputs->rightSocket());
    EXPECT_EQ(textOf(scene->item("rightOutLabel")), "Right Out: " + localOutput(2)->fullName());
    EXPECT_EQ(textOf(scene->item("geqInLabel")), "In: " + mic(8)->fullName());
    EXPECT_EQ(textOf(scene->item("geqOutLabel")), "Out: " + localOutput(2)->fullName());
    EXPECT_FALSE(shows(scene->item("geqNotRoutedLabel")));
}

TEST_F(RoutingViewsTest, ADeviceInTroubleOffersRemovalAndConformingAfterAsking)
{
    UserInterface::Channel* channel = input(13);
    ASSERT_NE(channel, nullptr);
    auto view = openRouting(channel, "Input Selection", {{"routeSelectionType", RouteType::InputRoute}});
    ASSERT_TRUE(view->isReady());
    Port* exo = portOfType(Port::PortExo);
    ASSERT_NE(exo, nullptr);
    ASSERT_FALSE(exo->isConnected()) << "no card in the slot";
    QQuickItem* page = view->root();
    // A port without a card has no device to offer, so an empty value is passed in its place.
    QMetaObject::invokeMethod(page, "chooseDevice", Q_ARG(QVariant, QVariant::fromValue<QObject*>(exo)),
                              Q_ARG(QVariant, QVariant()));
    // With no device to name, the page gets a name by hand, so that the dialog texts below can be
    // compared word for word.
    page->setProperty("_deviceName", QStringLiteral("MADI"));
    EXPECT_TRUE(shows(view->item("disconnectedWarning")));
    // The warning takes the place of the routes, as there are no sockets to show.
    EXPECT_FALSE(shows(view->item("routesPanel")));

    QMetaObject::invokeMethod(page, "askRemoval");
    auto removal = openedDialog(view->engine());
    ASSERT_NE(removal, nullptr);
    EXPECT_EQ(removal->property("title").toString(), QStringLiteral("Confirm removal"));
    EXPECT_EQ(removal->property("text").toString(),
              QStringLiteral("Do you really want to remove MADI and any associated routes from this session?"));
    QMetaObject::invokeMethod(removal.get(), "okClicked");
    // The channel is unrouted, so the page falls back to the default device, the local one.
    EXPECT_EQ(page->property("_selectedDevice").value<QObject*>(), localDevice())
        << "back to where the channel's first socket is";

    // The removal has moved the page to the local device, so the port and the name must be set
    // again before asking to conform.
    QMetaObject::invokeMethod(page, "chooseDevice", Q_ARG(QVariant, QVariant::fromValue<QObject*>(exo)),
                              Q_ARG(QVariant, QVariant()));
    page->setProperty("_deviceName", QStringLiteral("MADI"));
    QMetaObject::invokeMethod(page, "askConform");
    auto conform = openedDialog(view->engine());
    ASSERT_NE(conform, nullptr);
    EXPECT_EQ(conform->property("title").toString(), QStringLiteral("Confirm conform"));
    EXPECT_EQ(conform->property("text").toString(),
              QStringLiteral("Do you really want to conform MADI? Any routes associated with cards that have been "
                             "changed will be lost."));
    // The signal is declared on the concrete controller, so the interface pointer is cast; null
    // would mean that the console runs another implementation.
    auto* core = dynamic_cast<Kestrune::Core::ExoController*>(root().root().exoController().get());
    ASSERT_NE(core, nullptr);
    // Set up before the dialog is confirmed, so that it sees the request. Exactly 1 is expected:
    // one confirmation may not conform the slot twice.
    QSignalSpy conforms(core, &Kestrune::Core::ExoController::triggerConformSlotToHardware);
    QMetaObject::invokeMethod(conform.get(), "okClicked");
    ASSERT_EQ(conforms.count(), 1);
}

TEST_F(RoutingViewsTest, ARoutedRecordingSendOpensOnItsDeviceAndASessionLoadTurnsSendAndReturnOn)
{
    UserInterface::Channel* channel = input(14);
    ASSERT_TRUE(channel && channel->recordingInsert());
    // Routed before the view opens, because the choice of device at opening is what is checked.
    route(localOutput(4), channel->recordingInsert()->audioSource()->leftSocket());
    auto view = openRouting(channel, "Recording Send Selection",
                            {{"routeSelectionType", RouteType::RecordingInsertSendRoute}});
    ASSERT_TRUE(view->isReady());
    QQuickItem* page = view->root();
    EXPECT_EQ(page->property("_selectedDevice").value<QObject*>(), localDevice()) << "where the send goes, not Portix";
    EXPECT_EQ(page->property("_selectedPort").value<QObject*>(), portOfType(Port::PortLocal));
    EXPECT_EQ(textOf(view->item("routeListingTitle")), channel->name() + " has 1 output route:");
    EXPECT_EQ(textOf(view->item("shownDeviceName")), localDevice()->deviceName());

    auto insert = openRouting(channel, "Insert Send",
                              {{"routeSelectionType", RouteType::PreInsertSendRoute}, {"autoRouteEnabled", false}});
    ASSERT_TRUE(insert->isReady());
    // Confirms that the flag really starts off, so that the true value below can only come from
    // the session load.
    EXPECT_FALSE(insert->root()->property("autoRouteEnabled").toBool());
    insert->engine().uiModel().session()->setSessionLoading(true);
    // The loading flag has to be set already when the status changes, as the page looks at it
    // while it is being left.
    insert->root()->setProperty("viewStatus", ViewStatusInactivating);
    EXPECT_TRUE(insert->root()->property("autoRouteEnabled").toBool());
    insert->engine().uiModel().session()->setSessionLoading(false);
}

TEST_F(RoutingViewsTest, AThreeLegChannelRoutedToAnEffectIsWarnedOfTheLostLeg)
{
    UserInterface::Channel* master = firstOfType(KestruneTypes::StripTypeMaster);
    ASSERT_NE(master, nullptr);
    // The master is shared and TearDown resets input strips alone, so its mode is kept and
    // restored at the end.
    const auto before = master->stereoMode();
    master->setStereoMode(UserInterface::Channel::LCR);
    ASSERT_EQ(master->stereoMode(), UserInterface::Channel::LCR);
    auto view = openRouting(master, "Output Selection", {{"routeSelectionType", RouteType::OutputRoute}});
    ASSERT_TRUE(view->isReady());
    QQuickItem* warning = view->item("centreLegWarning");
    EXPECT_FALSE(shows(warning)) << "analogue outputs take three legs";
    // One socket for each leg: left, right and centre.
    EXPECT_EQ(view->root()->property("channelSockets").toList().size(), 3);
    ASSERT_TRUE(showEffects(*view));
    EXPECT_TRUE(shows(warning));
    EXPECT_EQ(textOf(view->item("dropOutHeading")), QStringLiteral("Audio Leg Dropout"));
    EXPECT_EQ(textOf(view->item("dropOutText")),
              QStringLiteral("Routing LCR or LRM to an effect will lose the centre/mono leg as effects are stereo only"));
    // The view stays open while the mode changes, so the warning has to follow the channel and not
    // just the state at opening. LRM has a third leg too and brings it back.
    master->setStereoMode(UserInterface::Channel::Stereo);
    EXPECT_FALSE(shows(warning));
    master->setStereoMode(UserInterface::Channel::LRM);
    EXPECT_TRUE(shows(warning));
    master->setStereoMode(before);
}

} // namespace
