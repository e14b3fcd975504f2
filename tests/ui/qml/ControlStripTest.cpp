/*
 * Drives the rotary, fader and mute button of a channel's control strip and compares the outcome
 * with the core channel behind it. Every test builds the strip around a channel expression and
 * stops at once if the scene is not ready, because the item lookups that follow need it. Input on
 * the item must then reach the core; for the fader, a core change must also show on the item.
 */
#include "core/console/IInputChannel.h"
#include "core/processing/IPanner.h"
#include "tests/support/ui/ConsoleViewFixture.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/strip/Output.h"
#include "ui/strip/Pan.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ControlStripTest : public ConsoleViewFixture
{
protected:
    // The expression is pasted into the QML source unquoted, so it is evaluated as a binding;
    // "null" therefore gives a strip without a channel.
    std::unique_ptr<ControlScene> strip(const char* channelExpression)
    {
        return scene(QByteArray("ControlStrip { objectName: \"strip\"; width: 120; channel: ") + channelExpression + " }",
                     QSize(200, 700));
    }
};

TEST_F(ControlStripTest, PressAndReleaseWithoutATurnTogglesTheBalanceAndATurnPansInstead)
{
    auto view = strip("channels.at(0)");
    ASSERT_TRUE(view->isReady());
    QQuickItem* rotary = view->item("controlStripRotary");
    const QPoint centre = ControlScene::centreOf(rotary);

    view->press(centre);
    view->release();
    EXPECT_FLOAT_EQ(channel(0)->output()->pan()->balance(), 100.0f) << "from the centre the toggle goes full right";

    // Back to 0 first, so that the 6 expected below comes from the turn: six pixels to the right
    // give a balance of 6.
    channel(0)->output()->pan()->setBalance(0);
    view->press(centre);
    view->moveTo(centre + QPoint(6, 0), 3);
    view->release();
    EXPECT_FLOAT_EQ(channel(0)->output()->pan()->balance(), 6.0f) << "a turn between press and release pans, no toggle";
}

TEST_F(ControlStripTest, FaderFollowsTheFaderGainAndWritesItBackAndADoubleClickSetsZero)
{
    auto view = strip("channels.at(0)");
    ASSERT_TRUE(view->isReady());
    KestruneCore::IInputChannel* core = session.inputs.front();
    QQuickItem* fader = view->item("controlStripFader");
    core->setFaderGain(-10);
    EXPECT_EQ(fader->property("value").toInt(), 260);

    QMetaObject::invokeMethod(fader, "faderMoved", Q_ARG(int, 300));
    // On this stretch of the scale 60 slider steps span 5 dB, so the 40 steps from 260 to 300
    // raise the gain from -10 to about -6.67 dB.
    EXPECT_NEAR(core->faderGain(), -10 + 40 * 5 / 60.0, 1e-4);

    QTest::mouseDClick(view->window(), Qt::LeftButton, {}, ControlScene::centreOf(fader));
    EXPECT_FLOAT_EQ(core->faderGain(), 0.0f);
}

TEST_F(ControlStripTest, MuteButtonTogglesTheMuteAndIsDisabledWithoutAChannel)
{
    auto view = strip("channels.at(0)");
    ASSERT_TRUE(view->isReady());
    QQuickItem* mute = view->item("controlStripMute");
    view->press(ControlScene::centreOf(mute));
    view->release();
    EXPECT_TRUE(session.inputs.front()->muted());
    EXPECT_EQ(mute->property("tint").value<QColor>(), ConsoleColors::instance()->darkRed());

    auto empty = strip("null");
    ASSERT_TRUE(empty->isReady());
    EXPECT_FALSE(empty->item("controlStripMute")->isEnabled());
    EXPECT_DOUBLE_EQ(empty->item("controlStripMute")->opacity(), 0.5);
}

} // namespace
