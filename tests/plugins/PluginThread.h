#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include <functional>

// A real thread named as the program's plug-in thread; `run` executes work in it and
// returns when the work is done. The GUI thread's queued work runs only while a test
// waits with `waitUntil`.
class PluginThread
{
public:
    PluginThread()
    {
        m_thread.setObjectName(QStringLiteral("PluginThread"));
        m_context.moveToThread(&m_thread);
        m_thread.start();
    }
    ~PluginThread()
    {
        m_thread.quit();
        m_thread.wait();
    }

    void run(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(&m_context, work, Qt::BlockingQueuedConnection);
    }

    QThread* thread() { return &m_thread; }
    // An object of the thread, for work that runs on while the test goes on.
    QObject* context() { return &m_context; }

private:
    QThread m_thread;
    QObject m_context;
};

// Runs the GUI thread's events until the condition holds, for at most two seconds.
inline bool waitUntil(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 2000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
