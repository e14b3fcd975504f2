/*
 * Keeps a single window for drawing with the meter textures, made on first use and reused by later
 * calls until the application object is destroyed.
 */
#include "tests/support/ui/MeterTextureWindow.h"

#include "tests/support/ui/SceneWindow.h"
#include "ui/scene/MeterTextureProvider.h"

#include <QCoreApplication>
#include <QTest>

namespace {
constexpr int kWaitMs = 5000;
const QSize kWindowSize(300, 300);

SceneWindow* g_window = nullptr;
bool g_texturesMadeElsewhere = false;

// Windows must go while the application still exists.
void deleteWindow()
{
    delete g_window;
    g_window = nullptr;
}
} // namespace

SceneWindow& MeterTextureWindow::window()
{
    if (!g_window) {
        // Read before the window exists, since afterwards textures made elsewhere could not be
        // told from its own. Once true, ready() keeps answering false.
        g_texturesMadeElsewhere = UserInterface::MeterTextureProvider::textureProvider().texturesCreated();
        g_window = new SceneWindow(kWindowSize);
        qAddPostRoutine(deleteWindow);
    }
    return *g_window;
}

bool MeterTextureWindow::ready()
{
    SceneWindow& sceneWindow = window();
    if (g_texturesMadeElsewhere)
        return false;
    if (!sceneWindow.window().isVisible() && !sceneWindow.show())
        return false;
    UserInterface::MeterTextureProvider& provider = UserInterface::MeterTextureProvider::textureProvider();
    // The provider may have been asked for before this window existed.
    provider.createTextures();
    // Events are processed during the wait, and the result is false if no textures appear within
    // 5000 ms.
    return QTest::qWaitFor([&] { return provider.texturesCreated(); }, kWaitMs);
}
