#pragma once

#include "tests/support/ui/QmlTestEngine.h"
#include "tests/support/ui/SceneWindow.h"

#include "tests/support/ui/FakeScreenSettings.h"
#include "tests/support/ui/FakeTranslator.h"
#include "tests/support/ui/RecordingViewStack.h"

#include <QPointF>
#include <QSize>

class QQuickItem;

// One component of the built "Quorvel.Components" module in a window: the QML document is
// loaded by the scene engine with the module's build folder on its import path and the root
// context in place ("colors", "metrics", "settings", "phrase", "viewStack"); any QML warning
// fails the test.
class ComponentFilesScene
{
public:
    // The document's root must be an item; it is put into a window of its size and shown.
    // The settings tell screens of that size.
    explicit ComponentFilesScene(const QByteArray& document, const QSize& screen = QSize(640, 600),
                                 int numberOfScreens = 1);
    ~ComponentFilesScene();

    bool isReady() const { return m_ready; }
    QQuickItem* root() const { return m_root; }
    QmlTestEngine& engine() { return m_engine; }
    SceneWindow& window() { return m_window; }
    RecordingViewStack& viewStack() { return m_viewStack; }

    // The item of that objectName below the root; fails the test and gives nullptr when there
    // is none.
    QQuickItem* item(const char* objectName) const;
    // Clicks or presses an item at a point of its own (its centre by default).
    void click(QQuickItem* item, const QPointF& at = QPointF(-1, -1));
    void press(QQuickItem* item);
    void release(QQuickItem* item);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Sends a vertical wheel step to a point of the window; true when an item took it.
    bool wheel(const QPointF& at, Qt::KeyboardModifiers modifiers);

    // The document "import QtQuick 2.5; import Quorvel.Components 2.0; <body>".
    static QByteArray document(const QByteArray& body);

private:
    QPoint windowPoint(QQuickItem* item, const QPointF& at) const;

    FakeTranslator m_phrase;
    RecordingViewStack m_viewStack;
    FakeScreenSettings m_settings;
    QmlTestEngine m_engine;
    SceneWindow m_window;
    QQuickItem* m_root = nullptr;
    bool m_ready = false;
};
