#pragma once

#include "tests/support/ui/ControlsTestEngine.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSize>

#include <functional>

class QQuickItem;
class QQuickWindow;

// A window of the program's shared QML controls for one test: the body is QML declared
// inside a Window that sees the controls at the resource root, the scene's modules
// ("kestrune", "Kestrune.Components", "Kestrune.ResponseCurves") and QtQuick.Controls 1
// as "Controls1". The window is shown and has drawn once when the scene is ready.
class ControlScene
{
public:
    explicit ControlScene(const QByteArray& body, const QSize& size = QSize(400, 400));
    // The same, with the engine prepared before the window loads (more root context objects).
    ControlScene(const QByteArray& body, const std::function<void(ControlsTestEngine&)>& prepare,
                 const QSize& size = QSize(400, 400));
    ~ControlScene();

    ControlScene(const ControlScene&) = delete;
    ControlScene& operator=(const ControlScene&) = delete;

    // The window loaded, was shown and drew its first frame.
    bool isReady() const { return m_ready; }

    ControlsTestEngine& engine() { return m_engine; }
    QQuickWindow* window() const { return m_window; }
    // The item of that objectName; fails the test and gives nullptr when there is none.
    QQuickItem* item(const char* objectName) const;
    // Every item of that objectName below an item, in the order they are drawn.
    static QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& objectName);
    // An item's point, in its own coordinates, in window coordinates.
    static QPoint inWindow(const QQuickItem* item, const QPointF& point);
    static QPoint centreOf(const QQuickItem* item);

    // Sends one wheel event to the window and tells whether an item accepted it.
    bool wheel(const QPoint& position, const QPoint& angleDelta, const QPoint& pixelDelta = {},
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Presses at one point, moves to the other in even steps and keeps the button down.
    void press(const QPoint& at);
    void moveTo(const QPoint& to, int steps = 8);
    void release();
    // Press, move and release.
    void drag(const QPoint& from, const QPoint& to, int steps = 8);

    // Draws the scene as it is now.
    QImage grab();

private:
    void load(const QByteArray& body, const QSize& size);

    ControlsTestEngine m_engine;
    QQuickWindow* m_window = nullptr;
    QPoint m_mouse;
    bool m_ready = false;
};
