#pragma once

#include "tests/support/ui/ControlsTestEngine.h"

#include <QImage>
#include <QPointF>
#include <QQuickView>
#include <QVariantMap>

#include <functional>

class QQuickItem;

// One QML file of the program's resources in a QQuickView of the size of its root item: the
// scene test engine with the root context objects in place and the stand-in work-surface
// module first, or only the built modules; any QML warning fails the test. Views that the view
// stack would show and size get their size and visibility as initial properties.
class ProgramViewScene
{
public:
    explicit ProgramViewScene(const char* file, const QVariantMap& initialProperties = {},
                              ControlsTestEngine::Modules modules = ControlsTestEngine::Modules::StandInsFirst);
    // The same, with the engine prepared before the file loads (more root context objects).
    ProgramViewScene(const char* file, const std::function<void(ControlsTestEngine&)>& prepare,
                     const QVariantMap& initialProperties = {},
                     ControlsTestEngine::Modules modules = ControlsTestEngine::Modules::StandInsFirst);
    ~ProgramViewScene();

    ProgramViewScene(const ProgramViewScene&) = delete;
    ProgramViewScene& operator=(const ProgramViewScene&) = delete;

    // The file loaded, was shown and drew its first frame.
    bool isReady() const { return m_ready; }

    ControlsTestEngine& engine() { return m_engine; }
    QQuickView& view() { return m_view; }
    QQuickItem* root() const { return m_view.rootObject(); }

    // The item of that objectName in the visual tree; fails the test and gives nullptr when
    // there is none.
    QQuickItem* item(const char* objectName) const;
    // The same below another item.
    static QQuickItem* item(QQuickItem* under, const char* objectName);
    // Any object of that objectName below the root (timers, animations, bindings).
    QObject* object(const char* objectName) const;
    // The instance of the QML singleton "Surface" of whichever work-surface module was loaded.
    QObject* surface();
    // The stand-in's information of one section.
    QObject* section(int index);

    void click(QQuickItem* item);
    void press(QQuickItem* item);
    void release(QQuickItem* item);
    // Where a point of the item is in the window once what waits to be laid out is placed
    // (the centre when no point is given).
    QPoint windowPoint(QQuickItem* item, const QPointF& at = QPointF(-1, -1));

    // Draws the scene as it is now.
    QImage grab();

private:
    void load(const char* file, const QVariantMap& initialProperties);
    // Places the items whose positions wait for the next frame.
    void layOut();

    ControlsTestEngine m_engine;
    QQuickView m_view;
    bool m_ready = false;
};
