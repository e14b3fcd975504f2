/*
 * Routes Qt's log messages into the newest live capture. The constructor puts the capture in front
 * of the one before it and the destructor puts that one back, so captures must be destroyed in
 * reverse order of creation. One mutex guards this chain, another each capture's entries.
 */
#include "tests/support/LogCapture.h"

#include <QMutexLocker>

#include <atomic>

namespace {
std::atomic<LogCapture*> g_current{nullptr};
QMutex g_installMutex;
} // namespace

LogCapture::LogCapture()
{
    QMutexLocker lock(&g_installMutex);
    m_outer = g_current.load();
    g_current = this;
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    QMutexLocker lock(&g_installMutex);
    qInstallMessageHandler(m_previous);
    g_current = m_outer;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Held until the message is appended, so a capture's destructor waits for a handler still
    // writing into it.
    QMutexLocker lock(&g_installMutex);
    LogCapture* capture = g_current.load();
    if (!capture)
        return;
    QMutexLocker entriesLock(&capture->m_mutex);
    capture->m_entries.append({type, message});
}

QList<LogCapture::Entry> LogCapture::entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries;
}

QStringList LogCapture::messages() const
{
    QStringList result;
    // entries() returns a copy, so its lock is already released while the loop runs.
    for (const Entry& entry : entries())
        result << entry.message;
    return result;
}

QStringList LogCapture::messages(QtMsgType type) const
{
    QStringList result;
    for (const Entry& entry : entries()) {
        if (entry.type == type)
            result << entry.message;
    }
    return result;
}

bool LogCapture::contains(const QString& message) const
{
    return messages().contains(message);
}

bool LogCapture::contains(QtMsgType type, const QString& message) const
{
    return messages(type).contains(message);
}

void LogCapture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}
