/*
 * Checks when the shared meter textures come into being and who gets which one. A provider makes
 * nothing until a window's scene graph has started; then it makes the whole set once and emits
 * texturesCreationReady. The last test follows two meters through this: their paint() returns null
 * before the start and a node with the provider's texture after it. Because the outcome depends on
 * which window came first in the process, each test checks for existing windows and skips itself
 * if there are any.
 */
#include "ui/scene/MeterTextureProvider.h"
#include "ui/scene/QuickMeter.h"

#include "tests/support/ui/FakeMeter.h"
#include "tests/support/ui/MeterTextureWindow.h"
#include "tests/support/ui/ProbedItem.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/ui/SceneWindow.h"

#include <QGuiApplication>
#include <QSGSimpleTextureNode>
#include <QSGTexture>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using UserInterface::MeterTextureProvider;
using UserInterface::QuickMeter;

namespace {

// An upper limit only: qWaitFor returns as soon as its condition holds.
constexpr int kWaitMs = 5000;

const MeterOrientation::Orientation kOrientations[] = {
    MeterOrientation::Vertical, MeterOrientation::Horizontal, MeterOrientation::InvertedVertical,
    MeterOrientation::InvertedHorizontal};
const QuickMeter::MeterType kTypes[] = {QuickMeter::DefaultMeter, QuickMeter::ShareMeter,
                                        QuickMeter::DynEqMeter};

// The textures belong to the first window of the process; these tests need a process
// without windows, which they get when run one per process.
bool otherWindowsExist()
{
    // The list also holds windows that were created but never shown, so a hidden window from
    // another test is enough to cause a skip.
    return !QGuiApplication::topLevelWindows().isEmpty();
}

TEST(MeterTextureProviderTest, WithoutAReadyWindowMakesNothing)
{
    if (otherWindowsExist())
        GTEST_SKIP() << "needs a process without windows";
    MeterTextureProvider noWindow;
    QSignalSpy ready(&noWindow, &MeterTextureProvider::texturesCreationReady);
    // This call runs while there is no window at all. The order matters, since the window below
    // would otherwise turn it into a second test of the hidden case.
    noWindow.createTextures();

    // Never shown, so its scene graph does not start. One provider is built before this window and
    // one after it, and both must still refuse.
    QQuickWindow hidden;
    MeterTextureProvider notInitialised;
    QSignalSpy readyLater(&notInitialised, &MeterTextureProvider::texturesCreationReady);
    noWindow.createTextures();
    notInitialised.createTextures();

    for (const MeterTextureProvider* provider : {&noWindow, &notInitialised}) {
        EXPECT_FALSE(provider->texturesCreated());
        for (const auto orientation : kOrientations)
            for (const auto type : kTypes)
                for (const bool enabled : {true, false})
                    EXPECT_EQ(provider->texture(orientation, type, enabled), nullptr);
    }
    EXPECT_EQ(ready.count(), 0);
    EXPECT_EQ(readyLater.count(), 0);
}

TEST(MeterTextureProviderTest, FirstWindowMakesTheEightTexturesOnceWhenItsSceneGraphStarts)
{
    if (otherWindowsExist())
        GTEST_SKIP() << "needs the first window of the process";
    SceneWindow window(QSize(40, 40));
    MeterTextureProvider provider;
    QSignalSpy ready(&provider, &MeterTextureProvider::texturesCreationReady);
    EXPECT_FALSE(provider.texturesCreated());

    ASSERT_TRUE(window.show());
    // The scene graph starts while the window is being rendered, so the test has to run the event
    // loop until the signal arrives rather than expect it straight after show().
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() == 1; }, kWaitMs));
    EXPECT_TRUE(provider.texturesCreated());

    struct Expected
    {
        QSGTexture* texture;
        QSize size;
    };
    // Two directions, two looks and two enabled states give 2 * 2 * 2 = 8 textures. The pointers
    // are read only now, because they would have been null before the signal.
    const Expected textures[] = {
        {provider.verticalTexture(QuickMeter::DefaultMeter, true), {5, 112}},
        {provider.verticalTexture(QuickMeter::DefaultMeter, false), {5, 112}},
        {provider.horizontalTexture(QuickMeter::DefaultMeter, true), {112, 5}},
        {provider.horizontalTexture(QuickMeter::DefaultMeter, false), {112, 5}},
        {provider.verticalTexture(QuickMeter::ShareMeter, true), {5, 112}},
        {provider.verticalTexture(QuickMeter::ShareMeter, false), {5, 112}},
        {provider.horizontalTexture(QuickMeter::ShareMeter, true), {112, 5}},
        {provider.horizontalTexture(QuickMeter::ShareMeter, false), {112, 5}},
    };
    // Sizes alone cannot tell an enabled texture from a disabled one, as both are 5 by 112 or 112
    // by 5. Counting different pointers shows that no two entries share a texture.
    std::set<QSGTexture*> distinct;
    for (const Expected& expected : textures) {
        ASSERT_NE(expected.texture, nullptr);
        EXPECT_EQ(expected.texture->textureSize(), expected.size);
        distinct.insert(expected.texture);
    }
    EXPECT_EQ(distinct.size(), 8u);
    // The dynamic-EQ meters draw the gradients; inverted orientations their plain ones' textures.
    for (const bool enabled : {true, false}) {
        EXPECT_EQ(provider.verticalTexture(QuickMeter::DynEqMeter, enabled),
                  provider.verticalTexture(QuickMeter::DefaultMeter, enabled));
        EXPECT_EQ(provider.horizontalTexture(QuickMeter::DynEqMeter, enabled),
                  provider.horizontalTexture(QuickMeter::DefaultMeter, enabled));
        for (const auto type : kTypes) {
            // The texture says nothing about inversion, so turning the picture round is left to
            // the meter that draws it.
            EXPECT_EQ(provider.texture(MeterOrientation::InvertedVertical, type, enabled),
                      provider.verticalTexture(type, enabled));
            EXPECT_EQ(provider.texture(MeterOrientation::InvertedHorizontal, type, enabled),
                      provider.horizontalTexture(type, enabled));
        }
    }

    // A repeated call must keep the set and stay silent. Texture nodes hold plain pointers, so
    // replacing the textures would leave existing nodes with the old ones.
    provider.createTextures();
    ASSERT_TRUE(window.waitForFrame());
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(provider.verticalTexture(QuickMeter::DefaultMeter, true), textures[0].texture);
}

TEST(MeterTextureProviderTest, MeterBuiltBeforeTheTexturesDrawsOnceTheyArrive)
{
    // Meters use this shared provider, not a local one as in the tests above, so textures already
    // made in this process would spoil the start condition.
    MeterTextureProvider& provider = MeterTextureProvider::textureProvider();
    if (otherWindowsExist() || provider.texturesCreated())
        GTEST_SKIP() << "needs a process without windows or meter textures";
    FakeMeter model;
    model.set(195, 231);
    ProbedItem<QuickMeter> early;
    early.setSize(QSizeF(10, 240));
    early.setModel(&model);
    // No window exists yet, so there is no texture to draw and no node is made.
    EXPECT_EQ(early.paint(), nullptr);

    // A meter made while the window has not started asks again; the start makes them.
    SceneWindow& window = MeterTextureWindow::window();
    ProbedItem<QuickMeter> waiting;
    waiting.setSize(QSizeF(10, 240));
    waiting.setModel(&model);
    waiting.setMeterType(QuickMeter::ShareMeter);
    EXPECT_EQ(waiting.paint(), nullptr);
    // The spy is attached before show(), or the signal could be missed.
    QSignalSpy ready(&provider, &MeterTextureProvider::texturesCreationReady);

    ASSERT_TRUE(window.show());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() == 1; }, kWaitMs));
    ASSERT_TRUE(provider.texturesCreated());
    for (const auto& [meter, type] : {std::pair{&early, QuickMeter::DefaultMeter}, {&waiting, QuickMeter::ShareMeter}}) {
        // The same two items are painted again without being changed, so a meter must look its
        // texture up when it paints and not remember the earlier null.
        std::unique_ptr<QSGNode> root(meter->paint());
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(static_cast<QSGSimpleTextureNode*>(root->firstChild())->texture(),
                  provider.verticalTexture(type, true));
    }
    // The shared window is now the one that holds the textures, which is what the drawing tests
    // ask for before they run.
    EXPECT_TRUE(MeterTextureWindow::ready());
    EXPECT_EQ(ready.count(), 1);
}

} // namespace
