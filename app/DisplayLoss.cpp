#include "app/DisplayLoss.h"

#include "app/MessagePattern.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <mutex>

#include <unistd.h>

namespace {

// Both of Qt's X11 warnings before its exit(1): the event connection's and the one of the
// render thread's GL calls.
const QString kDisplayLostWarning = QStringLiteral("The X11 connection broke");

QtMessageHandler g_previous = nullptr;
bool g_installed = false;
std::mutex g_stopMutex;
std::function<void(bool)> g_stop;
// Set once the main thread has begun the stop: nothing asks for it again.
std::atomic<bool> g_stopping{false};
std::atomic<bool> g_stopAsked{false};

// Written straight to the log: inside the message handler, Qt hands the thread's own further
// messages to the standard error stream without the time and the level.
void log(QtMsgType type, const QString& text)
{
    const QByteArray line = consoleLogText(type, QMessageLogContext(), text).toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace

DisplayLoss::DisplayLoss()
{
    if (g_installed)
        return;
    g_previous = qInstallMessageHandler(&DisplayLoss::handle);
    g_installed = true;
}

DisplayLoss::~DisplayLoss()
{
    if (!g_installed)
        return;
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
    g_installed = false;
    setStop({});
}

void DisplayLoss::setStop(std::function<void(bool inMainThread)> stop)
{
    const std::lock_guard<std::mutex> lock(g_stopMutex);
    g_stop = std::move(stop);
}

bool DisplayLoss::saysDisplayLost(const QString& message)
{
    return message.startsWith(kDisplayLostWarning);
}

void DisplayLoss::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_previous)
        g_previous(type, context, message);
    else
        log(type, message);
    if (!saysDisplayLost(message))
        return;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        stopAndLeave(true);
        // Another thread stops the program; returning would run exit() beside it.
        standStill();
    }
    // The main thread may not have met the broken connection yet (it waits for events).
    if (!g_stopping.load() && !g_stopAsked.exchange(true))
        QMetaObject::invokeMethod(application, [] { stopAndLeave(true); }, Qt::QueuedConnection);
    for (int waited = 0; waited < MainThreadWaitMs && !g_stopping.load(); waited += 10)
        ::usleep(10000);
    // The main thread waits for this one and never comes: the stop runs here.
    if (!g_stopping.load())
        stopAndLeave(false);
    standStill();
}

void DisplayLoss::standStill()
{
    for (;;)
        ::pause();
}

void DisplayLoss::stopAndLeave(bool inMainThread)
{
    if (g_stopping.exchange(true))
        return;
    log(QtWarningMsg, QStringLiteral("The display went away: the program stops as on a quit and ends with status %1")
                          .arg(Status));
    std::function<void(bool)> stop;
    {
        const std::lock_guard<std::mutex> lock(g_stopMutex);
        stop = g_stop;
    }
    if (stop)
        stop(inMainThread);
    log(QtInfoMsg, QStringLiteral("The program has ended in order without its display"));
    std::fflush(nullptr);
    // Not exit(): the scene, its QML engine and its render thread are still there, and the
    // static objects' destructors would run under them.
    ::_exit(Status);
}
