/*
 * Wraps a snippet of QML in a complete Window document, loads it through the scene's own engine
 * and drives the resulting window with synthetic input. Both constructors end in load(), which
 * sets m_ready only after the window has been exposed and a frame swapped; a window that is not
 * exposed or not drawn also fails the running test. The input methods and grab() use m_window
 * without a null check, so a test confirms isReady() first. press(), moveTo() and release() share
 * m_mouse, the last pointer position.
 */
#include "tests/support/ui/ControlScene.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {
constexpr int kFrameTimeoutMs = 5000;

QByteArray documentOf(const QByteArray& body, const QSize& size)
{
    // The window's colour and size are set here, so a body that sets color, width or height at its
    // top level fails to load, as QML rejects a property set twice.
    return QByteArrayLiteral("import QtQuick 2.15\n"
                             "import QtQuick.Window 2.15\n"
                             "import QtQuick.Controls 1.4 as Controls1\n"
                             "import kestrune 1.0\n"
                             "import Kestrune.Components 1.0\n"
                             "import Kestrune.ResponseCurves 1.0\n"
                             "import \"qrc:/\"\n"
                             "Window {\n"
                             "    color: \"black\"\n")
           + "    width: " + QByteArray::number(size.width()) + "\n"
           + "    height: " + QByteArray::number(size.height()) + "\n"
           + body + "\n}\n";
}
} // namespace

ControlScene::ControlScene(const QByteArray& body, const QSize& size)
{
    load(body, size);
}

ControlScene::ControlScene(const QByteArray& body, const std::function<void(ControlsTestEngine&)>& prepare,
                           const QSize& size)
{
    // Bindings in the body are evaluated while it loads, so the context objects they name must
    // already be in place.
    prepare(m_engine);
    load(body, size);
}

void ControlScene::load(const QByteArray& body, const QSize& size)
{
    m_window = qobject_cast<QQuickWindow*>(m_engine.load(documentOf(body, size)));
    if (!m_window)
        return;
    // The spy is connected before show(), so a frame swapped during the wait for exposure is
    // counted.
    QSignalSpy frames(m_window, &QQuickWindow::frameSwapped);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window, kFrameTimeoutMs)) {
        ADD_FAILURE() << "The control window was never exposed";
        return;
    }
    // wait() returns only on a new signal, so the count is checked first; a still scene may not
    // draw a second frame.
    m_ready = frames.count() > 0 || frames.wait(kFrameTimeoutMs);
    if (!m_ready)
        ADD_FAILURE() << "The control window never drew";
}

ControlScene::~ControlScene()
{
    if (m_window)
        m_window->hide();
}

QQuickItem* ControlScene::item(const char* objectName) const
{
    if (!m_window) {
        ADD_FAILURE() << "No window to look for " << objectName << " in";
        return nullptr;
    }
    const QList<QQuickItem*> found = itemsNamed(m_window->contentItem(), QString::fromLatin1(objectName));
    if (found.isEmpty()) {
        ADD_FAILURE() << "No item named " << objectName;
        return nullptr;
    }
    return found.first();
}

QList<QQuickItem*> ControlScene::itemsNamed(QQuickItem* root, const QString& objectName)
{
    // The visual tree, since a repeater's items are not QObject children of their parent.
    QList<QQuickItem*> found;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == objectName)
            found << child;
        // Depth first: a match comes before the matches inside it, and the root itself is not
        // tested.
        found << itemsNamed(child, objectName);
    }
    return found;
}

QPoint ControlScene::inWindow(const QQuickItem* item, const QPointF& point)
{
    return item->mapToScene(point).toPoint();
}

QPoint ControlScene::centreOf(const QQuickItem* item)
{
    return inWindow(item, QPointF(item->width() / 2, item->height() / 2));
}

bool ControlScene::wheel(const QPoint& position, const QPoint& angleDelta, const QPoint& pixelDelta,
                         Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(QPointF(position), QPointF(m_window->mapToGlobal(position)), pixelDelta,
                      angleDelta, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(m_window, &event);
    return event.isAccepted();
}

void ControlScene::press(const QPoint& at)
{
    m_mouse = at;
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, at);
}

void ControlScene::moveTo(const QPoint& to, int steps)
{
    const QPoint from = m_mouse;
    // Multiplying before dividing makes the last step land exactly on the target: 10 pixels in 8
    // steps start at 1.25, rounded to 1, and end at 10.
    for (int step = 1; step <= steps; ++step)
        QTest::mouseMove(m_window, from + (to - from) * step / steps);
    m_mouse = to;
}

void ControlScene::release()
{
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, m_mouse);
}

void ControlScene::drag(const QPoint& from, const QPoint& to, int steps)
{
    press(from);
    moveTo(to, steps);
    release();
}

QImage ControlScene::grab()
{
    QSignalSpy frames(m_window, &QQuickWindow::frameSwapped);
    m_window->update();
    // After a timeout the window is grabbed all the same.
    frames.wait(kFrameTimeoutMs);
    return m_window->grabWindow();
}
