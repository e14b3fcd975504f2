/*
 * Starts a program as a child process with an adjusted environment and collects its standard error
 * as log lines. The constructor launches it without waiting for the start to succeed. Output moves
 * into the lines only through read(), which the wait functions and readFor call, so lines and
 * messages stay as they were between those calls. The destructor kills a program that is still
 * running.
 */
#include "tests/support/ProgramRun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

#include <sys/types.h>

#include <csignal>

const QRegularExpression& ProgramRun::timePrefix()
{
    static const QRegularExpression prefix(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\] "));
    return prefix;
}

ProgramRun::ProgramRun(const QString& program, const QString& home, const Options& options)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    // Dropped first, so that an inherited path cannot stand in when the options give none.
    environment.remove(QStringLiteral("QML2_IMPORT_PATH"));
    // The program chooses its scene graph itself, as it does for a user.
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    environment.remove(QStringLiteral("QMLSCENE_DEVICE"));
    if (!options.importPath.isEmpty())
        environment.insert(QStringLiteral("QML2_IMPORT_PATH"), options.importPath);
    if (!options.display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), options.display);
    // Comes after the display is set, so withDisplay = false wins even when a display is named.
    if (!options.withDisplay)
        environment.remove(QStringLiteral("DISPLAY"));
    // Also covers an environment that had no display to begin with.
    if (environment.value(QStringLiteral("DISPLAY")).isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_process.setProcessEnvironment(environment);
    // A home that cannot be entered is no place to start from.
    m_process.setWorkingDirectory(QFileInfo(home).isDir() ? home : QDir::tempPath());
    // A launcher ends by running the program in its own place: the process is the program's.
    if (options.launcher.isEmpty()) {
        m_process.setProgram(program);
        m_process.setArguments(options.arguments);
    } else {
        m_process.setProgram(options.launcher.front());
        // A launcher {"a", "b"} with program "p" and arguments {"x"} runs a with the arguments b,
        // p, x.
        m_process.setArguments(options.launcher.mid(1) + QStringList{program} + options.arguments);
    }
    m_process.start();
}

ProgramRun::~ProgramRun()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(StopTimeoutMs);
    }
}

bool ProgramRun::waitForLine(const QString& text, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // Searches all lines since the start, so a line read earlier succeeds at once, even after the
    // program has ended.
    while (!messages().contains(text)) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return false;
        // Waits in short slices so that the deadline and the end of the process are checked again
        // even when nothing is logged.
        m_process.waitForReadyRead(100);
        read();
    }
    return true;
}

bool ProgramRun::waitForMatch(const QRegularExpression& pattern, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (messages().indexOf(pattern) < 0) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return false;
        m_process.waitForReadyRead(20);
        read();
    }
    return true;
}

bool ProgramRun::readFor(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        // Never waits past the deadline by more than a moment: with 400 ms left it waits up to 50,
        // with 20 left up to 20.
        m_process.waitForReadyRead(int(qBound<qint64>(1, deadline.remainingTime(), 50)));
        read();
    }
    // Picks up what arrived after the last pass of the loop.
    read();
    return m_process.state() != QProcess::NotRunning;
}

void ProgramRun::send(int signalNumber)
{
    // Without a running process the id is 0, and kill with 0 would signal the caller's own process
    // group.
    if (m_process.state() != QProcess::NotRunning)
        ::kill(static_cast<pid_t>(m_process.processId()), signalNumber);
}

bool ProgramRun::waitForExit(int timeoutMs)
{
    // The state is tested first because waitForFinished returns false for a process that has
    // already finished.
    const bool finished = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
    read();
    return finished;
}

QStringList ProgramRun::messages() const
{
    QStringList stripped;
    for (QString line : m_lines)
        stripped << line.remove(timePrefix());
    return stripped;
}

void ProgramRun::read()
{
    m_pending += QString::fromUtf8(m_process.readAllStandardError());
    // Only complete lines are passed on: "ab\ncd\nef" adds "ab" and "cd" and keeps "ef" until its
    // newline arrives.
    const int end = m_pending.lastIndexOf(QLatin1Char('\n'));
    if (end < 0)
        return;
    m_lines += m_pending.left(end).split(QLatin1Char('\n'));
    m_pending = m_pending.mid(end + 1);
}
