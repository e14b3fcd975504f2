/*
 * Checks how the pan indicator turns its value into a bar and a handle, and when the two textures
 * of the handle come into being. Some tests paint the item directly and read the returned node
 * tree, where child 0 is the bar and child 1 the handle; others show the item in a window and read
 * pixels. Both kinds depend on a shared texture provider, which makes its textures only in a
 * window whose scene graph has started. The order of asking for the provider and making a window
 * therefore matters, and a test whose starting state is already gone skips itself.
 */
#include "ui/scene/PannerTextureProvider.h"
#include "ui/scene/QuickPanIndicator.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ui/ProbedItem.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/ui/SceneWindow.h"

#include <QGuiApplication>
#include <QSGGeometryNode>
#include <QSGSimpleTextureNode>
#include <QSGTexture>
#include <QSGVertexColorMaterial>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using UserInterface::PannerTextureProvider;
using UserInterface::QuickPanIndicator;

namespace {

using Indicator = ProbedItem<QuickPanIndicator>;

constexpr int kWaitMs = 5000;

QSGGeometryNode* barOf(QSGNode* root)
{
    // The cast is unchecked and relies on the item appending the bar before the handle.
    return static_cast<QSGGeometryNode*>(root->childAtIndex(0));
}

QSGSimpleTextureNode* handleOf(QSGNode* root)
{
    // A plain geometry node at this index would make the cast undefined behaviour, so a change in
    // the item's child order must be followed here.
    return static_cast<QSGSimpleTextureNode*>(root->childAtIndex(1));
}

// Reads the channels as stored. QSGVertexColorMaterial expects premultiplied alpha, so the result
// equals the colour that was set only while that colour is opaque, as it is in these tests.
QColor colorOf(const QSGGeometry::ColoredPoint2D& point)
{
    return QColor(point.r, point.g, point.b, point.a);
}

// The textures belong to the first window of the process; a test that needs them makes
// its window before anything asks for the provider, and one that needs them missing
// cannot run after another test has made them.
bool otherWindowsExist()
{
    return !QGuiApplication::topLevelWindows().isEmpty();
}

TEST(PanIndicatorTest, BarFromTheCentreAndHandleAtThePosition)
{
    Indicator indicator;
    indicator.setSize(QSizeF(100, 4));
    indicator.setBackgroundColor(QColor(20, 20, 20));
    indicator.setIndicatorColor(QColor(255, 255, 255));

    // The position is (value + 100) / 200 of the width, and the 8 x 8 handle is centred on it and
    // on the top edge. For -50 that is 25 of 100 pixels, so the handle starts at 25 - 4 = 21 and
    // at y = -4.
    const std::pair<double, QRectF> handles[] = {
        {-100, QRectF(-4, -4, 8, 8)},
        {0, QRectF(46, -4, 8, 8)},
        {100, QRectF(96, -4, 8, 8)},
        {-50, QRectF(21, -4, 8, 8)},
    };
    LogCapture log;
    std::unique_ptr<QSGNode> root;
    for (const auto& [value, rect] : handles) {
        SCOPED_TRACE(value);
        indicator.setValue(value);
        // Releasing first matters: paint may hand back the same node, and reset would delete it if
        // the pointer still owned it.
        root.reset(indicator.paint(root.release()));
        ASSERT_EQ(root->childCount(), 2);
        EXPECT_EQ(handleOf(root.get())->rect(), rect);

        const QSGGeometry* geometry = barOf(root.get())->geometry();
        ASSERT_EQ(geometry->vertexCount(), 4);
        EXPECT_EQ(geometry->drawingMode(), QSGGeometry::DrawLines);
        EXPECT_EQ(geometry->lineWidth(), 4.0f);
        const QSGGeometry::ColoredPoint2D* points = geometry->vertexDataAsColoredPoint2D();
        // Two lines of two points each: the background over the whole width, then the indicator
        // from the centre at 50 to the position, which is the handle's left edge plus half its
        // size.
        const QPointF expected[] = {{0, 0}, {100, 0}, {50, 0}, {rect.x() + 4, 0}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(QPointF(points[i].x, points[i].y), expected[i]) << i;
            EXPECT_EQ(colorOf(points[i]), i < 2 ? QColor(20, 20, 20) : QColor(255, 255, 255)) << i;
        }
    }
    // Colours stored per vertex are drawn only by a material that reads them, so the type of the
    // material is part of the result.
    EXPECT_NE(dynamic_cast<QSGVertexColorMaterial*>(barOf(root.get())->material()), nullptr);

    // The bar is a line as thick as the item is high, and a reused node has to take up a new
    // height.
    indicator.setHeight(7);
    root.reset(indicator.paint(root.release()));
    EXPECT_EQ(barOf(root.get())->geometry()->lineWidth(), 7.0f);

    // Without width there is nothing to draw. The old node is handed over with release, so the
    // item has to dispose of it when it returns null.
    indicator.setWidth(0);
    EXPECT_EQ(indicator.paint(root.release()), nullptr);
}

TEST(PanIndicatorTest, FrameBeforeTheTexturesWarnsAndLeavesTheHandleWithout)
{
    if (PannerTextureProvider::textureProvider().texturesCreated())
        GTEST_SKIP() << "an earlier test of this process made the textures";
    Indicator indicator;
    indicator.setSize(QSizeF(100, 4));
    LogCapture log;
    std::unique_ptr<QSGNode> root(indicator.paint());
    EXPECT_EQ(handleOf(root.get())->texture(), nullptr);
    // A texture node without a texture must not reach the renderer; blocking its subtree keeps it
    // in the tree but out of the frame.
    EXPECT_TRUE(root->childAtIndex(1)->isSubtreeBlocked());
    EXPECT_EQ(log.messages(QtWarningMsg), QStringList{QStringLiteral("PanIndicator: Texture not ready")});
}

TEST(PanIndicatorTest, WindowWithoutTexturesDrawsTheBarAndNoHandle)
{
    // Asked for before any window exists, the provider has no window to make textures in.
    if (PannerTextureProvider::textureProvider().texturesCreated())
        GTEST_SKIP() << "an earlier test of this process made the textures";
    // The window has to come after the question to the provider above. In the other order the
    // provider could find this window and make the textures.
    SceneWindow window(QSize(120, 20));
    auto* indicator = new Indicator;
    indicator->setPosition(QPointF(10, 8));
    indicator->setSize(QSizeF(100, 4));
    indicator->setValue(50);
    window.add(indicator);
    LogCapture log;
    ASSERT_TRUE(window.show());
    ASSERT_TRUE(window.waitForFrame());
    const QImage image = window.grab();

    EXPECT_TRUE(log.contains(QtWarningMsg, QStringLiteral("PanIndicator: Texture not ready")));
    // The value 50 puts the position at 75 of 100 pixels, x = 85 in the window. The indicator line
    // covers 60 to 85, so x = 70 is lit and x = 30 shows the background.
    EXPECT_EQ(QColor(image.pixel(70, 9)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(image.pixel(30, 9)), QColor(20, 20, 20));
    // Where the handle would be, only the bar: its end at x = 85, the background beyond.
    EXPECT_EQ(QColor(image.pixel(88, 9)), QColor(20, 20, 20));
    // A handle would cover y = 4 to 12, while the bar of thickness 4 around y = 8 covers only 6 to
    // 10. Black at y = 5 shows that no handle was drawn.
    EXPECT_EQ(QColor(image.pixel(85, 5)), QColor(0, 0, 0));
}

TEST(PanIndicatorTest, HandleTakesTheEnabledOrDisabledTextureOnceTheyExist)
{
    if (otherWindowsExist())
        GTEST_SKIP() << "needs the first window of the process";
    SceneWindow window(QSize(120, 20));
    auto* indicator = new Indicator;
    indicator->setPosition(QPointF(10, 8));
    indicator->setSize(QSizeF(100, 4));
    indicator->setValue(50);
    // Atomic because the scene graph may paint on its render thread while the test thread polls
    // the value.
    std::atomic<QSGTexture*> drawnTexture{nullptr};
    indicator->onFrame = [&](QSGNode* root) { drawnTexture = handleOf(root)->texture(); };
    window.add(indicator);

    PannerTextureProvider& provider = PannerTextureProvider::textureProvider();
    // The spy has to listen before the window is shown, since the start of the scene graph can
    // already emit the signal.
    QSignalSpy ready(&provider, &PannerTextureProvider::texturesCreationReady);
    LogCapture log;
    ASSERT_TRUE(window.show());
    // Alone in its process the window's start has made the textures; after another test
    // asked for the provider without a window, this makes them.
    provider.createTextures();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() == 1; }, kWaitMs));
    // The signal tells that the textures exist, not that a frame has used them, so the test also
    // waits for the handle to pick one up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawnTexture == provider.enabledTexture(); }, kWaitMs));
    const QImage enabled = window.grab();

    indicator->setEnabled(false);
    ASSERT_TRUE(window.waitForFrame());
    EXPECT_EQ(drawnTexture.load(), provider.disabledTexture());
    const QImage disabled = window.grab();

    // The handle is centred on the position: x = 10 + 75, on the top edge at y = 8.
    EXPECT_EQ(QColor(enabled.pixel(85, 8)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(disabled.pixel(85, 8)), QColor(90, 90, 90));
    // The indicator line runs from the centre to the position, the background beyond it.
    EXPECT_EQ(QColor(enabled.pixel(70, 9)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(enabled.pixel(100, 9)), QColor(20, 20, 20));
    EXPECT_EQ(QColor(enabled.pixel(30, 9)), QColor(20, 20, 20));
    // Still one signal, although both the window's start and the explicit call could have made the
    // textures.
    EXPECT_EQ(ready.count(), 1);
}

TEST(PannerTextureProviderTest, WithoutAReadyWindowMakesNothing)
{
    if (otherWindowsExist())
        GTEST_SKIP() << "needs a process without windows";
    PannerTextureProvider noWindow;
    QSignalSpy ready(&noWindow, &PannerTextureProvider::texturesCreationReady);
    noWindow.createTextures();

    // Never shown, so its scene graph does not start: a window that exists is not yet one that can
    // make textures.
    QQuickWindow hidden;
    PannerTextureProvider notInitialised;
    QSignalSpy readyLater(&notInitialised, &PannerTextureProvider::texturesCreationReady);
    // The first provider is asked again now that a window exists, and must still make nothing.
    noWindow.createTextures();
    notInitialised.createTextures();

    for (const PannerTextureProvider* provider : {&noWindow, &notInitialised}) {
        EXPECT_FALSE(provider->texturesCreated());
        EXPECT_EQ(provider->enabledTexture(), nullptr);
        EXPECT_EQ(provider->disabledTexture(), nullptr);
    }
    EXPECT_EQ(ready.count(), 0);
    EXPECT_EQ(readyLater.count(), 0);
}

TEST(PannerTextureProviderTest, FirstWindowMakesBothTexturesOnceWhenItsSceneGraphStarts)
{
    if (otherWindowsExist())
        GTEST_SKIP() << "needs the first window of the process";
    SceneWindow window(QSize(40, 40));
    // Made after the window but before it is shown, so that the provider can find the window and
    // still catch the start of its scene graph.
    PannerTextureProvider provider;
    QSignalSpy ready(&provider, &PannerTextureProvider::texturesCreationReady);
    EXPECT_FALSE(provider.texturesCreated());

    ASSERT_TRUE(window.show());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() == 1; }, kWaitMs));
    EXPECT_TRUE(provider.texturesCreated());
    for (QSGTexture* texture : {provider.enabledTexture(), provider.disabledTexture()}) {
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->textureSize(), QSize(7, 7));
        EXPECT_TRUE(texture->hasAlphaChannel());
    }
    EXPECT_NE(provider.enabledTexture(), provider.disabledTexture());

    provider.createTextures();
    // A second creation might signal only with a later frame, so one frame passes before the count
    // is read.
    ASSERT_TRUE(window.waitForFrame());
    EXPECT_EQ(ready.count(), 1);
}

} // namespace
