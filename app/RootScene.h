#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <memory>

class ConsoleApplication;
class DependencyResolver;
class QQmlApplicationEngine;
class QQuickWindow;
class ScreenShotter;

namespace KestruneCore {
class IConsole;
}

namespace UserInterface {
class SessionManager;
}

// The scene of the program: the console's services gathered from the composition root in
// the order the console starts them, the QML engine with the root context objects the views
// read, and the root window loaded from the resources. It is made after the composition root
// and goes before it, so that no view outlives the services it shows.
class RootScene
{
public:
    static const char* const RootFile;
    // The names of the root context, in the order they are set.
    static const QStringList& contextPropertyNames();
    // The side of the scene graph's texture atlas, in pixels.
    static constexpr int TextureAtlasSide = 1024;
    // Sizes the atlas that the windows made from here on pack their small images into, unless
    // the environment sizes it ("QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT").
    static void limitTextureAtlas();
    // Draws the windows made from here on with Qt Quick's software scene graph when no OpenGL
    // context can be made (a platform without a display), and says so once; a scene graph
    // chosen by the environment ("QT_QUICK_BACKEND", "QMLSCENE_DEVICE") stands.
    static void chooseSceneGraph();

    // Resolves the services and sets every root context property; loads nothing yet.
    RootScene(DependencyResolver& resolver, ConsoleApplication& application);
    ~RootScene();

    RootScene(const RootScene&) = delete;
    RootScene& operator=(const RootScene&) = delete;

    // Chooses the scene graph and loads the root file; false, with the QML errors logged as
    // critical, when it gives no window.
    bool load(const QUrl& url = QUrl(QString::fromLatin1(RootFile)));

    QQmlApplicationEngine& engine() const { return *m_engine; }
    // The loaded root window, or null.
    QQuickWindow* window() const;
    KestruneCore::IConsole* console() const { return m_console; }
    UserInterface::SessionManager* sessionManager() const { return m_sessionManager; }

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    KestruneCore::IConsole* m_console = nullptr;
    UserInterface::SessionManager* m_sessionManager = nullptr;
    ScreenShotter* m_screenShotter = nullptr;
};
