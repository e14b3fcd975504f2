#include "tests/e2e/QuitSweep.h"

#include "database/sqlite/SqLiteDatabase.h"
#include "tests/e2e/DesktopConsole.h"
#include "tests/e2e/SharedHome.h"
#include "tests/support/StopClock.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <exception>

namespace QuitSweep {

namespace {

constexpr int kDefaultRuns = 1;
// A quit ends within two seconds of the program's own time (the time on the clock less the
// time the rest of the machine held it up, see StopClock), as the README says of the optimised
// program. The Debug program runs the same steps unoptimised: on a machine at a load of 25 to 30
// its quits took up to 3.4 s of its own time (a quit during a crossfade), so it is given 5 s,
// still short of the session thread's own wait at a quit (5.5 s) and far short of a wait for
// a lock. A build with the sanitizers runs its code some three times slower again.
constexpr qint64 kQuitWithinMs = 2000;
constexpr qint64 kDebugQuitWithinMs = 5000;
constexpr qint64 kSanitizedSlowdown = 3;

QString sweepBuild()
{
    return qEnvironmentVariable("MIXDESK_QUIT_SWEEP_BUILD");
}

// Whether the sweep's build has the sanitizers, as its CMake cache records (the sweep may also
// run against an optimised build, which keeps the plain bound).
bool sweepBuildIsSanitized()
{
    const QString build = sweepBuild();
    if (build.isEmpty())
        return false;
    QFile cache(QDir(build).filePath(QStringLiteral("CMakeCache.txt")));
    if (!cache.open(QIODevice::ReadOnly))
        return true;
    return cache.readAll().contains("MIXDESK_ASAN:BOOL=ON");
}

} // namespace

const char* name(Way way)
{
    return way == Way::Signal ? "SIGTERM" : "window closed";
}

QString program()
{
    const QString build = sweepBuild();
    return build.isEmpty() ? QStringLiteral(MIXDESK_PROGRAM) : QDir(build).filePath(QStringLiteral("app/mixdesk"));
}

QString importPath()
{
    const QString build = sweepBuild();
    return build.isEmpty() ? QStringLiteral(MIXDESK_QML_MODULES) : QDir(build).filePath(QStringLiteral("qml"));
}

int runsPerWay()
{
    bool ok = false;
    const int runs = qEnvironmentVariableIntValue("MIXDESK_QUIT_SWEEP_RUNS", &ok);
    return ok && runs > 0 ? runs : kDefaultRuns;
}

QString apply(const QString& sessionFile, const std::vector<std::string>& statements)
{
    if (statements.empty())
        return QString();
    try {
        Kestrune::Database::SqLiteDatabase file(sessionFile, Kestrune::Database::SqLiteDatabase::OpenMode::ReadWriteCreate);
        file.execute("BEGIN;");
        for (const std::string& statement : statements)
            file.execute(statement);
        file.execute("COMMIT;");
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    }
    return QString();
}

bool installPlugin(const QString& home, const char* builtFile)
{
    const QString folder = QDir(home).filePath(QStringLiteral(".plugins/") + QString::fromLatin1(builtFile).section('.', 0, 0));
    return QDir().mkpath(folder)
        && QFile::copy(QStringLiteral(MIXDESK_TEST_PLUGIN_DIR "/") + QString::fromLatin1(builtFile),
                       QDir(folder).filePath(QString::fromLatin1(builtFile)));
}

bool waitForPluginsStarted(ProgramRun& program, int count)
{
    static const QRegularExpression started(QStringLiteral("^Plugin path: \\t.*$"));
    QDeadlineTimer deadline(ProgramRun::StartTimeoutMs);
    while (program.messages().filter(started).size() < count) {
        if (deadline.hasExpired() || !program.readFor(50))
            return false;
    }
    return true;
}

qint64 quitBoundMs(const ProgramRun& program)
{
    // The program logs its build type as it starts.
    const qint64 bound = program.messages().contains(QStringLiteral("Build type: Debug")) ? kDebugQuitWithinMs
                                                                                           : kQuitWithinMs;
    return sweepBuildIsSanitized() ? bound * kSanitizedSlowdown : bound;
}

std::vector<std::string> misuseLines(const ProgramRun& program)
{
    // Besides the sanitizers' reports, what Qt says of an object, thread, timer or lock used
    // past its lifetime or from a thread that does not own it.
    static const QRegularExpression misuse(
        QStringLiteral("AddressSanitizer|UndefinedBehaviorSanitizer|runtime error:|terminate called|"
                       // QThread, QWaitCondition; a QMutex
                       "destroyed while|destroying locked mutex|"
                       // QObject's and QBasicTimer's timers, QSocketNotifier, parents, events
                       "from another thread|different thread|is not the object's thread|QBasicTimer|"
                       "can only be used with threads started with QThread|exited after QThreadStorage|"
                       // The program's own word of a thread it could not end.
                       "is left running"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<std::string> lines;
    for (const QString& line : program.lines()) {
        if (line.contains(misuse))
            lines.push_back(line.toStdString());
    }
    return lines;
}

void quitAndExpectCleanEnd(DesktopConsole& console, Way way)
{
    ProgramRun& program = console.program();
    StopClock quitting(program);
    if (way == Way::Signal)
        program.send(SIGTERM);
    else
        ASSERT_TRUE(console.closeConsoleWindow());
    expectCleanEndOfQuit(console, way, quitting);
}

void expectCleanEndOfQuit(DesktopConsole& console, Way way, StopClock& quitting)
{
    ProgramRun& program = console.program();
    ASSERT_TRUE(quitting.waitForExit(program, ProgramRun::StopTimeoutMs))
        << "still running after the quit (" << name(way) << "):\n" << program.log();
    EXPECT_LE(quitting.ownMs(), quitBoundMs(program)) << name(way) << ": " << quitting.describe() << "\n" << program.log();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << name(way) << ":\n" << program.log();
    EXPECT_EQ(program.exitCode(), 0) << name(way) << ":\n" << program.log();
    const std::vector<std::string> misuse = misuseLines(program);
    EXPECT_TRUE(misuse.empty()) << name(way) << ": " << misuse.front() << "\n" << program.log();
}

void startedAndQuit(DesktopConsole& console)
{
    SharedHome::fill(console, QStringLiteral("first-start"), [&console] {
        ASSERT_TRUE(console.start());
        ASSERT_NO_FATAL_FAILURE(quitAndExpectCleanEnd(console, Way::Signal));
    });
}

} // namespace QuitSweep
