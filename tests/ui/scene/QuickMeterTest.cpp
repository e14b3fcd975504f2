/*
 * Checks the meters, which light a part of a gradient, cover the rest with a mask in the
 * background colour and set a small mark at the peak. The fixture's tests put values into a fake
 * model, paint an item without a window and compare the node tree, whose children are gradient,
 * mask and peak mark in that order. They need the meter textures and are skipped when these cannot
 * be had. The last test makes the meters from QML instead and checks properties, bindings and the
 * conversion of values to pixels.
 */
#include "ui/scene/MeterTextureProvider.h"
#include "ui/scene/QuickDynamicEqMeter.h"
#include "ui/scene/QuickGainReductionMeter.h"
#include "ui/scene/QuickMeter.h"
#include "ui/scene/ReducedOutputMeter.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ui/FakeMeter.h"
#include "tests/support/ui/MeterTextureWindow.h"
#include "tests/support/ui/ProbedItem.h"
#include "tests/support/ui/QmlTestEngine.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/ui/SceneWindow.h"

#include <QQmlContext>
#include <QSGSimpleRectNode>
#include <QSGSimpleTextureNode>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using UserInterface::MeterTextureProvider;
using UserInterface::QuickDynamicEqMeter;
using UserInterface::QuickGainReductionMeter;
using UserInterface::QuickMeter;
using UserInterface::ReducedOutputMeter;

namespace {

QSGSimpleTextureNode* gradientOf(QSGNode* root)
{
    // This cast and the two below are unchecked and rely on the item appending gradient, mask and
    // peak mark in this order.
    return static_cast<QSGSimpleTextureNode*>(root->childAtIndex(0));
}

QSGSimpleRectNode* maskOf(QSGNode* root)
{
    return static_cast<QSGSimpleRectNode*>(root->childAtIndex(1));
}

QSGSimpleRectNode* peakOf(QSGNode* root)
{
    return static_cast<QSGSimpleRectNode*>(root->childAtIndex(2));
}

// A node that tells when the item has deleted it.
class WatchedNode : public QSGNode
{
public:
    explicit WatchedNode(bool& deleted)
        : m_deleted(deleted)
    {
    }
    ~WatchedNode() override { m_deleted = true; }

private:
    // A reference to a flag of the test, because the node itself is gone when the result is read.
    // The flag has to outlive the node.
    bool& m_deleted;
};

// Node checks need the meter textures to exist; they are made once in the meter window.
class QuickMeterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the tests need no check of
        // their own.
        if (!MeterTextureWindow::ready())
            GTEST_SKIP() << "the meter textures were made in a window of an earlier test";
    }

    MeterTextureProvider& provider() { return MeterTextureProvider::textureProvider(); }

    // Makes an item that is ready to paint. The peak mark is 2 pixels thick and the mask colour
    // differs from the white of the mark, so the two can be told apart. The model is passed as a
    // plain pointer and stays with the caller; null gives a meter without a model.
    template <typename Item = QuickMeter>
    std::unique_ptr<ProbedItem<Item>> meter(const QSizeF& size, FakeMeter* model)
    {
        auto item = std::make_unique<ProbedItem<Item>>();
        item->setSize(size);
        item->setPeakSize(2);
        item->setBackgroundColor(QColor(20, 20, 20));
        item->setModel(model);
        return item;
    }

    // The mask and peak mark of a 36 x 36 meter of the model, without a peak mark.
    template <typename Item>
    std::pair<QRectF, QRectF> rectsOf()
    {
        auto item = meter<Item>({36, 36}, &model);
        item->setDrawPeak(false);
        std::unique_ptr<QSGNode> root(item->paint());
        // The fatal assertions of GoogleTest work only in functions that return void, so a missing
        // node is reported as a failure and empty rectangles are returned.
        if (!root) {
            ADD_FAILURE() << "no node";
            return {};
        }
        return {maskOf(root.get())->rect(), peakOf(root.get())->rect()};
    }

    // A member, so it outlives the items that the test bodies make for it.
    FakeMeter model;
};

TEST_F(QuickMeterTest, GradientMaskAndPeakMarkFollowValueAndPeak)
{
    struct Case
    {
        QSizeF size;
        MeterOrientation::Orientation orientation;
        int value;
        int peak;
        QRectF mask;
        QRectF peakMark;
        // The part of the gradient drawn: what the mask leaves free.
        QRectF lit;
    };
    // The range runs from 135 to 255, 120 steps. On 240 pixels a step is 2 pixels: value 195
    // leaves (255 - 195) * 2 = 120 pixels masked from the top, and peak 231 lies at 48, so its
    // mark of 2 pixels starts at 47. A horizontal meter fills from the left: peak 231 lies at (231
    // - 135) * 2 = 192 and its mark starts at 191.
    const Case cases[] = {
        {{10, 240}, MeterOrientation::Vertical, 195, 231, {0, 0, 10, 120}, {0, 47, 10, 2}, {0, 120, 10, 120}},
        {{240, 10}, MeterOrientation::Horizontal, 195, 231, {120, 0, 120, 10}, {191, 0, 2, 10}, {0, 0, 120, 10}},
        // The inverted meters draw the same rectangles, turned by their rotation.
        {{10, 240}, MeterOrientation::InvertedVertical, 195, 231, {0, 0, 10, 120}, {0, 47, 10, 2}, {0, 120, 10, 120}},
        {{240, 10}, MeterOrientation::InvertedHorizontal, 195, 231, {120, 0, 120, 10}, {191, 0, 2, 10}, {0, 0, 120, 10}},
        // The bar needs at least the bottom of the range, the mark more than that.
        {{10, 240}, MeterOrientation::Vertical, 134, 135, {0, 0, 10, 240}, {}, {}},
        {{10, 240}, MeterOrientation::Vertical, 135, 136, {0, 0, 10, 240}, {0, 237, 10, 2}, {}},
        {{10, 240}, MeterOrientation::Vertical, 255, 255, {0, 0, 10, 0}, {0, -1, 10, 2}, {0, 0, 10, 240}},
        {{240, 10}, MeterOrientation::Horizontal, 255, 0, {240, 0, 0, 10}, {}, {0, 0, 240, 10}},
        {{240, 10}, MeterOrientation::Horizontal, 0, 0, {0, 0, 240, 10}, {}, {}},
        // Five pixels for six steps: every edge on the nearest whole pixel.
        {{10, 100}, MeterOrientation::Vertical, 196, 232, {0, 0, 10, 49}, {0, 18, 10, 2}, {0, 49, 10, 51}},
        {{100, 10}, MeterOrientation::Horizontal, 196, 232, {51, 0, 49, 10}, {80, 0, 2, 10}, {0, 0, 51, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << ", value " << c.value
                                        << ", peak " << c.peak);
        auto item = meter(c.size, &model);
        item->setOrientation(c.orientation);
        model.set(c.value, c.peak);
        std::unique_ptr<QSGNode> root(item->paint());
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->childCount(), 3);
        // An empty rectangle is expected when the mask covers the whole meter, not one of zero
        // height at the bottom edge.
        EXPECT_EQ(gradientOf(root.get())->rect(), c.lit);
        EXPECT_EQ(maskOf(root.get())->rect(), c.mask);
        EXPECT_EQ(maskOf(root.get())->color(), QColor(20, 20, 20));
        EXPECT_EQ(peakOf(root.get())->rect(), c.peakMark);
        EXPECT_EQ(peakOf(root.get())->color(), QColor(255, 255, 255));
    }
}

TEST_F(QuickMeterTest, LaterFramesReuseTheNodesAndTakeNewColours)
{
    auto item = meter({10, 240}, &model);
    model.set(195, 231);
    std::unique_ptr<QSGNode> root(item->paint());
    ASSERT_NE(root, nullptr);
    // Kept to show below that a later frame changes the existing child and does not replace it.
    QSGNode* const gradient = root->firstChild();

    model.set(255, 0);
    item->setPeakColor(Qt::red);
    item->setBackgroundColor(QColor(1, 2, 3));
    item->setSize(QSizeF(20, 120));
    // Passed with get, not release: the item is expected to return the same node, so the test
    // remains its owner.
    EXPECT_EQ(item->paint(root.get()), root.get());
    EXPECT_EQ(root->firstChild(), gradient);
    EXPECT_EQ(gradientOf(root.get())->rect(), QRectF(0, 0, 20, 120));
    EXPECT_EQ(maskOf(root.get())->rect(), QRectF(0, 0, 20, 0));
    EXPECT_EQ(maskOf(root.get())->color(), QColor(1, 2, 3));
    model.set(195, 231);
    item->paint(root.get());
    // The new height of 120 makes a step 1 pixel: peak 231 lies at 255 - 231 = 24, and the mark
    // starts at 23.
    EXPECT_EQ(peakOf(root.get())->rect(), QRectF(0, 23, 20, 2));
    EXPECT_EQ(peakOf(root.get())->color(), QColor(Qt::red));

    item->setDrawValue(false);
    item->setDrawPeak(false);
    item->paint(root.get());
    // With the value switched off the mask covers the whole meter, which hides the gradient.
    EXPECT_EQ(maskOf(root.get())->rect(), QRectF(0, 0, 20, 120));
    EXPECT_EQ(peakOf(root.get())->rect(), QRectF());
}

TEST_F(QuickMeterTest, NoNodeWithoutModelCompletionOrSize)
{
    auto item = meter({10, 240}, nullptr);
    model.set(195, 231);
    bool deleted = false;
    // The scene graph leaves the old node to the item, so returning null without deleting it would
    // leak. The watched node shows that the item deletes it.
    EXPECT_EQ(item->paint(new WatchedNode(deleted)), nullptr);
    EXPECT_TRUE(deleted);

    QSignalSpy modelChanged(item.get(), &QuickMeter::modelChanged);
    item->setModel(&model);
    // Setting the same model again must not signal a second change.
    item->setModel(&model);
    EXPECT_EQ(modelChanged.count(), 1);
    std::unique_ptr<QSGNode> root(item->paint());
    ASSERT_NE(root, nullptr);
    item->setModel(nullptr);
    EXPECT_EQ(item->paint(root.release()), nullptr);

    // A model deleted while set reads as none.
    auto temporary = std::make_unique<FakeMeter>();
    // The item does not keep the model alive, so it has to notice the deletion by itself or it
    // would read freed memory in the next frame.
    item->setModel(temporary.get());
    root.reset(item->paint());
    ASSERT_NE(root, nullptr);
    temporary.reset();
    EXPECT_EQ(item->model(), nullptr);
    EXPECT_EQ(item->paint(root.release()), nullptr);

    item->setModel(&model);
    // One zero in each direction and a negative width. The model is set again first, so the size
    // alone is the reason for drawing nothing.
    for (const QSizeF& size : {QSizeF(0, 240), QSizeF(10, 0), QSizeF(-5, 240)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        item->setSize(size);
        deleted = false;
        EXPECT_EQ(item->paint(new WatchedNode(deleted)), nullptr);
        EXPECT_TRUE(deleted);
    }

    // Made by QML, the item draws only once its creation is complete.
    item->setSize(QSizeF(10, 240));
    // QQuickItem declares these two calls protected, while the parser interface has them public,
    // so they are made through the base class as the QML engine does.
    QQmlParserStatus* status = item.get();
    status->classBegin();
    EXPECT_EQ(item->paint(), nullptr);
    status->componentComplete();
    root.reset(item->paint());
    EXPECT_NE(root, nullptr);
}

TEST_F(QuickMeterTest, DisabledMeterDrawsItsBarOnTheDisabledTextureAndNoPeak)
{
    auto item = meter({10, 240}, &model);
    model.set(195, 231);
    std::unique_ptr<QSGNode> root(item->paint());
    EXPECT_EQ(gradientOf(root.get())->texture(), provider().verticalTexture(QuickMeter::DefaultMeter, true));

    // The same node is painted again, so the texture has to be exchanged on it and not just chosen
    // when it is made.
    item->setEnabled(false);
    item->paint(root.get());
    EXPECT_EQ(gradientOf(root.get())->texture(), provider().verticalTexture(QuickMeter::DefaultMeter, false));
    EXPECT_EQ(maskOf(root.get())->rect(), QRectF(0, 0, 10, 120));
    EXPECT_EQ(peakOf(root.get())->rect(), QRectF());

    // The value is unchanged, yet the mask now covers all 240 pixels: this setting takes the bar
    // away while the item is disabled.
    item->setDrawWhenNotEnabled(false);
    item->paint(root.get());
    EXPECT_EQ(maskOf(root.get())->rect(), QRectF(0, 0, 10, 240));

    // The setting for disabled meters is still off here and must have no effect on an enabled one,
    // so bar and peak mark return.
    item->setEnabled(true);
    item->paint(root.get());
    EXPECT_EQ(gradientOf(root.get())->texture(), provider().verticalTexture(QuickMeter::DefaultMeter, true));
    EXPECT_EQ(maskOf(root.get())->rect(), QRectF(0, 0, 10, 120));
    EXPECT_EQ(peakOf(root.get())->rect(), QRectF(0, 47, 10, 2));
}

TEST_F(QuickMeterTest, OrientationTurnsTheItemAndTypeAndOrientationChooseTheTexture)
{
    auto item = meter({10, 240}, &model);
    model.set(195, 231);
    QSignalSpy orientationChanged(item.get(), &QuickMeter::orientationChanged);
    QSignalSpy typeChanged(item.get(), &QuickMeter::meterTypeChanged);
    std::unique_ptr<QSGNode> root(item->paint());

    struct Case
    {
        MeterOrientation::Orientation orientation;
        QuickMeter::MeterType type;
        bool enabled;
        qreal rotation;
        bool horizontal;
    };
    // An inverted meter uses the texture of its plain orientation and turns the whole item by 180
    // degrees. The order of the cases matters for the signal counts checked after the loop.
    const Case cases[] = {
        {MeterOrientation::InvertedHorizontal, QuickMeter::DefaultMeter, true, 180, true},
        {MeterOrientation::Horizontal, QuickMeter::DefaultMeter, true, 0, true},
        {MeterOrientation::InvertedVertical, QuickMeter::DynEqMeter, true, 180, false},
        {MeterOrientation::Vertical, QuickMeter::ShareMeter, true, 0, false},
        {MeterOrientation::Vertical, QuickMeter::ShareMeter, false, 0, false},
        {MeterOrientation::InvertedHorizontal, QuickMeter::ShareMeter, false, 180, true},
        {MeterOrientation::InvertedHorizontal, QuickMeter::DynEqMeter, false, 180, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << ", type " << c.type
                                        << ", enabled " << c.enabled);
        item->setOrientation(c.orientation);
        item->setMeterType(c.type);
        item->setEnabled(c.enabled);
        EXPECT_EQ(item->rotation(), c.rotation);
        item->paint(root.get());
        QSGTexture* expected = c.horizontal ? provider().horizontalTexture(c.type, c.enabled)
                                            : provider().verticalTexture(c.type, c.enabled);
        EXPECT_EQ(gradientOf(root.get())->texture(), expected);
        // The provider's general lookup has to agree with the two lookups by direction.
        EXPECT_EQ(provider().texture(c.orientation, c.type, c.enabled), expected);
    }
    // Repeated values signal nothing.
    EXPECT_EQ(orientationChanged.count(), 5);
    // The item starts as a vertical default meter. The orientation changes in cases 1, 2, 3, 4 and
    // 6, which makes five signals; the type changes in cases 3, 4 and 7, which makes three.
    EXPECT_EQ(typeChanged.count(), 3);
}

TEST_F(QuickMeterTest, FrameWithoutItsTextureWarns)
{
    auto item = meter({10, 240}, &model);
    model.set(195, 231);
    // A meter type that no texture belongs to, as a QML number can set.
    item->setMeterType(static_cast<QuickMeter::MeterType>(7));
    LogCapture log;
    std::unique_ptr<QSGNode> root(item->paint());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log.messages(QtWarningMsg), QStringList{QStringLiteral("QuickMeter: Texture not ready")});
    EXPECT_EQ(gradientOf(root.get())->texture(), nullptr);
    // The gradient without a texture is kept out of the renderer, while the mask below is still
    // set for the value.
    EXPECT_TRUE(root->firstChild()->isSubtreeBlocked());
    EXPECT_EQ(maskOf(root.get())->rect(), QRectF(0, 0, 10, 120));
}

TEST_F(QuickMeterTest, GainReductionAndDynamicEqMetersMaskFromTheirOwnRanges)
{
    struct Case
    {
        bool dynamicEq;
        int value;
        QRectF mask;
    };
    // Both ranges run from 219 to 255, 36 steps on 36 pixels, and here the mask shrinks from its
    // full height as the value falls: 237 leaves 237 - 219 = 18 pixels. Below 219 the reduction
    // meter stays fully lit, but the dynamic EQ meter shows nothing.
    const Case cases[] = {
        {false, 255, {0, 0, 36, 36}},
        {false, 237, {0, 0, 36, 18}},
        {false, 219, {0, 0, 36, 0}},
        {false, 100, {0, 0, 36, 0}},
        {false, 0, {0, 0, 36, 0}},
        {true, 255, {0, 0, 36, 36}},
        {true, 237, {0, 0, 36, 18}},
        {true, 219, {0, 0, 36, 0}},
        {true, 218, {0, 0, 36, 36}},   // below its range: no bar at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.dynamicEq ? "dynamic EQ " : "reduction ") << c.value);
        // The model is set before the item is made, since the helper paints just one frame.
        model.set(c.value, c.value);
        const auto [mask, peakMark] = c.dynamicEq ? rectsOf<QuickDynamicEqMeter>()
                                                  : rectsOf<QuickGainReductionMeter>();
        EXPECT_EQ(mask, c.mask);
        EXPECT_EQ(peakMark, QRectF());
    }
}

// Works without the fixture, because properties and conversions are read and no node or texture is
// looked at.
TEST(MeterQmlTest, MetersTakeTheirModelsEnumerationsAndSettingsFromQml)
{
    QmlTestEngine engine;
    FakeMeter input;
    FakeMeter reduction;
    // The names have to be in the context before the QML is loaded, as its bindings are evaluated
    // during the load.
    engine.rootContext()->setContextProperty(QStringLiteral("inputMeter"), &input);
    engine.rootContext()->setContextProperty(QStringLiteral("reductionMeter"), &reduction);
    QObject* root = engine.load(R"(
        import QtQuick 2.15
        import kestrune 1.0
        import Kestrune.Components 1.0
        Item {
            property int share: Meter.ShareMeter
            property int dynEq: Meter.DynEqMeter
            property int shownValue: meter.model.value
            Meter {
                id: meter; objectName: "meter"; width: 240; height: 10; model: inputMeter
                orientation: MeterOrientation.InvertedHorizontal; meterType: Meter.ShareMeter
                peakSize: 2; backgroundColor: colors.background; peakColor: "red"
                drawPeak: false; drawValue: true; drawWhenNotEnabled: false
            }
            GainReductionMeter { objectName: "reduction"; width: 10; height: 36; model: reductionMeter }
            ReducedOutputMeter {
                objectName: "output"; width: 10; height: 120; model: inputMeter
                reductionModel: reductionMeter; makeUpGain: 3
            }
            DynamicEqMeter {
                objectName: "dynamicEq"; width: 10; height: 72; model: reductionMeter
                meterType: Meter.DynEqMeter; orientation: MeterOrientation.InvertedVertical
            }
        })");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("share").toInt(), 1);
    EXPECT_EQ(root->property("dynEq").toInt(), 2);

    auto* meter = root->findChild<QuickMeter*>("meter");
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->model(), &input);
    EXPECT_EQ(meter->orientation(), MeterOrientation::InvertedHorizontal);
    EXPECT_EQ(meter->rotation(), 180.0);
    EXPECT_EQ(meter->meterType(), QuickMeter::ShareMeter);
    EXPECT_EQ(meter->peakSize(), 2);
    EXPECT_EQ(meter->peakColor(), QColor(Qt::red));
    EXPECT_FALSE(meter->drawPeak());
    EXPECT_FALSE(meter->drawWhenNotEnabled());
    // 240 pixels for the 120 steps of the range are 2 pixels a step.
    EXPECT_FLOAT_EQ(meter->meterRangeWidthMultiplier(), 2.0f);

    // The model's value is a property QML can bind to.
    input.set(201, 210);
    EXPECT_EQ(root->property("shownValue").toInt(), 201);

    auto* reductionMeterItem = root->findChild<QuickGainReductionMeter*>("reduction");
    ASSERT_NE(reductionMeterItem, nullptr);
    // 36 pixels for the 36 steps of the reduction range are 1 pixel a step.
    EXPECT_FLOAT_EQ(reductionMeterItem->meterRangeHeightMultiplier(), 1.0f);
    auto* output = root->findChild<ReducedOutputMeter*>("output");
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->reductionModel(), &reduction);
    EXPECT_EQ(output->makeUpGain(), 3.0f);
    reduction.set(245, 245);
    // At 1 pixel a step, 201 alone would lie at 255 - 201 = 54. The reduction and the make-up gain
    // together move it 4 pixels down.
    EXPECT_FLOAT_EQ(output->yForMeterValue(201), 58.0f);
    auto* dynamicEq = root->findChild<QuickDynamicEqMeter*>("dynamicEq");
    ASSERT_NE(dynamicEq, nullptr);
    EXPECT_EQ(dynamicEq->meterType(), QuickMeter::DynEqMeter);
    EXPECT_EQ(dynamicEq->rotation(), 180.0);
    // 237 is the middle of the range from 219 to 255, so it lies at half of the 72 pixels.
    EXPECT_FLOAT_EQ(dynamicEq->yForMeterValue(237), 36.0f);
}

} // namespace
