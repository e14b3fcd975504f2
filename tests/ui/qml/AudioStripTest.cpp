/*
 * Drives one input strip, live in a 140 by 760 window, with real mouse events and checks what each
 * block does on a click, a right click and a long press. The scene is built before each test; the
 * helpers find a block by its object name and aim at its centre. Results are read from three
 * places: the view stack's record of opened pages, the UI model's current selection, and the block
 * type kept in the window's channel content.
 */
#include "tests/support/ui/ConsoleViewFixture.h"
#include "tests/support/ui/MeterTextureWindow.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/enums/StripBlockType.h"
#include "ui/strip/Channel.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An input strip in a window; the meter textures are made in the drawing tests' window first.
class AudioStripTest : public ConsoleViewFixture
{
protected:
    void SetUp() override
    {
        MeterTextureWindow::ready();
        view = scene(R"(
            AudioStrip {
                objectName: "strip"
                width: 140; height: 760
                channel: channels.at(0)
                equaliser: channel.eq
                multiDynamics: channel.multiDynamics
                keyedDynamics: channel.keyedDynamics
            }
        )", QSize(140, 760));
        // A fatal failure here ends the test before its body runs, so the bodies use the view
        // without checking it again.
        ASSERT_TRUE(view->isReady());
    }

    QObject* content() { return view->engine().window()->property("channelContent").value<QObject*>(); }
    QStringList calls() { return view->engine().viewStack().calls(); }
    QObject* selection() { return view->engine().uiModel().property("currentSelection").value<QObject*>(); }
    void click(const char* block, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(view->window(), button, {}, ControlScene::centreOf(view->item(block)));
    }
    // The second between press and release has to outlast the blocks' press-and-hold time; with a
    // shorter wait this would turn into a plain click and open a page instead.
    void hold(const char* block)
    {
        view->press(ControlScene::centreOf(view->item(block)));
        QTest::qWait(1000);
        view->release();
    }

    std::unique_ptr<ControlScene> view;
};

TEST_F(AudioStripTest, ClicksSelectTheStripAndOpenTheBlocksPagesRightClicksSwitchTheBlocks)
{
    click("eqBlock");
    EXPECT_EQ(selection(), channel(0));
    EXPECT_TRUE(calls().contains(QStringLiteral("openEqView")));
    click("dynamics1Block");
    EXPECT_TRUE(calls().contains(QStringLiteral("openMultiDynamicsView")));
    click("dynamics2Block");
    EXPECT_TRUE(calls().contains(QStringLiteral("openKeyedDynamicsView")));
    click("inputBlock");
    EXPECT_TRUE(calls().contains(QStringLiteral("openChannelSetupView")));

    QObject* eq = channel(0)->property("eq").value<QObject*>();
    // The state is read first and its opposite expected afterwards, so the check holds whichever
    // way the block starts.
    const bool eqOn = eq->property("enabled").toBool();
    click("eqBlock", Qt::RightButton);
    EXPECT_EQ(eq->property("enabled").toBool(), !eqOn);
    QObject* keyed = channel(0)->property("keyedDynamics").value<QObject*>();
    const bool keyedOn = keyed->property("enabled").toBool();
    click("dynamics2Block", Qt::RightButton);
    EXPECT_EQ(keyed->property("enabled").toBool(), !keyedOn);
}

TEST_F(AudioStripTest, PressAndHoldPutsABlockOnTheSurfaceAndTheOutputBlockClearsIt)
{
    hold("dynamics1Block");
    EXPECT_EQ(content()->property("selectedBlockType").toInt(), int(StripBlockType::Dynamics1Block));
    EXPECT_TRUE(view->item("dynamics1Block")->property("showOverrideColor").toBool());
    EXPECT_EQ(view->item("dynamics1Block")->property("currentColor").value<QColor>(),
              ConsoleColors::instance()->dyn1Block());
    // A second hold moves the surface straight from one block to the next, with no clearing in
    // between.
    hold("eqBlock");
    EXPECT_EQ(content()->property("selectedBlockType").toInt(), int(StripBlockType::EQBlock));

    // Two equal clicks end differently: the first finds the strip unselected and leaves EQBlock in
    // place, the second finds it selected and sets OutputBlock.
    click("outputBlock");
    EXPECT_EQ(selection(), channel(0)) << "the first press selects the strip";
    EXPECT_EQ(content()->property("selectedBlockType").toInt(), int(StripBlockType::EQBlock));
    click("outputBlock");
    EXPECT_EQ(content()->property("selectedBlockType").toInt(), int(StripBlockType::OutputBlock))
        << "a press on the selected strip's output block clears the block";
}

TEST_F(AudioStripTest, AutomixerBlockOpensTheChannelsAutomixerPageWhileAMixerIsOn)
{
    EXPECT_FALSE(view->item("ammBlock")->isVisible());
    automixer.setMixerAEnabled(true);
    // Gives the event loop time to show and lay out the block, since the click below is aimed at
    // the block's centre.
    QTest::qWait(20);
    ASSERT_TRUE(view->item("ammBlock")->isVisible());
    click("ammBlock");
    EXPECT_TRUE(calls().contains(QStringLiteral("openChannelAutoMixView")));
    hold("ammBlock");
    EXPECT_EQ(content()->property("selectedBlockType").toInt(), int(StripBlockType::AmmBlock));
}

} // namespace
