/*
 * Loads a Fader or a SimpleFader from QML text into a ControlScene, then works it through
 * properties, method calls and mouse events, and compares handle position, value and child items
 * with figures derived from the fader's size. In both controls the top of the travel is the
 * highest value, so y grows as the value falls. They differ in who owns the value: dragging a
 * Fader writes its value property, while a SimpleFader only emits faderMoved and waits for its
 * owner to set the value. Each test checks isReady before it looks up items.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/ui/ControlScene.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A fader 40 wide: its handle is 20 high and its ratio (200 - 20) / 100 = 1.8.
const QByteArray kFaderScene = R"(
    Fader {
        id: fader
        objectName: "fader"
        x: 100; y: 50
        width: 40; height: 200
        minValue: 0; maxValue: 100
        value: 50
    }
)";
// Pixels of handle travel for one unit of value, so the handle lies at y = (100 - value) * 1.8:
// value 25 gives 75 * 1.8 = 135. The figure holds only for a fader 200 high and 40 wide, because
// the handle's height comes from the width.
constexpr double kRatio = 1.8;

TEST(FaderTest, ValueSetsTheHandleAndADragSetsTheValue)
{
    ControlScene scene(kFaderScene);
    ASSERT_TRUE(scene.isReady());
    QQuickItem* fader = scene.item("fader");
    QQuickItem* handle = scene.item("faderHandle");
    EXPECT_EQ(handle->width(), 40);
    EXPECT_EQ(handle->height(), 20);
    EXPECT_DOUBLE_EQ(handle->y(), 50 * kRatio);

    // A function written in QML takes its untyped parameters as QVariant, so the argument must be
    // passed as one for the call to find the method.
    QMetaObject::invokeMethod(fader, "moveTo", Q_ARG(QVariant, 25));
    EXPECT_EQ(fader->property("value").toDouble(), 25);
    EXPECT_DOUBLE_EQ(handle->y(), 75 * kRatio);

    fader->setProperty("value", 90);
    EXPECT_NEAR(handle->y(), 10 * kRatio, 1e-9);

    // Down by 60 pixels from y 18 once the drag has begun (past the drag threshold), then
    // far past the bottom: the handle stops at 180.
    const QPoint start = ControlScene::centreOf(handle);
    scene.press(start);
    // The first 20 pixels are used up by the drag threshold, so the handle has not left y 18 yet.
    // The next move ends 80 pixels from the start, of which 60 count: 18 + 60 = 78.
    scene.moveTo(start + QPoint(0, 20), 1);
    EXPECT_NEAR(handle->y(), 18, 1e-9);
    scene.moveTo(start + QPoint(0, 80));
    EXPECT_TRUE(fader->property("pressed").toBool());
    EXPECT_NEAR(handle->y(), 78, 0.5);
    // The value is compared with the handle's actual position, not with the ideal 78, so the tight
    // tolerance holds even if the drag lands a fraction of a pixel off. At y 78 the value is about
    // 56.67.
    EXPECT_NEAR(fader->property("value").toDouble(), 100 - handle->y() / kRatio, 1e-9);
    scene.moveTo(start + QPoint(0, 400));
    EXPECT_EQ(handle->y(), 180);
    EXPECT_NEAR(fader->property("value").toDouble(), 0, 1e-9);
    scene.release();
    EXPECT_FALSE(fader->property("pressed").toBool());
}

TEST(FaderTest, MoveOutsideTheRangeLogsAndChangesNothing)
{
    ControlScene scene(kFaderScene);
    ASSERT_TRUE(scene.isReady());
    QQuickItem* fader = scene.item("fader");
    QQuickItem* handle = scene.item("faderHandle");

    for (double wrong : {120.0, -0.5}) {
        SCOPED_TRACE(wrong);
        // A new capture for each wrong value keeps the list to the messages of one call, so the
        // comparison below also proves that the error is logged exactly once.
        LogCapture log;
        QMetaObject::invokeMethod(fader, "moveTo", Q_ARG(QVariant, wrong));
        const QString line = QStringLiteral("Slider value must be withing range of min and max value %1 0 100")
                                 .arg(wrong);
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{line});
        EXPECT_EQ(fader->property("value").toDouble(), 50);
        EXPECT_DOUBLE_EQ(handle->y(), 50 * kRatio);
    }
}

TEST(FaderTest, DragBeginsOnlyOverTheFaderAndFollowsAResize)
{
    ControlScene scene(kFaderScene);
    ASSERT_TRUE(scene.isReady());
    QQuickItem* fader = scene.item("fader");
    QQuickItem* handle = scene.item("faderHandle");

    // Beside the fader, at the handle's height.
    scene.drag(ControlScene::inWindow(fader, QPointF(-10, 90)),
               ControlScene::inWindow(fader, QPointF(-10, 150)));
    EXPECT_EQ(fader->property("value").toDouble(), 50);
    EXPECT_DOUBLE_EQ(handle->y(), 50 * kRatio);

    // A taller fader keeps the value and moves the handle to the new ratio.
    fader->setHeight(300);
    // The travel is now 300 - 20 = 280 pixels, or 2.8 for each unit, which puts value 50 at y 140.
    EXPECT_DOUBLE_EQ(handle->y(), 50 * (300.0 - 20) / 100);
    // The width sets the handle's height, half of it, so widening shortens the travel to 260 and
    // moves the handle to y 130, although neither value nor height has changed.
    fader->setWidth(80);
    EXPECT_EQ(handle->height(), 40);
    EXPECT_DOUBLE_EQ(handle->y(), 50 * (300.0 - 40) / 100);

    // Shorter than its handle, the fader has no travel: the handle stays where it was.
    fader->setHeight(30);
    EXPECT_DOUBLE_EQ(handle->y(), 50 * (300.0 - 40) / 100);
    EXPECT_EQ(fader->property("value").toDouble(), 50);
}

TEST(FaderTest, TrackFillCapAndScaleFollowTheProperties)
{
    ControlScene scene(R"(
        Fader {
            objectName: "fader"
            width: 40; height: 210
            minValue: -10; maxValue: 10
            value: 10
            showScale: true
            showScaleValues: true
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* fader = scene.item("fader");
    QQuickItem* track = scene.item("faderTrack");
    QQuickItem* fill = scene.item("faderFill");
    QQuickItem* cap = scene.item("faderCap");
    // The track is as long as the handle's travel, 210 - 20 = 190, and starts half a handle down,
    // so its ends are where the handle's centre can reach. It is 2 wide and centred: (40 - 2) / 2
    // = 19.
    EXPECT_EQ(QRectF(track->x(), track->y(), track->width(), track->height()),
              QRectF(19, 10, 2, 190));
    // At the top the fill runs from the handle's centre (10) down to the track's centre.
    EXPECT_EQ(fill->y(), 10);
    EXPECT_EQ(fill->height(), 95);
    EXPECT_EQ(cap->property("source").toUrl().fileName(), "FaderCapGrey.png");
    fader->setProperty("highlight", true);
    EXPECT_EQ(cap->property("source").toUrl().fileName(), "FaderCapWhite.png");
    EXPECT_EQ(ControlScene::centreOf(cap), ControlScene::centreOf(scene.item("faderHandle")));

    // 21 cells of 190 / 21 pixels; every fifth shows a dot and the value of its place.
    const QList<QQuickItem*> texts = ControlScene::itemsNamed(fader, "faderScaleValue");
    const QList<QQuickItem*> dots = ControlScene::itemsNamed(fader, "faderScaleDot");
    ASSERT_EQ(texts.size(), 21);
    ASSERT_EQ(dots.size(), 21);
    QStringList shown;
    for (int index = 0; index < 21; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(dots[index]->isVisible(), index % 5 == 0);
        // Cell centres, not edges, mark the places: cell 10 is centred at 10 + 10.5 * 190 / 21 =
        // 105, the middle of the track. The tolerance of one pixel is needed because centreOf
        // gives whole pixels.
        EXPECT_NEAR(ControlScene::centreOf(dots[index]).y(), 10 + (index + 0.5) * 190 / 21, 1);
        if (texts[index]->isVisible())
            shown << texts[index]->property("text").toString();
    }
    // The text of a cell is 10 - index, so the visible cells 0, 5, 10, 15 and 20 read from the
    // maximum down to the minimum. This relies on itemsNamed returning the cells from top to
    // bottom.
    EXPECT_EQ(shown, (QStringList{"10", "5", "0", "-5", "-10"}));
    fader->setProperty("showScaleValues", false);
    for (QQuickItem* text : texts)
        EXPECT_FALSE(text->isVisible());
}

// The strip fader: 384 high (3 strip widths), a handle of 62 and a travel of 322.
const QByteArray kSimpleFaderScene = R"(
    SimpleFader {
        id: fader
        objectName: "fader"
        x: 50; y: 8
        width: 128
        value: 400
    }
)";
// The height less the handle, 384 - 62. Values run from 0 to 511 and the handle lies at y = (1 -
// value / 511) * 322.
constexpr double kTravel = 322;

TEST(SimpleFaderTest, HandleRestsAtTheValueOnTheFaderLaw)
{
    ControlScene scene(kSimpleFaderScene);
    ASSERT_TRUE(scene.isReady());
    QQuickItem* fader = scene.item("fader");
    QQuickItem* handle = scene.item("simpleFaderHandle");
    EXPECT_EQ(fader->height(), 384);
    EXPECT_EQ(handle->height(), 62);

    // Value 400 gives (1 - 400 / 511) * 322, about 69.94. faderValue is that position with its
    // fraction dropped, hence 69 and not 70.
    EXPECT_NEAR(handle->y(), 69.94, 0.01);
    EXPECT_EQ(fader->property("faderValue").toInt(), 69);
    fader->setProperty("value", 511);
    EXPECT_EQ(handle->y(), 0);
    fader->setProperty("value", 0);
    EXPECT_EQ(handle->y(), kTravel);
    EXPECT_EQ(fader->property("faderValue").toInt(), 322);

    // The mark lies half a handle (31) below 69.94, so the handle's centre covers it when the
    // value is 400.
    EXPECT_NEAR(scene.item("zeroDbMark")->y(), 100.94, 0.01);
    QQuickItem* track = scene.item("simpleFaderTrack");
    EXPECT_EQ(track->y(), 31);
    EXPECT_EQ(track->height(), 322);
    EXPECT_EQ(track->width(), 8);
}

TEST(SimpleFaderTest, DragReportsPositionsWithoutChangingTheValue)
{
    ControlScene scene(kSimpleFaderScene, QSize(300, 420));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* fader = scene.item("fader");
    QQuickItem* handle = scene.item("simpleFaderHandle");
    // A signal declared in QML has no C++ member to point at, so the spy must name it by its
    // string signature.
    QSignalSpy moved(fader, SIGNAL(faderMoved(int)));

    const QPoint start = ControlScene::centreOf(handle);
    scene.press(start);
    scene.moveTo(start + QPoint(0, 100), 4);
    ASSERT_GE(moved.count(), 2);
    // Downwards the positions fall, step by step.
    for (int i = 1; i < moved.count(); ++i)
        EXPECT_LT(moved.at(i).at(0).toInt(), moved.at(i - 1).at(0).toInt());
    // A reported position is cut to a whole number, not rounded, and is worked out from where the
    // handle is now.
    EXPECT_EQ(moved.last().at(0).toInt(), int(std::trunc((1 - handle->y() / kTravel) * 511)));
    EXPECT_EQ(fader->property("value").toInt(), 400);

    // The owner's answers do not move the handle while it is held.
    const double held = handle->y();
    fader->setProperty("value", 100);
    EXPECT_EQ(handle->y(), held);

    // The handle started near y 70, so 200 pixels up runs past the top: it stops at 0, which
    // reports the highest position, 511.
    scene.moveTo(start + QPoint(0, -200));
    EXPECT_EQ(handle->y(), 0);
    EXPECT_EQ(moved.last().at(0).toInt(), 511);
    scene.release();
    // Let go, the handle shows the value again.
    EXPECT_NEAR(handle->y(), (1 - 100.0 / 511) * kTravel, 1e-9);
}

TEST(SimpleFaderTest, DoubleClickHoverAndCap)
{
    ControlScene scene(kSimpleFaderScene, QSize(300, 420));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* fader = scene.item("fader");
    QQuickItem* cap = scene.item("simpleFaderCap");
    QSignalSpy doubleClicked(fader, SIGNAL(doubleClicked()));

    // The handle covers y 70 to 132 at value 400, so this point near the bottom shows that a
    // double click counts away from the handle too. It also leaves the mouse off the cap for the
    // hover check that follows.
    QTest::mouseDClick(scene.window(), Qt::LeftButton, Qt::NoModifier,
                       ControlScene::inWindow(fader, QPointF(10, 370)));
    EXPECT_EQ(doubleClicked.count(), 1);

    EXPECT_FALSE(fader->property("faderTouched").toBool());
    QTest::mouseMove(scene.window(), ControlScene::centreOf(cap));
    EXPECT_TRUE(fader->property("faderTouched").toBool());
    // The inset: 10 pixels inside the cap's edge is not on it.
    QTest::mouseMove(scene.window(), ControlScene::inWindow(cap, QPointF(10, cap->height() / 2)));
    EXPECT_FALSE(fader->property("faderTouched").toBool());

    EXPECT_EQ(cap->property("source").toUrl().fileName(), "FaderCapWhite.png");
    fader->setEnabled(false);
    EXPECT_EQ(cap->property("source").toUrl().fileName(), "FaderCapGrey.png");
}

} // namespace
