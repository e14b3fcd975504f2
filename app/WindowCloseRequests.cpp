#include "app/WindowCloseRequests.h"

#include <QEvent>
#include <QWindow>

WindowCloseRequests::WindowCloseRequests(QWindow* window, QObject* parent)
    : QObject(parent)
{
    if (window)
        window->installEventFilter(this);
}

bool WindowCloseRequests::eventFilter(QObject* watched, QEvent* event)
{
    // The window closes as it would anyway; the request is only noticed.
    if (event->type() == QEvent::Close)
        emit closeRequested();
    return QObject::eventFilter(watched, event);
}
