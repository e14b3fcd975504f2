#include "app/WindowCloseRequests.h"

#include <QEvent>
#include <QWindow>

#include <utility>

WindowCloseRequests::WindowCloseRequests(QWindow* window, Hold hold, QObject* parent)
    : QObject(parent)
    , m_hold(std::move(hold))
{
    if (window)
        window->installEventFilter(this);
}

bool WindowCloseRequests::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close) {
        if (m_hold && m_hold()) {
            event->ignore();
            return true;
        }
        // The window closes as it would anyway; the request is only noticed.
        emit closeRequested();
    }
    return QObject::eventFilter(watched, event);
}
