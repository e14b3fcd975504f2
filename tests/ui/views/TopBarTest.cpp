/*
 * Runs the QML top bar in a test scene two screens wide and reads its items back by object name.
 * Each test builds its own scene and first asserts that it is ready. It then changes either the
 * inherited models, such as session, snapshot, services and console, or the bar's currentView, and
 * checks what became visible. Clicks travel the other way: they end in the recorded calls of the
 * view stack, in the counter of the shown view or in the console's models. The list of stack calls
 * is cleared before each such click or press, so it can be compared as a whole.
 */
#include "tests/support/ui/FakeConsoleStatus.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "tests/ui/views/MacroViewFixture.h"
#include "ui/strip/ControlGroupChannel.h"
#include "ui/strip/SoloChannel.h"

#include <QJSValue>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Width of one screen. The window and the bar are twice as wide, so the second screen starts at x
// = 640.
constexpr int ScreenWidth = 640;

// The session, snapshot, services and console are inherited, so a test may set them before it
// builds the scene, as the file name test does, or afterwards to see the bar follow.
class TopBarTest : public MacroViewFixture
{
protected:
    // The top bar over two screens, and a view of the kind the view stack shows: a title,
    // a subtitle, a title colour and top-bar actions, by default two, the second one
    // switched off.
    std::unique_ptr<ControlScene> topBarScene(
        int screenWidth = ScreenWidth,
        const QByteArray& actions = "        Controls1.Action { text: \"Flatten\"; onTriggered: shown.triggered++ },\n"
                                    "        Controls1.Action { text: \"Copy\"; enabled: false; "
                                    "onTriggered: shown.triggered += 10 }\n")
    {
        // The QML is joined from text, and actions lands inside the brackets of a list, so it has
        // to be Action objects separated by commas. The alias at the end lets C++ reach the view
        // through the window. The bar starts without a view: currentView stays unset until show()
        // is called.
        auto scene = std::make_unique<ControlScene>(
            "TopBar { id: bar; objectName: \"topBar\" }\n"
            "QtObject {\n"
            "    id: shown; objectName: \"shownView\"\n"
            "    property string title: \"Equaliser\"\n"
            "    property string subtitle: \"Input 1\"\n"
            "    property color titleColor: \"#2080ff\"\n"
            "    property Component titleItem: null\n"
            "    property int triggered: 0\n"
            "    property list<QtObject> topBarActions: [\n"
                + actions +
            "    ]\n"
            "}\n"
            "property alias shownView: shown\n",
            [this, screenWidth](ControlsTestEngine& engine) {
                // The macro set-up runs first, then the two values this bar needs are put on top
                // of it. The screenWidth setting has to be half the window width passed below, or
                // the bar's two halves would not match the window.
                prepareMacros()(engine);
                engine.settings().setProperty("screenWidth", screenWidth);
                engine.consoleStatus().setProperty("ipAddress", QStringLiteral("10.0.0.12"));
            },
            QSize(screenWidth * 2, 120));
        return scene;
    }

    // Gives null if the window has no such property, as the variant then holds no object.
    static QObject* shownView(ControlScene& scene) { return scene.window()->property("shownView").value<QObject*>(); }
    static void show(ControlScene& scene, QObject* view)
    {
        // The variant keeps the pointer type for a null view too, so show(scene, nullptr) clears
        // currentView and closes the view.
        scene.item("topBar")->setProperty("currentView", QVariant::fromValue(view));
        // The rows place their buttons before the next frame.
        scene.grab();
    }
    // Visibility alone is not enough: an item squeezed to zero width does not count as shown, and
    // neither does a null one. isVisible() also takes hidden parents into account.
    static bool shown(QQuickItem* item) { return item && item->isVisible() && item->width() > 0; }
    static void click(ControlScene& scene, QQuickItem* item)
    {
        // The click goes to the window at the item's centre, not to the item itself, so the item
        // must already have its place and whatever lies there receives the event.
        QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(item));
    }
};

TEST_F(TopBarTest, TheChannelViewTitleShowsSessionAndSnapshotAndTheClock)
{
    auto scene = topBarScene();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* bar = scene->item("topBar");
    // With 640 per screen the bar is 1280 wide, the macro bar fills the first screen and the last
    // screen's part begins at 640.
    EXPECT_DOUBLE_EQ(bar->width(), ScreenWidth * 2.0);
    EXPECT_DOUBLE_EQ(scene->item("macroBar")->width(), ScreenWidth);
    EXPECT_DOUBLE_EQ(scene->item("topBarLastScreen")->x(), ScreenWidth);

    EXPECT_EQ(textOf(scene->item("sessionTitle")), QStringLiteral("Session"));
    EXPECT_EQ(textOf(scene->item("snapshotTitle")), QStringLiteral("Verse (2 of 3)"));
    // Changing the snapshot must reach the title without a new scene. Name and number change while
    // the count stays at 3, hence "Chorus (3 of 3)".
    coreSnapshot.setName(QStringLiteral("Chorus"));
    coreSnapshot.setNumber(3);
    EXPECT_EQ(textOf(scene->item("snapshotTitle")), QStringLiteral("Chorus (3 of 3)"));

    EXPECT_TRUE(shown(scene->item("clock")));
    EXPECT_EQ(textOf(scene->item("clock")), QStringLiteral("09:05"));
    // The second argument is what raises the rack update warning further down; here it stays false
    // so that only the clock moves.
    services.update(QDateTime(QDate(2026, 3, 7), QTime(23, 59)), false);
    EXPECT_EQ(textOf(scene->item("clock")), QStringLiteral("23:59"));
    EXPECT_FALSE(shown(scene->item("closeAllButton")));
    EXPECT_EQ(textOf(scene->item("ipAddress")), QStringLiteral("10.0.0.12"));

    EXPECT_FALSE(shown(scene->item("rackUpdateWarning")));
    // Passes the services' own dateTime back, so the raised flag is the change that matters.
    services.update(services.dateTime, true);
    EXPECT_TRUE(shown(scene->item("rackUpdateWarning")));

    // Without an open view the stripe takes the session menu colour; with one it takes the view's
    // titleColor.
    EXPECT_EQ(colorOf(scene->item("titleStripe")), ConsoleColors::instance()->sessionMenu());
    EXPECT_DOUBLE_EQ(scene->item("titleStripe")->height(), 4.0);
}

TEST_F(TopBarTest, AnUntitledSessionIsSessionAndATitledOneItsFileName)
{
    // The title is the last part of the URL with %20 decoded and the extension kept. The directory
    // is dropped.
    session.setFileUrl(QStringLiteral("file:///home/engineer/Sunday%20Show.session"));
    auto scene = topBarScene();
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(textOf(scene->item("sessionTitle")), QStringLiteral("Sunday Show.session"));
}

TEST_F(TopBarTest, AnOpenViewShowsItsTitleActionsAndCloseAllInTheTitleColour)
{
    auto scene = topBarScene();
    ASSERT_TRUE(scene->isReady());
    QObject* view = shownView(*scene);
    show(*scene, view);

    EXPECT_FALSE(scene->item("channelViewTitle")->isVisible());
    EXPECT_EQ(textOf(scene->item("viewTitle")), QStringLiteral("Equaliser"));
    EXPECT_EQ(textOf(scene->item("viewSubtitle")), QStringLiteral("Input 1"));
    EXPECT_FALSE(shown(scene->item("clock")));
    EXPECT_EQ(colorOf(scene->item("titleStripe")), QColor("#2080ff"));

    const QList<QQuickItem*> actions = ControlScene::itemsNamed(scene->item("topBar"), "viewActionButton");
    // Stops here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->property("text").toString(), QStringLiteral("Flatten"));
    EXPECT_FALSE(actions[1]->property("active").toBool());
    // The handlers add different amounts so the total tells which ran: 1 for the enabled action
    // alone, 11 if the disabled one fired as well.
    click(*scene, actions[0]);
    click(*scene, actions[1]);
    EXPECT_EQ(view->property("triggered").toInt(), 1);

    auto& stack = scene->engine().viewStack();
    stack.clearCalls();
    ASSERT_TRUE(shown(scene->item("closeAllButton")));
    click(*scene, scene->item("closeAllButton"));
    EXPECT_EQ(stack.calls(), QStringList{"closeAllViews"});

    // Closing the view has to remove its buttons and bring back the channel view title.
    show(*scene, nullptr);
    EXPECT_TRUE(scene->item("channelViewTitle")->isVisible());
    EXPECT_TRUE(ControlScene::itemsNamed(scene->item("topBar"), "viewActionButton").isEmpty());
}

TEST_F(TopBarTest, TheMenuButtonOpensTheMainMenuOrWhenHeldTakesAScreenShot)
{
    auto scene = topBarScene();
    ASSERT_TRUE(scene->isReady());
    auto& stack = scene->engine().viewStack();
    QQuickItem* menu = scene->item("menuButton");
    stack.clearCalls();
    click(*scene, menu);
    EXPECT_EQ(stack.calls(), QStringList{"openMainMenu"});
    EXPECT_EQ(services.screenShots, 0);

    // Five slow times (2.5 s).
    EXPECT_EQ(menu->property("pressAndHoldInterval").toInt(), 5 * ConsoleMetrics::instance()->property("slowTime").toInt());
    stack.clearCalls();
    scene->press(ControlScene::centreOf(menu));
    // The button stays down while the event loop turns, so the hold timer can fire. The 4 s limit
    // leaves 1.5 s beyond the hold time.
    QTRY_COMPARE_WITH_TIMEOUT(services.screenShots, 1, 4000);
    // Letting go after a hold must not count as a click, or the main menu would open on top of the
    // screen shot.
    scene->release();
    EXPECT_TRUE(stack.calls().isEmpty());
}

TEST_F(TopBarTest, ClearSolosAndCloseSpillShowWhileThereIsSomethingToClear)
{
    auto scene = topBarScene();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* clearSolos = scene->item("clearSolosButton");
    QQuickItem* closeSpill = scene->item("closeSpillButton");
    EXPECT_FALSE(shown(clearSolos));
    EXPECT_FALSE(shown(closeSpill));

    UserInterface::Channel* input = firstOfType(KestruneTypes::StripTypeInput);
    // The solo is set on the model and cleared through the button, so both directions are covered:
    // the button appears by itself, and its click switches the input's solo off and hides it
    // again.
    input->setSoloEnabled(true);
    ASSERT_TRUE(shown(clearSolos));
    EXPECT_EQ(textOf(clearSolos), QStringLiteral("Clear Solos"));
    click(*scene, clearSolos);
    EXPECT_FALSE(input->soloEnabled());
    EXPECT_FALSE(shown(clearSolos));

    auto* group = qobject_cast<UserInterface::ControlGroupChannel*>(console->controlGroups()->channel(0));
    // The input is made a member of the group and also selected for its spill before the spill is
    // switched on.
    group->addChannel(input);
    group->addSpillSelection(input);
    // A function written in QML takes its arguments as QVariant, so both are wrapped, and the
    // group goes in as a plain QObject pointer. The call runs directly, so its effect can be
    // checked on the next line.
    QMetaObject::invokeMethod(scene->engine().window(), "enableCgSpill", Q_ARG(QVariant, QVariant::fromValue<QObject*>(group)),
                              Q_ARG(QVariant, true));
    ASSERT_TRUE(shown(closeSpill));
    EXPECT_EQ(textOf(closeSpill), QStringLiteral("Close %1 Spill").arg(group->name()));
    click(*scene, closeSpill);
    EXPECT_FALSE(shown(closeSpill));
    // The click has to end the spill in the console, not just hide the button.
    EXPECT_EQ(console->cgSpillModel(), nullptr);
}

} // namespace

namespace {

// Beside the six buttons of the session menu with "File..." open, on the desktop's screens, a
// long title takes two lines and a smaller font rather than being cut; a short one keeps the
// title size.
TEST_F(TopBarTest, ALongTitleBesideManyActionsIsShownWhole)
{
    constexpr int DesktopScreenWidth = 1280;
    // These actions have no handlers, as only the room they take matters here.
    auto scene = topBarScene(DesktopScreenWidth,
                             "        Controls1.Action { text: \"File...\" }, Controls1.Action { text: \"New\" },\n"
                             "        Controls1.Action { text: \"Save\" }, Controls1.Action { text: \"Save as\" },\n"
                             "        Controls1.Action { text: \"Load\" }, Controls1.Action { text: \"Global Scope\" }\n");
    ASSERT_TRUE(scene->isReady());
    QObject* view = shownView(*scene);
    view->setProperty("title", QStringLiteral("Session & Snapshots"));
    view->setProperty("subtitle", QString());
    show(*scene, view);
    // Makes sure the crowding is real before the title is measured.
    ASSERT_EQ(ControlScene::itemsNamed(scene->item("topBar"), "viewActionButton").size(), 6);

    QQuickItem* title = scene->item("viewTitle");
    QQuickItem* area = scene->item("titleArea");
    EXPECT_EQ(textOf(title), QStringLiteral("Session & Snapshots"));
    EXPECT_FALSE(title->property("truncated").toBool());
    EXPECT_LE(title->property("contentWidth").toReal(), area->width());
    // The size alone would not show a title that is shifted out of its area, so the drawn
    // rectangle is mapped into the area's coordinates and must lie within it, the height of a
    // second line included.
    const QRectF drawn = title->mapRectToItem(
        area, QRectF(0, 0, title->property("contentWidth").toReal(), title->property("contentHeight").toReal()));
    EXPECT_TRUE(QRectF(0, 0, area->width(), area->height()).contains(drawn));

    view->setProperty("title", QStringLiteral("Macros"));
    // Lets a frame pass so that the layout and the font size settle for the short title.
    scene->grab();
    EXPECT_FALSE(title->property("truncated").toBool());
    // fontInfo gives the size the text really uses after fitting, where the font property would
    // give the size asked for.
    EXPECT_EQ(title->property("fontInfo").value<QJSValue>().property(QStringLiteral("pixelSize")).toInt(),
              ConsoleMetrics::instance()->property("fontSizeLarge").toInt());
}

} // namespace
