/*
 * Checks the reverb diagram on three levels: its properties, the scene graph nodes it builds and
 * the pixels it shows. Setting a property on a visible diagram lays it out at once, and paint()
 * then turns the layout into five child nodes, which the helpers below read by index. Layouts
 * depend on the one before, as the pre-delay width feeds the next section width, so the order of
 * setter calls in a test is part of its expected numbers. Mouse events are sent straight to the
 * item, and only the last test opens a window.
 */
#include "ui/scene/ReverbDiagram.h"

#include "tests/support/ui/ProbedItem.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/ui/SceneWindow.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSGGeometryNode>
#include <QSGSimpleRectNode>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using UserInterface::ReverbDiagram;

namespace {

using Diagram = ProbedItem<ReverbDiagram>;

// The values are the indices of the root node's children, so they have to follow the order in
// which the diagram appends them. Later children are drawn over earlier ones, which puts the bars
// on top of the blocks.
enum Child
{
    Background,
    TimeSections,
    PreDelayBlock,
    ReverbTimeBlock,
    Bars
};

// The cast is unchecked and fits only Background, PreDelayBlock and ReverbTimeBlock; the other two
// children are read as geometry nodes.
QSGSimpleRectNode* rectAt(QSGNode* root, Child child)
{
    return static_cast<QSGSimpleRectNode*>(root->childAtIndex(child));
}

// The result points into the node's own vertex data, so fetch it again after each paint() rather
// than keeping it.
const QSGGeometry::ColoredPoint2D* pointsAt(QSGNode* root, Child child)
{
    return static_cast<QSGGeometryNode*>(root->childAtIndex(child))->geometry()->vertexDataAsColoredPoint2D();
}

// The bars whose points are transparent.
QList<int> clearBars(QSGNode* root)
{
    const QSGGeometry::ColoredPoint2D* points = pointsAt(root, Bars);
    QList<int> clear;
    // Each of the 150 bars is a line of two points. Only the first point's alpha is read, and the
    // bar numbers come out in rising order.
    for (int i = 0; i < 150; ++i) {
        if (points[2 * i].a == 0)
            clear << i;
    }
    return clear;
}

// Every change signal of the diagram, by name, for checking what was announced.
std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>> spyOnAll(ReverbDiagram& diagram)
{
    std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>> spies;
    const QMetaObject& meta = ReverbDiagram::staticMetaObject;
    // Starting at methodOffset() leaves out what QQuickItem and QObject declare, so a signal such
    // as widthChanged is not watched.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() == QMetaMethod::Signal)
            spies.emplace_back(method.name(), std::make_unique<QSignalSpy>(&diagram, method));
    }
    return spies;
}

// Gives the names of the signals that fired, in the order they are declared and not the order they
// were emitted. A signal that fired twice is still listed once.
QByteArrayList emitted(const std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>>& spies)
{
    QByteArrayList names;
    for (const auto& [name, spy] : spies) {
        if (spy->count() > 0)
            names << name;
    }
    return names;
}

// The reverb view's usual diagram: 1700 x 190 with a 20 x 10 handle, 2125 ms of reverb.
class ReverbLayoutTest : public testing::Test
{
protected:
    // Full reverb time is 4250 ms, so at this width one unit of x stands for 2.5 ms and 2125 ms
    // reaches the middle, x = 850.
    void SetUp() override
    {
        handle = new QQuickItem;
        handle->setSize(QSizeF(20, 10));
        diagram.setHandle(handle);
        diagram.setSize(QSizeF(1700, 190));
        diagram.setReverbTime(2125);
    }

    void send(QEvent::Type type, double x)
    {
        QMouseEvent event(type, QPointF(x, 95), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        // A new event counts as accepted. Clearing the flag first makes the check below prove that
        // the diagram accepted it.
        event.setAccepted(false);
        // sendEvent() returns only after the item has handled the event, so the caller can check
        // the result at once.
        QCoreApplication::sendEvent(&diagram, &event);
        EXPECT_TRUE(event.isAccepted());
    }

    Diagram diagram;
    QQuickItem* handle = nullptr;
};

TEST(ReverbDiagramTest, SettersClampAndIgnoreWhatIsOutOfRange)
{
    ReverbDiagram diagram;
    EXPECT_EQ(diagram.steepValue(), 0.08);
    diagram.setSize(QSizeF(1700, 190));
    EXPECT_EQ(diagram.reverbTimeColor(), QColor(Qt::blue));
    EXPECT_EQ(diagram.preDelayTimeColor(), QColor(Qt::green));
    // Reverb time is held to 0 to 4250 ms, and pre-delay further down to 0 to 500 ms.
    diagram.setReverbTime(5000);
    EXPECT_EQ(diagram.reverbTime(), 4250.0);
    diagram.setReverbTime(-1);
    EXPECT_EQ(diagram.reverbTime(), 0.0);
    diagram.setReverbTime(std::nan(""));
    EXPECT_EQ(diagram.reverbTime(), 0.0);
    diagram.setPreDelay(600);
    EXPECT_EQ(diagram.preDelay(), 500.0);
    diagram.setPreDelay(-5);
    EXPECT_EQ(diagram.preDelay(), 0.0);

    QSignalSpy steep(&diagram, &ReverbDiagram::steepValueChanged);
    // Layouts change the steepness too, so the value is read here instead of being taken as the
    // initial 0.08.
    const double laidOut = diagram.steepValue();
    // The limits 0 and 1 are themselves refused, and a refused value leaves the old one in place
    // instead of being clamped.
    for (double value : {0.0, 1.0, 1.5, -0.2, std::nan("")})
        diagram.setSteepValue(value);
    EXPECT_EQ(diagram.steepValue(), laidOut);
    EXPECT_EQ(steep.count(), 0);
    diagram.setSteepValue(0.3);
    EXPECT_EQ(diagram.steepValue(), 0.3);
    EXPECT_EQ(steep.count(), 1);
}

TEST(ReverbDiagramTest, InvisibleDiagramStoresQuietlyAndLaysOutWhenShown)
{
    ReverbDiagram diagram;
    diagram.setSize(QSizeF(1700, 190));
    diagram.setVisible(false);
    // The spies are created after hiding, so signals from the first layout are not counted.
    const auto spies = spyOnAll(diagram);

    diagram.setReverbTime(2125);
    diagram.setPreDelay(250);
    diagram.setEarlyReflections(-40);
    diagram.setWetDryMix(50);
    diagram.setReverbTimeColor(Qt::red);
    EXPECT_EQ(diagram.reverbTime(), 2125.0);
    EXPECT_EQ(diagram.preDelay(), 250.0);
    EXPECT_EQ(diagram.reverbTimeColor(), QColor(Qt::red));
    // The times are stored, but no layout has run, so the derived position is still 0.
    EXPECT_EQ(diagram.reverbTimeX(), 0.0);
    EXPECT_EQ(emitted(spies), QByteArrayList());

    // A handle is taken whatever the visibility, and announced.
    QQuickItem handle;
    diagram.setHandle(&handle);
    EXPECT_EQ(handle.parentItem(), &diagram);
    EXPECT_EQ(emitted(spies), QByteArrayList{"handleChanged"});
    handle.setParentItem(nullptr);

    diagram.setVisible(true);
    // Section 100 from the earlier layout, so a pre-delay of 250 ms is 100 wide.
    EXPECT_EQ(diagram.minReverbTimeX(), 100.0);
    // Half of the full reverb time takes half of what the pre-delay leaves: (1700 - 100) / 2 =
    // 800.
    EXPECT_EQ(diagram.reverbTimeX(), 800.0);
}

TEST_F(ReverbLayoutTest, LayoutPlacesBlocksAndHandle)
{
    EXPECT_EQ(diagram.reverbTimeX(), 850.0);
    EXPECT_EQ(diagram.minReverbTimeX(), 0.0);
    // The steepness falls as the reverb grows: 0.5 at half length, and 0.001 at full length below,
    // which keeps it inside the open range that setSteepValue() accepts.
    EXPECT_EQ(diagram.steepValue(), 0.5);
    // The handle is centred on the end of the reverb, 850 - 20 / 2 = 840, and on the height, (190
    // - 10) / 2 = 90.
    EXPECT_EQ(handle->x(), 840.0);
    EXPECT_EQ(handle->y(), 90.0);
    EXPECT_EQ(handle->parentItem(), &diagram);

    // The steepness follows the reverb length without being announced.
    QSignalSpy steep(&diagram, &ReverbDiagram::steepValueChanged);
    QSignalSpy reverbTimeX(&diagram, &ReverbDiagram::reverbTimeXChanged);
    diagram.setReverbTime(4250);
    EXPECT_NEAR(diagram.steepValue(), 0.001, 1e-12);
    EXPECT_EQ(steep.count(), 0);
    EXPECT_EQ(reverbTimeX.count(), 1);
    EXPECT_EQ(diagram.reverbTimeX(), 1700.0);

    // The section width comes from the previous layout's pre-delay width.
    QSignalSpy minX(&diagram, &ReverbDiagram::minReverbTimeXChanged);
    diagram.setPreDelay(500);
    EXPECT_EQ(minX.count(), 1);
    // 500 ms of pre-delay is two sections of 1700 / 17 = 100, because the layout before it had no
    // pre-delay.
    EXPECT_EQ(diagram.minReverbTimeX(), 200.0);
    // The new height only serves to run another layout. That one subtracts the 200 of pre-delay
    // first, so a section shrinks to 1500 / 17 = 88.24 although the width is unchanged.
    diagram.setHeight(191);
    EXPECT_NEAR(diagram.minReverbTimeX(), 2 * 1500.0 / 17, 1e-9);
}

TEST_F(ReverbLayoutTest, FrameDrawsSectionsBlocksAndDecayingBars)
{
    // The spy is set up before painting because paint() is what works out reverbTimeY.
    QSignalSpy reverbTimeY(&diagram, &ReverbDiagram::reverbTimeYChanged);
    std::unique_ptr<QSGNode> root(diagram.paint());
    // Stops the test if a child is missing, as the lines below use the children by index.
    ASSERT_EQ(root->childCount(), 5);
    EXPECT_EQ(rectAt(root.get(), Background)->rect(), QRectF(0, 0, 1700, 190));
    EXPECT_EQ(rectAt(root.get(), Background)->color(), QColor(30, 30, 30));

    const auto* sections = static_cast<QSGGeometryNode*>(root->childAtIndex(TimeSections))->geometry();
    // 8 divisions of 19 dashes with 2 ends each make 304 points.
    ASSERT_EQ(sections->vertexCount(), 304);
    EXPECT_EQ(sections->drawingMode(), QSGGeometry::DrawLines);
    EXPECT_EQ(sections->lineWidth(), 1.0f);
    const QSGGeometry::ColoredPoint2D* dashes = sections->vertexDataAsColoredPoint2D();
    for (int k = 0; k < 8; ++k) {
        for (int j = 0; j < 19; ++j) {
            // The dashes are stored division by division: the first dash of the second division
            // starts at point (1 * 19 + 0) * 2 = 38.
            const int first = (k * 19 + j) * 2;
            SCOPED_TRACE(testing::Message() << "division " << k + 1 << ", dash " << j + 1);
            EXPECT_EQ(QPointF(dashes[first].x, dashes[first].y), QPointF(200.0 * (k + 1), 10.0 * (j + 1)));
            EXPECT_EQ(QPointF(dashes[first + 1].x, dashes[first + 1].y), QPointF(200.0 * (k + 1), 10.0 * (j + 1) + 1));
            // A colour byte holds at most 255, so the sum reaches 4 * 255 only for opaque white.
            EXPECT_EQ(dashes[first].r + dashes[first].g + dashes[first].b + dashes[first].a, 4 * 255);
        }
    }

    EXPECT_EQ(rectAt(root.get(), PreDelayBlock)->color().alpha(), 0);
    EXPECT_EQ(rectAt(root.get(), ReverbTimeBlock)->rect(), QRectF(0, 0, 850, 190));
    EXPECT_EQ(rectAt(root.get(), ReverbTimeBlock)->color(), QColor(Qt::blue));

    const auto* bars = static_cast<QSGGeometryNode*>(root->childAtIndex(Bars))->geometry();
    ASSERT_EQ(bars->vertexCount(), 300);
    EXPECT_EQ(bars->lineWidth(), 2.0f);
    const QSGGeometry::ColoredPoint2D* points = bars->vertexDataAsColoredPoint2D();
    EXPECT_EQ(QPointF(points[0].x, points[0].y), QPointF(0, 190));
    // The first bar is 1 - 0.5^8 of the height, so its top is 190 / 256 = 0.74 below the upper
    // edge.
    EXPECT_NEAR(points[1].y, 190 - (1 - std::pow(0.5, 8)) * 190, 1e-4);
    EXPECT_NEAR(points[2 * 149].x, 149 * 1700.0 / 150, 1e-3);
    // Bar spacing is 1700 / 150, so x = 850 falls on bar 75. The exponent is 8 divided by the bar
    // number plus one, hence 8 / 76; the first bar above has 8 / 1.
    EXPECT_NEAR(diagram.reverbTimeY(), 190 - (1 - std::pow(0.5, 8.0 / 76)) * 190, 1e-9);
    EXPECT_NEAR(diagram.reverbTimeY(), 176.63, 0.01);
    EXPECT_EQ(reverbTimeY.count(), 1);
    // Early reflections at 0 dB: gaps in the first bars.
    EXPECT_FALSE(clearBars(root.get()).isEmpty());
}

TEST_F(ReverbLayoutTest, EarlyReflectionsCutGapsIntoTheFirstBars)
{
    const std::pair<double, QList<int>> cases[] = {
        {-75, {2}},
        {-150, {}},
        {-200, {}},
        // 17 gap positions 11.76 apart: the bars, 11.33 apart, drift off them after six.
        {0, {1, 2, 3, 4, 5, 6}},
    };
    std::unique_ptr<QSGNode> root;
    for (const auto& [level, clear] : cases) {
        SCOPED_TRACE(level);
        diagram.setEarlyReflections(level);
        // The old node goes back to the diagram, which may return the same one. Ownership has to
        // be released first, or reset() would delete a node that is still in use.
        root.reset(diagram.paint(root.release()));
        // The nodes are reused from case to case, so the empty list after -75 also shows that bar
        // 2 was made opaque again.
        EXPECT_EQ(clearBars(root.get()), clear);
    }
}

TEST_F(ReverbLayoutTest, EmptyBlocksTurnClearAndAnEmptyItemDrawsWithoutGaps)
{
    diagram.setPreDelay(250);
    std::unique_ptr<QSGNode> root(diagram.paint());
    EXPECT_EQ(rectAt(root.get(), PreDelayBlock)->rect(), QRectF(0, 0, 100, 190));
    EXPECT_EQ(rectAt(root.get(), PreDelayBlock)->color(), QColor(Qt::green));
    EXPECT_EQ(rectAt(root.get(), ReverbTimeBlock)->rect().x(), 100.0);

    diagram.setPreDelay(0);
    diagram.setReverbTime(0);
    // Both times are zero now, so the blocks are hidden through their alpha alone.
    root.reset(diagram.paint(root.release()));
    EXPECT_EQ(rectAt(root.get(), PreDelayBlock)->color().alpha(), 0);
    EXPECT_EQ(rectAt(root.get(), ReverbTimeBlock)->color().alpha(), 0);
    // Both keep their last rectangles.
    EXPECT_EQ(rectAt(root.get(), PreDelayBlock)->rect(), QRectF(0, 0, 100, 190));

    // With no width the bar spacing is zero, and a division by it would give NaN or infinity; the
    // loop below checks that no such number reaches the vertices.
    diagram.setWidth(0);
    root.reset(diagram.paint(root.release()));
    const QSGGeometry::ColoredPoint2D* points = pointsAt(root.get(), Bars);
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(std::isfinite(points[i].x) && std::isfinite(points[i].y)) << i;
        EXPECT_EQ(points[i].a, 255) << i;
    }
}

TEST_F(ReverbLayoutTest, DraggingSetsTheReverbTime)
{
    QSignalSpy dragging(&diagram, &ReverbDiagram::draggingActiveChanged);
    QSignalSpy reverbTime(&diagram, &ReverbDiagram::reverbTimeChanged);

    // The press starts the drag. Its fraction does not carry over: the next move to 900 gives
    // exactly 900, not 899.6.
    send(QEvent::MouseButtonPress, 850.4);
    EXPECT_TRUE(diagram.draggingActive());
    EXPECT_EQ(dragging.count(), 1);

    send(QEvent::MouseMove, 900);
    EXPECT_EQ(diagram.reverbTimeX(), 900.0);
    // 900 * 2.5 ms = 2250 ms.
    EXPECT_EQ(diagram.reverbTime(), 2250.0);
    EXPECT_EQ(reverbTime.count(), 1);
    EXPECT_EQ(handle->x(), 890.0);

    // Beyond the end: ignored, but the mouse position is kept.
    send(QEvent::MouseMove, 1800);
    EXPECT_EQ(diagram.reverbTimeX(), 900.0);
    EXPECT_EQ(reverbTime.count(), 1);
    send(QEvent::MouseMove, 1750);
    // Moves count from the last mouse position, not from the handle: 1750 - 1800 = -50, so 900
    // becomes 850.
    EXPECT_EQ(diagram.reverbTimeX(), 850.0);
    EXPECT_EQ(diagram.reverbTime(), 2125.0);

    // During the drag a layout keeps the dragged width.
    send(QEvent::MouseMove, 1800);
    EXPECT_EQ(diagram.reverbTimeX(), 900.0);
    // Laid out from the reverb time, the width would become 1600 * 2250 / 4250 = 847.
    diagram.setWidth(1600);
    EXPECT_EQ(diagram.reverbTimeX(), 900.0);

    // Before the start: ignored.
    send(QEvent::MouseMove, -200);
    EXPECT_EQ(diagram.reverbTimeX(), 900.0);

    // Released where the mouse already was, so no movement is left to apply. The signal count of 2
    // is one for the press and one for the release.
    send(QEvent::MouseButtonRelease, -200);
    EXPECT_FALSE(diagram.draggingActive());
    EXPECT_EQ(dragging.count(), 2);
}

TEST(ReverbDiagramWindowTest, DrawsTheReverbPicture)
{
    // The window leaves a margin of 5 around the diagram, so image coordinates are item
    // coordinates plus 5.
    SceneWindow window(QSize(860, 120));
    auto* diagram = new ReverbDiagram;
    diagram->setPosition(QPointF(5, 5));
    diagram->setSize(QSizeF(850, 110));
    diagram->setPreDelay(250);
    diagram->setReverbTime(2000);
    diagram->setEarlyReflections(-40);
    window.add(diagram);
    ASSERT_TRUE(window.show());
    const QImage image = window.grab();

    // The pre-delay block, then the reverb block, then the background.
    const int reverbStart = 5 + int(diagram->minReverbTimeX());
    // reverbTimeX is the block's width here: it is wider than the pre-delay block.
    const int reverbEnd = reverbStart + int(diagram->reverbTimeX());
    // Makes sure that the green sample, 20 to the left, lies within the pre-delay block, which
    // starts at x = 5.
    ASSERT_GT(reverbStart, 40);
    EXPECT_EQ(QColor(image.pixel(reverbStart - 20, 100)), QColor(Qt::green));
    // Near the end of the reverb the bars are short, so a sample 3 below the upper edge shows the
    // block's own colour.
    EXPECT_EQ(QColor(image.pixel(reverbEnd - 3, 8)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(reverbEnd + 20, 10)), QColor(30, 30, 30));
    // The first bar stands nearly full height at the start of the reverb; the next one
    // is a gap of the early reflections.
    EXPECT_EQ(QColor(image.pixel(reverbStart, 10)), QColor(255, 255, 255));
    // The bars share the width that the pre-delay leaves, so their spacing is that remainder
    // divided by 150.
    const int secondBar = reverbStart + int(diagram->width() - diagram->minReverbTimeX()) / 150;
    EXPECT_EQ(QColor(image.pixel(secondBar, 100)), QColor(Qt::blue));
}

} // namespace
