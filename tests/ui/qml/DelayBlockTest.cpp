/*
 * Checks that the delay block shows the core's delay as a time, a distance and a bar, and that a
 * click on it opens the input page. The test changes the delay on the core input and reads the
 * block's texts, then clicks the block and reads which call the recording view stack received.
 */
#include "core/console/IInputChannel.h"
#include "core/processing/IInput.h"
#include "tests/support/ui/ConsoleViewFixture.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "ui/scene/ConsoleColors.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using DelayBlockTest = ConsoleViewFixture;

TEST_F(DelayBlockTest, ShowsTheCoreDelayAsTimeAndDistanceAndOpensTheInputPageWhenClicked)
{
    // The new variable already hides the fixture's method of the same name here, so the call needs
    // this.
    auto scene = this->scene(R"(
        DelayBlock {
            objectName: "block"
            width: 120; height: 60
            input: channels.at(0).input
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* time = scene->item("delayTime");
    QQuickItem* distance = scene->item("delayDistance");
    QQuickItem* bar = scene->item("delayBar");
    ASSERT_TRUE(time && distance && bar);
    EXPECT_EQ(textOf(scene->item("delayTitle")), QStringLiteral("Delay"));
    EXPECT_EQ(scene->item("delayTitle")->property("color").value<QColor>(), ConsoleColors::instance()->lightGrey());

    KestruneCore::IInput* input = session.inputs.front()->input();
    input->setDelay(0.005f);
    EXPECT_TRUE(textOf(time).startsWith(QStringLiteral("5.00<"))) << qPrintable(textOf(time));
    // The distance is the delay times 340 m/s: 0.005 s gives 1.70 m.
    EXPECT_EQ(textOf(distance), QStringLiteral("1.70 m"));
    EXPECT_GT(bar->width(), 0);
    input->setDelay(0.05f);
    // Three digits are kept, so the time has two decimals at 5 ms and one at 50 ms.
    EXPECT_TRUE(textOf(time).startsWith(QStringLiteral("50.0<"))) << qPrintable(textOf(time));

    input->setDelayEnabled(true);
    EXPECT_EQ(time->property("color").value<QColor>(), ConsoleColors::instance()->lightText());

    // Emptied so that the list compared below holds just what the click causes.
    scene->engine().viewStack().clearCalls();
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(scene->item("block")));
    EXPECT_EQ(scene->engine().viewStack().calls(), QStringList{QStringLiteral("openInputProcessingView")});
}

} // namespace
