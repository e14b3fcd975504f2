#pragma once

#include "tests/support/ui/QmlTestEngine.h"
#include "tests/support/ui/SceneWindow.h"

#include <QObject>
#include <QPointF>
#include <QRegExp>
#include <QStringList>

class QQuickItem;

// Root context objects the component files read, as the program sets them.
class ComponentFilesSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int screenWidth MEMBER screenWidth NOTIFY changed)
    Q_PROPERTY(int screenHeight MEMBER screenHeight NOTIFY changed)
    Q_PROPERTY(int numberOfScreens MEMBER numberOfScreens NOTIFY changed)
    Q_PROPERTY(QRegExp ipAddressRegExp MEMBER ipAddressRegExp CONSTANT)

public:
    using QObject::QObject;

    int screenWidth = 640;
    int screenHeight = 600;
    int numberOfScreens = 1;
    QRegExp ipAddressRegExp{QStringLiteral(
        "^((25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)\\.){3}(25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)$")};

signals:
    void changed();
};

class ComponentFilesPhrase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString isTranslatable READ isTranslatable CONSTANT)

public:
    using QObject::QObject;
    QString isTranslatable() const { return QString(); }
};

// The view stack: records what the dialogs ask of it, in order, into the scene's event log.
class ComponentFilesViewStack : public QObject
{
    Q_OBJECT

public:
    explicit ComponentFilesViewStack(QStringList& events, QObject* parent = nullptr)
        : QObject(parent)
        , m_events(events)
    {
    }

    Q_INVOKABLE void pop()
    {
        ++pops;
        m_events << QStringLiteral("pop");
    }

    Q_INVOKABLE void closeView(QObject* view)
    {
        closedViews << view;
        m_events << QStringLiteral("closeView");
    }

    // A mark of the test's own QML (a signal handler) in the same log.
    Q_INVOKABLE void note(const QString& what) { m_events << what; }

    int pops = 0;
    QList<QObject*> closedViews;

private:
    QStringList& m_events;
};

// One component of the built "Quorvel.Components" module in a window: the QML document is
// loaded by the scene engine with the module's build folder on its import path and the root
// context in place ("colors", "metrics", "settings", "phrase", "viewStack"); any QML warning
// fails the test.
class ComponentFilesScene
{
public:
    // The document's root must be an item; it is put into a window of its size and shown.
    explicit ComponentFilesScene(const QByteArray& document, ComponentFilesSettings* settings = nullptr);
    ~ComponentFilesScene();

    bool isReady() const { return m_ready; }
    QQuickItem* root() const { return m_root; }
    QmlTestEngine& engine() { return m_engine; }
    SceneWindow& window() { return m_window; }
    ComponentFilesViewStack& viewStack() { return m_viewStack; }
    // What the view stack was asked and what the test logged, in order.
    QStringList events;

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

    ComponentFilesPhrase m_phrase;
    ComponentFilesViewStack m_viewStack;
    ComponentFilesSettings m_ownSettings;
    QmlTestEngine m_engine;
    SceneWindow m_window;
    QQuickItem* m_root = nullptr;
    bool m_ready = false;
};
