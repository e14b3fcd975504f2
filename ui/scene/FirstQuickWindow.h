#pragma once

#include <QGuiApplication>
#include <QQuickWindow>

namespace UserInterface {

// The window whose scene graph makes the textures that the scene items share: the first
// top-level window of the program, if it is a Qt Quick window.
inline QQuickWindow* firstQuickWindow()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return windows.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(windows.first());
}

} // namespace UserInterface
