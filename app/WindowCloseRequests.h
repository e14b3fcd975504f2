#pragma once

#include <QObject>

class QWindow;

// Tells when a window is asked to close (its close button, the window manager), as the request
// arrives. The application's own last-window signal stays silent until its event loop runs,
// and the root window shows, and can be closed, during the session load before that.
class WindowCloseRequests : public QObject
{
    Q_OBJECT

public:
    explicit WindowCloseRequests(QWindow* window, QObject* parent = nullptr);

signals:
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
