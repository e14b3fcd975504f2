#pragma once

#include <QObject>

#include <functional>

class QWindow;

// Tells when a window is asked to close (its close button, the window manager), as the request
// arrives. The application's own last-window signal stays silent until its event loop runs,
// and the root window shows, and can be closed, during the session load before that.
class WindowCloseRequests : public QObject
{
    Q_OBJECT

public:
    // Asked at each request: true keeps the window open, and the request goes no further (the
    // hold has taken it over, say to ask the user first).
    using Hold = std::function<bool()>;

    explicit WindowCloseRequests(QWindow* window, Hold hold = Hold(), QObject* parent = nullptr);

signals:
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Hold m_hold;
};
