/*
 * Checks when the shared meter textures come into being and what the provider hands out before and
 * after. Textures need a window whose scene graph runs: until then texture() gives null and a
 * QuickMeter paints no node, and once the window is shown texturesCreationReady fires a single
 * time and the same meters paint. The first two tests depend on a process with no windows and no
 * textures yet and skip themselves otherwise. The last one takes the shared window as it finds it
 * and compares the textures of the styles by size, identity and orientation.
 */
#include "components/items/MeterTextureProvider.h"
#include "components/items/QuickMeter.h"

#include "tests/components/ComponentsTextureWindow.h"
#include "tests/support/ui/ProbedItem.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/ui/SceneWindow.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using Quorvel::MeterOrientation;
using Quorvel::MeterStyle;
using Quorvel::MeterTextureProvider;
using Quorvel::QuickMeter;

namespace {

constexpr int kWaitMs = 5000;

const MeterOrientation::Orientation kOrientations[] = {MeterOrientation::Vertical, MeterOrientation::Horizontal,
                                                        MeterOrientation::InvertedVertical,
                                                        MeterOrientation::InvertedHorizontal};
const MeterStyle::Style kStyles[] = {MeterStyle::Kestrune, MeterStyle::Vantrel, MeterStyle::Share};

// The textures are made once for the process in the window whose scene graph starts first;
// these tests need a process in which that has not happened yet, which they get when run one
// per process (as ctest runs them).
bool freshProcess()
{
    // Both conditions count: a window of an earlier test may be gone while the textures it led to
    // still exist in the shared provider.
    return QGuiApplication::topLevelWindows().isEmpty()
           && !MeterTextureProvider::textureProvider()->texturesCreated();
}

TEST(MeterTextureProviderTest, WithoutAWindowWhoseSceneGraphRunsNothingIsMade)
{
    if (!freshProcess())
        GTEST_SKIP() << "needs a process without windows";
    // A local provider keeps the attempts below apart from the one textureProvider() returns,
    // which the other tests use.
    MeterTextureProvider provider;
    QSignalSpy ready(&provider, &MeterTextureProvider::texturesCreationReady);
    provider.createTextures();

    // This window exists but is never shown, so its scene graph does not start; the second request
    // must stay as fruitless as the first, made with no window at all.
    QQuickWindow hidden;
    provider.createTextures();
    EXPECT_FALSE(provider.texturesCreated());
    EXPECT_EQ(ready.count(), 0);
    for (const auto orientation : kOrientations)
        for (const auto style : kStyles)
            for (const bool enabled : {true, false})
                EXPECT_EQ(provider.texture(orientation, style, enabled), nullptr);
}

TEST(MeterTextureProviderTest, HiddenLastWindowDoesNotKeepTheMetersOfAShownOneDark)
{
    if (!freshProcess())
        GTEST_SKIP() << "needs a process without windows";
    MeterTextureProvider* provider = MeterTextureProvider::textureProvider();
    QSignalSpy ready(provider, &MeterTextureProvider::texturesCreationReady);

    // Made before any window: it shows nothing yet.
    auto early = std::make_unique<ProbedItem<QuickMeter>>();
    early->setSize(QSizeF(10, 240));
    early->setValue(195);
    EXPECT_EQ(early->paint(), nullptr);

    // The main window, then a window that is never shown (as the work-surface controls are),
    // last in the list of top-level windows.
    SceneWindow& window = ComponentsTextureWindow::window();
    QQuickWindow hidden;
    // The premise of the test: with the hidden window last, a provider that relied on the last
    // window alone would go on waiting.
    ASSERT_EQ(QGuiApplication::topLevelWindows().last(), &hidden);
    // A meter made now asks again; the provider then watches both windows.
    auto waiting = std::make_unique<ProbedItem<QuickMeter>>();
    waiting->setSize(QSizeF(10, 240));
    waiting->setMeterStyle(MeterStyle::Share);
    EXPECT_EQ(waiting->paint(), nullptr);
    EXPECT_EQ(ready.count(), 0);

    ASSERT_TRUE(window.show());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() == 1; }, kWaitMs));
    ASSERT_TRUE(provider->texturesCreated());
    EXPECT_FALSE(hidden.isSceneGraphInitialized());

    for (const auto& [meter, style] :
         {std::pair{early.get(), MeterStyle::Kestrune}, std::pair{waiting.get(), MeterStyle::Share}}) {
        // The same items painted nothing before. Painted outside the scene graph, the nodes belong
        // to the test, so the smart pointer frees them.
        std::unique_ptr<QSGNode> root(meter->paint());
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(static_cast<QSGSimpleTextureNode*>(root->firstChild())->texture(),
                  provider->enabledVerticalTexture(style));
    }

    // The early meter paints in the window as soon as it is there.
    early->setPosition(QPointF(20, 20));
    window.add(early.get());
    ASSERT_TRUE(window.waitForFrame());
    const QImage image = window.grab();
    // With the item's top at 20, value 195 leaves the upper 120 pixels masked and lights from y
    // 140 down: 80 lies in the mask, 200 in the gradient.
    EXPECT_EQ(QColor(image.pixel(25, 80)), QColor(0, 0, 0));
    EXPECT_NE(QColor(image.pixel(25, 200)), QColor(0, 0, 0));
    EXPECT_TRUE(ComponentsTextureWindow::ready());
    EXPECT_EQ(ready.count(), 1);
}

TEST(MeterTextureProviderTest, MakesTheTexturesOfEveryStyleOnce)
{
    if (!ComponentsTextureWindow::ready())
        GTEST_SKIP() << "the meter textures were made in a window of an earlier test";
    MeterTextureProvider* provider = MeterTextureProvider::textureProvider();
    QSignalSpy ready(provider, &MeterTextureProvider::texturesCreationReady);

    // Holds each pointer once, so two styles or states sharing a texture would leave fewer than 3
    // x 4 = 12 entries.
    std::set<QSGTexture*> distinct;
    for (const auto style : kStyles) {
        SCOPED_TRACE(style);
        const std::pair<QSGTexture*, QSize> textures[] = {
            {provider->enabledVerticalTexture(style), {5, 112}},
            {provider->disabledVerticalTexture(style), {5, 112}},
            {provider->enabledHorizontalTexture(style), {112, 5}},
            {provider->disabledHorizontalTexture(style), {112, 5}},
        };
        for (const auto& [texture, size] : textures) {
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->textureSize(), size);
            distinct.insert(texture);
        }
        for (const bool enabled : {true, false}) {
            EXPECT_EQ(provider->texture(MeterOrientation::Vertical, style, enabled),
                      enabled ? provider->enabledVerticalTexture(style) : provider->disabledVerticalTexture(style));
            // Inverted orientations reuse the upright and lying textures because the item itself
            // is turned by 180 degrees.
            EXPECT_EQ(provider->texture(MeterOrientation::InvertedVertical, style, enabled),
                      provider->texture(MeterOrientation::Vertical, style, enabled));
            EXPECT_EQ(provider->texture(MeterOrientation::Horizontal, style, enabled),
                      enabled ? provider->enabledHorizontalTexture(style)
                              : provider->disabledHorizontalTexture(style));
            EXPECT_EQ(provider->texture(MeterOrientation::InvertedHorizontal, style, enabled),
                      provider->texture(MeterOrientation::Horizontal, style, enabled));
        }
    }
    // Each style has textures of its own.
    EXPECT_EQ(distinct.size(), 12u);
    // 7 is none of the styles, and the lookup answers null instead of some other style's texture.
    EXPECT_EQ(provider->texture(MeterOrientation::Vertical, static_cast<MeterStyle::Style>(7), true), nullptr);

    QSGTexture* before = provider->enabledVerticalTexture(MeterStyle::Kestrune);
    // A repeated request must neither signal again nor replace textures that nodes may already
    // hold.
    provider->createTextures();
    EXPECT_EQ(ready.count(), 0);
    EXPECT_EQ(provider->enabledVerticalTexture(MeterStyle::Kestrune), before);
}

} // namespace
