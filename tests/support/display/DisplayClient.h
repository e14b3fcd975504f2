#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <vector>

struct xcb_connection_t;

// Another client of an X display, which does to a program's windows what a window manager and
// a screen grabber do for the user: finds the windows a process shows, asks one to close as its
// close button would (a WM_DELETE_WINDOW message) and reads what a window shows.
class DisplayClient
{
public:
    // A shown top-level window.
    struct Window
    {
        quint32 id = 0;
        QString title;
        // On the screen.
        QRect geometry;
        bool closable = false;
    };

    // The display of the environment (DISPLAY), or the one named.
    explicit DisplayClient(const QString& display = QString());
    ~DisplayClient();
    DisplayClient(const DisplayClient&) = delete;
    DisplayClient& operator=(const DisplayClient&) = delete;

    // False without a display (none named, or one that cannot be reached).
    bool connected() const;

    // The shown top-level windows of the process, oldest first.
    std::vector<Window> windowsOf(qint64 pid);
    // The top-level windows of the process that are shown and accept a close request.
    std::vector<quint32> closableWindowsOf(qint64 pid);
    bool requestClose(quint32 window);
    // What the window shows now, or its lowest rows only; a null image when it cannot be read
    // or is not as high.
    QImage grab(quint32 window, int lowestRows = 0);
    // A plain window of this client's own, shown over everything there is, or 0.
    quint32 showWindow(const QRect& geometry);
    // The shown top-level windows of every client, bottom first.
    std::vector<quint32> stackingOrder();

private:
    quint32 atom(const char* name);
    QString title(quint32 window);
    // A segment of shared memory the server can write a grab of `bytes` into; null when the
    // server has no MIT-SHM (a display on another machine), or the segment cannot be made.
    uchar* sharedSegment(size_t bytes);
    void releaseSharedSegment();

    xcb_connection_t* m_connection = nullptr;
    bool m_sharedMemory = false;
    quint32 m_segment = 0;
    uchar* m_segmentMemory = nullptr;
    size_t m_segmentBytes = 0;
};
