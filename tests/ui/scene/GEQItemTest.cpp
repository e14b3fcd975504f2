/*
 * Checks the graphic equaliser overview at three levels: the scene graph nodes it builds, the
 * pixels it shows in a window, and its use from QML. Most tests call paint() without a window and
 * read the returned tree, whose children are the background, the highlight and the bars, in that
 * order. Passing the same root to paint() again updates it in place, so a test can keep the root
 * and follow a change. The window tests count frames instead, to see which changes cause drawing.
 */
#include "ui/scene/GEQItem.h"

#include "tests/support/ui/FakeGraphicEqBandModel.h"
#include "tests/support/ui/ProbedItem.h"
#include "tests/support/ui/QmlTestEngine.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/ui/SceneWindow.h"
#include "tests/ui/scene/MetaObjectExpectations.h"

#include <QQmlContext>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGSimpleRectNode>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using UserInterface::GEQItem;

namespace {

constexpr int kWaitMs = 5000;

class Geq : public ProbedItem<GEQItem>
{
public:
    using GEQItem::classBegin;
    using GEQItem::componentComplete;
};

// The cast is unchecked, so it holds only for children 0 and 1, the background and the highlight.
// A new order of the children would have to be followed here and in barsOf().
QSGSimpleRectNode* rectAt(QSGNode* root, int index)
{
    return static_cast<QSGSimpleRectNode*>(root->childAtIndex(index));
}

QSGGeometryNode* barsOf(QSGNode* root)
{
    return static_cast<QSGGeometryNode*>(root->childAtIndex(2));
}

// The two ends of band i's line.
std::pair<QPointF, QPointF> barAt(QSGNode* root, int band)
{
    // Each band owns two vertices in a row: band i has 2i, its end at the zero line or the top of
    // its tick, and 2i + 1, the other end.
    const QSGGeometry::ColoredPoint2D* vertices = barsOf(root)->geometry()->vertexDataAsColoredPoint2D();
    return {QPointF(vertices[2 * band].x, vertices[2 * band].y),
            QPointF(vertices[2 * band + 1].x, vertices[2 * band + 1].y)};
}

// The colour is held twice, in the material and in every vertex, and both have to agree. The
// vertex bytes are compared as they are, not multiplied by alpha.
void expectBarColour(QSGNode* root, const QColor& colour)
{
    QSGGeometryNode* bars = barsOf(root);
    EXPECT_EQ(static_cast<QSGFlatColorMaterial*>(bars->material())->color(), colour);
    const QSGGeometry::ColoredPoint2D* vertices = bars->geometry()->vertexDataAsColoredPoint2D();
    for (int i = 0; i < bars->geometry()->vertexCount(); ++i)
        EXPECT_EQ(QColor(vertices[i].r, vertices[i].g, vertices[i].b, vertices[i].a), colour) << i;
}

// A 320 x 100 overview of 30 bands with margins of 10, so that the bands stand 10 apart at
// x = 20 ... 310, and the highlight on bands 2 to 5.
class GEQItemTest : public testing::Test
{
protected:
    // The spacing is (320 - 10 - 10) / 30 = 10. Band i stands at the left margin plus (i + 1)
    // spacings, so the last one falls exactly on the right margin.
    GEQItemTest()
        : bands(30)
    {
        item.setSize(QSizeF(320, 100));
        item.setLeftMargin(10);
        item.setRightMargin(10);
        item.setBandModel(&bands);
        item.setHighlightMinIndex(2);
        item.setHighlightMaxIndex(5);
    }

    // Declared before the item, so that the model outlives the item that refers to it.
    FakeGraphicEqBandModel bands;
    Geq item;
};

TEST(GEQItemDefaultsTest, StartValuesAndPropertiesAnnounceEachChangeOnce)
{
    GEQItem item;
    EXPECT_EQ(item.bandModel(), nullptr);
    EXPECT_EQ(item.highlightMinIndex(), -1);
    EXPECT_EQ(item.highlightMaxIndex(), -1);
    EXPECT_EQ(item.maxGain(), 12);
    EXPECT_EQ(item.barWidth(), 6.0);
    EXPECT_FALSE(item.active());
    EXPECT_EQ(item.bandColor(), QColor(Qt::green));
    EXPECT_EQ(item.backgroundColor(), QColor(Qt::black));
    EXPECT_EQ(item.activeColor(), QColor(Qt::yellow));
    EXPECT_EQ(item.highlightColor(), QColor(Qt::transparent));
    EXPECT_EQ(item.disabledColor(), QColor(Qt::darkGray));
    EXPECT_EQ(item.verticalOffset(), 0.0);
    EXPECT_EQ(item.maxBandBarHeight(), 0.0);
    // Without a model there are no bands and therefore no vertices.
    EXPECT_EQ(item.vertexCount(), 0);
    EXPECT_TRUE(item.flags() & QQuickItem::ItemHasContents);

    FakeGraphicEqBandModel model(4);
    // The values differ from the start values checked above, since a setter given its current
    // value would have nothing to announce.
    expectEachChangeNotifiedOnce(item, {
        {"bandModel", QVariant::fromValue(static_cast<UserInterface::GraphicEqBandModel*>(&model))},
        {"highlightMinIndex", 1},
        {"highlightMaxIndex", 3},
        {"maxGain", 15},
        {"barWidth", 2.5},
        {"active", true},
        {"bandColor", QColor(Qt::red)},
        {"backgroundColor", QColor(Qt::blue)},
        {"activeBackgroundColor", QColor(Qt::cyan)},
        {"highlightColor", QColor(Qt::magenta)},
        {"disabledColor", QColor(Qt::gray)},
        {"verticalOffset", 3.0},
        {"maxBandBarHeight", 40.0},
        {"leftMargin", 5.0},
        {"rightMargin", 6.0},
        {"highlightBottomMargin", 7.0},
    });
    // The property and its signal have different stems: activeBackgroundColor is announced by
    // activeColorChanged. C++ code has to connect to that name.
    EXPECT_EQ(QByteArray(item.metaObject()
                             ->property(item.metaObject()->indexOfProperty("activeBackgroundColor"))
                             .notifySignal()
                             .name()),
              QByteArray("activeColorChanged"));
    // The model set through the property list is still in place: 4 bands with two vertices each.
    EXPECT_EQ(item.vertexCount(), 8);
    // 257 is Qt::UserRole + 1, the first role after the one where Qt lets own roles begin.
    EXPECT_EQ(model.roleNames().value(257), QByteArray("gain"));
}

TEST_F(GEQItemTest, LayoutSpreadsTheBandsBetweenTheMarginsAndScalesTheGain)
{
    EXPECT_EQ(item.vertexCount(), 60);
    EXPECT_DOUBLE_EQ(item.bandSpacing(), 10.0);
    // Without a fixed bar height, 95 % of the item height is shared by both directions: 100 * 0.95
    // / (2 * 12) = 3.9583 pixels per dB.
    EXPECT_NEAR(item.gainScale(), 3.9583, 1e-4);

    std::unique_ptr<QSGNode> root(item.paint());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 3);
    for (int band = 0; band < 30; ++band) {
        EXPECT_EQ(barAt(root.get(), band).first.x(), 20 + 10 * band) << band;
        EXPECT_EQ(barAt(root.get(), band).second.x(), 20 + 10 * band) << band;
    }

    // Each layout value lays the bands out again at once.
    item.setMaxBandBarHeight(40);
    // A bar height above 0 is the length of one direction at full gain, so 40 / 12 replaces the
    // share of the item height. Setting it back to 0 returns to that share, now with a maximum
    // gain of 20.
    EXPECT_DOUBLE_EQ(item.gainScale(), 40.0 / 12);
    item.setMaxGain(20);
    EXPECT_DOUBLE_EQ(item.gainScale(), 2.0);
    item.setMaxBandBarHeight(0);
    EXPECT_DOUBLE_EQ(item.gainScale(), 100 * 0.95 / 40);
    item.setLeftMargin(40);
    // (320 - 40 - 10) / 30 = 9, and with the right margin of 70 below, (320 - 40 - 70) / 30 = 7.
    EXPECT_DOUBLE_EQ(item.bandSpacing(), 9.0);
    item.setRightMargin(70);
    EXPECT_DOUBLE_EQ(item.bandSpacing(), 7.0);
    item.setWidth(460);
    EXPECT_NEAR(item.bandSpacing(), 350.0 / 30, 1e-9);
    item.paint(root.get());
    // Band 29 stands at 40 + 30 * 350 / 30 = 390, again on the right margin.
    EXPECT_NEAR(barAt(root.get(), 29).first.x(), 460 - 70, 1e-4);
    item.setHeight(200);
    EXPECT_DOUBLE_EQ(item.gainScale(), 200 * 0.95 / 40);
}

TEST_F(GEQItemTest, BarsRunFromTheZeroLineAndFlatBandsDrawATick)
{
    bands.setGain(0, 12);
    bands.setGain(1, -6);
    bands.setGain(2, 0.2f);
    bands.setGain(3, -0.2f);
    bands.setGain(4, 0.3f);
    item.setBarWidth(3);
    std::unique_ptr<QSGNode> root(item.paint());

    // Pixels per dB for the fixture: height 100 and a maximum gain of 12.
    const double s = 100 * 0.95 / 24;
    const QSGGeometry* geometry = barsOf(root.get())->geometry();
    EXPECT_EQ(geometry->drawingMode(), QSGGeometry::DrawLines);
    EXPECT_EQ(geometry->vertexCount(), 60);
    EXPECT_EQ(geometry->indexCount(), 0);
    EXPECT_EQ(geometry->lineWidth(), 3.0f);
    // The node owns both parts and frees them with itself, so deleting the root is enough.
    EXPECT_TRUE(barsOf(root.get())->flags() & QSGNode::OwnsGeometry);
    EXPECT_TRUE(barsOf(root.get())->flags() & QSGNode::OwnsMaterial);
    struct Case
    {
        int band;
        double top;
        double bottom;
    };
    // The zero line is at half the height, 50. 12 dB runs up to 50 - 47.5 = 2.5 and -6 dB down to
    // 73.75. Gains of 0.2 dB and less in either direction draw the same short tick across the
    // line, since their own bar would hardly be seen; 0.3 dB is already a real bar.
    const Case cases[] = {
        {0, 50, 2.5},
        {1, 50, 73.75},
        {2, 50 - 0.145 * s, 50 + 0.29 * s},
        {3, 50 - 0.145 * s, 50 + 0.29 * s},
        {4, 50, 50 - 0.3 * s},
        {29, 50 - 0.145 * s, 50 + 0.29 * s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        const auto [from, to] = barAt(root.get(), c.band);
        EXPECT_NEAR(from.y(), c.top, 1e-4);
        EXPECT_NEAR(to.y(), c.bottom, 1e-4);
    }
    expectBarColour(root.get(), QColor(Qt::green));

    // The zero line moves with the offset; a disabled item draws in its disabled colour.
    item.setVerticalOffset(-10);
    item.setBandColor(QColor(1, 2, 3, 200));
    item.paint(root.get());
    // The line moves from 50 to 40 and the end of the bar with it, from 2.5 to -7.5. The end is
    // not held back at the edge of the item.
    EXPECT_NEAR(barAt(root.get(), 0).first.y(), 40, 1e-4);
    EXPECT_NEAR(barAt(root.get(), 0).second.y(), -7.5, 1e-4);
    expectBarColour(root.get(), QColor(1, 2, 3, 200));
    item.setEnabled(false);
    item.paint(root.get());
    expectBarColour(root.get(), QColor(Qt::darkGray));
}

TEST_F(GEQItemTest, NoNodeWithoutModelCompletionSizeOrHighlight)
{
    struct Case
    {
        const char* name;
        std::function<void(Geq&)> change;
    };
    // Each case takes away one condition from an item that would otherwise draw. The highlight
    // from band 0 to band 0 is set only because an item without a valid range yields no node.
    const Case cases[] = {
        {"no model", [](Geq& geq) { geq.setBandModel(nullptr); }},
        {"no width", [](Geq& geq) { geq.setWidth(0); }},
        {"no height", [](Geq& geq) { geq.setHeight(0); }},
        {"no first band", [](Geq& geq) { geq.setHighlightMinIndex(-1); }},
        {"no last band", [](Geq& geq) { geq.setHighlightMaxIndex(-1); }},
        {"incomplete", [](Geq& geq) { geq.classBegin(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Geq geq;
        geq.setSize(QSizeF(320, 100));
        geq.setBandModel(&bands);
        geq.setHighlightMinIndex(0);
        geq.setHighlightMaxIndex(0);
        c.change(geq);
        // An old node is let go of as well.
        EXPECT_EQ(geq.paint(new QSGNode), nullptr);
    }

    // The start values of the highlight draw nothing at all.
    Geq fresh;
    fresh.setSize(QSizeF(320, 100));
    fresh.setBandModel(&bands);
    EXPECT_EQ(fresh.paint(), nullptr);
    // An item made in C++ counts as complete from the start. classBegin() puts it into the state
    // it has while QML is still setting its properties, and painting waits for
    // componentComplete().
    fresh.classBegin();
    fresh.setHighlightMinIndex(0);
    fresh.setHighlightMaxIndex(0);
    EXPECT_EQ(fresh.paint(), nullptr);
    fresh.componentComplete();
    std::unique_ptr<QSGNode> root(fresh.paint());
    EXPECT_NE(root, nullptr);
}

TEST_F(GEQItemTest, HighlightAndBackgroundFollowTheActiveState)
{
    item.setHighlightBottomMargin(15);
    item.setHighlightColor(QColor(0, 0, 255, 100));
    std::unique_ptr<QSGNode> root(item.paint());
    EXPECT_EQ(rectAt(root.get(), 0)->rect(), QRectF(0, 0, 320, 100));
    EXPECT_EQ(rectAt(root.get(), 0)->color(), QColor(Qt::black));
    // Bands 2 and 5 stand at x = 40 and 70, and half a spacing is added on each side: 35 to 75.
    // The bottom margin of 15 ends the rectangle at 85.
    EXPECT_EQ(rectAt(root.get(), 1)->rect(), QRectF(QPointF(35, 0), QPointF(75, 85)));
    // An inactive item keeps the highlight node and makes it transparent, so the children keep
    // their places.
    EXPECT_EQ(rectAt(root.get(), 1)->color(), QColor(Qt::transparent));

    item.setActive(true);
    item.setHighlightMaxIndex(29);
    item.paint(root.get());
    EXPECT_EQ(rectAt(root.get(), 0)->color(), QColor(Qt::yellow));
    EXPECT_EQ(rectAt(root.get(), 1)->color(), QColor(0, 0, 255, 100));
    EXPECT_EQ(rectAt(root.get(), 1)->rect(), QRectF(QPointF(35, 0), QPointF(315, 85)));

    // A range past the last band leaves the rectangle where it was.
    item.setHighlightMaxIndex(30);
    item.setHighlightMinIndex(10);
    item.paint(root.get());
    // With 30 bands the last valid index is 29, so 30 is refused as a whole: the new lower end of
    // 10 has no effect either.
    EXPECT_EQ(rectAt(root.get(), 1)->rect(), QRectF(QPointF(35, 0), QPointF(315, 85)));

    Geq past;
    past.setSize(QSizeF(320, 100));
    past.setBandModel(&bands);
    past.setHighlightMinIndex(2);
    past.setHighlightMaxIndex(30);
    std::unique_ptr<QSGNode> first(past.paint());
    // Here no earlier rectangle exists that could be kept, so the highlight stays empty.
    EXPECT_TRUE(rectAt(first.get(), 1)->rect().isEmpty());
}

TEST_F(GEQItemTest, BandCountIsTakenWhenTheModelIsSet)
{
    bands.appendBand(6);
    // The vertex count stays at 2 * 30 although the model has 31 bands by now. A band appended
    // later is drawn only after the model has been set again.
    EXPECT_EQ(item.vertexCount(), 60);
    std::unique_ptr<QSGNode> root(item.paint());
    EXPECT_EQ(barsOf(root.get())->geometry()->vertexCount(), 60);

    // A model set again counts anew; an empty one draws no bars and no highlight.
    FakeGraphicEqBandModel empty(0);
    item.setBandModel(&empty);
    EXPECT_EQ(item.vertexCount(), 0);
    item.setBandModel(&bands);
    // Now the appended band is counted: 31 * 2 = 62.
    EXPECT_EQ(item.vertexCount(), 62);
    item.setBandModel(&empty);
    std::unique_ptr<QSGNode> none(item.paint());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(barsOf(none.get())->geometry()->vertexCount(), 0);
    EXPECT_TRUE(rectAt(none.get(), 1)->rect().isEmpty());
}

// Which changes draw a new frame of an item that is shown.
class GEQItemWindowTest : public GEQItemTest
{
protected:
    GEQItemWindowTest()
        : window(QSize(320, 100))
    {
        // A separate item from the one in the base fixture, because this one has to live in a
        // window. It shares the bands model with it.
        shown = new Geq;
        shown->setSize(QSizeF(320, 100));
        shown->setLeftMargin(10);
        shown->setRightMargin(10);
        shown->setBarWidth(4);
        shown->setBandModel(&bands);
        shown->setHighlightMinIndex(2);
        shown->setHighlightMaxIndex(5);
        window.add(shown);
    }

    // Whether the change draws a frame within a short while.
    bool repaints(const std::function<void()>& change)
    {
        // A frame that is still due from earlier changes must be over before the count is read,
        // otherwise it would be taken for the effect of this change.
        EXPECT_TRUE(window.waitForFrame());
        QTest::qWait(20);
        const int frames = shown->frames();
        change();
        // An expected false takes the whole 300 ms, so each such check lengthens the test by that
        // time.
        return QTest::qWaitFor([&] { return shown->frames() > frames; }, 300);
    }

    SceneWindow window;
    Geq* shown;
};

TEST_F(GEQItemWindowTest, WindowShowsBackgroundHighlightAndBars)
{
    bands.setGain(0, 12);
    bands.setGain(10, -12);
    shown->setHighlightColor(QColor(0, 0, 255));
    ASSERT_TRUE(window.show());
    QImage image = window.grab();
    // The item is 4 pixels wide per bar, and band 0 stands at x = 20 and runs from row 50 up to
    // 2.5, so row 30 hits it and row 60 does not.
    EXPECT_EQ(QColor(image.pixel(20, 30)), QColor(Qt::green));   // band 0, above the line
    EXPECT_EQ(QColor(image.pixel(20, 60)), QColor(Qt::black));   // below it
    EXPECT_EQ(QColor(image.pixel(120, 70)), QColor(Qt::green));  // band 10, cut
    EXPECT_EQ(QColor(image.pixel(45, 20)), QColor(Qt::black));   // inactive: no highlight

    shown->setActive(true);
    ASSERT_TRUE(window.waitForFrame());
    image = window.grab();
    // x = 45 lies between bands 2 and 3, at 40 and 50, and so shows the highlight from 35 to 75
    // without a bar in front.
    EXPECT_EQ(QColor(image.pixel(45, 20)), QColor(0, 0, 255));
    // x = 80 is past the highlight. Band 6 stands there, but it is flat and its tick is close to
    // row 50, far from row 20.
    EXPECT_EQ(QColor(image.pixel(80, 20)), QColor(Qt::yellow));
    EXPECT_EQ(QColor(image.pixel(20, 30)), QColor(Qt::green));

    shown->setEnabled(false);
    ASSERT_TRUE(window.waitForFrame());
    EXPECT_EQ(QColor(window.grab().pixel(20, 30)), QColor(Qt::darkGray));
}

TEST_F(GEQItemWindowTest, RepaintsOnModelChangesAndOnlyForColoursInUse)
{
    ASSERT_TRUE(window.show());
    // The steps build on each other, as each one leaves its state behind for the next. Their order
    // therefore decides which colour is in use at each check.
    EXPECT_TRUE(repaints([&] { bands.setGain(3, 5); }));
    EXPECT_TRUE(repaints([&] { shown->setEnabled(false); }));
    EXPECT_TRUE(repaints([&] { shown->setBackgroundColor(Qt::red); }));
    // The item is inactive at this point, so neither the active background nor the highlight
    // colour is visible. Once it is active, the roles of the two background colours are swapped.
    EXPECT_FALSE(repaints([&] { shown->setActiveColor(Qt::cyan); }));
    EXPECT_FALSE(repaints([&] { shown->setHighlightColor(Qt::blue); }));
    EXPECT_FALSE(repaints([&] { shown->setDisabledColor(Qt::gray); }));
    EXPECT_TRUE(repaints([&] { shown->setActive(true); }));
    EXPECT_TRUE(repaints([&] { shown->setActiveColor(Qt::magenta); }));
    EXPECT_FALSE(repaints([&] { shown->setBackgroundColor(Qt::white); }));
    EXPECT_TRUE(repaints([&] { shown->setVerticalOffset(4); }));
    // Invalid indexes repaint too: the slot does not depend on which bands are named.
    EXPECT_TRUE(repaints([&] { shown->updateBandGain(QModelIndex(), QModelIndex()); }));

    // A model let go of no longer repaints the item.
    FakeGraphicEqBandModel other(30);
    EXPECT_TRUE(repaints([&] { shown->setBandModel(&other); }));
    // Changing the old model would still draw a frame if its connection had survived the switch.
    EXPECT_FALSE(repaints([&] { bands.setGain(3, -5); }));
    EXPECT_TRUE(repaints([&] { other.setGain(3, -5); }));
}

TEST(GEQItemQmlTest, OverviewIsAComponentsType)
{
    FakeGraphicEqBandModel bands(30);
    QmlTestEngine engine;
    // Set before the component is loaded, so that the binding to bands finds the model when it is
    // first evaluated.
    engine.rootContext()->setContextProperty("bands", &bands);
    QObject* root = engine.load(R"(
        import QtQuick 2.15
        import Kestrune.Components 1.0
        Item {
            width: 320; height: 100
            GEQItem {
                objectName: "geq"; anchors.fill: parent; bandModel: bands
                highlightMinIndex: 0; highlightMaxIndex: 3; maxGain: 15; barWidth: 2
                activeBackgroundColor: colors.background; leftMargin: 10; rightMargin: 10
            }
        })");
    ASSERT_NE(root, nullptr);
    auto* geq = root->findChild<GEQItem*>("geq");
    ASSERT_NE(geq, nullptr);
    EXPECT_EQ(geq->maxGain(), 15);
    EXPECT_EQ(geq->barWidth(), 2.0);
    // colors.background comes from the context of the test engine. The QML name
    // activeBackgroundColor leads to the C++ getter activeColor().
    EXPECT_EQ(geq->activeColor(), QColor(20, 20, 20));
    EXPECT_EQ(geq->width(), 320.0);
    EXPECT_EQ(geq->bandModel(), &bands);
    // The count and the spacing show that the model, the anchored size and the margins were all
    // applied, in whatever order QML set them.
    EXPECT_EQ(geq->vertexCount(), 60);
    EXPECT_DOUBLE_EQ(geq->bandSpacing(), 10.0);
}

} // namespace
