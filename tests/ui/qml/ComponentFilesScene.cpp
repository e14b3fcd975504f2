/*
 * Puts the root item of a QML document into a window and turns test calls into mouse, key and
 * wheel events on that window. The constructor stops early when the root is no item, leaving
 * isReady() false and root() null, so tests check isReady() first. Events go to the window at
 * points mapped from item coordinates, and Qt picks the receiving item.
 */
#include "tests/ui/qml/ComponentFilesScene.h"

#include "tests/support/ui/ItemSearch.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

ComponentFilesScene::ComponentFilesScene(const QByteArray& document, const QSize& screen, int numberOfScreens)
    : m_window(QSize(100, 100))
{
    m_settings.setProperty("screenWidth", screen.width());
    m_settings.setProperty("screenHeight", screen.height());
    m_settings.setProperty("numberOfScreens", numberOfScreens);
    m_engine.addImportPath(QStringLiteral(MIXDESK_QML_MODULES));
    QQmlContext* context = m_engine.rootContext();
    // The names must exist before load(), which evaluates the document's bindings. The context
    // keeps plain pointers, so these members are declared before the engine and outlive it.
    context->setContextProperty(QStringLiteral("settings"), &m_settings);
    context->setContextProperty(QStringLiteral("phrase"), &m_phrase);
    context->setContextProperty(QStringLiteral("viewStack"), &m_viewStack);

    m_root = qobject_cast<QQuickItem*>(m_engine.load(document));
    if (!m_root)
        return;
    m_window.window().resize(qMax(1, int(m_root->width())), qMax(1, int(m_root->height())));
    m_window.add(m_root);
    m_ready = m_window.show();
}

ComponentFilesScene::~ComponentFilesScene()
{
    // The window owns the root from the moment it was added; it goes first.
    delete m_root;
}

QByteArray ComponentFilesScene::document(const QByteArray& body)
{
    return "import QtQuick 2.5\nimport Quorvel.Components 2.0\n" + body + "\n";
}

QQuickItem* ComponentFilesScene::item(const char* objectName) const
{
    QQuickItem* found = m_root ? findItem(m_root, QLatin1String(objectName)) : nullptr;
    // ADD_FAILURE records the failure and carries on, so the caller does receive the null pointer.
    if (!found)
        ADD_FAILURE() << "no item named " << objectName;
    return found;
}

QPoint ComponentFilesScene::windowPoint(QQuickItem* item, const QPointF& at) const
{
    // A negative x stands for the centre and y is not looked at: (-1, -1) on a 100 by 40 item
    // gives (50, 20).
    const QPointF local = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
    return item->mapToScene(local).toPoint();
}

void ComponentFilesScene::click(QQuickItem* item, const QPointF& at)
{
    QTest::mouseClick(&m_window.window(), Qt::LeftButton, Qt::NoModifier, windowPoint(item, at));
}

void ComponentFilesScene::press(QQuickItem* item)
{
    QTest::mousePress(&m_window.window(), Qt::LeftButton, Qt::NoModifier, windowPoint(item, QPointF(-1, -1)));
}

void ComponentFilesScene::release(QQuickItem* item)
{
    QTest::mouseRelease(&m_window.window(), Qt::LeftButton, Qt::NoModifier, windowPoint(item, QPointF(-1, -1)));
}

void ComponentFilesScene::key(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(&m_window.window(), Qt::Key(key), modifiers);
}

bool ComponentFilesScene::wheel(const QPointF& at, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(at, m_window.window().mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns, so the accepted flag can be read straight after.
    QCoreApplication::sendEvent(&m_window.window(), &event);
    return event.isAccepted();
}
