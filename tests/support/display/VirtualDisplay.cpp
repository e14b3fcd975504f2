#include "tests/support/display/VirtualDisplay.h"

#include "tests/support/display/DisplayClient.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <csignal>

#include <unistd.h>

namespace {

// Display numbers tried, above those a desktop or xvfb-run takes; tests running side by side
// each find a free one.
constexpr int kFirstNumber = 140;
constexpr int kNumbersTried = 60;
constexpr int kStartTimeoutMs = 15000;
constexpr int kStopTimeoutMs = 5000;
constexpr int kPollMs = 20;

} // namespace

VirtualDisplay::VirtualDisplay(const QSize& screen)
{
    // Spread the programs that start at once over the numbers.
    const int offset = int(::getpid() % kNumbersTried);
    for (int i = 0; i < kNumbersTried && !started(); ++i)
        start(kFirstNumber + (offset + i) % kNumbersTried, screen);
}

VirtualDisplay::~VirtualDisplay()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(kStopTimeoutMs)) {
        m_server.kill();
        m_server.waitForFinished(kStopTimeoutMs);
    }
}

bool VirtualDisplay::end(int signalNumber)
{
    if (m_server.state() == QProcess::NotRunning)
        return false;
    ::kill(pid_t(m_server.processId()), signalNumber);
    return m_server.waitForFinished(kStopTimeoutMs);
}

bool VirtualDisplay::start(int number, const QSize& screen)
{
    if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))
        || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        return false;
    const QString name = QStringLiteral(":%1").arg(number);
    m_server.setProgram(QStringLiteral("Xvfb"));
    m_server.setArguments({name, QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                           QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.start();
    if (!m_server.waitForStarted())
        return false;
    // Ready once a client gets through; a server that found the number taken ends at once.
    QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired() && m_server.state() == QProcess::Running) {
        if (DisplayClient(name).connected()) {
            m_name = name;
            return true;
        }
        m_server.waitForFinished(kPollMs);
    }
    if (m_server.state() != QProcess::NotRunning) {
        m_server.kill();
        m_server.waitForFinished(kStopTimeoutMs);
    }
    return false;
}
