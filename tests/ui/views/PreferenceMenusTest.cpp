#include "core/console/IInputChannel.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ui/MenuTileIcons.h"
#include "tests/ui/views/PreferenceViewsFixture.h"
#include "ui/session/GpioSnapshotBehaviourTypeClass.h"
#include "ui/strip/Channel.h"

#include <QColor>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Gpio = Kestrune::UI::GpioSnapshotBehaviourTypeClass;

// Reads menu entries through their QML object names and properties. Renaming menuItemText,
// menuItemSubText or the on property in the QML therefore shows up as failing tests, not as a
// build error.
class PreferenceMenusTest : public PreferenceViewsFixture
{
protected:
    static QString entryText(QQuickItem* entry)
    {
        return textOf(ProgramViewScene::item(entry, "menuItemText"));
    }
    static QString entrySubText(QQuickItem* entry)
    {
        return textOf(ProgramViewScene::item(entry, "menuItemSubText"));
    }
    // A switch entry shows its state by its icon colour.
    static bool shownOn(QQuickItem* entry) { return entry->property("on").toBool(); }
};

// Follows one entry through two pickers: the first assigns a channel, the second must leave that
// assignment alone.
TEST_F(PreferenceMenusTest, SessionPreferencesAssignTheMasterFaderThroughThePicker)
{
    auto scene = showView("SessionPreferencesMenu.qml", shownView());
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(scene->root()->property("title").toString(), QStringLiteral("Session Preferences"));
    QQuickItem* entry = scene->item("masterFaderEntry");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entryText(entry), QStringLiteral("Assign master fader"));
    EXPECT_EQ(entrySubText(entry), QStringLiteral("Currently unassigned"));
    EXPECT_EQ(entry->property("iconColor").value<QColor>(), ConsoleColors::instance()->lightGrey());

    // The tap opens the picker synchronously, so its arguments can be read at once. With nothing
    // assigned it must start empty and allow one channel at most.
    scene->click(entry);
    ASSERT_EQ(pickersOpened(), 1);
    QObject* picker = lastPicker();
    EXPECT_TRUE(picker->property("selectedItems").toList().isEmpty());
    EXPECT_EQ(picker->property("maxSelectionCount").toInt(), 1);

    UserInterface::Channel* input = channel(4);
    pick({input});
    // The session stores the core channel behind the interface channel, which is why the
    // comparison goes through target().
    EXPECT_EQ(coreSession.masterFader, input->target());
    EXPECT_EQ(entryText(entry), QStringLiteral("Re-assign master fader"));
    EXPECT_EQ(entrySubText(entry), QStringLiteral("Currently assigned to: %1").arg(input->name()));
    // Unassigned, the icon was light grey; now it takes the colour of the assigned channel's type.
    EXPECT_EQ(entry->property("iconColor").value<QColor>(), ConsoleColors::instance()->channelColor(input->type()));

    // The current channel comes preselected; anything but exactly one pick changes nothing.
    scene->click(entry);
    ASSERT_EQ(pickersOpened(), 2);
    const QVariantList preselected = lastPicker()->property("selectedItems").toList();
    ASSERT_EQ(preselected.size(), 1);
    EXPECT_EQ(preselected.front().value<QObject*>(), input);
    // The number of writes is compared as well as the value, because writing the same channel
    // again would leave masterFader unchanged and go unnoticed.
    const int writes = coreSession.masterFaderWrites.size();
    pick({channel(1), channel(2)});
    pick({});
    EXPECT_EQ(coreSession.masterFaderWrites.size(), writes);
    EXPECT_EQ(coreSession.masterFader, input->target());
}

// Covers three kinds of entry in one scene: those that open a menu, those that switch a value, and
// the rotaries for the brightness levels.
TEST_F(PreferenceMenusTest, SessionPreferencesSwitchesMenusAndBrightness)
{
    auto scene = showView("SessionPreferencesMenu.qml", shownView());
    ASSERT_TRUE(scene->isReady());

    // The menus open on the view stack under their titles.
    const std::pair<const char*, const char*> menus[] = {
        {"meterPreferencesEntry", "openView MeterPreferencesMenu.qml Meter Preferences false"},
        {"soloPreferencesEntry", "openView SoloPreferencesMenu.qml Solo Preferences false"},
        {"uiPreferencesEntry", "openView UIPreferencesMenu.qml UI Preferences false"},
        {"gpiPreferencesEntry", "openView GPIPreferencesMenu.qml GPI Preferences false"},
        {"worksurfacePreferencesEntry", "openView WorksurfacePreferences.qml Worksurface Preferences false"},
    };
    for (const auto& [name, call] : menus) {
        SCOPED_TRACE(name);
        // Cleared for each entry, so that the comparison below proves the tap made exactly one
        // call and not merely that the right call is somewhere in the list.
        viewStack().clearCalls();
        scene->click(scene->item(name));
        EXPECT_EQ(viewStack().calls(), QStringList{QString::fromLatin1(call)});
    }

    // Both switches write the negated value and follow the model.
    QQuickItem* rack = scene->item("automaticRackUpdateEntry");
    // The starting value is read, not assumed, since it comes from the loaded settings. The test
    // then asks only for its opposite.
    const bool rackBefore = settings.automaticV2424RackUpdate();
    EXPECT_EQ(shownOn(rack), rackBefore);
    scene->click(rack);
    EXPECT_EQ(coreSettings->automaticV2424RackUpdateEnabled(), !rackBefore);
    EXPECT_EQ(shownOn(rack), !rackBefore);
    QQuickItem* tap = scene->item("globalTapTempoEntry");
    EXPECT_FALSE(shownOn(tap));
    scene->click(tap);
    // The tap-tempo control is a property map that the fixture starts with enabled set to false,
    // so the view's write can be read straight from the map.
    EXPECT_TRUE(tapTempo.value(QStringLiteral("enabled")).toBool());
    EXPECT_TRUE(shownOn(tap));

    // Each rotary step moves its level by one; the level shows as a share of the LED range.
    coreSession.screen = 100;
    // Assigning the field tells nobody, so the signal is emitted by hand; the fixture relays it to
    // Preferences, and the view's bindings then read the new level.
    emit coreSession.screenBrightnessChanged(100);
    QQuickItem* screen = scene->item("screenBacklightRotary");
    // A level of 100 out of 255 is 39.2 percent, shown as 39. The same share, about 0.392, is the
    // alpha of the indicator's colour, with 0.01 allowed for rounding in the colour.
    EXPECT_EQ(screen->property("primaryValue").toInt(), 39);
    EXPECT_NEAR(screen->property("color").value<QColor>().alphaF(), 100.0 / 255, 0.01);
    // turn() calls the rotary binding inside the indicator, as the work surface would. Five steps
    // up take 100 to 105.
    turn(screen, 5);
    EXPECT_EQ(coreSession.screen, 105);
    turn(scene->item("surfaceLedsRotary"), -3);
    // Three steps down end at 252, so this level starts from 255, the top of the range.
    EXPECT_EQ(coreSession.surface, 252);
    turn(scene->item("lightBarRotary"), 4);
    // Turning up must not carry the level past 255.
    EXPECT_EQ(coreSession.overBridge, 255) << "the preferences clamp";

    // Only the view on top takes the rotaries.
    scene->root()->setProperty("viewStatus", InactivatingStatus);
    // A view that is being left must release its rotaries, or a turn meant for the next view would
    // still change the brightness.
    EXPECT_FALSE(screen->property("active").toBool());
}

TEST_F(PreferenceMenusTest, EveryTileOfThePreferenceMenusShowsItsIcon)
{
    for (const char* file : {"SessionPreferencesMenu.qml", "SoloPreferencesMenu.qml", "UIPreferencesMenu.qml",
                             "GPIPreferencesMenu.qml", "GPOSetupMenu.qml"}) {
        SCOPED_TRACE(file);
        auto scene = showView(file, shownView());
        ASSERT_TRUE(scene->isReady());
        // Without this check a menu that shows no tiles at all would pass, as it has no tile
        // without an icon either.
        EXPECT_FALSE(ControlScene::itemsNamed(scene->root(), QStringLiteral("menuItemTile")).isEmpty());
        EXPECT_EQ(tilesWithoutIcon(scene->root()), QStringList());
    }
}

// The brightness read-outs at the right edge: within the window, each level's name on a line
// of its own below the level (not run into it as "Screen Backlight100%"), both inside the
// read-out.
TEST_F(PreferenceMenusTest, BrightnessReadOutsLieInsideTheWindowWithNamesApartFromLevels)
{
    // All rectangles are brought into scene coordinates first, since the read-out and its labels
    // each have their own parent and their local positions cannot be compared.
    auto scene = showView("SessionPreferencesMenu.qml", shownView());
    ASSERT_TRUE(scene->isReady());
    const QRectF window(QPointF(0, 0), scene->root()->window()->size());
    const auto sceneRect = [](QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    const std::pair<const char*, const char*> readOuts[] = {
        {"screenBacklightRotary", "Screen Backlight"}, {"surfaceLedsRotary", "Surface LEDs"}, {"lightBarRotary", "Light Bar"}};
    for (const auto& [name, text] : readOuts) {
        SCOPED_TRACE(name);
        QQuickItem* readOut = scene->item(name);
        ASSERT_TRUE(readOut);
        QQuickItem* level = ProgramViewScene::item(readOut, "primaryLabel");
        QQuickItem* hint = ProgramViewScene::item(readOut, "primaryHint");
        // Both labels are needed before any property is read; a missing one ends the test here and
        // not with a null pointer below.
        ASSERT_TRUE(level && hint);
        EXPECT_EQ(level->property("prefixText").toString(), QString());
        EXPECT_EQ(level->property("suffixText").toString(), QStringLiteral("%"));
        EXPECT_EQ(hint->property("text").toString(), QString::fromLatin1(text));
        EXPECT_TRUE(hint->isVisible());

        const QRectF outer = sceneRect(readOut);
        EXPECT_TRUE(window.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
        for (QQuickItem* part : {level, hint}) {
            // A label of no width could lie inside the read-out and still show nothing.
            EXPECT_GT(part->width(), 0);
            EXPECT_TRUE(outer.contains(sceneRect(part))) << part->objectName().toStdString() << " at x " << sceneRect(part).x();
        }
        // The name is a line of its own below the level's line.
        EXPECT_GE(sceneRect(hint).top(), sceneRect(level).bottom());
    }
}

// The three tiles stand for combinations of two session switches, so a tap has to write both
// switches and light only its own tile.
TEST_F(PreferenceMenusTest, SoloPreferencesSetTheControlGroupPairSpillFirst)
{
    auto scene = showView("SoloPreferencesMenu.qml", shownView());
    ASSERT_TRUE(scene->isReady());
    QQuickItem* members = scene->item("soloMembersEntry");
    QQuickItem* spill = scene->item("openSpillEntry");
    QQuickItem* both = scene->item("soloAndSpillMembersEntry");
    EXPECT_EQ(textOf(ProgramViewScene::item(scene->item("controlGroupSoloHeader"), "menuHeaderText")),
              QStringLiteral("Control Group Solo Button Control"));

    // The tile to tap and the values both switches must have after it.
    struct Case
    {
        QQuickItem* tile;
        bool members;
        bool spill;
    };
    coreSession.soloesMembers = false;
    coreSession.opensSpill = false;
    EXPECT_FALSE(shownOn(members) || shownOn(spill) || shownOn(both)) << "both off shows none";
    // The cases run on from each other, starting with both switches off: spill alone, then members
    // alone, then both. The middle step has to turn one switch off while it turns the other on.
    for (const Case& c : {Case{spill, false, true}, Case{members, true, false}, Case{both, true, true}}) {
        SCOPED_TRACE(entryText(c.tile).toStdString());
        coreSession.calls.clear();
        scene->click(c.tile);
        EXPECT_EQ(coreSession.soloesMembers, c.members);
        EXPECT_EQ(coreSession.opensSpill, c.spill);
        // Two calls are expected even where a switch already has its value: the first tap leaves
        // members off and is still recorded twice. The order counts too, with the spill setter
        // first.
        ASSERT_EQ(coreSession.calls.size(), 2);
        EXPECT_TRUE(coreSession.calls.front().startsWith(QStringLiteral("setSoloOpensControlGroupSpill")));
        for (QQuickItem* tile : {members, spill, both})
            EXPECT_EQ(shownOn(tile), tile == c.tile);
    }

    // "Solo assigns Auxes" first gives up the scene's selected block.
    QObject* content = window()->property("channelContent").value<QObject*>();
    // Puts the scene into the state the tap must undo: block 3 selected and its auxes on the
    // faders. Afterwards the index is -1, no selection, and the faders are released.
    content->setProperty("selectedAuxIndex", 3);
    content->setProperty("soloAssignedAuxesToFaders", true);
    scene->click(scene->item("soloAssignsAuxesEntry"));
    EXPECT_EQ(content->property("selectedAuxIndex").toInt(), -1);
    EXPECT_FALSE(content->property("soloAssignedAuxesToFaders").toBool());
    EXPECT_TRUE(coreSession.soloAssignsAuxes);
    scene->click(scene->item("soloSelectsChannelEntry"));
    EXPECT_EQ(coreSession.soloSelects, true);
}

TEST_F(PreferenceMenusTest, UiPreferencesToggleAndPickTheSpillScreen)
{
    auto scene = showView("UIPreferencesMenu.qml", shownView());
    ASSERT_TRUE(scene->isReady());
    scene->click(scene->item("animateLayerChangeEntry"));
    EXPECT_EQ(coreSession.animateLayers, true);
    EXPECT_TRUE(shownOn(scene->item("animateLayerChangeEntry")));
    scene->click(scene->item("doubleTapFlattensEqBandEntry"));
    EXPECT_EQ(coreSession.doubleTapFlattens, true);

    scene->click(scene->item("cgSpillScreenEntry"));
    // The view stack notes the request without showing anything; the dialog comes into being in
    // openedDialog() below.
    EXPECT_TRUE(viewStack().calls().last().contains(QStringLiteral("Screen Selection")));
    QObject* dialog = openedDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Screen Selection"));
    // Emits the dialog's own signal in place of a tap on a screen, which exercises the handler the
    // menu attached to it.
    QMetaObject::invokeMethod(dialog, "screenSelected", Q_ARG(int, 1));
    EXPECT_EQ(coreSession.spillPosition, 1);
}

// One integer holds the whole trigger: a snapshot number such as 12, or one of the Gpio values for
// none, next and previous. Setting one kind therefore replaces the other.
TEST_F(PreferenceMenusTest, GpiPreferencesEditTheTrigger)
{
    auto scene = showView("GPIPreferencesMenu.qml", shownView());
    ASSERT_TRUE(scene->isReady());
    QQuickItem* number = scene->item("snapshotNumberEntry");
    QQuickItem* next = scene->item("nextSnapshotEntry");
    QQuickItem* previous = scene->item("previousSnapshotEntry");
    EXPECT_EQ(entryText(number), QStringLiteral("Snapshot number"));

    // The number dialog: 0 changes nothing, 12 becomes the trigger.
    scene->click(number);
    EXPECT_TRUE(viewStack().calls().last().contains(QStringLiteral("Snapshot Number")));
    QObject* dialog = openedDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("maximumLength").toInt(), 4);
    QObject* validator = dialog->property("inputValidator").value<QObject*>();
    ASSERT_TRUE(validator);
    EXPECT_EQ(validator->property("bottom").toInt(), 1);
    EXPECT_EQ(validator->property("top").toInt(), 999);
    // Emitting okClicked goes past the validator with its range of 1 to 999, so the menu's handler
    // has to reject 0 by itself.
    QMetaObject::invokeMethod(dialog, "okClicked", Q_ARG(QString, QStringLiteral("0")));
    EXPECT_EQ(coreSession.gpiTrigger, Gpio::GpiNone);
    QMetaObject::invokeMethod(dialog, "okClicked", Q_ARG(QString, QStringLiteral("12")));
    EXPECT_EQ(coreSession.gpiTrigger, 12);
    EXPECT_EQ(entryText(number), QStringLiteral("Snapshot number: 12"));
    EXPECT_TRUE(shownOn(number));
    // Counted before the tap, to show that clearing a set number opens nothing.
    const int dialogs = viewStack().openedItems().size();
    scene->click(number);
    EXPECT_EQ(coreSession.gpiTrigger, Gpio::GpiNone) << "a set number is cleared without a dialog";
    EXPECT_EQ(viewStack().openedItems().size(), dialogs);

    // Next and previous toggle with none.
    struct Case
    {
        QQuickItem* tile;
        int value;
    };
    // Each case ends with the trigger at none, so the next one starts from the same state as the
    // first.
    for (const Case& c : {Case{next, Gpio::GpiFireNext}, Case{previous, Gpio::GpiFirePrevious}}) {
        SCOPED_TRACE(c.value);
        scene->click(c.tile);
        EXPECT_EQ(coreSession.gpiTrigger, c.value);
        EXPECT_TRUE(shownOn(c.tile));
        // The number tile must stay dark here, although the trigger is set, because the value is
        // not a snapshot number.
        EXPECT_FALSE(shownOn(number));
        scene->click(c.tile);
        EXPECT_EQ(coreSession.gpiTrigger, Gpio::GpiNone);
        EXPECT_FALSE(shownOn(c.tile));
    }
}

// Each tile sets its own behaviour, and a second tap on the lit tile goes back to none. The value
// lives in the current snapshot's property map.
TEST_F(PreferenceMenusTest, GpoSetupTogglesTheSnapshotBehaviourByValue)
{
    auto scene = showView("GPOSetupMenu.qml", shownView());
    ASSERT_TRUE(scene->isReady());
    QQuickItem* on = scene->item("sendGpoOnEntry");
    QQuickItem* off = scene->item("sendGpoOffEntry");
    scene->click(on);
    EXPECT_EQ(snapshot.value(QStringLiteral("gpoSnapshotBehaviour")).toInt(), Gpio::GpoOn);
    EXPECT_TRUE(shownOn(on));
    scene->click(on);
    EXPECT_EQ(snapshot.value(QStringLiteral("gpoSnapshotBehaviour")).toInt(), Gpio::GpoNone);
    // A behaviour stored as a plain number compares with its enumerator.
    snapshot.insert(QStringLiteral("gpoSnapshotBehaviour"), QStringLiteral("2"));
    // The map now holds the text "2", not an integer. The off tile lights up and the on tile goes
    // dark, so the menu's comparison must not depend on the stored type.
    EXPECT_TRUE(shownOn(off));
    EXPECT_FALSE(shownOn(on));
    scene->click(off);
    EXPECT_EQ(snapshot.value(QStringLiteral("gpoSnapshotBehaviour")).toInt(), Gpio::GpoNone);
}

// One entry steps through the levels in a ring: Info, Warning, Debug and back to Info. The order
// of the list in the loop is the order of the taps.
TEST_F(PreferenceMenusTest, LoggingMenuShowsAndTogglesTheExoLevel)
{
    auto scene = showView("LoggingMenu.qml", shownView());
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(scene->root()->property("title").toString(), QStringLiteral("Logging"));
    QQuickItem* header = scene->item("loggingHeader");
    EXPECT_EQ(textOf(ProgramViewScene::item(header, "menuHeaderText")), QStringLiteral("Logging and loggin options"));
    QQuickItem* entry = scene->item("exoLogLevelEntry");
    EXPECT_EQ(entryText(entry), QStringLiteral("EXO Log level - Info"));
    for (const char* expected : {"EXO Log level - Warning", "EXO Log level - Debug", "EXO Log level - Info"}) {
        scene->click(entry);
        EXPECT_EQ(entryText(entry), QString::fromLatin1(expected));
    }
}

} // namespace
