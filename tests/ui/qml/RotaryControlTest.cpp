/*
 * Checks the controls that are turned: Pot, Rotary, RotaryIndicator, the column that stacks
 * indicators, and the progress arc. Mouse and wheel events are sent to a real scene, and results
 * are read from properties, signal spies, an event list kept in the QML text, or pixels of a
 * grabbed image. Rotary hardware is imitated by calling the signal and setting the properties of
 * the indicator's binding object. Positions, colours and roles carry over from step to step, so
 * the order within a test matters.
 */
#include "tests/support/ui/ControlScene.h"
#include "tests/support/ui/FakeConsoleStatus.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PotTest, DeltasThatLeaveTheRangeAreDroppedWhole)
{
    ControlScene scene(R"(
        Pot { objectName: "pot"; x: 100; y: 100; width: 100; height: 100 }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* pot = scene.item("pot");
    QQuickItem* knob = scene.item("potKnob");
    // The function is defined in QML, so it is called by name and its argument has to be passed as
    // a QVariant.
    const auto update = [&](int delta) {
        QMetaObject::invokeMethod(pot, "updatePotPosition", Q_ARG(QVariant, delta));
    };
    struct Case
    {
        int from;
        int delta;
        int to;
    };
    // Positions run from 0 to 511. 510 + 5 would be 515, so the whole step is dropped and the pot
    // stays at 510 instead of stopping at 511, while 510 + 1 lands exactly on the limit and is
    // accepted. The last case has to stay last, because the arc check after the loop expects the
    // position 1 it leaves behind.
    const Case cases[] = {{0, -1, 0}, {511, 1, 511}, {510, 5, 510}, {510, 1, 511}, {0, 300, 300},
                          {300, -299, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.from).arg(c.delta).toStdString());
        pot->setProperty("potPosition", c.from);
        // Starting each case at 0 makes the knob's rotation equal to the turn of this case alone.
        knob->setRotation(0);
        update(c.delta);
        EXPECT_EQ(pot->property("potPosition").toInt(), c.to);
        // A dropped step must leave the knob still as well. An accepted one turns it by the delta
        // in degrees, so 300 - 299 gives a rotation of -299.
        EXPECT_EQ(knob->rotation(), c.to == c.from ? 0 : std::fmod(c.delta, 360.0));
    }
    // With a pot 100 wide the knob takes half, the outer ring reaches 4 beyond the width, and the
    // arc stays 4 inside it.
    EXPECT_EQ(knob->width(), 50);
    EXPECT_EQ(scene.item("potOuterRing")->width(), 104);
    EXPECT_EQ(scene.item("potPositionArc")->width(), 96);
    EXPECT_EQ(scene.item("potPositionArc")->property("currentValue").toInt(), 1);
}

TEST(PotTest, DragsAndWheelsTurnIt)
{
    ControlScene scene(R"(
        Pot { objectName: "pot"; x: 100; y: 100; width: 100; height: 100; potPosition: 200 }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* pot = scene.item("pot");
    scene.press(QPoint(150, 150));
    scene.moveTo(QPoint(180, 150), 3);
    // The drag counts one position per pixel: 30 to the right takes 200 to 230, and 10 back gives
    // 220.
    EXPECT_EQ(pot->property("potPosition").toInt(), 230);
    scene.moveTo(QPoint(170, 150), 1);
    scene.release();
    EXPECT_EQ(pot->property("potPosition").toInt(), 220);
    EXPECT_TRUE(scene.wheel(QPoint(150, 150), QPoint(0, 120)));
    // One notch is worth 4 positions, and Shift makes it ten times as much: 220 + 4 = 224, then
    // 224 - 40 = 184.
    EXPECT_EQ(pot->property("potPosition").toInt(), 224);
    scene.wheel(QPoint(150, 150), QPoint(0, -120), {}, Qt::ShiftModifier);
    EXPECT_EQ(pot->property("potPosition").toInt(), 184);
}

TEST(RotaryTest, TurnsReportTheirAmountWhileTheKnobTurnsModulo360)
{
    // The window is 500 wide so that the drag to x = 420 stays inside it.
    ControlScene scene(R"(
        Rotary { objectName: "rotary"; x: 10; y: 100; width: 100; height: 100 }
    )", QSize(500, 300));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* rotary = scene.item("rotary");
    QQuickItem* knob = scene.item("rotaryKnob");
    // The signal is declared in QML and has no C++ member to point to, hence the string form.
    QSignalSpy turned(rotary, SIGNAL(rotaryTurned(int)));

    // Moves without a press do nothing, but hovering touches it.
    QTest::mouseMove(scene.window(), QPoint(50, 150));
    QTest::mouseMove(scene.window(), QPoint(80, 150));
    EXPECT_EQ(turned.count(), 0);
    EXPECT_TRUE(rotary->property("rotaryTouched").toBool());

    scene.press(QPoint(50, 150));
    scene.moveTo(QPoint(420, 150), 1);
    scene.release();
    ASSERT_EQ(turned.count(), 1);
    // From x = 50 to 420 is 370 pixels. The signal carries the full 370, while the knob shows 370
    // - 360 = 10 degrees. Taking the entry out of the spy lets the next count start from zero.
    EXPECT_EQ(turned.takeFirst().at(0).toInt(), 370);
    EXPECT_EQ(knob->rotation(), 10);

    scene.wheel(QPoint(50, 150), QPoint(0, 120));
    ASSERT_EQ(turned.count(), 1);
    EXPECT_EQ(turned.takeFirst().at(0).toInt(), 4);
    EXPECT_EQ(knob->rotation(), 14);
    // A turn of zero must not be reported, so the spy stays empty.
    QMetaObject::invokeMethod(rotary, "updateRotary", Q_ARG(QVariant, 0));
    EXPECT_EQ(turned.count(), 0);

    QQuickItem* ring = scene.item("rotaryRing");
    // The border is a grouped property, so its width is reached through the object that the
    // property returns.
    EXPECT_EQ(ring->property("border").value<QObject*>()->property("width").toInt(), 3);
    rotary->setProperty("showLedRing", false);
    EXPECT_FALSE(ring->isVisible());
}

// An indicator on side rotary 2 with a secondary value.
const QByteArray kIndicatorScene = R"(
    RotaryIndicator {
        id: indicator
        objectName: "indicator"
        rotaryIndex: 2
        active: true
        color: "orange"
        secondaryEnabled: true
        pressTogglesPrimaryAndSecondary: true
        primaryUnit: Unit.Decibel
        primaryValue: -3
        primaryHintText: "Gain"
        secondaryUnit: Unit.Frequency
        secondaryValue: 1000
        property var events: []
        onPrimaryControlChanged: events = events.concat(["primary " + valueChange])
        onSecondaryControlChanged: events = events.concat(["secondary " + valueChange])
        onRotaryPressed: events = events.concat(["pressed"])
        onRotaryReleased: events = events.concat(["released"])
    }
)";

// Returns the events recorded since the last call and empties the list, so each comparison covers
// just the actions in between, in the order they were reported.
QStringList takeEvents(QQuickItem* indicator)
{
    const QStringList events = indicator->property("events").toStringList();
    indicator->setProperty("events", QStringList());
    return events;
}

TEST(RotaryIndicatorTest, FollowsItsSideRotaryOfTheMasterSection)
{
    ControlScene scene(kIndicatorScene);
    ASSERT_TRUE(scene.isReady());
    QQuickItem* indicator = scene.item("indicator");
    QObject* binding = indicator->findChild<QObject*>("rotaryIndicatorBinding");
    ASSERT_NE(binding, nullptr);
    // The index follows the rotaryIndex of 2 in the scene. The type and the section are not set
    // there, so they have to come from the indicator itself.
    EXPECT_EQ(binding->property("type").toInt(), 2);
    EXPECT_EQ(binding->property("sectionIndex").toInt(), 0);
    EXPECT_EQ(binding->property("index").toInt(), 2);
    EXPECT_TRUE(binding->property("active").toBool());
    EXPECT_EQ(binding->property("color").value<QColor>(), QColor("orange"));
    indicator->setProperty("active", false);
    indicator->setProperty("color", QColor(Qt::green));
    EXPECT_FALSE(binding->property("active").toBool());
    EXPECT_EQ(binding->property("color").value<QColor>(), QColor(Qt::green));
    // An inactive indicator is both fully transparent and disabled, so it cannot take input while
    // it is invisible.
    EXPECT_EQ(indicator->opacity(), 0);
    EXPECT_FALSE(indicator->isEnabled());
    // Made active again because the rotation and press checks below need a working indicator.
    indicator->setProperty("active", true);

    QMetaObject::invokeMethod(binding, "rotaryRotated", Q_ARG(int, 3));
    EXPECT_EQ(takeEvents(indicator), QStringList{"primary 3"});

    // A press switches to the secondary value before it is reported.
    binding->setProperty("pressed", true);
    EXPECT_TRUE(indicator->property("controllingSecondary").toBool());
    EXPECT_TRUE(indicator->property("pressed").toBool());
    QMetaObject::invokeMethod(binding, "rotaryRotated", Q_ARG(int, -2));
    binding->setProperty("pressed", false);
    // The list is compared as a whole, so it checks the order too: the turn made while pressed
    // lies between press and release and goes to the secondary value.
    EXPECT_EQ(takeEvents(indicator), (QStringList{"pressed", "secondary -2", "released"}));
    binding->setProperty("touched", true);
    EXPECT_TRUE(indicator->property("touched").toBool());
}

TEST(RotaryIndicatorTest, MouseAndWheelDoWhatTheRotaryDoes)
{
    ControlScene scene(kIndicatorScene);
    ASSERT_TRUE(scene.isReady());
    QQuickItem* indicator = scene.item("indicator");
    EXPECT_EQ(indicator->width(), 128);
    EXPECT_EQ(indicator->height(), 128);
    const QPoint centre = ControlScene::centreOf(indicator);

    scene.wheel(centre, QPoint(0, 120));
    // One notch is worth 1 here, unlike the 4 of the plain rotary and the pot.
    EXPECT_EQ(takeEvents(indicator), QStringList{"primary 1"});
    scene.press(centre);
    EXPECT_TRUE(indicator->property("touched").toBool());
    scene.release();
    scene.wheel(centre, QPoint(0, -120), {}, Qt::ShiftModifier);
    // The click has switched control to the secondary value, and it stays switched after the
    // release. Shift multiplies the notch by ten, so the turn arrives there as -10.
    EXPECT_EQ(takeEvents(indicator), (QStringList{"pressed", "released", "secondary -10"}));
    EXPECT_TRUE(indicator->property("controllingSecondary").toBool());

    // The roles swap: the secondary value is the large one now.
    QQuickItem* secondaryArea = scene.item("rotaryIndicatorSecondaryArea");
    // Under secondary control its area takes half of the 128 height, and its value gets the large
    // text size.
    EXPECT_EQ(secondaryArea->height(), 64);
    EXPECT_EQ(scene.item("secondaryLabel")->property("valueTextSize").toInt(), 24);
    EXPECT_EQ(scene.item("primaryLabel")->property("valueTextSize").toInt(), 14);
    // The colour need not have arrived yet when this line runs, so the check retries for up to a
    // second.
    QTRY_COMPARE_WITH_TIMEOUT(scene.item("secondaryBar")->property("color").value<QColor>(),
                              QColor("orange"), 1000);
    indicator->setProperty("controllingSecondary", false);
    // Back under primary control the secondary area shrinks to 0.36 of the height, 46.08 pixels,
    // hence the comparison with a tolerance.
    EXPECT_NEAR(secondaryArea->height(), 128 * 0.36, 1e-9);
    EXPECT_EQ(scene.item("primaryLabel")->property("valueText").toString(), "-3.0");
    EXPECT_EQ(scene.item("primaryLabel")->property("unitText").toString(), "dB");
    EXPECT_EQ(scene.item("primaryHint")->property("text").toString(), "Gain");
}

TEST(RotaryIndicatorTest, HoveringTouchesOnlyOffTheConsole)
{
    ControlScene scene(kIndicatorScene);
    ASSERT_TRUE(scene.isReady());
    QQuickItem* indicator = scene.item("indicator");
    const QPoint centre = ControlScene::centreOf(indicator);
    QQuickItem* primaryArea = scene.item("rotaryIndicatorPrimaryArea");
    EXPECT_EQ(primaryArea->property("color").value<QColor>(), QColor(30, 30, 30));
    // Going to a neighbouring pixel first makes the second call a real change of position, even if
    // the pointer was already at the centre.
    QTest::mouseMove(scene.window(), centre + QPoint(1, 1));
    QTest::mouseMove(scene.window(), centre);
    EXPECT_TRUE(indicator->property("touched").toBool());
    EXPECT_EQ(primaryArea->property("color").value<QColor>(), QColor(60, 60, 60));
    // The pointer has to leave before the console flag is set, so that the last check starts from
    // an untouched indicator.
    QTest::mouseMove(scene.window(), QPoint(300, 300));
    EXPECT_FALSE(indicator->property("touched").toBool());

    scene.engine().consoleStatus().setProperty("isConsole", true);
    QTest::mouseMove(scene.window(), centre + QPoint(1, 1));
    QTest::mouseMove(scene.window(), centre);
    EXPECT_FALSE(indicator->property("touched").toBool());
}

TEST(RotaryControlColumnTest, ShowsItsIndicatorsForTheFirstSideRotariesAndResetsThem)
{
    ControlScene scene(R"(
        RotaryControlColumn {
            objectName: "column"
            height: 512
            numberOfIndicators: 2
            rotaryIndicator1: Component { RotaryIndicator { active: true; secondaryEnabled: true; pressTogglesPrimaryAndSecondary: true } }
            rotaryIndicator2: Component { RotaryIndicator { active: true } }
        }
    )", QSize(200, 600));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* column = scene.item("column");
    // The column is 2 narrower than an indicator's usual 128, and its height of 512 is shared by
    // two indicators, 256 each.
    EXPECT_EQ(column->width(), 128 - 2);
    EXPECT_EQ(column->property("indicatorHeight").toDouble(), 256);
    QQuickItem* loaders[] = {scene.item("rotaryLoader1"), scene.item("rotaryLoader2"),
                             scene.item("rotaryLoader3"), scene.item("rotaryLoader4")};
    // All four loaders hold an indicator, but just the first two are visible. The loader names
    // count from 1 while rotaryIndex counts from 0, so rotaryLoader1 has index 0.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaders[i]->isVisible(), i < 2);
        auto* indicator = loaders[i]->property("item").value<QQuickItem*>();
        ASSERT_NE(indicator, nullptr);
        EXPECT_EQ(indicator->property("rotaryIndex").toInt(), i);
        EXPECT_EQ(indicator->height(), 256);
    }
    // The default indicator is inactive and plain.
    auto* third = loaders[2]->property("item").value<QQuickItem*>();
    EXPECT_FALSE(third->property("active").toBool());
    EXPECT_FALSE(third->property("showPrimaryBackground").toBool());

    auto* first = loaders[0]->property("item").value<QQuickItem*>();
    // The first indicator toggles on press, so one click puts it under secondary control, and the
    // column has to pass that state on as its own property.
    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(first));
    EXPECT_TRUE(column->property("rotary1ControllingSecondary").toBool());
    // The third indicator is hidden, so its state is set directly. The reset has to reach it as
    // well as the visible ones.
    third->setProperty("controllingSecondary", true);
    QMetaObject::invokeMethod(column, "resetControlsToPrimary");
    EXPECT_FALSE(column->property("rotary1ControllingSecondary").toBool());
    EXPECT_FALSE(third->property("controllingSecondary").toBool());

    QTest::mouseMove(scene.window(), ControlScene::centreOf(loaders[1]));
    EXPECT_TRUE(column->property("rotary2Touched").toBool());
    EXPECT_FALSE(column->property("rotary1Touched").toBool());
}

TEST(CircularProgressBarTest, ArcSweepsThreeQuartersOfACircleOverTheRange)
{
    ControlScene scene(R"(
        CircularProgressBar {
            objectName: "bar"
            x: 50; y: 50; width: 100; height: 100
            lineColor: "red"
            currentValue: 100
        }
    )", QSize(200, 200));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* bar = scene.item("bar");
    EXPECT_EQ(bar->property("radius").toDouble(), 42);
    // A value of 100 fills the range, so the arc has its full 270 degrees. It starts at -225
    // degrees, the lower left, and runs clockwise over the top to 45 degrees, the lower right,
    // which leaves the bottom quarter open.
    EXPECT_DOUBLE_EQ(bar->property("angle").toDouble(), 1.5 * M_PI);
    EXPECT_DOUBLE_EQ(bar->property("angleOffset").toDouble(), -1.25 * M_PI);

    // Full: lit on the left, top and right of the ring, open at the bottom.
    const auto lit = [](const QImage& image, int x, int y) { return qRed(image.pixel(x, y)) > 128; };
    QImage image = scene.grab();
    EXPECT_TRUE(lit(image, 100 - 42, 100));
    EXPECT_TRUE(lit(image, 100, 100 - 42));
    EXPECT_TRUE(lit(image, 100 + 42, 100));
    EXPECT_FALSE(lit(image, 100, 100 + 42));

    // Every change repaints.
    QSignalSpy painted(bar, SIGNAL(painted()));
    for (const char* property : {"currentValue", "minimumValue", "maximumValue", "lineColor"}) {
        SCOPED_TRACE(property);
        // Cleared for each property so that a repaint caused by the previous one is not counted.
        painted.clear();
        // A colour cannot be raised by 10 like the numbers, so it gets a darker shade instead.
        if (std::string(property) == "lineColor")
            bar->setProperty(property, QColor(Qt::red).darker());
        else
            bar->setProperty(property, bar->property(property).toDouble() + 10);
        // The count is looked at first because wait() waits for a further signal and would miss a
        // repaint that has already happened.
        EXPECT_TRUE(painted.count() > 0 || painted.wait(2000));
    }

    // At its minimum the arc has no length: the right side stays dark.
    bar->setProperty("lineColor", QColor(Qt::red));
    bar->setProperty("minimumValue", 0);
    bar->setProperty("maximumValue", 100);
    bar->setProperty("currentValue", 0);
    EXPECT_EQ(bar->property("angle").toDouble(), 0);
    // The angle is already 0 through its binding, but the picture changes with the next paint, so
    // that is awaited before grabbing.
    painted.wait(2000);
    image = scene.grab();
    // Both points were lit with the full arc, so dark pixels here mean that the old arc has been
    // erased as well.
    EXPECT_FALSE(lit(image, 100 + 42, 100));
    EXPECT_FALSE(lit(image, 100, 100 - 42));
}

} // namespace
