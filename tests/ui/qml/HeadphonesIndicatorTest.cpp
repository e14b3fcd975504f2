/*
 * Creates a HeadphonesIndicator with the fixture's unshown, sets its properties directly and reads
 * back the text, timer and progress that are bound to them.
 */
#include "tests/support/ui/ConsoleViewFixture.h"
#include "ui/scene/ConsoleMetrics.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace {

class HeadphonesIndicatorTest : public ConsoleViewFixture
{
protected:
    static QQuickItem* child(QQuickItem* view, const char* name) { return ProgramViewScene::item(view, name); }
};

// The level keeps one decimal even when it is zero, as in -20.0 dB. At 11.0 a word replaces the
// number, and 10.9 is tested as the last step below it.
TEST_F(HeadphonesIndicatorTest, ShowsTheLevelInDecibelsAndElevenAtTheTopOfTheTravel)
{
    QQuickItem* view = unshown("HeadphonesIndicator { dBValue: 10.9 }");
    ASSERT_NE(view, nullptr);
    QQuickItem* level = child(view, "headphonesLevel");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(textOf(level), QStringLiteral("10.9 dB"));

    view->setProperty("dBValue", 11.0);
    EXPECT_EQ(textOf(level), QStringLiteral("Eleven"));

    view->setProperty("dBValue", -20.0);
    EXPECT_EQ(textOf(level), QStringLiteral("-20.0 dB"));
}

TEST_F(HeadphonesIndicatorTest, AppearsWhileThePotTurnsAndTheProgressFollowsTheProportion)
{
    QQuickItem* view = unshown("HeadphonesIndicator { }");
    ASSERT_NE(view, nullptr);
    QObject* timer = view->property("timer").value<QObject*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->property("running").toBool());
    EXPECT_DOUBLE_EQ(view->property("opacity").toDouble(), 0.0) << "hidden until the pot turns";

    // The change of proportion is what starts the timer, which a new view has stopped. The
    // progress is in percent, so 0.25 becomes 25, and the interval is compared with the metric
    // itself rather than with a fixed number.
    view->setProperty("proportion", 0.25);
    EXPECT_TRUE(timer->property("running").toBool());
    EXPECT_EQ(timer->property("interval").toInt(), ConsoleMetrics::instance()->property("slowTime").toInt());
    EXPECT_DOUBLE_EQ(child(view, "headphonesProgress")->property("currentValue").toDouble(), 25.0);
}

} // namespace
