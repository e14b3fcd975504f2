/*
 * Drives the effect slot menu, loaded from FXMenuView.qml, with simulated clicks, holds and action
 * triggers. Slots are prepared through the fixture's effects, the view is shown, and results are
 * read back from item properties, from the core effects and from a view stack that records what
 * was opened or closed. When a tap opens the type picker, the tests build it from the recorded
 * component and invoke its pick signal by hand. That recording is shared by the steps of a test,
 * so a test clears it before comparing an exact list of calls.
 */
#include "core/effects/IEffect.h"
#include "tests/support/ui/ItemSearch.h"
#include "tests/ui/qml/EffectViewFixture.h"
#include "ui/io/AudioReceiver.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/strip/DelayFx.h"
#include "ui/strip/IMeter.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Type = UserInterface::Effect::EffectType;

// The returned scene owns the view, so tile pointers are good only while the test keeps it. Types
// set before showMenu() test the view's starting state; changes made afterwards test its live
// updates.
class FXMenuViewTest : public EffectViewFixture
{
protected:
    std::unique_ptr<ProgramViewScene> showMenu()
    {
        // The press-and-hold interval the program sets at start.
        qApp->styleHints()->setMousePressAndHoldInterval(250);
        // The view starts Active; tests that need another state write viewStatus on the root
        // afterwards.
        return showView("FXMenuView.qml", {{"visible", true}, {"width", 1200}, {"height", 800},
                                           {"viewStatus", 2 /* Active */}});
    }

    // Slots are counted from 0 here, while the number on the tile counts from 1: slot 2 is the
    // item "fxSlot2" and shows "3".
    static QQuickItem* slotTile(ProgramViewScene& scene, int slot)
    {
        return scene.item(("fxSlot" + std::to_string(slot)).c_str());
    }

    static QString numberOf(QQuickItem* slot) { return textOf(ProgramViewScene::item(slot, "fxSlotNumber")); }
    static bool boldNumber(QQuickItem* slot)
    {
        return ProgramViewScene::item(slot, "fxSlotNumber")->property("font").value<QFont>().bold();
    }

    // The type picker the view opened last, made from the component it handed the view stack.
    std::unique_ptr<QObject> pickerFrom(ProgramViewScene& scene)
    {
        // Item and properties are both taken from the last opening, so call this right after the
        // tap that should open the picker, before anything else is opened.
        const QList<QVariant> items = scene.engine().viewStack().openedItems();
        auto* component = items.isEmpty() ? nullptr : qobject_cast<QQmlComponent*>(items.last().value<QObject*>());
        if (!component) {
            // A fatal ASSERT can't be used in a function that returns a value, so the failure is
            // recorded and null returned; callers must check for it.
            ADD_FAILURE() << "no picker component was opened";
            return nullptr;
        }
        // The component's own creation context lets the picker resolve names from the QML that
        // declared it. The caller owns the new object.
        std::unique_ptr<QObject> picker(component->createWithInitialProperties(
            scene.engine().viewStack().openedProperties().last(), component->creationContext()));
        EXPECT_NE(picker, nullptr) << qPrintable(component->errorString());
        return picker;
    }
};

TEST_F(FXMenuViewTest, TheEightSlotsFillTwoColumnsTopToBottomNumberedBoldWhenTheyHoldAnEffect)
{
    // One slot holds an effect and a different one is safe, so the loop can tell that bold follows
    // the effect and the padlock follows the safe state.
    setType(2, Type::Reverb_WarmHall);
    effect(5)->enableSafe(true);
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    for (int slot = 0; slot < 8; ++slot) {
        SCOPED_TRACE(slot);
        QQuickItem* tile = slotTile(*scene, slot);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(numberOf(tile), QString::number(slot + 1));
        EXPECT_EQ(boldNumber(tile), slot == 2);
        EXPECT_EQ(ProgramViewScene::item(tile, "fxSlotPadlock")->isVisible(), slot == 5);
        // Four rows a column.
        QQuickItem* first = slotTile(*scene, slot % 4);
        // The reference tile is the left-column one in the same row. Slot 6 is compared with slot
        // 2: same y, larger x. Slots 0 to 3 are compared with themselves, so x must not be
        // greater.
        EXPECT_EQ(tile->y(), first->y());
        EXPECT_EQ(tile->x() > first->x(), slot >= 4);
    }
    // The loop compares tiles within a row only, and would also pass if the rows lay on top of
    // each other.
    EXPECT_GT(slotTile(*scene, 1)->y(), slotTile(*scene, 0)->y());

    QQuickItem* filled = slotTile(*scene, 2);
    EXPECT_EQ(textOf(ProgramViewScene::item(filled, "fxTileName")), QStringLiteral("Warm Hall"));
    EXPECT_EQ(textOf(ProgramViewScene::item(filled, "fxTileGroup")), QStringLiteral("Reverb"));
    EXPECT_EQ(ProgramViewScene::item(slotTile(*scene, 0), "fxEmptyText")->property("text").toString(),
              QStringLiteral("Empty"));

    // A core change shows at once: the slot empties and its number is no longer bold.
    setType(2, Type::None);
    EXPECT_FALSE(boldNumber(filled));
    EXPECT_NE(findItem(filled, QStringLiteral("fxEmptyText")), nullptr);
}

TEST_F(FXMenuViewTest, TilesShowTheTypeColourTheSafeStateAndATapKeyForTheDelays)
{
    setType(0, Type::Reverb_LargeHall);
    setType(1, Type::Delay_StudioDelay);
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    const ConsoleColors* colors = ConsoleColors::instance();
    QQuickItem* reverb = slotTile(*scene, 0);
    QQuickItem* delay = slotTile(*scene, 1);

    // Reads the colour at the time of the call, so the same tile can be checked again after a
    // state change.
    auto colourOf = [](QQuickItem* tile, const char* name) {
        return ProgramViewScene::item(tile, name)->property("color").value<QColor>();
    };
    EXPECT_EQ(colourOf(reverb, "fxTileBar"), colors->reverbView());
    EXPECT_TRUE(ProgramViewScene::item(reverb, "fxTileIconCircle")->isVisible());
    EXPECT_FALSE(ProgramViewScene::item(reverb, "fxTileTapTempo")->isVisible());
    EXPECT_TRUE(ProgramViewScene::item(delay, "fxTileTapTempo")->isVisible());
    EXPECT_FALSE(ProgramViewScene::item(delay, "fxTileIconCircle")->isVisible());
    EXPECT_EQ(ProgramViewScene::item(delay, "fxTileTapTempo")->property("effect").value<QObject*>(),
              effect(1)->delay());
    // The input meters are the slot's receiver sockets'.
    EXPECT_EQ(ProgramViewScene::item(reverb, "fxInputMeterLeft")->property("model").value<QObject*>(),
              effect(0)->audioReceiver()->leftSocket()->meter());

    // Set on the core effect with the view already showing, so the new colours must arrive by
    // change notification.
    coreEffect(0)->enableSafe(true);
    EXPECT_EQ(colourOf(reverb, "fxTileBar"), colors->safe());
    // The border is a grouped property, an object of its own, so its colour takes a second read.
    QObject* border = ProgramViewScene::item(reverb, "fxTileBackground")->property("border").value<QObject*>();
    EXPECT_EQ(border->property("color").value<QColor>(), colors->safe());

    trigger(scene->object("fxEditAction"));
    EXPECT_TRUE(ProgramViewScene::item(delay, "fxTileReassign")->isVisible());
    EXPECT_EQ(colourOf(delay, "fxTileBar"), colors->mediumGrey());
    EXPECT_EQ(colourOf(delay, "fxTileBackground"), colors->channelLightBg());
    QQuickItem* content = ProgramViewScene::item(delay, "fxTileContent");
    // The opacity is animated, so it is polled for up to two seconds instead of read once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(content->opacity(), 0.2); }, 2000)) << "the content fades";
}

TEST_F(FXMenuViewTest, ATapOpensTheEffectPageAndAnEmptySlotOrEditModeOrAHoldOpensThePicker)
{
    setType(3, Type::Phaser);
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    RecordingViewStack& stack = scene->engine().viewStack();

    scene->click(slotTile(*scene, 3));
    // Fatal, because the next lines read the last entry of lists that would otherwise be empty.
    ASSERT_EQ(stack.calls().size(), 1);
    EXPECT_EQ(stack.calls().last(), QStringLiteral("openView FXView.qml FX Slot true"));
    EXPECT_EQ(stack.openedProperties().last().value("effectObject").value<QObject*>(), effect(3));

    scene->click(slotTile(*scene, 4));
    // Only the end of the entry, title and flag, is compared for the picker.
    EXPECT_TRUE(stack.calls().last().endsWith(QStringLiteral("Select Effect false"))) << qPrintable(stack.calls().last());
    EXPECT_EQ(stack.openedProperties().last().value("effectObject").value<QObject*>(), effect(4));

    scene->press(slotTile(*scene, 3));
    // The picker has to open while the button is still down, once the 250 ms hold interval has
    // passed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stack.calls().size() == 3; }, 2000));
    scene->release(slotTile(*scene, 3));
    // Still three calls after the release: a hold must not count as a tap too and open the effect
    // page.
    ASSERT_EQ(stack.calls().size(), 3);
    EXPECT_TRUE(stack.calls().last().endsWith(QStringLiteral("Select Effect false")));

    trigger(scene->object("fxEditAction"));
    EXPECT_TRUE(scene->root()->property("editMode").toBool());
    // Slot 3 holds a Phaser and opened its page on the first tap; in edit mode the same tap gives
    // the picker.
    scene->click(slotTile(*scene, 3));
    EXPECT_TRUE(stack.calls().last().endsWith(QStringLiteral("Select Effect false")));
    EXPECT_EQ(stack.openedProperties().last().value("effectObject").value<QObject*>(), effect(3));

    // Leaving the view leaves edit mode.
    scene->root()->setProperty("viewStatus", 3 /* Inactivating */);
    EXPECT_FALSE(scene->root()->property("editMode").toBool());
}

TEST_F(FXMenuViewTest, APickedTypeIsWrittenThePickerClosedThePageOpenedAndEditModeLeft)
{
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    RecordingViewStack& stack = scene->engine().viewStack();
    trigger(scene->object("fxEditAction"));
    scene->click(slotTile(*scene, 6));
    std::unique_ptr<QObject> picker = pickerFrom(*scene);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->property("effectObject").value<QObject*>(), effect(6));
    // Drops the picker's own opening, so the list below holds just what the pick causes.
    stack.clearCalls();

    // The signal's argument is passed as a QVariant holding the type's integer value. invokeMethod
    // returns false if no method matches that signature.
    ASSERT_TRUE(QMetaObject::invokeMethod(picker.get(), "effectTypePicked", Q_ARG(QVariant, int(Type::Flanger))));
    EXPECT_EQ(coreEffect(6)->type(), KestruneCore::EffectType::Flanger);
    // The order matters: the picker is closed before the page opens.
    EXPECT_EQ(stack.calls(), (QStringList{QStringLiteral("closeView"), QStringLiteral("openView FXView.qml FX Slot true")}));
    EXPECT_EQ(stack.closedViews().last(), picker.get());
    EXPECT_EQ(stack.openedProperties().last().value("effectObject").value<QObject*>(), effect(6));
    EXPECT_FALSE(scene->root()->property("editMode").toBool());

    // "None" empties the slot and opens no page.
    trigger(scene->object("fxEditAction"));
    // Slot 6 now holds the Flanger, so without edit mode switched on again this tap would open its
    // page.
    scene->click(slotTile(*scene, 6));
    // The previous picker is destroyed by this assignment, after the new one is built.
    picker = pickerFrom(*scene);
    ASSERT_NE(picker, nullptr);
    stack.clearCalls();
    ASSERT_TRUE(QMetaObject::invokeMethod(picker.get(), "effectTypePicked", Q_ARG(QVariant, int(Type::None))));
    EXPECT_EQ(coreEffect(6)->type(), KestruneCore::EffectType::None);
    EXPECT_EQ(stack.calls(), QStringList{QStringLiteral("closeView")});
}

TEST_F(FXMenuViewTest, ATypeTheConsoleHasNoEngineForLeavesTheSlotEmptyAndOpensNoPage)
{
    // Uses up the delay engines from slot 0 upwards. The loop ends only if these assignments bring
    // the free count to zero, and slot 7 must still be empty then.
    for (int slot = 0; limitMonitor.freeSharcDelayCount() > 0; ++slot)
        setType(slot, Type::Chorus_Piano);
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    RecordingViewStack& stack = scene->engine().viewStack();
    scene->click(slotTile(*scene, 7));
    std::unique_ptr<QObject> picker = pickerFrom(*scene);
    ASSERT_NE(picker, nullptr);
    stack.clearCalls();

    ASSERT_TRUE(QMetaObject::invokeMethod(picker.get(), "effectTypePicked", Q_ARG(QVariant, int(Type::TenTapDelay))));
    // The pick was refused by the core, so the view must look at the resulting type, not the
    // requested one, before opening a page.
    EXPECT_EQ(coreEffect(7)->type(), KestruneCore::EffectType::None);
    EXPECT_EQ(stack.calls(), QStringList{QStringLiteral("closeView")});
}

TEST_F(FXMenuViewTest, GlobalTapTogglesTheSessionsTapTempoAndIsHighlightedWhileOnAndActive)
{
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    QObject* globalTap = scene->object("fxGlobalTapAction");
    ASSERT_NE(globalTap, nullptr);
    EXPECT_FALSE(globalTap->property("highlightEnabled").toBool());

    trigger(globalTap);
    EXPECT_TRUE(coreTapTempo.enabled());
    EXPECT_TRUE(globalTap->property("highlightEnabled").toBool());
    // Tap tempo stays on here; the highlight goes out because the view is no longer Active.
    scene->root()->setProperty("viewStatus", 6 /* Cached */);
    EXPECT_FALSE(globalTap->property("highlightEnabled").toBool());
    scene->root()->setProperty("viewStatus", 2 /* Active */);

    // With the view Active again, switching off in the core is the only reason left for the
    // highlight to go out.
    coreTapTempo.setEnabled(false);
    EXPECT_FALSE(globalTap->property("highlightEnabled").toBool());
    trigger(globalTap);
    trigger(globalTap);
    // Two triggers from off go on and then off again, which shows that the action toggles in both
    // directions.
    EXPECT_FALSE(coreTapTempo.enabled());
}

} // namespace
