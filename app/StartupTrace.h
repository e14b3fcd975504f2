#pragma once

#include <QLoggingCategory>

class QQuickWindow;

Q_DECLARE_LOGGING_CATEGORY(startupTrace)

// The stages of the program's start-up with the time since the process was started, for
// measuring where the start goes. Logged under the category "mixdesk.startup", which is off
// unless switched on: QT_LOGGING_RULES="mixdesk.startup.info=true".
class StartupTrace
{
public:
    // Logs "Start-up: <stage> after <n> ms, <m> MiB resident".
    static void mark(const char* stage);
    // Marks "first frame" once, when the window has shown its first frame.
    static void markFirstFrame(QQuickWindow* window);
    // Milliseconds since the process was started (a 10 ms resolution), or -1.
    static qint64 sinceProcessStart();
    // The process's resident memory, or -1.
    static qint64 residentKiB();
};
