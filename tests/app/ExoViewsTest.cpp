/*
 * Tests the EXO card views of the console: the two-slot menu, its tiles, the MADI, V2424 and
 * sample-rate controls, and the dialogs for updates, network IDs and RAZID settings. The suite
 * shares one program root with a clean session; each test plugs emulated cards into its slots and
 * shows the real QML over them. Input goes in as mouse clicks, key presses or calls of QML
 * functions, and results are read from item properties, from the recording view stack or from
 * spies on the core controller. Card detection and state changes arrive asynchronously, so checks
 * that depend on them wait with qWaitFor.
 */
#include "core/console/NotificationCenter.h"
#include "core/exo/ExoCardSocketController.h"
#include "core/exo/ExoCardState.h"
#include "core/exo/ExoController.h"
#include "core/io/IExoPort.h"
#include "exo/CardUpdateTarget.h"
#include "tests/support/LogCapture.h"
#include "tests/support/display/TestShot.h"
#include "tests/support/ui/ConsoleRootFixture.h"
#include "tests/support/ui/FakeConsoleStatus.h"
#include "tests/support/ui/FakeUiModel.h"
#include "tests/support/ui/FakeUiSession.h"
#include "tests/support/ui/ItemSearch.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "core/io/ISamplerateSource.h"
#include "ui/exo/RackModel.h"
#include "ui/exo/RazidIpConfiguration.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/session/Preferences.h"
#include "ui/session/SessionManager.h"

#include <QDir>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using UserInterface::Port;
using Kestrune::UI::ExoCard;

// A null item gives an empty text, so a comparison with an item that was not found fails with a
// message instead of crashing the test run.
QString textOf(const QObject* item)
{
    return item ? item->property("text").toString() : QString();
}

// An item that was not found gives an invalid colour, which equals none of the console's colours
// it is compared with.
QColor colourOf(const QObject* item)
{
    return item ? item->property("color").value<QColor>() : QColor();
}

// A menu item is a mouse area: its own "enabled" decides whether it takes clicks.
bool enabled(const QObject* item)
{
    return item && item->property("enabled").toBool();
}

// isVisible is the effective state: an item inside a hidden parent counts as hidden even if its
// own flag is set. A null item counts as not shown.
bool shows(const QQuickItem* item)
{
    return item && item->isVisible();
}

// The rates a Dante 64x96 card reports, as the sample-rate control reads them.
class CardRates : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool samplerateConversionActive MEMBER samplerateConversionActive NOTIFY changed)
    Q_PROPERTY(uint cardInputSamplerate MEMBER cardInputSamplerate NOTIFY changed)
    Q_PROPERTY(uint cardSamplerate MEMBER cardSamplerate NOTIFY changed)
    Q_PROPERTY(int srcDirection MEMBER srcDirection NOTIFY changed)

public:
    // The tests write these members directly, which notifies nobody; they must emit changed()
    // afterwards. One signal serves the four properties, so a single emit makes the bindings read
    // them afresh, also after several writes.
    bool samplerateConversionActive = false;
    uint cardInputSamplerate = 48000;
    uint cardSamplerate = 48000;
    int srcDirection = ExoCard::Off;

signals:
    void changed();
};

// A card of a given kind, as the menu's update reads it.
class TypedCard : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int exoCardType MEMBER type CONSTANT)

public:
    explicit TypedCard(int type)
        : type(type)
    {
    }

    // Fixed at construction, because the property is declared CONSTANT and bindings would not hear
    // of a later change.
    int type;
};

// The session's sample rate as the preferences read and change it.
class SessionRate : public Kestrune::Core::ISamplerateSource
{
public:
    Kestrune::Core::SampleRate sampleRate() const override { return rate; }
    // The signal is emitted on every call, also when the rate stays the same; the test connects it
    // to the preferences so that they announce the change to the view.
    void setSampleRate(Kestrune::Core::SampleRate sampleRate) override
    {
        rate = sampleRate;
        emit sampleRateChanged(rate);
    }
    // The rate is held in this object alone, so the session data offered here is ignored.
    void setData(const std::weak_ptr<Kestrune::Core::ISessionData>&) override {}

    Kestrune::Core::SampleRate rate = Kestrune::Core::SampleRate::SampleRate48kHz;
};

class ExoViewsTest : public ConsoleRootFixture
{
protected:
    // The port settings live in the session: a clean one is loaded once.
    static void SetUpTestSuite()
    {
        ConsoleRootFixture::SetUpTestSuite();
        // If the program root did not come up there is no session manager to use, so the rest of
        // the set-up is left out.
        if (!s_root->initialised)
            return;
        auto* sessions = s_root->sessionManager();
        sessions->loadCleanSession();
        auto* controller = s_root->exoController;
        // Qt::UserRole + 1 is the role under which the controller's model hands out the port of a
        // row; port() below uses the same one.
        auto* first = controller->data(controller->index(0), Qt::UserRole + 1).value<Port*>();
        // The port setting belongs to the session and does not hold until that is loaded. The
        // condition therefore writes the mode and reads it back on every poll, and the first write
        // that sticks shows that the session is there. It also means that the suite starts with
        // the first port in Redundant mode.
        const bool loaded = QTest::qWaitFor([first] {
            first->setExoV2424CardOperationMode(Port::Redundant);
            return first->exoV2424CardOperationMode() == Port::Redundant;
        }, 30000);
        if (!loaded)
            ADD_FAILURE() << "the clean session did not load";
    }

    void SetUp() override
    {
        ConsoleRootFixture::SetUp();
        // The program root outlives the single test, so a card left by an earlier test would still
        // be plugged here.
        unplugAll();
    }

    void TearDown() override
    {
        // The rack type is kept in the shared root as well; without this reset a rack set by one
        // test would show up behind the cards of the next.
        root().exoController->rackModel()->setRackType(Kestrune::Core::DeviceType::None);
        unplugAll();
    }

    // Empties both emulated slots; the card control lets a card go once it has been silent
    // for fifteen seconds.
    void unplugAll()
    {
        // Both slots are told to disconnect before either is waited for, so that their silent
        // periods run side by side and the wait is paid about once instead of twice.
        for (unsigned short slot : {0, 1}) {
            if (card(slot)->connected())
                root().exoController->disconnectExoCard(slot);
        }
        for (unsigned short slot : {0, 1})
            EXPECT_TRUE(QTest::qWaitFor([&] { return !card(slot)->connected(); }, CardGoneMs)) << "slot " << slot;
    }

    // Leaves ten seconds over the fifteen after which a silent card is let go.
    static constexpr int CardGoneMs = 25000;

    Port* port(int slot) const
    {
        return root().exoController->data(root().exoController->index(slot), Qt::UserRole + 1).value<Port*>();
    }

    // The card object is looked up by port and is there for an empty slot too; tests ask its
    // connected() to learn whether a card is plugged.
    ExoCard* card(int slot) const { return root().exoController->exoCardFor(port(slot)); }

    // The firmware browser the menu makes for the first slot's processor or FPGA image.
    std::unique_ptr<QObject> firmwareBrowser(ProgramViewScene& menu, bool isFpga) const
    {
        // Slots count from zero here, so port(1) is the menu's exoSlot1. The QML function returns
        // the browser without opening it, which lets a test look at its properties first.
        QVariant made;
        QMetaObject::invokeMethod(menu.root(), "firmwareBrowserFor", Q_RETURN_ARG(QVariant, made),
                                  Q_ARG(QVariant, QVariant::fromValue(port(1))), Q_ARG(QVariant, isFpga));
        // The caller owns the browser. If the call yields no object the pointer is null, which the
        // tests check before they use it.
        return std::unique_ptr<QObject>(made.value<QObject*>());
    }

    Kestrune::Core::ExoController* coreController() const
    {
        // The trigger signals that the tests spy on belong to the concrete controller, hence the
        // cast down from the type the root hands out.
        return dynamic_cast<Kestrune::Core::ExoController*>(root().root().exoController().get());
    }

    // Reports into the card state of a slot as the card library's listeners do, in the
    // state's own thread: what the emulated cards never send (update progress, the state of
    // the sample-rate converter).
    void report(int slot, const std::function<void(Kestrune::Core::ExoCardState&)>& change)
    {
        // The way leads from the port shown in the interface to its core port and on to that
        // port's card state; either cast can fail, and both failures end in a null state.
        auto* exo = dynamic_cast<Kestrune::Core::IExoPort*>(port(slot)->corePort());
        auto* state = exo ? dynamic_cast<Kestrune::Core::ExoCardState*>(exo->card()) : nullptr;
        // A fatal assertion leaves just this helper, not the test that called it, so the test runs
        // on after the failure is noted.
        ASSERT_NE(state, nullptr);
        // A blocking queued call into the caller's own thread would deadlock, so the change is run
        // directly in that case. On return it has been applied to the card state, but the
        // interface may hear of it later, which is why callers wait for the text or item they
        // expect.
        QMetaObject::invokeMethod(
            state, [state, change] { change(*state); },
            state->thread() == QThread::currentThread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
    }

    // Plugs an emulated card and waits until the card control has detected it.
    bool plug(int slot, Port::PortDeviceType type, ExoCard::ExoCardType detected)
    {
        // Two enumerations are involved: the port's device type says what to plug, the card's type
        // says what was detected. Both connected() and the type must agree before the wait ends,
        // because a card can count as connected before its kind is known. The result is false
        // after fifteen seconds.
        root().exoController->connectExoCard(static_cast<unsigned short>(slot), type);
        return QTest::qWaitFor([&] { return card(slot)->connected() && card(slot)->exoCardType() == detected; },
                               15000);
    }

    // A control of the program over the given port and card model.
    std::unique_ptr<ControlScene> control(const QByteArray& type, Port* shownPort, QObject* cardModel = nullptr)
    {
        // The cardModel line is left out when no card is given, so the control keeps its own
        // default instead of being handed null.
        const QByteArray body = type + " { objectName: \"control\"; port: testPort; "
                                + (cardModel ? "cardModel: testCard; " : "") + "}";
        return std::make_unique<ControlScene>(body, [this, shownPort, cardModel](ControlsTestEngine& engine) {
            // The fixture's usual preparation comes first, then the two names that the QML text
            // above refers to. A name missing from the context would leave the binding without a
            // value.
            prepare()(engine);
            engine.rootContext()->setContextProperty(QStringLiteral("testPort"), shownPort);
            engine.rootContext()->setContextProperty(QStringLiteral("testCard"), cardModel);
        }, QSize(1000, 700));
    }

    // The tile of one slot, in developer mode, with more of its body given.
    std::unique_ptr<ControlScene> developerTile(int slot, const QByteArray& handlers = {})
    {
        // The handlers are QML source placed inside the tile's body. Tests use them to note each
        // signal on the recording view stack, which later tells which signals came and in what
        // order.
        const QByteArray body = "EXOSlotDelegate { objectName: \"control\"; port: testPort; cardModel: testCard\n"
                                + handlers + "\n}";
        return std::make_unique<ControlScene>(body, [this, slot](ControlsTestEngine& engine) {
            prepare()(engine);
            engine.rootContext()->setContextProperty(QStringLiteral("testPort"), port(slot));
            engine.rootContext()->setContextProperty(QStringLiteral("testCard"), card(slot));
            // The developer rows and buttons of the tile depend on this console flag, not on a
            // property of the tile.
            engine.consoleStatus().setProperty("inDeveloperMode", true);
        }, QSize(1000, 1000));
    }

    std::unique_ptr<ProgramViewScene> showMenu(bool developer = false)
    {
        // The view stack of this scene only records what the menu opens; openedView makes the real
        // view from that record when a test wants to look at it.
        auto scene = std::make_unique<ProgramViewScene>(
            "EXOMenu.qml",
            [this, developer](ControlsTestEngine& engine) {
                prepare()(engine);
                engine.consoleStatus().setProperty("inDeveloperMode", developer);
                // The firmware browser opens where the session dialogs open.
                engine.rootContext()->setContextProperty(QStringLiteral("sessionManager"), s_root->sessionManager());
            },
            QVariantMap{{"width", 1920}, {"height", 1080}, {"visible", true}});
        return scene;
    }

    // The view the scene opened last, made from the component it handed the view stack.
    static std::unique_ptr<QObject> openedView(ControlsTestEngine& engine)
    {
        const QList<QVariant> items = engine.viewStack().openedItems();
        // What the menu passes to the view stack is a component, not a finished item. An empty
        // record or an entry of another kind leaves the pointer null.
        auto* component = items.isEmpty() ? nullptr : qobject_cast<QQmlComponent*>(items.last().value<QObject*>());
        if (!component) {
            // The function returns a value, and GoogleTest's fatal assertions work only in void
            // functions, so the failure is added by hand and null returned.
            ADD_FAILURE() << "no view component was opened";
            return nullptr;
        }
        // The view gets the properties the menu supplied and the component's own creation context,
        // so that its bindings and handlers can still reach the ids of the menu it was declared
        // in. The caller owns the view; the tests declare it after the scene, so it is destroyed
        // before the scene's engine.
        std::unique_ptr<QObject> view(component->createWithInitialProperties(
            engine.viewStack().openedProperties().last(), component->creationContext()));
        EXPECT_NE(view, nullptr) << qPrintable(component->errorString());
        return view;
    }

    static QQuickItem* under(QObject* view, const char* name)
    {
        // The view is searched from its root item; a name that is not found gives null, which
        // textOf and shows accept.
        return findItem(qobject_cast<QQuickItem*>(view), QString::fromLatin1(name));
    }
};

TEST_F(ExoViewsTest, OperationModeControlShowsAndSetsTheV2424ModeOfThePort)
{
    Port* exo = port(0);
    // The suite leaves this port in Redundant mode, so it is set to Cascade first; otherwise the
    // click below would choose a mode already in force and prove nothing.
    exo->setExoV2424CardOperationMode(Port::Cascade);
    auto scene = control("ExoCardOperationModeControl", exo);
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(textOf(scene->item("operationModeHeader")), QStringLiteral("V2424 operation mode"));
    QQuickItem* cascade = scene->item("cascadeButton");
    QQuickItem* redundant = scene->item("redundantButton");
    EXPECT_EQ(textOf(cascade), QStringLiteral("Cascade"));
    EXPECT_EQ(textOf(redundant), QStringLiteral("Redundant"));
    EXPECT_TRUE(cascade->property("checked").toBool());
    EXPECT_FALSE(redundant->property("checked").toBool());

    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(redundant));
    EXPECT_TRUE(QTest::qWaitFor([&] { return exo->exoV2424CardOperationMode() == Port::Redundant; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return redundant->property("checked").toBool(); }));
    EXPECT_FALSE(cascade->property("checked").toBool());

    // A change made elsewhere shows.
    exo->setExoV2424CardOperationMode(Port::Cascade);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cascade->property("checked").toBool(); }));
}

TEST_F(ExoViewsTest, MadiControlChoosesTheTransmitModeAndTheConnectedDeviceRate)
{
    Port* exo = port(1);
    // Port settings outlast a test, so the mode is brought to Auto before the control is made, and
    // the first state checked does not depend on the order of the tests.
    exo->setMadiTransmitMode(Port::Auto);
    ASSERT_TRUE(QTest::qWaitFor([&] { return exo->madiTransmitMode() == Port::Auto; }));
    auto scene = control("MadiSampleRateConversionControl", exo, card(1));
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(textOf(scene->item("madiModeHeader")), QStringLiteral("MADI operation mode"));
    EXPECT_TRUE(scene->item("autoButton")->property("checked").toBool());
    EXPECT_FALSE(scene->item("madi64Button")->property("checked").toBool());
    EXPECT_TRUE(shows(scene->item("madi64Button"))) << "no rack is connected";
    EXPECT_FALSE(shows(scene->item("connectedDeviceLine")));
    EXPECT_FALSE(shows(scene->item("deviceRateRow")));
    EXPECT_FALSE(shows(scene->item("conversionLine"))) << "conversion is not enabled on an empty slot";

    const auto click = [&](const char* name) {
        QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(scene->item(name)));
    };
    click("rackButton");
    // The rack button stands for the Pilotra mode of the port. The click must reach the port, and
    // the button's checked state must then come back from it, so both are waited for separately.
    EXPECT_TRUE(QTest::qWaitFor([&] { return exo->madiTransmitMode() == Port::Pilotra; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return scene->item("rackButton")->property("checked").toBool(); }));
    EXPECT_FALSE(shows(scene->item("deviceRateRow")));

    click("madi64Button");
    // Choosing the fixed 64-channel mode starts at 48 kHz, which is why the rate row appears with
    // rate48Button already checked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return exo->madiTransmitMode() == Port::Madi48K; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(scene->item("deviceRateRow")); }));
    EXPECT_TRUE(scene->item("madi64Button")->property("checked").toBool());
    EXPECT_EQ(textOf(scene->item("connectedDeviceLine")), QStringLiteral("Connected device at"));
    EXPECT_TRUE(scene->item("rate48Button")->property("checked").toBool());
    EXPECT_EQ(textOf(scene->item("rate96SmuxButton")), QStringLiteral("96k\nSMUX"));
    EXPECT_EQ(textOf(scene->item("rate96HighSpeedButton")), QStringLiteral("96k\nH.Speed"));

    // The order makes each click a change: the port is at Madi48K when the loop starts, so the two
    // 96 kHz modes come first and 48 kHz last.
    const std::pair<const char*, Port::MadiTransmitMode> rates[] = {
        {"rate96SmuxButton", Port::Madi96SMUX}, {"rate96HighSpeedButton", Port::Madi96HighSpeed},
        {"rate48Button", Port::Madi48K}};
    for (const auto& rate : rates) {
        // Named copies: clang before C++20 does not let a lambda capture a structured binding.
        const char* const button = rate.first;
        const Port::MadiTransmitMode mode = rate.second;
        SCOPED_TRACE(button);
        click(button);
        EXPECT_TRUE(QTest::qWaitFor([&] { return exo->madiTransmitMode() == mode; }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return scene->item(button)->property("checked").toBool(); }));
        // The three rates are variants of one fixed mode, so the MADI 64 button must stay checked
        // through the loop.
        EXPECT_TRUE(scene->item("madi64Button")->property("checked").toBool());
    }

    click("autoButton");
    EXPECT_TRUE(QTest::qWaitFor([&] { return exo->madiTransmitMode() == Port::Auto; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shows(scene->item("deviceRateRow")); }));
}

TEST_F(ExoViewsTest, SampleRateControlShowsTheConverterStateAndBothRates)
{
    CardRates rates;
    SessionRate sessionRate;
    UserInterface::Preferences* preferences = nullptr;
    auto scene = std::make_unique<ControlScene>(
        "SampleRateConversionControl { objectName: \"control\"; port: testPort; cardModel: testCard }",
        [&](ControlsTestEngine& engine) {
            prepare()(engine);
            engine.rootContext()->setContextProperty(QStringLiteral("testPort"), port(0));
            engine.rootContext()->setContextProperty(QStringLiteral("testCard"), &rates);
            // The preferences belong to the scene's engine, which exists only while the scene is
            // being built, so the pointer is carried out through the captured variable. It is
            // checked below before it is used.
            preferences = engine.uiModel().session()->preferences();
            engine.uiModel().session()->core.sampleRates = &sessionRate;
            QObject::connect(&sessionRate, &Kestrune::Core::ISamplerateSource::sampleRateChanged, preferences,
                             &UserInterface::Preferences::sampleRateChanged);
        },
        QSize(1000, 700));
    ASSERT_TRUE(scene->isReady());
    ASSERT_NE(preferences, nullptr);
    preferences->setSampleRate(UserInterface::Preferences::SampleRate48kHz);

    EXPECT_EQ(textOf(scene->item("conversionHeader")), QStringLiteral("Samplerate Conversion"));
    EXPECT_EQ(textOf(scene->item("conversionState")), QStringLiteral("Disabled"));
    EXPECT_EQ(textOf(scene->item("consoleRate")), QStringLiteral("48K"));
    EXPECT_FALSE(shows(scene->item("conversionRunning")));

    struct Case
    {
        uint input;
        const char* shown;
    };
    // The shown rate allows for measuring error: 48030 and 47960 are 30 above and 40 below 48000
    // and both read 48K. The 96K label also takes in 88200. 44100 and 60000 belong to neither
    // group and give a dash.
    for (const Case& c : {Case{48030, "48K"}, Case{47960, "48K"}, Case{96000, "96K"}, Case{44100, "-"},
                          Case{88200, "96K"}, Case{60000, "-"}}) {
        rates.cardInputSamplerate = c.input;
        emit rates.changed();
        EXPECT_EQ(textOf(scene->item("cardRate")), QLatin1String(c.shown)) << c.input;
    }

    // Converter off: rates more than 50 apart are red, closer ones green.
    rates.cardSamplerate = 48040;
    emit rates.changed();
    EXPECT_EQ(colourOf(scene->item("consoleRate")), ConsoleColors::instance()->green());
    preferences->setSampleRate(UserInterface::Preferences::SampleRate96kHz);
    EXPECT_EQ(textOf(scene->item("consoleRate")), QStringLiteral("96K"));
    EXPECT_EQ(colourOf(scene->item("consoleRate")), ConsoleColors::instance()->red());
    EXPECT_EQ(colourOf(scene->item("cardRate")), ConsoleColors::instance()->red());

    // Converter on: never red; "SRC Active" only while it converts.
    rates.samplerateConversionActive = true;
    emit rates.changed();
    EXPECT_EQ(textOf(scene->item("conversionState")), QStringLiteral("Enabled"));
    EXPECT_EQ(colourOf(scene->item("cardRate")), ConsoleColors::instance()->green());
    EXPECT_FALSE(shows(scene->item("conversionRunning")));
    // Enabled and running are separate: the converter was on with direction Off and showed no
    // activity; a direction is what brings up the second line.
    rates.srcDirection = ExoCard::Up;
    emit rates.changed();
    EXPECT_TRUE(shows(scene->item("conversionRunning")));
    EXPECT_EQ(textOf(scene->item("conversionRunning")), QStringLiteral("SRC Active"));
    preferences->setSampleRate(UserInterface::Preferences::SampleRate48kHz);
}

TEST_F(ExoViewsTest, StageboxK6WarningNamesTheMismatch)
{
    auto shown = scene("StageboxK6SamplerateMismatchWarning { objectName: \"control\" }");
    ASSERT_TRUE(shown->isReady());
    QQuickItem* warning = shown->item("control");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(textOf(findItem(warning, QStringLiteral("mismatchTitle"))), QStringLiteral("Sample Rate Mismatch"));
    EXPECT_EQ(textOf(findItem(warning, QStringLiteral("mismatchText"))),
              QStringLiteral("StageboxK6 works only with 48kHz sample rate. Current sample rate is 96kHz"));
    // In QML an Image has the status 1, Ready, once its source has been loaded, so a wrong or
    // missing picture path fails here.
    EXPECT_EQ(findItem(warning, QStringLiteral("mismatchIcon"))->property("status").toInt(), 1) << "icon loaded";
}


TEST_F(ExoViewsTest, MenuShowsOneTilePerSlotAndAnAesCardOverTheEmulator)
{
    auto menu = showMenu();
    ASSERT_TRUE(menu->isReady());
    EXPECT_EQ(menu->root()->property("title").toString(), QStringLiteral("EXO Slots"));
    EXPECT_EQ(menu->root()->property("titleColor").value<QColor>(), ConsoleColors::instance()->exoMenu());
    QQuickItem* tiles[] = {menu->item("exoSlot0"), menu->item("exoSlot1")};
    for (int slot : {0, 1}) {
        ASSERT_NE(tiles[slot], nullptr) << slot;
        EXPECT_EQ(tiles[slot]->property("port").value<Port*>(), port(slot));
        EXPECT_EQ(tiles[slot]->property("cardModel").value<ExoCard*>(), card(slot));
    }
    // The tiles must stand in slot order from left to right, not merely exist.
    EXPECT_GT(tiles[1]->x(), tiles[0]->x());

    // An empty slot: no bar, the update entry says so.
    QQuickItem* update = ProgramViewScene::item(tiles[0], "updateItem");
    EXPECT_FALSE(shows(ProgramViewScene::item(tiles[0], "cardBar")));
    EXPECT_EQ(textOf(update), QStringLiteral("Disconnected"));
    EXPECT_FALSE(update->property("enabled").toBool());
    EXPECT_DOUBLE_EQ(update->opacity(), 0.5);

    // Plugged from the developer's EXO set-up, the card shows once the card control has it.
    {
        // The editor lives in its own block and is closed again before the menu's tiles are
        // checked, so the menu learns of the card from the shared controller alone.
        auto editor = show("IOEditorView.qml", {{"width", 1600}, {"height", 800}, {"visible", true}});
        ASSERT_TRUE(editor->isReady());
        QQuickItem* aesEntry = nullptr;
        // The entries share one object name and differ by their entryName property. The slot is
        // changed by the button clicked afterwards; choosing the entry is just the first step.
        for (QQuickItem* entry : ControlScene::itemsNamed(editor->root(), QStringLiteral("cardTypeListEntry"))) {
            if (entry->property("entryName").toString() == QLatin1String("Aes"))
                aesEntry = entry;
        }
        ASSERT_NE(aesEntry, nullptr);
        editor->click(aesEntry);
        editor->click(editor->item("updateSlotButton"));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return card(0)->connected() && card(0)->exoCardType() == ExoCard::Aes; }, 15000));
    ExoCard* aes = card(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return textOf(ProgramViewScene::item(tiles[0], "cardName")) == "Aes"; }));
    EXPECT_TRUE(shows(ProgramViewScene::item(tiles[0], "cardBar")));
    QQuickItem* version = ProgramViewScene::item(tiles[0], "cpuVersion");
    // The expected visibility is taken from the card itself, so the test holds whatever version
    // the emulator reports: a version of 0 means unknown and must hide the line, any other must be
    // shown as V and the number.
    EXPECT_EQ(shows(version), aes->cpuVersion() != 0);
    if (aes->cpuVersion() != 0) {
        EXPECT_EQ(textOf(version), QStringLiteral("V%1").arg(aes->cpuVersion()));
    }
    EXPECT_FALSE(shows(ProgramViewScene::item(tiles[0], "temperature"))) << "developer mode only";
    QQuickItem* fpga = ProgramViewScene::item(tiles[0], "fpgaDate");
    EXPECT_EQ(shows(fpga), !aes->fpgaDate().isEmpty());
    if (!aes->fpgaDate().isEmpty()) {
        EXPECT_EQ(textOf(fpga), "FPGA: " + aes->fpgaDate());
    }
    QQuickItem* inputs = ProgramViewScene::item(tiles[0], "inputCount");
    QQuickItem* outputs = ProgramViewScene::item(tiles[0], "outputCount");
    // The card's update check, which follows the plug-in, hides the counts while it runs.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return shows(inputs) == (aes->inputCount() != 0) && shows(outputs) == (aes->outputCount() != 0);
    }));
    EXPECT_EQ(shows(inputs), aes->inputCount() != 0);
    EXPECT_EQ(shows(outputs), aes->outputCount() != 0);
    if (aes->inputCount() != 0) {
        EXPECT_EQ(textOf(inputs), QStringLiteral("%1 inputs").arg(aes->inputCount()));
    }
    EXPECT_FALSE(shows(ProgramViewScene::item(tiles[0], "danteVersion")));
    EXPECT_FALSE(shows(ProgramViewScene::item(tiles[0], "developerGrid")));
    EXPECT_FALSE(shows(ProgramViewScene::item(tiles[0], "statusButton")));

    EXPECT_TRUE(update->property("enabled").toBool());
    // Either text is right, depending on whether the emulated card is older than the firmware on
    // offer; the entry is enabled in both cases, as the manual update is reached by holding it.
    EXPECT_EQ(textOf(update), aes->updateRequired() ? QStringLiteral("Update EXO card") : QStringLiteral("Up-to-date"));
    EXPECT_EQ(update->property("subText").toString(),
              QStringLiteral("CPU available: V%1\nFPGA available: %2").arg(aes->cpuVersionAvailable()).arg(aes->fpgaDateAvailable()));

    // An AES card is updated without asking.
    QSignalSpy updates(coreController(), &Kestrune::Core::ExoController::triggerFullExoCardUpdate);
    // The menu's function is called directly, because a click on the entry does something only
    // when the card needs an update, which the emulated card may not.
    QMetaObject::invokeMethod(menu->root(), "updateCard", Q_ARG(QVariant, QVariant::fromValue(port(0))),
                              Q_ARG(QVariant, QVariant::fromValue(aes)));
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(updates.at(0).at(0).toUInt(), 0u);
    // No recorded view means that no question was asked before the update was sent.
    EXPECT_TRUE(menu->engine().viewStack().openedItems().isEmpty());

    // Unplugged from the developer's I/O menu.
    root().exoController->disconnectExoCard(0);
    // The text changes only after the card control has given up on the silent card, hence the long
    // limit instead of the default one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return textOf(update) == QLatin1String("Disconnected"); }, CardGoneMs));
    EXPECT_FALSE(shows(ProgramViewScene::item(tiles[0], "cardBar")));
}

TEST_F(ExoViewsTest, TilesShowOnlyTheChannelCountsACardHasAndTheDanteVersionOfA64ChannelCard)
{
    auto menu = showMenu();
    ASSERT_TRUE(menu->isReady());
    // Both cards are plugged before the wait, so that they are detected side by side; plug() would
    // wait for one after the other.
    root().exoController->connectExoCard(0, Port::Dante6496);
    root().exoController->connectExoCard(1, Port::LineOut);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return card(0)->exoCardType() == ExoCard::Dante6496 && card(1)->exoCardType() == ExoCard::LineOut;
    }, 20000));
    // The Dante version is put into the card state by hand, as the emulated card does not supply
    // the text that is checked here.
    report(0, [](Kestrune::Core::ExoCardState& state) { state.setDanteSpidVersion(QStringLiteral("4.1.2")); });

    QQuickItem* dante = menu->item("exoSlot0");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return textOf(ProgramViewScene::item(dante, "danteVersion")) == "Dante version 4.1.2"; }));
    EXPECT_TRUE(shows(ProgramViewScene::item(dante, "danteVersion")));
    EXPECT_EQ(textOf(ProgramViewScene::item(dante, "inputCount")), QStringLiteral("64 inputs"));
    EXPECT_EQ(textOf(ProgramViewScene::item(dante, "outputCount")), QStringLiteral("64 outputs"));

    // A card without inputs has no inputs line.
    QQuickItem* lineOut = menu->item("exoSlot1");
    // The tile decides by the card's own count: a LineOut card has 16 outputs and no inputs, so
    // one line is hidden and not shown as 0 inputs.
    EXPECT_FALSE(shows(ProgramViewScene::item(lineOut, "inputCount")));
    EXPECT_TRUE(shows(ProgramViewScene::item(lineOut, "outputCount")));
    EXPECT_EQ(textOf(ProgramViewScene::item(lineOut, "outputCount")), QStringLiteral("16 outputs"));
    EXPECT_FALSE(shows(ProgramViewScene::item(lineOut, "danteVersion")));
}

TEST_F(ExoViewsTest, UpdatingADanteCardAsksToDisconnectTheRacksFirst)
{
    ASSERT_TRUE(plug(1, Port::Dante, ExoCard::Dante));
    auto menu = showMenu();
    ASSERT_TRUE(menu->isReady());
    QSignalSpy updates(coreController(), &Kestrune::Core::ExoController::triggerFullExoCardUpdate);
    QMetaObject::invokeMethod(menu->root(), "updateCard", Q_ARG(QVariant, QVariant::fromValue(port(1))),
                              Q_ARG(QVariant, QVariant::fromValue(card(1))));
    // At this point the update must be held back: one view has been opened and nothing has been
    // sent to the card.
    EXPECT_EQ(updates.count(), 0);
    ASSERT_EQ(menu->engine().viewStack().calls().size(), 1);
    EXPECT_TRUE(menu->engine().viewStack().calls().at(0).endsWith("Disconnect all EXO racks false"));
    auto dialog = openedView(menu->engine());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Disconnect all EXO racks"));
    EXPECT_EQ(dialog->property("text").toString(),
              QStringLiteral("Please ensure that all external devices are disconnected from the EXO card before "
                             "proceeding with the upgrade."));
    EXPECT_EQ(dialog->property("okText").toString(), QStringLiteral("OK"));
    EXPECT_EQ(dialog->property("cancelText").toString(), QStringLiteral("Cancel"));
    // The dialog's signals are emitted directly. Cancel comes first on the same dialog, so that
    // the single update counted afterwards can only stem from OK.
    QMetaObject::invokeMethod(dialog.get(), "cancelClicked");
    EXPECT_EQ(updates.count(), 0);
    QMetaObject::invokeMethod(dialog.get(), "okClicked");
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(updates.at(0).at(0).toUInt(), 1u);

    // The other kinds that drive racks or networks ask as well; the rest are updated at once.
    struct Kind
    {
        ExoCard::ExoCardType type;
        bool asks;
    };
    for (const Kind& kind : {Kind{ExoCard::Madi, true}, Kind{ExoCard::MadiCat5, true}, Kind{ExoCard::V2424, true},
                             Kind{ExoCard::Dante6496, true}, Kind{ExoCard::Aes, false}, Kind{ExoCard::Hydra, false},
                             Kind{ExoCard::LineIn, false}}) {
        // The menu decides by exoCardType alone, so a small object with that property is enough
        // for each kind, and no card has to be plugged and waited for. The port stays that of the
        // plugged Dante card.
        TypedCard typed(kind.type);
        // The recorder and the spy go on counting from the steps before, so each kind is judged by
        // what it adds. Exactly one of the two must grow by one: a question or an update.
        const int asked = menu->engine().viewStack().calls().size();
        const int sent = updates.count();
        QMetaObject::invokeMethod(menu->root(), "updateCard", Q_ARG(QVariant, QVariant::fromValue(port(1))),
                                  Q_ARG(QVariant, QVariant::fromValue<QObject*>(&typed)));
        EXPECT_EQ(menu->engine().viewStack().calls().size() - asked, kind.asks ? 1 : 0) << kind.type;
        EXPECT_EQ(updates.count() - sent, kind.asks ? 0 : 1) << kind.type;
    }
}

TEST_F(ExoViewsTest, ManualUpdateSendsTheFirstChosenFileAndNothingWithoutOne)
{
    auto menu = showMenu();
    ASSERT_TRUE(menu->isReady());
    QSignalSpy tiva(coreController(), &Kestrune::Core::ExoController::triggerTivaFirmwareUpdate);
    QSignalSpy fpga(coreController(), &Kestrune::Core::ExoController::triggerFpgaFirmwareUpdate);
    // Calls the function that the browser would call when files are accepted, so that no file
    // dialog is needed. The arguments are the port, the kind of image and the list of file URLs.
    const auto accept = [&](bool isFpga, const QVariantList& files) {
        QMetaObject::invokeMethod(menu->root(), "firmwareFilesAccepted", Q_ARG(QVariant, QVariant::fromValue(port(1))),
                                  Q_ARG(QVariant, isFpga), Q_ARG(QVariant, files));
    };
    // The browser offers the images of the chosen part; it is not shown here.
    for (bool isFpga : {false, true}) {
        std::unique_ptr<QObject> browser = firmwareBrowser(*menu, isFpga);
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->property("title").toString(), QStringLiteral("Select Firmware File"));
        // The filter follows the part: .bit images for the FPGA, .bin images for the processor.
        // The two kinds must not be mixed up, since the chosen kind also decides which update is
        // triggered.
        EXPECT_EQ(browser->property("nameFilters").toStringList(), QStringList{isFpga ? "*.bit" : "*.bin"});
        EXPECT_TRUE(browser->property("selectExisting").toBool());
        EXPECT_FALSE(browser->property("isOpen").toBool());
    }

    LogCapture log;
    accept(false, {});
    accept(true, {});
    // An empty list, as from a browser closed without a choice, must not start either update nor
    // log that one starts.
    EXPECT_EQ(tiva.count() + fpga.count(), 0);
    EXPECT_FALSE(log.contains(QStringLiteral("Update TIVA...")));

    accept(false, {QUrl::fromLocalFile("/media/usb/tiva.bin"), QUrl::fromLocalFile("/media/usb/other.bin")});
    ASSERT_EQ(tiva.count(), 1);
    EXPECT_EQ(tiva.at(0).at(0).toUInt(), 1u);
    // The first of the two files is used and the second ignored. The controller gets a local path,
    // so the file URL must have been converted on the way.
    EXPECT_EQ(tiva.at(0).at(1).toString(), QStringLiteral("/media/usb/tiva.bin"));
    EXPECT_TRUE(log.contains(QStringLiteral("Update TIVA...")));

    accept(true, {QUrl::fromLocalFile("/media/usb/card.bit")});
    ASSERT_EQ(fpga.count(), 1);
    EXPECT_EQ(fpga.at(0).at(1).toString(), QStringLiteral("/media/usb/card.bit"));
    EXPECT_TRUE(log.contains(QStringLiteral("Update FPGA...")));
}

// The firmware browser opens where the session dialogs open: at the session's file, or in
// the documents folder for an untitled session; never in the folder the program was started
// from.
TEST_F(ExoViewsTest, TheFirmwareBrowserOpensWhereTheSessionDialogsOpen)
{
    auto menu = showMenu();
    ASSERT_TRUE(menu->isReady());
    auto* sessions = s_root->sessionManager();
    // The session manager is shared by the suite and the working folder by the whole process; both
    // are remembered here and put back at the end so that later tests find them as they were.
    const QUrl session = sessions->sessionFileUrl();
    const QString documents = QDir::home().filePath(QStringLiteral("Documents"));
    const QString shows = QDir::home().filePath(QStringLiteral("shows"));
    ASSERT_TRUE(QDir().mkpath(documents) && QDir().mkpath(shows));
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    // The working folder is moved to a place that matches neither expected folder. A browser that
    // fell back to it would thus be noticed, which could not be told apart if the program had been
    // started in one of them.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    const struct
    {
        const char* what;
        QUrl session;
        QString folder;
    } cases[] = {
        {"untitled", QUrl(), documents},
        {"saved", QUrl::fromLocalFile(QDir(shows).filePath(QStringLiteral("show.session"))), shows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The browser is made anew after each change of the session file, for both kinds of image,
        // so the folder is checked as it stands at opening.
        ASSERT_TRUE(sessions->updateSessionFileUrl(c.session));
        for (bool isFpga : {false, true}) {
            std::unique_ptr<QObject> browser = firmwareBrowser(*menu, isFpga);
            ASSERT_NE(browser, nullptr);
            // Answered by the test, without the system's dialog.
            ASSERT_TRUE(browser->setProperty("systemDialogEnabled", false));
            QMetaObject::invokeMethod(browser.get(), "open");
            EXPECT_TRUE(browser->property("isOpen").toBool());
            EXPECT_EQ(browser->property("startFolder").toUrl().toString(), QUrl::fromLocalFile(c.folder).toString());
        }
    }
    sessions->updateSessionFileUrl(session);
    QDir::setCurrent(before);
}

TEST_F(ExoViewsTest, HoldingTheUpdateEntryOffersTheManualUpdatesAndDeveloperRowsShow)
{
    ASSERT_TRUE(plug(0, Port::Madi, ExoCard::Madi));
    ExoCard* madi = card(0);
    auto scene = developerTile(0, R"(onUpdateClicked: viewStack.note("update")
                                     onUpdateCPUClicked: viewStack.note("cpu")
                                     onUpdateFPGAClicked: viewStack.note("fpga"))");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* update = scene->item("updateItem");
    EXPECT_FALSE(shows(scene->item("updateCpuItem")));
    // The length of the hold is read from the item's own timer, so the test keeps pace with the
    // metrics. It is five times slowTime.
    QObject* holdTimer = update->findChild<QObject*>("manualUpdateHoldTimer");
    ASSERT_NE(holdTimer, nullptr);
    const int hold = holdTimer->property("interval").toInt();
    EXPECT_EQ(hold, scene->engine().rootContext()->contextProperty("metrics").value<QObject*>()
                        ->property("slowTime").toInt() * 5);
    scene->press(ControlScene::centreOf(update));
    // The press is held 200 ms beyond the timer, long enough for it to fire before the release; a
    // shorter press would be an ordinary click.
    QTest::qWait(hold + 200);
    scene->release();
    EXPECT_TRUE(shows(scene->item("updateCpuItem")));
    EXPECT_TRUE(shows(scene->item("updateFpgaItem")));
    // The three clicks are noted in order by the handlers given to the tile. The manual entries
    // always report theirs, while the update entry does so only if the emulated card is out of
    // date, so the expected list is built from the card.
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(scene->item("updateCpuItem")));
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(scene->item("updateFpgaItem")));
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(update));
    QStringList expected{"cpu", "fpga"};
    if (madi->updateRequired())
        expected << "update";
    EXPECT_EQ(scene->engine().viewStack().calls(), expected) << "a click updates only when an update is required";

    // A second hold hides them again; a hold is no click.
    scene->press(ControlScene::centreOf(update));
    QTest::qWait(hold + 200);
    scene->release();
    EXPECT_FALSE(shows(scene->item("updateCpuItem")));
    EXPECT_FALSE(shows(scene->item("updateFpgaItem")));
    // The list of calls is unchanged: letting go after a hold must not count as a click on the
    // entry, or a card needing an update would start one by accident.
    EXPECT_EQ(scene->engine().viewStack().calls(), expected);

    // The developer's rows of a MADI card, port A first.
    EXPECT_TRUE(shows(scene->item("developerGrid")));
    // The rows are compared with the card object and not with fixed numbers, so the test shows
    // that each row is bound to the right property, whatever the emulator reports.
    EXPECT_EQ(textOf(scene->item("samplerateValue")), QString::number(madi->cardSamplerate()));
    EXPECT_EQ(textOf(scene->item("backplaneValue")), madi->backPlaneRateString());
    EXPECT_EQ(shows(scene->item("srcStateValue")), madi->supportsSamplerateConversion());
    EXPECT_EQ(textOf(scene->item("madiTransmitModeValue")), madi->madiTransmitModeNamePortA());
    EXPECT_EQ(textOf(scene->item("madiSmuxValue")), madi->madiSmuxEnabledPortA() ? "Yes" : "No");
    EXPECT_EQ(textOf(scene->item("madiChannelsValue")), QString::number(madi->madiChannelCountPortA()));
    EXPECT_EQ(textOf(scene->item("madiDeviceValue")), madi->madiDeviceNamePortA());
    // The same rows serve both MADI ports; the button switches which port's values they read.
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(scene->item("madiPortBButton")));
    EXPECT_EQ(textOf(scene->item("madiChannelsValue")), QString::number(madi->madiChannelCountPortB()));
    EXPECT_EQ(textOf(scene->item("madiDeviceValue")), madi->madiDeviceNamePortB());
    EXPECT_EQ(shows(scene->item("temperature")), madi->temperature() != 0);

    // The converter's state as the card reports it.
    ASSERT_TRUE(madi->supportsSamplerateConversion());
    using Kestrune::Core::SrcDirection;
    struct SrcCase
    {
        bool automatic;
        SrcDirection direction;
        const char* shown;
    };
    // Automatic conversion decides first: without it the text is Off even with a direction of Up.
    // With it, the direction chooses between Idle, Up and Down. The first and last cases differ in
    // direction and must read alike.
    for (const SrcCase& c : {SrcCase{false, SrcDirection::Up, "Off"}, SrcCase{true, SrcDirection::Off, "Auto / Idle"},
                             SrcCase{true, SrcDirection::Up, "Auto / Up"},
                             SrcCase{true, SrcDirection::Down, "Auto / Down"},
                             SrcCase{false, SrcDirection::Off, "Off"}}) {
        report(0, [c](Kestrune::Core::ExoCardState& state) {
            state.setAutomaticSRCOn(c.automatic);
            state.setSamplerateConversionDirection(c.direction);
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return textOf(scene->item("srcStateValue")) == QLatin1String(c.shown); }))
            << c.shown << " got " << qPrintable(textOf(scene->item("srcStateValue")));
    }

    // The developer's buttons reach the card control.
    QSignalSpy status(coreController(), &Kestrune::Core::ExoController::triggerRequestCardStatus);
    QSignalSpy disconnect(coreController(), &Kestrune::Core::ExoController::triggerDisconnectCard);
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(scene->item("statusButton")));
    EXPECT_EQ(status.count(), 1);
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(scene->item("disconnectButton")));
    EXPECT_EQ(disconnect.count(), 1);
}

// The developer's two buttons on the card show their words whole, each on one line inside its
// button, side by side on the card and clear of the developer's rows.
TEST_F(ExoViewsTest, TheDevelopersCardButtonsShowTheirWordsWhole)
{
    ASSERT_TRUE(plug(0, Port::Aes, ExoCard::Aes));
    auto scene = developerTile(0);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* board = scene->item("cardBoard");
    QQuickItem* grid = scene->item("developerGrid");
    ASSERT_TRUE(board && grid);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows(scene->item("statusButton")); }));
    const QImage drawn = scene->grab();
    ASSERT_FALSE(drawn.isNull());
    saveTestShot(drawn, QStringLiteral("exo-slot-developer-buttons"));

    // The items have different parents, so their rectangles can be compared only after being
    // mapped to the scene.
    const auto sceneRect = [](QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    // Starts as a null rectangle, which intersects nothing, so the first button passes the check
    // against a neighbour and the second is compared with the first.
    QRectF previous;
    for (const char* name : {"statusButton", "disconnectButton"}) {
        SCOPED_TRACE(name);
        QQuickItem* button = scene->item(name);
        QQuickItem* text = ProgramViewScene::item(button, "textButtonText");
        ASSERT_TRUE(button && text);
        // Three checks together make sure that the words are whole: a single line rules out
        // wrapping, truncated rules out an ellipsis, and the content width must fit the width of
        // the text item.
        EXPECT_EQ(text->property("lineCount").toInt(), 1) << "broken into lines";
        EXPECT_FALSE(text->property("truncated").toBool());
        EXPECT_LE(text->property("contentWidth").toReal(), text->width());
        const QRectF rect = sceneRect(button);
        EXPECT_TRUE(sceneRect(board).contains(rect)) << "on the card";
        EXPECT_FALSE(rect.intersects(sceneRect(grid))) << "clear of the developer's rows";
        EXPECT_FALSE(rect.intersects(previous)) << "beside the other button";
        previous = rect;
    }
}

TEST_F(ExoViewsTest, WhileAnUpdateRunsTheTileShowsTheCardOrRackProgress)
{
    ASSERT_TRUE(plug(0, Port::Aes, ExoCard::Aes));
    ExoCard* aes = card(0);
    auto scene = developerTile(0);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* progress = scene->item("progressColumn");
    QQuickItem* update = scene->item("updateItem");
    EXPECT_FALSE(shows(progress));
    EXPECT_TRUE(enabled(update));
    using Quorvel::EXO::CardUpdateTarget;
    // One number stands for the three stages of an update: 0 reports the start, 1 to 100 the
    // progress, and anything above 100 a successful end. The tests pass 101 for the end, so that
    // 100 remains a progress value.
    const auto reportUpdate = [&](CardUpdateTarget target, int percent) {
        report(0, [target, percent](Kestrune::Core::ExoCardState& state) {
            if (percent == 0)
                state.notifyExoCardUpdatingStarted(target, 0);
            else if (percent > 100)
                state.notifyExoCardUpdatingFinished(target, 0, true);
            else
                state.notifyExoCardUpdateProgress(target, 0, quint8(percent));
        });
    };

    // The card's own update: its progress, nothing of the card's settings, no developer rows.
    reportUpdate(CardUpdateTarget::Tiva, 0);
    reportUpdate(CardUpdateTarget::Tiva, 40);
    EXPECT_TRUE(QTest::qWaitFor([&] { return textOf(scene->item("progressText")) == "40%"; }));
    EXPECT_TRUE(shows(progress));
    EXPECT_EQ(textOf(scene->item("progressTitle")), QStringLiteral("Updating Card"));
    // While the card itself is being written the tile hides what it would normally tell about it,
    // and the update entry is disabled so that a second update cannot be started on top.
    EXPECT_FALSE(shows(scene->item("cardInformation")));
    EXPECT_FALSE(shows(scene->item("developerGrid")));
    EXPECT_FALSE(shows(scene->item("statusButton")));
    EXPECT_FALSE(enabled(update));
    reportUpdate(CardUpdateTarget::Tiva, 101);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shows(progress); }));
    EXPECT_TRUE(enabled(update));
    EXPECT_TRUE(shows(scene->item("developerGrid")));

    // A rack behind the card: the rack's progress; the card's rows stay, its buttons go.
    reportUpdate(CardUpdateTarget::Rack, 0);
    // Unlike the update of the card itself, that of a rack leaves the card readable, so the
    // developer rows stay. The buttons and the update entry are still blocked, since they would
    // disturb the card that passes the data on.
    reportUpdate(CardUpdateTarget::Rack, 70);
    EXPECT_TRUE(QTest::qWaitFor([&] { return textOf(scene->item("progressText")) == "70%"; }));
    EXPECT_EQ(textOf(scene->item("progressTitle")), QStringLiteral("Updating Rack"));
    EXPECT_TRUE(shows(scene->item("developerGrid")));
    EXPECT_FALSE(shows(scene->item("statusButton")));
    EXPECT_FALSE(enabled(update));

    // The card goes while the update runs, then the update ends.
    root().exoController->disconnectExoCard(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !aes->connected(); }, CardGoneMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return textOf(update) == QLatin1String("Updating"); }));
    // The entry fades to half opacity.
    EXPECT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(update->opacity(), 0.5); })) << update->opacity();
    EXPECT_TRUE(shows(progress));
    reportUpdate(CardUpdateTarget::Rack, 101);
    EXPECT_TRUE(QTest::qWaitFor([&] { return textOf(update) == QLatin1String("Disconnected"); }));
    EXPECT_FALSE(shows(progress));
}

TEST_F(ExoViewsTest, MadiControlHidesMadi64WithARackAndTellsTheConverterState)
{
    // The rack type is set before the card is plugged, so that the emulated card comes up with a
    // rack behind it. TearDown sets it back to none.
    root().exoController->setRackType(int(Kestrune::Core::DeviceType::StageboxK1));
    ASSERT_TRUE(plug(1, Port::Madi, ExoCard::Madi));
    ExoCard* madi = card(1);
    auto scene = control("MadiSampleRateConversionControl", port(1), madi);
    ASSERT_TRUE(scene->isReady());
    EXPECT_TRUE(QTest::qWaitFor([&] { return madi->rackConnected(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shows(scene->item("madi64Button")); }));
    EXPECT_TRUE(shows(scene->item("rackButton")));

    QQuickItem* line = scene->item("conversionLine");
    EXPECT_FALSE(shows(line)) << "automatic conversion is off";
    using Kestrune::Core::SrcDirection;
    // Automatic conversion alone makes the line appear, at first as inactive because the direction
    // is still Off. The direction reported next turns it to active, so the two steps show that
    // visibility and wording follow different values.
    report(1, [](Kestrune::Core::ExoCardState& state) { state.setAutomaticSRCOn(true); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(line); }));
    EXPECT_EQ(textOf(line), QStringLiteral("Sample Rate Conversion Inactive"));
    report(1, [](Kestrune::Core::ExoCardState& state) { state.setSamplerateConversionDirection(SrcDirection::Up); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return textOf(line) == QLatin1String("Sample Rate Conversion Active"); }));
    EXPECT_EQ(colourOf(line), ConsoleColors::instance()->green());

    // Without the rack the fixed mode is offered again.
    root().exoController->rackModel()->setRackType(Kestrune::Core::DeviceType::None);
    report(1, [](Kestrune::Core::ExoCardState& state) { state.setRackConnected(false); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(scene->item("madi64Button")); }));
}

TEST_F(ExoViewsTest, NetworkIdOfAHydraCardIsSetThroughTheDialogAndComesBack)
{
    ASSERT_TRUE(plug(1, Port::Hydra, ExoCard::Hydra));
    auto menu = showMenu();
    ASSERT_TRUE(menu->isReady());
    QQuickItem* tile = menu->item("exoSlot1");
    QQuickItem* item = ProgramViewScene::item(tile, "networkIdItem");
    ASSERT_TRUE(shows(item));
    EXPECT_EQ(textOf(item), QStringLiteral("Set Network ID"));
    // The ID is asked of the card on each poll, since the card may report it only after the tile
    // is up; the text has to follow the latest value.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return item->property("subText").toString() == QStringLiteral("Current ID: %1").arg(card(1)->networkId());
    }));
    menu->click(item);
    ASSERT_EQ(menu->engine().viewStack().calls().size(), 1);
    EXPECT_TRUE(menu->engine().viewStack().calls().at(0).endsWith("Set ID false"));
    auto dialog = openedView(menu->engine());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("text").toString(), QStringLiteral("Enter new Network ID"));

    struct Case
    {
        const char* typed;
        bool valid;
    };
    // The field accepts whole numbers from 1 without a leading zero, so 0, 07 and -3 are refused.
    // It does accept 300, which is beyond what is sent on; the next step covers that.
    for (const Case& c : {Case{"0", false}, Case{"07", false}, Case{"-3", false}, Case{"7", true}, Case{"300", true}}) {
        dialog->setProperty("inputText", QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog->property("validInput").toBool(), c.valid) << c.typed;
    }
    const int before = card(1)->networkId();
    QMetaObject::invokeMethod(dialog.get(), "okClicked", Q_ARG(QString, QStringLiteral("300")));
    // A value that is dropped gives no signal to wait for, so the test allows a fixed time in
    // which a wrong change could have arrived.
    QTest::qWait(200);
    EXPECT_EQ(card(1)->networkId(), before) << "above 255 is dropped";

    QMetaObject::invokeMethod(dialog.get(), "okClicked", Q_ARG(QString, QStringLiteral("7")));
    // The card is asked for its status after the new ID was sent, so the 7 that appears in the
    // tile is what the card reports and not an echo of the input.
    root().exoController->requestCardStatus(port(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return item->property("subText").toString() == "Current ID: 7"; }, 10000));
}

TEST_F(ExoViewsTest, NetworkDialogSplitsTheAddressesChecksEveryFieldAndJoinsThemAgain)
{
    // In the handler, address, subnet and gateway are the arguments of the dialog's signal. They
    // are joined into one note, which shows whether the four fields of each address were put
    // together again in order.
    auto shown = scene(R"(ExoNetworkSettingsEditDialog {
                              objectName: "control"
                              visible: true
                              width: 1000
                              height: 700
                              ipAddress: "192.168.1.20"
                              subnetMask: "255.255.255.0"
                              gateway: "192.168.1.1"
                              onOkClicked: viewStack.note(address + " " + subnet + " " + gateway)
                          })", QSize(1000, 700));
    ASSERT_TRUE(shown->isReady());
    QQuickItem* dialog = shown->item("control");
    EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("RAZID Network"));
    EXPECT_EQ(textOf(findItem(dialog, QStringLiteral("networkSettingsHeading"))), QStringLiteral("RAZID network settings"));
    const auto field = [&](const char* name) { return findItem(dialog, QString::fromLatin1(name)); };
    // The visible field and the input inside it are separate items: the text is set and read on
    // the field, while the focus and the length limit belong to the input.
    const auto input = [&](const char* name) { return findItem(field(name), QStringLiteral("numberInput")); };
    EXPECT_EQ(textOf(field("addressField1")), QStringLiteral("192"));
    EXPECT_EQ(textOf(field("addressField4")), QStringLiteral("20"));
    EXPECT_EQ(textOf(field("subnetField1")), QStringLiteral("255"));
    EXPECT_EQ(textOf(field("gatewayField4")), QStringLiteral("1"));
    EXPECT_EQ(input("addressField4")->property("maximumLength").toInt(), 3);
    EXPECT_TRUE(input("addressField1")->hasActiveFocus());

    // "." and Return move on.
    QTest::keyClick(shown->window(), Qt::Key_Period);
    EXPECT_TRUE(input("addressField2")->hasActiveFocus());
    QTest::keyClick(shown->window(), Qt::Key_Return);
    EXPECT_TRUE(input("addressField3")->hasActiveFocus());

    QQuickItem* update = shown->item("networkUpdateButton");
    EXPECT_TRUE(update->isEnabled());
    struct Case
    {
        const char* field;
        const char* typed;
        bool acceptable;
    };
    // The first and last parts of the address must not be 0, the parts between may be, and so may
    // the last part of the mask. 256 exceeds a byte and an empty field has no value, so both
    // disable the button.
    for (const Case& c : {Case{"addressField1", "0", false}, Case{"addressField4", "0", false},
                          Case{"addressField2", "0", true}, Case{"subnetField4", "0", true},
                          Case{"gatewayField1", "256", false}, Case{"gatewayField2", "", false}}) {
        const QString before = textOf(field(c.field));
        field(c.field)->setProperty("text", QString::fromLatin1(c.typed));
        EXPECT_EQ(update->isEnabled(), c.acceptable) << c.field << " " << c.typed;
        // The old text is put back after each case, so exactly one field is out of order at a time
        // and the button's state can be traced to it.
        field(c.field)->setProperty("text", before);
    }
    EXPECT_TRUE(update->isEnabled());
    field("addressField4")->setProperty("text", QStringLiteral("21"));
    QTest::mouseClick(shown->window(), Qt::LeftButton, {}, ControlScene::centreOf(update));
    // The dialog closes itself before it emits okClicked, so whatever the handler opens next is
    // not closed by mistake. The changed last part, 21, appears in the joined address.
    EXPECT_EQ(shown->engine().viewStack().calls(),
              (QStringList{"closeView", "192.168.1.21 255.255.255.0 192.168.1.1"}));
}

TEST_F(ExoViewsTest, PortDialogTakesPortsFromOneTo65535)
{
    auto shown = scene(R"(ExoPortSettingsDialog {
                              objectName: "control"
                              visible: true
                              width: 1000
                              height: 700
                              sendPort: "5000"
                              receivePort: "5001"
                              onOkClicked: viewStack.note(sendPort + " " + receivePort)
                          })", QSize(1000, 700));
    ASSERT_TRUE(shown->isReady());
    QQuickItem* dialog = shown->item("control");
    EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("RAZID Ports"));
    EXPECT_EQ(textOf(findItem(dialog, QStringLiteral("portSettingsHeading"))), QStringLiteral("RAZID port settings"));
    QQuickItem* send = shown->item("sendPortField");
    QQuickItem* receive = shown->item("receivePortField");
    QQuickItem* sendInput = findItem(send, QStringLiteral("portInput"));
    EXPECT_EQ(sendInput->property("maximumLength").toInt(), 5);
    EXPECT_TRUE(sendInput->hasActiveFocus());
    QTest::keyClick(shown->window(), Qt::Key_Return);
    EXPECT_TRUE(findItem(receive, QStringLiteral("portInput"))->hasActiveFocus());

    QQuickItem* update = shown->item("portUpdateButton");
    // The limit of five characters still lets 65536 through, so the range has to be checked as
    // well; 0 and an empty field fall out at the lower end. 65535, tried next, is the highest port
    // accepted.
    for (const char* typed : {"0", "65536", ""}) {
        send->setProperty("text", QString::fromLatin1(typed));
        EXPECT_FALSE(update->isEnabled()) << typed;
    }
    send->setProperty("text", QStringLiteral("65535"));
    EXPECT_TRUE(update->isEnabled());
    QTest::mouseClick(shown->window(), Qt::LeftButton, {}, ControlScene::centreOf(update));
    // The receive port was never touched and is handed back as it was given, next to the new send
    // port.
    EXPECT_EQ(shown->engine().viewStack().calls(), (QStringList{"closeView", "65535 5001"}));
}

TEST_F(ExoViewsTest, RazidSettingsReachTheEmulatedCard)
{
    ASSERT_TRUE(plug(0, Port::Razid, ExoCard::Razid));
    ExoCard* razid = card(0);
    auto menu = showMenu();
    ASSERT_TRUE(menu->isReady());
    QQuickItem* item = ProgramViewScene::item(menu->item("exoSlot0"), "razidItem");
    ASSERT_TRUE(shows(item));
    EXPECT_EQ(textOf(item), QStringLiteral("%1 inputs\n%2 outputs").arg(razid->inputCount()).arg(razid->outputCount()));
    EXPECT_EQ(item->property("subText").toString(), QStringLiteral("Edit network settings"));
    EXPECT_FALSE(shows(ProgramViewScene::item(menu->item("exoSlot0"), "updateItem"))) << "a RAZID card is not updated here";

    menu->click(item);
    auto details = openedView(menu->engine());
    ASSERT_NE(details, nullptr);
    // shows() reads the effective visibility, so the view made from the component has to be
    // visible itself before its children can be checked.
    details->setProperty("visible", true);
    EXPECT_EQ(details->property("title").toString(), QStringLiteral("RAZID EXO Settings"));
    EXPECT_EQ(details->property("serialNumber").toString(), razid->razidSerialNumber());
    EXPECT_EQ(details->property("dynamicAddress").toString(), razid->razidDynamicIpSetup()->ipAddress());
    EXPECT_EQ(textOf(under(details.get(), "deviceNameValue")), razid->razidDeviceName());

    // The network dialog always switches DHCP off.
    QMetaObject::invokeMethod(details.get(), "openNetworkDialog", Q_ARG(QVariant, "10.0.0.5"),
                              Q_ARG(QVariant, "255.0.0.0"), Q_ARG(QVariant, "10.0.0.1"));
    auto network = openedView(menu->engine());
    ASSERT_NE(network, nullptr);
    // The dialog's OK is emitted with the addresses as its arguments; the settings view listens
    // and sends them to the card. The wait below ends when the card has reported them back with
    // DHCP off.
    QMetaObject::invokeMethod(network.get(), "okClicked", Q_ARG(QString, "10.0.0.5"), Q_ARG(QString, "255.0.0.0"),
                              Q_ARG(QString, "10.0.0.1"));
    Kestrune::UI::RazidIpConfiguration* fixed = razid->razidStaticIpSetup();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixed->ipAddress() == "10.0.0.5" && !fixed->dhcpEnabled(); }, 10000));
    QObject* action = details->findChild<QObject*>(QStringLiteral("staticIpAction"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return textOf(action) == "Remove Static IP"; }));
    EXPECT_TRUE(shows(under(details.get(), "staticAddressValue")));

    // Removing it hands the static set-up's own values to the card control with DHCP on (the
    // card library clears the addresses of a DHCP set-up on the way to the card).
    auto* control = dynamic_cast<Kestrune::Core::ExoCardSocketController*>(
        dynamic_cast<Kestrune::Core::IExoPort*>(port(0)->corePort())->cardController());
    ASSERT_NE(control, nullptr);
    QSignalSpy sent(control, &Kestrune::Core::ExoCardSocketController::notifySendRazidStaticIpConfig);
    QMetaObject::invokeMethod(action, "trigger");
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.at(0), (QVariantList{QHostAddress("10.0.0.5").toIPv4Address(),
                                        QHostAddress("255.0.0.0").toIPv4Address(),
                                        QHostAddress("10.0.0.1").toIPv4Address(), true}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixed->dhcpEnabled(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return textOf(action) == "Set Static IP"; }));
    // Without a static set-up the action opens the network dialog with the dynamic values.
    QMetaObject::invokeMethod(action, "trigger");
    const QVariantMap offered = menu->engine().viewStack().openedProperties().last();
    EXPECT_EQ(offered.value("ipAddress").toString(), razid->razidDynamicIpSetup()->ipAddress());
    EXPECT_EQ(offered.value("subnetMask").toString(), razid->razidDynamicIpSetup()->subnetMask());
    EXPECT_TRUE(menu->engine().viewStack().calls().last().endsWith("RAZID Network false"));

    // The card writes its log to the USB key and says so. The notice comes from the engine
    // thread: it is recorded in this thread, where the wait reads it.
    QObject receiver;
    QList<QPair<quint8, Kestrune::Core::RazidUsbLogWriteResult>> written;
    // The receiver lives in this thread, so the notice is queued to it and the list is touched by
    // this thread alone. It is delivered while qWaitFor processes events.
    QObject::connect(Kestrune::Core::NotificationCenter::instance(),
                     &Kestrune::Core::NotificationCenter::notifyRazidUsbLogWriteResult, &receiver,
                     [&](quint8 slot, Kestrune::Core::RazidUsbLogWriteResult result) { written.append({slot, result}); });
    QObject* writeLog = details->findChild<QObject*>(QStringLiteral("writeLogAction"));
    ASSERT_NE(writeLog, nullptr);
    EXPECT_EQ(textOf(writeLog), QStringLiteral("Write Log\nTo USB"));
    QMetaObject::invokeMethod(writeLog, "trigger");
    ASSERT_TRUE(QTest::qWaitFor([&] { return written.size() == 1; }, 10000));
    // The notice counts slots from one, unlike port() and card(), which count from zero.
    EXPECT_EQ(written.at(0).first, 1u) << "the first slot";
    EXPECT_EQ(written.at(0).second, Kestrune::Core::RazidUsbLogWriteResult::Written);

    // Ports and name.
    QMetaObject::invokeMethod(details.get(), "openPortDialog");
    auto ports = openedView(menu->engine());
    ASSERT_NE(ports, nullptr);
    EXPECT_EQ(ports->property("sendPort").toString(), QString::number(razid->razidSendPort()));
    // The ports leave the dialog as text and must come back from the card as numbers; the view's
    // own line is then checked as well, since it updates after the card object.
    QMetaObject::invokeMethod(ports.get(), "okClicked", Q_ARG(QString, "6000"), Q_ARG(QString, "6001"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return razid->razidSendPort() == 6000 && razid->razidReceivePort() == 6001; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return textOf(under(details.get(), "sendPortValue")) == "6000"; }));

    QMetaObject::invokeMethod(details.get(), "openNameDialog");
    auto name = openedView(menu->engine());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("title").toString(), QStringLiteral("RAZID Device Name"));
    QQuickItem* field = under(name.get(), "razidNameField");
    EXPECT_EQ(field->property("maximumLength").toInt(), 64);
    field->setProperty("text", QStringLiteral("Stage left"));
    // The name is put into the field and accepted as the dialog's own button would do, then waited
    // for on the card object, which holds what the card reports.
    QMetaObject::invokeMethod(name.get(), "accept");
    EXPECT_TRUE(QTest::qWaitFor([&] { return razid->razidDeviceName() == "Stage left"; }, 10000));
}

} // namespace

#include "ExoViewsTest.moc"
