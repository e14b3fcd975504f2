/*
 * Tests the list of aux sends on the first input channel: what its rows display, and what clicks,
 * holds and the wheel do to the sends and to the surface. Sends are set and read directly on the
 * channel, while the chosen aux, block and control targets are read from the window's channel
 * content. The list reports a strip selection by signal, and the root item of the scene counts
 * these, so a test can tell a selecting gesture from one that should leave the selection alone.
 * Several gestures are timed by the list itself, hence the waits on conditions rather than fixed
 * delays.
 */
#include "tests/support/ui/ConsoleViewFixture.h"
#include "tests/support/ui/NearColour.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/FaderResponseCurve.h"
#include "ui/scene/enums/KestruneTypes.h"
#include "ui/scene/enums/StripBlockType.h"
#include "ui/session/Preferences.h"
#include "ui/strip/ChannelBusSend.h"
#include "ui/strip/ChannelBusSends.h"
#include "ui/strip/FilteredChannelBusSends.h"
#include "ui/strip/Pan.h"

#include <QQmlProperty>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The aux list of the first input channel in a window, with the strip's selection kept in
// the test's own item.
class AuxListTest : public ConsoleViewFixture
{
protected:
    void SetUp() override
    {
        view = scene(R"(
            Item {
                property int selections: 0
                objectName: "root"
                width: 160; height: 600
                AuxList {
                    objectName: "list"
                    anchors.fill: parent
                    model: channels.at(0).sends.auxSends
                    shades: colors.selectedColors(0)
                    onSelectStrip: parent.selections += 1
                }
            }
        )", QSize(160, 600));
        ASSERT_TRUE(view->isReady());
        // Belongs to the scene's engine, so it is usable only as long as the view lives. It is
        // checked once here and then used freely by the tests.
        content = view->engine().window()->property("channelContent").value<QObject*>();
        ASSERT_NE(content, nullptr);
    }

    UserInterface::ChannelBusSend* send(int row) const { return channel(0)->sends()->auxSends()->sendAt(row); }
    // Rows carry their index in the object name, so row(2) looks for "auxRow2", and the same index
    // given to send() yields the send that row shows.
    QQuickItem* row(int index) const { return view->item(qPrintable(QStringLiteral("auxRow%1").arg(index))); }
    QPoint centreOfRow(int index) const { return ControlScene::centreOf(row(index)); }
    UserInterface::Preferences* preferences() { return view->engine().uiModel().session()->preferences(); }
    int selections() const { return view->item("root")->property("selections").toInt(); }
    int selectedBlock() const { return content->property("selectedBlockType").toInt(); }

    std::unique_ptr<ControlScene> view;
    QObject* content = nullptr;
};

TEST_F(AuxListTest, RowsShowTheSendsNamesPositionsAndLevelsOfTheCore)
{
    ASSERT_NE(send(1), nullptr);
    QQuickItem* second = row(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(textOf(ProgramViewScene::item(second, "sendName")), send(1)->name());
    QQuickItem* position = ProgramViewScene::item(second, "sendPosition");
    // The three send types are set in turn on one row, so each check also proves that the text
    // follows a change. A post-fade send shows an empty text, not a label.
    send(1)->setType(KestruneTypes::Bus_PreFade);
    EXPECT_EQ(textOf(position), QStringLiteral("pre"));
    send(1)->setType(KestruneTypes::Bus_PreMute);
    EXPECT_EQ(textOf(position), QStringLiteral("pre-m"));
    send(1)->setType(KestruneTypes::Bus_PostFade);
    EXPECT_EQ(textOf(position), QString());

    // -12.5 has an exact binary form, so the float survives the way to the double property and can
    // be compared as equal.
    send(1)->setGain(-12.5f);
    send(1)->setEnabled(true);
    EXPECT_DOUBLE_EQ(ProgramViewScene::item(second, "sendLevelBar")->property("value").toDouble(), -12.5);
    EXPECT_EQ(colorOf(ProgramViewScene::item(second, "sendName")), ConsoleColors::instance()->lightText());
    send(1)->setEnabled(false);
    EXPECT_EQ(colorOf(ProgramViewScene::item(second, "sendName")), ConsoleColors::instance()->lightGrey());

    // Selecting the strip swaps what the row shows: the level text takes the place of the position
    // text, and the row becomes active.
    view->item("list")->setProperty("isSelected", true);
    EXPECT_TRUE(second->property("active").toBool()) << "rows of a selected strip are active";
    EXPECT_TRUE(ProgramViewScene::item(second, "sendLevel")->isVisible());
    EXPECT_FALSE(position->isVisible());
    EXPECT_EQ(textOf(ProgramViewScene::item(second, "sendLevel")), QStringLiteral("-12.5 dB"));
}

TEST_F(AuxListTest, LeftClickSelectsTheSendAndWithAuxesToFadersPutsTheSendsOnTheFaders)
{
    view->press(centreOfRow(2));
    view->release();
    EXPECT_EQ(selections(), 1);
    EXPECT_EQ(content->property("selectedAuxIndex").toInt(), 2);
    EXPECT_NE(selectedBlock(), static_cast<int>(StripBlockType::AuxBlock)) << "without aux-to-faders only the send";

    preferences()->enableAuxesToFaders(true);
    // Set beforehand so that the check below proves that the click clears it; a left click moves
    // the sends to the faders and takes them off the rotaries.
    content->setProperty("pressAndHoldAssignedAuxesToRotaries", true);
    view->press(centreOfRow(1));
    view->release();
    EXPECT_EQ(content->property("selectedAuxIndex").toInt(), 1);
    EXPECT_EQ(selectedBlock(), static_cast<int>(StripBlockType::AuxBlock));
    EXPECT_FALSE(content->property("pressAndHoldAssignedAuxesToRotaries").toBool());
    EXPECT_EQ(content->property("faderControlTarget").toInt(), static_cast<int>(StripBlockType::AuxBlock));
    EXPECT_TRUE(row(1)->property("active").toBool());
    // The active row changes from the shades handed to the list to those of an aux strip, while
    // the row clicked earlier is no longer active.
    EXPECT_EQ(row(1)->property("shades").toList(), ConsoleColors::instance()->selectedColors(KestruneTypes::StripTypeAux));
    EXPECT_FALSE(row(2)->property("active").toBool());
}

TEST_F(AuxListTest, OtherButtonsSwitchTheSendAndPressAndHoldPutsTheSendsOnTheRotaries)
{
    // Rows take no press while the list moves (it settles after it is shown, later on a busy
    // machine).
    ASSERT_TRUE(QTest::qWaitFor([this] { return row(0)->isEnabled() && !view->item("list")->property("moving").toBool(); },
                                5000));
    const bool before = send(0)->enabled();
    // The list holds a press back for its press delay before the row gets it: one click is
    // let go once the row shows it pressed, the next one at once, within the delay.
    QTest::mousePress(view->window(), Qt::RightButton, {}, centreOfRow(0));
    ASSERT_TRUE(QTest::qWaitFor([this] { return row(0)->property("pressed").toBool(); }, 5000));
    QTest::mouseRelease(view->window(), Qt::RightButton, {}, centreOfRow(0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return send(0)->enabled() == !before; }, 5000));
    QTest::mousePress(view->window(), Qt::RightButton, {}, centreOfRow(0));
    QTest::mouseRelease(view->window(), Qt::RightButton, {}, centreOfRow(0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return send(0)->enabled() == before; }, 5000)) << "a quick click";
    // Neither right click counts as a selection; switching a send leaves the strip selection
    // alone.
    EXPECT_EQ(selections(), 0);

    // Held until the hold has registered (a busy machine can deliver it late), then let go.
    view->press(centreOfRow(3));
    EXPECT_TRUE(QTest::qWaitFor([this] { return selections() == 1; }, 5000));
    view->release();
    // The release after a hold must not count as a click as well, or the strip would be selected
    // twice.
    EXPECT_EQ(selections(), 1);
    EXPECT_EQ(content->property("selectedAuxIndex").toInt(), 3);
    EXPECT_TRUE(content->property("pressAndHoldAssignedAuxesToRotaries").toBool());
    EXPECT_EQ(selectedBlock(), static_cast<int>(StripBlockType::AuxBlock));
    EXPECT_EQ(content->property("rotaryControlTarget").toInt(), static_cast<int>(StripBlockType::AuxBlock));
}

TEST_F(AuxListTest, ControlWheelStepsTheLevelFinelyNearZeroAndControlAltWheelPans)
{
    const auto& curve = Common::FaderResponseCurve::instance();
    EXPECT_FALSE(view->wheel(centreOfRow(0), QPoint(0, 120))) << "without Control the wheel passes on";

    struct Case { float level; float factor; };
    // The second number is the step along the fader curve: 1 from a level near zero, 2 from -10,
    // so the same notch moves finer around zero.
    for (const Case& c : {Case{0.2f, 1}, Case{-10.0f, 2}}) {
        send(0)->setGain(c.level);
        // Read back after setting, so that the expected value starts from the level the send
        // really has and not from the one asked for.
        const float start = send(0)->level();
        EXPECT_TRUE(view->wheel(centreOfRow(0), QPoint(0, 120), {}, Qt::ControlModifier));
        EXPECT_NEAR(send(0)->level(), curve.calculateOffset(start, c.factor), 1e-4) << "from " << c.level;
    }

    // Adding Alt turns the same wheel notch into a pan move, so the level has to stay exactly
    // where the last case left it.
    const float level = send(0)->level();
    const float balance = send(0)->pan()->balance();
    EXPECT_TRUE(view->wheel(centreOfRow(0), QPoint(0, 120), {}, Qt::ControlModifier | Qt::AltModifier));
    EXPECT_GT(send(0)->pan()->balance(), balance);
    EXPECT_FLOAT_EQ(send(0)->level(), level);
}

TEST_F(AuxListTest, ListsShareOneScrollPositionAndShowTheSelectedRow)
{
    QQuickItem* list = view->item("list");
    // At a height of 150 the rows no longer all fit, which gives the list something to scroll.
    view->item("root")->setHeight(150);
    // The position goes both ways: a value written to the content scrolls this list, and further
    // down, a scroll made by the list to reveal the selected row is written back for the other
    // lists.
    content->setProperty("auxListY", 40.0);
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 40.0);
    content->setProperty("auxListY", 0.0);
    const int last = list->property("count").toInt() - 1;
    ASSERT_GT(last, 3) << "the test needs rows below the list's end";
    content->setProperty("selectedAuxIndex", last);
    EXPECT_GT(list->property("contentY").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(content->property("auxListY").toDouble(), list->property("contentY").toDouble());
}

} // namespace
