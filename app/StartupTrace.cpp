#include "app/StartupTrace.h"

#include <QFile>
#include <QQuickWindow>

#include <atomic>
#include <ctime>
#include <memory>
#include <unistd.h>

Q_LOGGING_CATEGORY(startupTrace, "mixdesk.startup", QtWarningMsg)

namespace {

// The process's start in clock ticks since boot: field 22 of /proc/self/stat, counted after
// the command name, which may hold spaces and ends with the last ')'.
qint64 processStartTicks()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const int nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return -1;
    // Fields from the state (field 3) on.
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
    constexpr int kStartTimeField = 22 - 3;
    bool ok = false;
    const qint64 ticks = fields.value(kStartTimeField).toLongLong(&ok);
    return ok ? ticks : -1;
}

} // namespace

qint64 StartupTrace::sinceProcessStart()
{
    static const qint64 startTicks = processStartTicks();
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    timespec now{};
    if (startTicks < 0 || ticksPerSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    const qint64 nowMs = qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    return nowMs - startTicks * 1000 / ticksPerSecond;
}

qint64 StartupTrace::residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    // Size, then resident, in pages.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    bool ok = false;
    const qint64 pages = fields.value(1).toLongLong(&ok);
    return ok ? pages * ::sysconf(_SC_PAGESIZE) / 1024 : -1;
}

void StartupTrace::mark(const char* stage)
{
    if (startupTrace().isInfoEnabled())
        qCInfo(startupTrace, "Start-up: %s after %lld ms, %lld MiB resident", stage,
               static_cast<long long>(sinceProcessStart()), static_cast<long long>(residentKiB() / 1024));
}

void StartupTrace::markFirstFrame(QQuickWindow* window)
{
    if (!window || !startupTrace().isInfoEnabled())
        return;
    auto marked = std::make_shared<std::atomic<bool>>(false);
    // Emitted in the render thread when there is one.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [marked] {
            if (!marked->exchange(true))
                mark("first frame");
        },
        Qt::DirectConnection);
}
