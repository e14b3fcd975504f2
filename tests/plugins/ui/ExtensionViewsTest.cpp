/*
 * Loads the plug-in views into a QML scene, finds their items by object name, and checks what they
 * show and what a mouse click sets off. The plug-in list comes from fake plug-ins that the fixture
 * owns; a click that opens a view ends in a recording view stack, and a click on the enable button
 * ends in a recording console interface. A test has to fill the list first, then make the scene,
 * then check that it is ready before it looks up items.
 */
#include "plugins/ui/ExtensionsModule.h"
#include "plugins/ui/SimpleCorePluginUiWrapper.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/ConsoleMetrics.h"

#include "tests/plugins/ui/ResolvedPluginList.h"
#include "tests/support/FakeUiPlugin.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordingConsoleUiInterface.h"
#include "tests/support/ui/ControlScene.h"
#include "tests/support/ui/FakeConsoleStatus.h"
#include "tests/support/ui/RecordingViewStack.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <mutex>

using Kestrune::UI::PluginInfo;

namespace {

// The plug-in views from the program's resources, over a plug-in list the test fills before
// it makes the scene (the views read the number of plug-ins once).
class ExtensionViewsTest : public ::testing::Test
{
protected:
    ExtensionViewsTest()
    {
        // The fixture is constructed anew for each test, but QML types are registered for the
        // whole process, so the registration runs once.
        static std::once_flag once;
        std::call_once(once, [] { Kestrune::UI::ExtensionsModule::registerTypes(); });
        link.pluginName = "Link";
        link.pluginDescription = "Talks to the rack";
        link.pluginColor = QColor(Qt::red);
        link.pluginViewHeader = "Link header";
        link.pluginViewUrl = "qrc:/LinkView.qml";
        // Has no description, the case in which a row hides its description item.
        quiet.pluginName = "Quiet";
        quiet.pluginDescription = QString();
    }

    // Reads the texts through the property system, as the items' types are defined in QML and have
    // no C++ class here; the order of the items is kept.
    static QStringList texts(const QList<QQuickItem*>& items)
    {
        QStringList result;
        for (QQuickItem* item : items)
            result << item->property("text").toString();
        return result;
    }

    ResolvedPluginList resolved;
    FakeUiPluginManager& manager = resolved.manager;
    // The list entries hold pointers to these two, so they are members and last as long as the
    // test.
    FakeUiPlugin link;
    FakeUiPlugin quiet;
};

TEST_F(ExtensionViewsTest, TheExtensionMenuListsEveryPluginAndOpensTheTappedOnesView)
{
    manager.entries = {PluginInfo("/plugins/link", &link), PluginInfo("/plugins/quiet", &quiet)};
    ControlScene scene(R"(
        ExtensionMenu { objectName: "menu"; anchors.fill: parent; visible: true }
    )", QSize(800, 600));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* menu = scene.item("menu");
    EXPECT_EQ(menu->property("title").toString(), "Extensions");
    EXPECT_EQ(menu->property("titleColor").value<QColor>(), ConsoleColors::instance()->extensionsMenu());
    QQuickItem* header = scene.item("extensionsHeader");
    EXPECT_EQ(header->property("text").toString(), "Available Extensions");
    EXPECT_EQ(header->property("iconSource").toUrl(), QUrl("qrc:/img/mainmenu/remotes"));

    QQuickItem* list = scene.item("extensionList");
    // Taken from the metrics rather than written as a number, so the check follows a changed strip
    // width.
    EXPECT_EQ(list->width(), 4 * ConsoleMetrics::instance()->property("stripWidth").toInt());
    EXPECT_EQ(list->property("count").toInt(), 2);
    EXPECT_EQ(texts(ControlScene::itemsNamed(list, "extensionName")), (QStringList{"Link", "Quiet"}));
    const QList<QQuickItem*> descriptions = ControlScene::itemsNamed(list, "extensionDescription");
    // Stops the test here if an item is missing, since the lines below index the list.
    ASSERT_EQ(descriptions.size(), 2);
    EXPECT_TRUE(descriptions[0]->isVisible());
    EXPECT_EQ(descriptions[0]->property("text").toString(), "Talks to the rack");
    EXPECT_FALSE(descriptions[1]->isVisible());

    const QList<QQuickItem*> tiles = ControlScene::itemsNamed(list, "extensionTile");
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_EQ(tiles[0]->property("bgColor").value<QColor>(), QColor(Qt::red));
    // The click goes to the window at the tile's centre, so it takes the same way through the
    // scene as a user's and fails if another item covers the tile.
    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(tiles[0]));
    RecordingViewStack& viewStack = scene.engine().viewStack();
    ASSERT_EQ(viewStack.calls(), QStringList{"openView qrc:/LinkView.qml Link header false"});
    const QVariantMap properties = viewStack.openedProperties().front();
    // The opened view gets the plug-in's own view model object, not a copy, and the plug-in's
    // colour for its title.
    EXPECT_EQ(properties.value("pluginModel").value<QObject*>(), &link.model);
    EXPECT_EQ(properties.value("titleColor").value<QColor>(), QColor(Qt::red));
}

TEST_F(ExtensionViewsTest, ADisabledDelegateIsDimmed)
{
    ControlScene scene(R"(
        ExtensionDelegate { objectName: "delegate"; name: "Link"; icon: "img/mainmenu/remotes" }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* delegate = scene.item("delegate");
    EXPECT_EQ(delegate->opacity(), 1.0);
    EXPECT_FALSE(scene.item("extensionDescription")->isVisible());
    // The mouse area's own flag.
    delegate->setProperty("enabled", false);
    // The opacity need not change at once, so the loop processes events in steps of 10 ms for up
    // to two seconds. Comparing with 0.5 exactly works because a double holds that value without
    // rounding. After a timeout the expectation below fails with the opacity reached.
    QElapsedTimer timer;
    timer.start();
    while (delegate->opacity() != 0.5 && timer.elapsed() < 2000)
        QTest::qWait(10);
    EXPECT_EQ(delegate->opacity(), 0.5);
}

TEST_F(ExtensionViewsTest, TheSimpleViewSwitchesTheCorePlugin)
{
    auto console = std::make_shared<RecordingConsoleUiInterface>();
    Kestrune::UI::SimpleCorePluginUiWrapper wrapper(9, "Q", "Quiet", "Q Preferences", console);
    ControlScene scene(R"(
        SimplePlugin { objectName: "view"; anchors.fill: parent; visible: true }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* view = scene.item("view");
    QQuickItem* button = scene.item("pluginEnableButton");
    EXPECT_EQ(view->property("title").toString(), "Plugin Settings");
    // Without a model the button must not be usable, and it shows the disabled state instead of
    // stale or undefined text.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->property("checked").toBool());
    EXPECT_EQ(button->property("text").toString(), "Plugin Disabled");

    // Only now does the view get its model; the button has to take up the state through its
    // bindings, without the scene being made again.
    view->setProperty("pluginModel", QVariant::fromValue(wrapper.viewModel()));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->property("checked").toBool());
    EXPECT_EQ(button->property("text").toString(), "Plugin Enabled");

    // The button starts checked, so the first click switches the plug-in off and the second on
    // again. Each pass compares the console interface with the button, to show that both moved
    // together.
    for (const bool enabledAfter : {false, true}) {
        QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(button));
        EXPECT_EQ(console->corePluginIsEnabled(9), enabledAfter);
        EXPECT_EQ(button->property("checked").toBool(), enabledAfter);
        EXPECT_EQ(button->property("text").toString(), enabledAfter ? "Plugin Enabled" : "Plugin Disabled");
    }
    // One call for each click: setting the model above, and the button's own updates, must not
    // write back to the console interface.
    EXPECT_EQ(console->calls, (QStringList{"enable 9 0", "enable 9 1"}));
}

TEST_F(ExtensionViewsTest, TheMainMenuShowsExtensionsForSeveralPluginsAndTheOnePluginItself)
{
    struct Case
    {
        const char* name;
        int plugins;
        bool console;
        bool developer;
    };
    // The item for the extension menu needs more than one plug-in to be visible, and a console or
    // developer mode to be enabled. The case with one plug-in has neither flag, which shows that a
    // single plug-in's own entry does not depend on them.
    const Case cases[] = {
        {"no plug-in", 0, true, false},
        {"one plug-in", 1, false, false},
        {"two plug-ins on a desktop", 2, false, false},
        {"two plug-ins on a console", 2, true, false},
        {"two plug-ins in developer mode", 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager outlives the passes of this loop, so the entries of the previous case have
        // to go before the next scene reads the list.
        manager.entries.clear();
        if (c.plugins > 0)
            manager.entries.push_back(PluginInfo("/plugins/link", &link));
        if (c.plugins > 1)
            manager.entries.push_back(PluginInfo("/plugins/quiet", &quiet));
        ControlScene scene(R"(
            PluginMenuEntries { objectName: "entries" }
        )");
        ASSERT_TRUE(scene.isReady());
        FakeConsoleStatus& status = scene.engine().consoleStatus();
        // Set once the scene exists, so the entries have to follow the status as it changes,
        // whereas the plug-ins had to be listed beforehand.
        status.setProperty("isConsole", c.console);
        status.setProperty("inDeveloperMode", c.developer);
        RecordingViewStack& viewStack = scene.engine().viewStack();

        QQuickItem* extensions = scene.item("extensionsMenuItem");
        // Collected as a list because only one of the five cases has such an item; the others
        // expect none.
        const QList<QQuickItem*> single = ControlScene::itemsNamed(scene.window()->contentItem(), "singleExtension");
        EXPECT_EQ(extensions->isVisible(), c.plugins > 1);
        EXPECT_EQ(single.size(), c.plugins == 1 ? 1 : 0);
        if (c.plugins > 1) {
            EXPECT_EQ(extensions->property("text").toString(), "Extensions");
            EXPECT_EQ(extensions->property("icon").toUrl(), QUrl("qrc:/img/mainmenu/remotes"));
            EXPECT_EQ(extensions->property("iconColor").value<QColor>(), ConsoleColors::instance()->extensionsMenu());
            const bool enabled = c.console || c.developer;
            // A mouse area's own flag, not the item's, stops the clicks.
            EXPECT_EQ(extensions->property("enabled").toBool(), enabled);
            // Clicked in the disabled case too: there the view stack must stay empty. With two
            // plug-ins on a desktop, for example, the item is visible but opens nothing.
            QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(extensions));
            EXPECT_EQ(viewStack.calls(),
                      enabled ? QStringList{"openView ExtensionMenu.qml Extensions false"} : QStringList());
        }
        if (c.plugins == 1) {
            ASSERT_EQ(single.size(), 1);
            EXPECT_EQ(texts(ControlScene::itemsNamed(single.front(), "extensionName")), QStringList{"Link"});
            EXPECT_TRUE(single.front()->property("enabled").toBool());
            QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(single.front()));
            // The single entry opens the plug-in's view directly, with the same arguments as a tap
            // on its tile in the extension menu.
            EXPECT_EQ(viewStack.calls(), QStringList{"openView qrc:/LinkView.qml Link header false"});
        }
    }
}

} // namespace
