#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The built program, run in a home of its own as a user would start it, without the log
// settings of the environment, its log read line by line. The program finds the built QML
// modules through the import path given, as the run script points it there; told none, it
// finds what the program's own folder offers. Without a display it is started on a platform
// that shows nothing.
class ProgramRun
{
public:
    struct Options
    {
        QStringList arguments;
        // The QML import path, or none.
        QString importPath;
        // The display to show the window on; empty for the one of the environment.
        QString display;
        // False: no display at all.
        bool withDisplay = true;
        // The command the program is started through (one that runs it as another user), or
        // none.
        QStringList launcher;
    };

    static constexpr int StartTimeoutMs = 60000;
    static constexpr int StopTimeoutMs = 30000;
    // "[hh:mm:ss] " before every line the program logs.
    static const QRegularExpression& timePrefix();

    ProgramRun(const QString& program, const QString& home, const Options& options);
    ~ProgramRun();

    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Reads the program's log until a line equal to text (after the time prefix) appears.
    bool waitForLine(const QString& text, int timeoutMs = StartTimeoutMs);
    // The same, for the first line that matches the pattern whole.
    bool waitForMatch(const QRegularExpression& pattern, int timeoutMs = StartTimeoutMs);
    // Reads what the program has logged for at most the time given; false once it has ended.
    bool readFor(int timeoutMs);

    void send(int signalNumber);
    bool waitForExit(int timeoutMs = StopTimeoutMs);
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    qint64 processId() const { return m_process.processId(); }

    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }

    QStringList lines() const { return m_lines; }
    // The lines without their time prefix.
    QStringList messages() const;
    // Every line, for a failure's message.
    std::string log() const { return m_lines.join(QLatin1Char('\n')).toStdString(); }

private:
    void read();

    QProcess m_process;
    QString m_pending;
    QStringList m_lines;
};
