#pragma once

#include <QImage>
#include <QQuickWindow>
#include <QSize>

class QQuickItem;

// A window of a given size for scene-item tests: add items, show it, wait for frames and
// grab what was drawn. Waits are bounded; a window that never draws fails the wait.
class SceneWindow
{
public:
    explicit SceneWindow(const QSize& size);
    ~SceneWindow();

    SceneWindow(const SceneWindow&) = delete;
    SceneWindow& operator=(const SceneWindow&) = delete;

    QQuickWindow& window();

    // Puts the item into the window's content item; the window owns it from then on.
    void add(QQuickItem* item);

    // Shows the window and waits for its first frame.
    bool show();
    // Asks for a frame and waits until one has been drawn.
    bool waitForFrame();
    // Renders the scene as it is now and returns the image.
    QImage grab();

private:
    QQuickWindow m_window;
};
