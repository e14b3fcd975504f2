/*
 * Checks the selection state that views share through the window's channelContent object. A small
 * view in the scene binds to the selected block and to the two derived targets, for faders and
 * rotaries, and calls the window's functions by their bare names. The test drives that view from
 * C++, changes session preferences and window properties in between, and follows the targets as
 * they react. Each step starts from the state the previous one left.
 */
#include "tests/support/ui/ControlScene.h"
#include "tests/support/ui/FakeUiModel.h"
#include "ui/scene/enums/StripBlockType.h"
#include "ui/session/Preferences.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace {

// The views of the scene tests see the window's selection state and functions as the
// program's views see the main window's.
TEST(WindowStateSceneTest, ViewsSelectBlocksAndFollowTheDerivedTargets)
{
    ControlScene scene(R"(
        Item {
            objectName: "view"
            property int block: channelContent.selectedBlockType
            property int fader: channelContent.faderControlTarget
            property int rotary: channelContent.rotaryControlTarget
            function select(kind) { selectChannelBlock(kind) }
            function clear() { clearSelectedChannelBlock() }
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* view = scene.item("view");
    ASSERT_NE(view, nullptr);
    // The same object the view's bindings read, fetched from the window so that properties the
    // view does not expose can be set and checked.
    QObject* content = scene.engine().window()->property("channelContent").value<QObject*>();
    ASSERT_NE(content, nullptr);
    UserInterface::Preferences* preferences = scene.engine().uiModel().session()->preferences();
    // The result of invokeMethod is dropped, so a call that did not get through shows up in the
    // expectations that follow it.
    const auto select = [view](int kind) { QMetaObject::invokeMethod(view, "select", Q_ARG(QVariant, kind)); };

    // With nothing selected the block reads as OutputBlock and the aux index as -1.
    EXPECT_EQ(view->property("block").toInt(), StripBlockType::OutputBlock);
    EXPECT_EQ(content->property("selectedAuxIndex").toInt(), -1);

    select(StripBlockType::AuxBlock);
    content->setProperty("selectedAuxIndex", 3);
    content->setProperty("soloAssignedAuxesToFaders", true);
    // Selecting an aux with the solo flag set is not enough: the faders stay on the output until
    // the session preference allows auxes on them.
    EXPECT_EQ(view->property("fader").toInt(), StripBlockType::OutputBlock);
    preferences->enableAuxesToFaders(true);
    EXPECT_EQ(view->property("fader").toInt(), StripBlockType::AuxBlock);
    EXPECT_EQ(view->property("rotary").toInt(), StripBlockType::AuxBlock);

    // Any other block drops the aux selection and both assignments.
    select(StripBlockType::EQBlock);
    EXPECT_EQ(view->property("block").toInt(), StripBlockType::EQBlock);
    EXPECT_EQ(content->property("selectedAuxIndex").toInt(), -1);
    EXPECT_FALSE(content->property("soloAssignedAuxesToFaders").toBool());
    EXPECT_EQ(view->property("fader").toInt(), StripBlockType::OutputBlock);

    select(StripBlockType::AmmBlock);
    preferences->setAutomixerWeightsOnFaders(true);
    EXPECT_EQ(view->property("fader").toInt(), StripBlockType::AmmBlock);
    // Unlike the auxes, which took both targets, the automixer weights move to the faders while
    // the rotaries stay on the output.
    EXPECT_EQ(view->property("rotary").toInt(), StripBlockType::OutputBlock);

    // Clearing has no state of its own; it leads back to OutputBlock, the value seen at the start.
    QMetaObject::invokeMethod(view, "clear");
    EXPECT_EQ(view->property("block").toInt(), StripBlockType::OutputBlock);
}

} // namespace
