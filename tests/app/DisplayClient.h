#pragma once

#include <QtGlobal>

#include <vector>

struct xcb_connection_t;

// Another client of the X display the tests are given, which does to a program's windows what a
// window manager does for the user: finds the windows a process shows and asks one to close,
// as its close button would (a WM_DELETE_WINDOW message).
class DisplayClient
{
public:
    DisplayClient();
    ~DisplayClient();
    DisplayClient(const DisplayClient&) = delete;
    DisplayClient& operator=(const DisplayClient&) = delete;

    // False without a display (no DISPLAY, or one that cannot be reached).
    bool connected() const;

    // The top-level windows of the process that are shown and accept a close request.
    std::vector<quint32> closableWindowsOf(qint64 pid);
    bool requestClose(quint32 window);

private:
    quint32 atom(const char* name);

    xcb_connection_t* m_connection = nullptr;
};
