/*
 * Drives a real window through showing, drawing and grabbing. Both waits watch frameSwapped, so
 * they end when a frame has been presented, not merely requested.
 */
#include "tests/support/ui/SceneWindow.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {
// Applies to each wait separately, so show() can take up to twice this long.
constexpr int kFrameTimeoutMs = 5000;
} // namespace

SceneWindow::SceneWindow(const QSize& size)
{
    m_window.resize(size);
    m_window.setColor(Qt::black);
}

SceneWindow::~SceneWindow() = default;

QQuickWindow& SceneWindow::window()
{
    return m_window;
}

void SceneWindow::add(QQuickItem* item)
{
    // The parent item makes it part of the drawn scene; the QObject parent below makes the window
    // delete it.
    item->setParentItem(m_window.contentItem());
    item->setParent(m_window.contentItem());
}

bool SceneWindow::show()
{
    // Watching starts before the window is shown, because the first frame may come while waiting
    // for exposure. It is then already counted, and waiting for another could time out in a still
    // scene.
    QSignalSpy frames(&m_window, &QQuickWindow::frameSwapped);
    m_window.show();
    if (!QTest::qWaitForWindowExposed(&m_window, kFrameTimeoutMs))
        return false;
    return frames.count() > 0 || frames.wait(kFrameTimeoutMs);
}

bool SceneWindow::waitForFrame()
{
    QSignalSpy frames(&m_window, &QQuickWindow::frameSwapped);
    // A scene in which nothing changes draws no new frame by itself, so one is requested.
    m_window.update();
    return frames.wait(kFrameTimeoutMs);
}

QImage SceneWindow::grab()
{
    return m_window.grabWindow();
}
