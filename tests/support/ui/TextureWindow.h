#pragma once

#include "tests/support/ui/SceneWindow.h"

#include <QCoreApplication>
#include <QTest>

// Textures shared by scene items are made once for the process, in a window whose scene
// graph runs, and can only be drawn in that window. Tests of such items therefore draw in
// this one window of the provider, made on first use and kept until the application ends.
// The provider is reached through its textureProvider() (a reference or a pointer) and
// offers createTextures() and texturesCreated().
template <typename Provider>
class TextureWindow
{
public:
    // The window; not shown before the first call of ready().
    static SceneWindow& window()
    {
        if (!s_window) {
            s_texturesMadeElsewhere = provider().texturesCreated();
            s_window = new SceneWindow(QSize(300, 300));
            qAddPostRoutine(deleteWindow);
        }
        return *s_window;
    }

    // Shows the window and waits until the textures exist. False when they cannot be drawn
    // here: they were made before this window, in another one.
    static bool ready()
    {
        SceneWindow& sceneWindow = window();
        if (s_texturesMadeElsewhere)
            return false;
        if (!sceneWindow.window().isVisible() && !sceneWindow.show())
            return false;
        // The provider may have been asked for before this window existed.
        provider().createTextures();
        return QTest::qWaitFor([] { return provider().texturesCreated(); }, 5000);
    }

private:
    static Provider& provider() { return deref(Provider::textureProvider()); }
    static Provider& deref(Provider& provider) { return provider; }
    static Provider& deref(Provider* provider) { return *provider; }

    // Windows must go while the application still exists.
    static void deleteWindow()
    {
        delete s_window;
        s_window = nullptr;
    }

    static inline SceneWindow* s_window = nullptr;
    static inline bool s_texturesMadeElsewhere = false;
};
