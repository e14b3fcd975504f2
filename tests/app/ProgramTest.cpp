#include "tests/support/QStringPrinter.h"

#include "app/SystemInfo.h"
#include "tests/app/DisplayClient.h"
#include "tests/support/ChosenFileFixtures.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <csignal>
#include <functional>
#include <optional>

namespace {

constexpr int kStartTimeoutMs = 60000;
constexpr int kStopTimeoutMs = 30000;
constexpr int kFileTimeoutMs = 15000;

const QString kRootLoadedLine = QStringLiteral("Loaded qrc:/DesktopMain.qml");
// The last line of the working session's load, which follows the root window's.
const QString kReadyLine = QStringLiteral("Session has number of snapshots: 1");
const QRegularExpression kTimePrefix(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\] "));

// The built program, run in a home of its own as a user would start it: with the display the
// tests are given (or none), and without the log settings of the environment.
class ProgramRun
{
public:
    // The program finds the built QML modules through the import path, as the run script
    // points it there; a copy of the program elsewhere, told nothing, finds none.
    // Without a display the program is started on a platform that shows nothing.
    ProgramRun(const QString& home, const QStringList& arguments, const QString& program = QStringLiteral(MIXDESK_PROGRAM),
               bool display = true)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
        environment.remove(QStringLiteral("QT_LOGGING_RULES"));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        environment.remove(QStringLiteral("QML2_IMPORT_PATH"));
        if (program == QStringLiteral(MIXDESK_PROGRAM))
            environment.insert(QStringLiteral("QML2_IMPORT_PATH"), QStringLiteral(MIXDESK_QML_MODULES));
        if (!display) {
            environment.remove(QStringLiteral("DISPLAY"));
            // Drawn without a graphics context, which a platform without a display lacks.
            environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        }
        if (environment.value(QStringLiteral("DISPLAY")).isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(environment);
        // A home that cannot be entered is no place to start from.
        m_process.setWorkingDirectory(QFileInfo(home).isDir() ? home : QDir::tempPath());
        m_process.setProgram(program);
        m_process.setArguments(arguments);
        m_process.start();
    }

    ~ProgramRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kStopTimeoutMs);
        }
    }

    // Reads the program's log until a line equal to text (after the time prefix) appears.
    bool waitForLine(const QString& text, int timeoutMs = kStartTimeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!messages().contains(text)) {
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(100);
            read();
        }
        return true;
    }

    // The same, for the first line that matches the pattern whole.
    bool waitForMatch(const QRegularExpression& pattern, int timeoutMs = kStartTimeoutMs)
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

    void send(int signalNumber) { ::kill(static_cast<pid_t>(m_process.processId()), signalNumber); }

    // Closes the program's shown window as its close button would, once there is one; false if
    // none showed within the time.
    bool closeWindow(DisplayClient& display, int timeoutMs = kStartTimeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            const std::vector<quint32> windows = display.closableWindowsOf(m_process.processId());
            if (windows.size() == 1)
                return display.requestClose(windows.front());
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(10);
            read();
        }
    }

    bool waitForExit(int timeoutMs = kStopTimeoutMs)
    {
        const bool finished = m_process.waitForFinished(timeoutMs);
        read();
        return finished;
    }

    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }

    QStringList lines() const { return m_lines; }
    // The lines without their time prefix.
    QStringList messages() const
    {
        QStringList stripped;
        for (QString line : m_lines)
            stripped << line.remove(kTimePrefix);
        return stripped;
    }

private:
    void read()
    {
        m_pending += QString::fromUtf8(m_process.readAllStandardError());
        const int end = m_pending.lastIndexOf(QLatin1Char('\n'));
        if (end < 0)
            return;
        m_lines += m_pending.left(end).split(QLatin1Char('\n'));
        m_pending = m_pending.mid(end + 1);
    }

    QProcess m_process;
    QString m_pending;
    QStringList m_lines;
};

// Read-only looks into the working file while the program may be writing it.
class SessionFile
{
public:
    explicit SessionFile(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
            return;
        }
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~SessionFile() { sqlite3_close(m_db); }

    // The rows of a query, each row's columns joined by "|"; empty when it cannot be read.
    QStringList rows(const char* sql) const
    {
        QStringList result;
        sqlite3_stmt* statement = nullptr;
        if (!m_db || sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            return result;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList columns;
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
            result << columns.join(QLatin1Char('|'));
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* m_db = nullptr;
};

// The program writes through a worker thread: what it has written shows after a while.
QStringList rowsOnceEqual(const QString& path, const char* sql, const QStringList& expected)
{
    QDeadlineTimer deadline(kFileTimeoutMs);
    QStringList rows;
    do {
        rows = SessionFile(path).rows(sql);
        if (rows == expected)
            break;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return rows;
}

// The entries found in order within lines, or the first one missing.
std::optional<QString> missingInOrder(const QStringList& lines, const QStringList& patterns)
{
    int from = 0;
    for (const QString& pattern : patterns) {
        const QRegularExpression expression(QStringLiteral("^%1$").arg(pattern));
        const int found = lines.indexOf(expression, from);
        if (found < 0)
            return pattern;
        from = found + 1;
    }
    return std::nullopt;
}

const char* const kSessionRow = "SELECT id, name, masterFaderChannelType, masterFaderChannelNumber, "
                                "defaultSnapshotNumber, crashRecovery FROM Session";
const char* const kSnapshotRows = "SELECT id, number FROM Snapshot ORDER BY id";

class ProgramTest : public ::testing::Test
{
protected:
    QString workingFile() const { return QDir(home.path()).filePath(QStringLiteral(".autosave.session")); }

    QTemporaryDir home;
};

TEST_F(ProgramTest, StartsLoadsTheWorkingSessionAndStopsInOrderOnSigterm)
{
    ProgramRun program(home.path(), {});
    ASSERT_TRUE(program.waitForLine(kReadyLine)) << program.lines().join('\n').toStdString();

    // Before the log pattern: the engine's start, then what the program runs on.
    const QStringList lines = program.lines();
    QStringList start{"EMS: Desktop engine connection closed", "EMS: Open called when not in console\\.",
                      "EMS: Cold boot\\. Initialising all channels", "Engine start\\.\\.\\.", "API details"};
    // The values are the program's own; the keys are the same in every build.
    for (const auto& line : apiDetails())
        start << QRegularExpression::escape(line.first) + ": .*";
    start << "Build details";
    for (const auto& line : buildDetails())
        start << QRegularExpression::escape(line.first) + ": .*";
    EXPECT_EQ(missingInOrder(lines, start).value_or("all there").toStdString(), "all there");
    const int lastPlain = lines.indexOf(QRegularExpression(QStringLiteral("^%1$").arg(start.last())),
                                        lines.indexOf("Build details"));
    ASSERT_GE(lastPlain, 0);
    for (int i = 0; i <= lastPlain; ++i)
        EXPECT_FALSE(kTimePrefix.match(lines[i]).hasMatch()) << lines[i].toStdString();
    // Every later message has the prefix; a message of several lines has it on its first, its
    // other lines are indented or empty, or are the separator lines of the plug-in hosts'
    // reports (the interface host's report begins with one).
    const QRegularExpression separator(QStringLiteral("^=+$"));
    for (int i = lastPlain + 1; i < lines.size(); ++i) {
        if (!lines[i].isEmpty() && !lines[i].startsWith(QLatin1Char(' ')) && !separator.match(lines[i]).hasMatch()) {
            EXPECT_TRUE(kTimePrefix.match(lines[i]).hasMatch()) << "line " << i << ": " << lines[i].toStdString();
        }
    }
    // The working session loads once the window has.
    EXPECT_EQ(missingInOrder(program.messages(),
                             {QRegularExpression::escape(kRootLoadedLine), "Starting loading of new/unsaved session",
                              "Loading console data took \\d+ milliseconds",
                              "Loaded new/unsaved session in \\d+ milliseconds", "Session has number of snapshots: 1"})
                  .value_or("all there")
                  .toStdString(),
              "all there");

    // The working file while it runs: a new session with its reserved snapshots and one
    // ordinary snapshot, its default, and the crash-recovery mark set.
    EXPECT_EQ(SessionFile(workingFile()).rows("PRAGMA user_version"), QStringList{"99"});
    EXPECT_EQ(rowsOnceEqual(workingFile(), kSessionRow, {"1|Session|3|25|1|1"}), QStringList{"1|Session|3|25|1|1"});
    const QStringList snapshots = SessionFile(workingFile()).rows(kSnapshotRows);
    ASSERT_EQ(snapshots.size(), 3) << snapshots.join(' ').toStdString();
    EXPECT_EQ(snapshots[0], "0|65535");
    EXPECT_EQ(snapshots[1], "9999|65534");
    EXPECT_TRUE(snapshots[2].endsWith("|1")) << snapshots[2].toStdString();

    // No plug-in folder in the home: said once; the window and its views load without a
    // QML complaint.
    const QString noPlugins = QStringLiteral("No plugins found from: \"%1/.plugins\"").arg(home.path());
    EXPECT_EQ(program.messages().filter(QRegularExpression("^" + QRegularExpression::escape(noPlugins) + "$")).size(), 1)
        << program.lines().join('\n').toStdString();
    EXPECT_TRUE(program.lines().filter(QRegularExpression("\\.qml:\\d+")).isEmpty()) << program.lines().join('\n').toStdString();

    const int running = program.lines().size();
    program.send(SIGTERM);
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    const QStringList stopping = program.lines().mid(running);
    EXPECT_EQ(stopping.filter(QRegularExpression(kTimePrefix.pattern() + "WARNING: EMS: Desktop engine connection closed$"))
                  .size(),
              1)
        << stopping.join('\n').toStdString();
    const QStringList waits = stopping.filter(QRegularExpression("Waiting .* to finish"));
    QStringList seen;
    for (const QString& wait : waits)
        seen << QString(wait).remove(kTimePrefix);
    // Only for a thread still running: any of them may have ended already.
    QStringList expected;
    for (const char* line : {"Waiting core thread to finish...", "Waiting engine thread to finish...",
                             "Waiting plugin thread to finish...", "Waiting session thread to finish..."}) {
        if (seen.contains(line))
            expected << line;
    }
    EXPECT_EQ(seen, expected) << "each at most once, in order";
    EXPECT_FALSE(program.lines().join('\n').contains("QThread: Destroyed while thread is still running"));

    EXPECT_EQ(SessionFile(workingFile()).rows("SELECT crashRecovery FROM Session"), QStringList{"0"});
    EXPECT_EQ(SessionFile(workingFile()).rows("PRAGMA integrity_check"), QStringList{"ok"});
}

struct StartOptions
{
    const char* name;
    QStringList arguments;
    bool warm;
    int stopSignal;
};

void PrintTo(const StartOptions& options, std::ostream* out)
{
    *out << options.arguments.join(' ').toStdString();
}

class ProgramOptionsTest : public ::testing::TestWithParam<StartOptions>
{
};

// Only the warm-boot option changes the boot; unknown arguments are passed over without a
// usage text, and SIGINT stops the program as SIGTERM does.
TEST_P(ProgramOptionsTest, StartsWithTheBootItsArgumentsAskFor)
{
    const StartOptions& run = GetParam();
    QTemporaryDir runHome;
    ProgramRun program(runHome.path(), run.arguments);
    ASSERT_TRUE(program.waitForLine(kReadyLine)) << program.lines().join('\n').toStdString();
    const QStringList messages = program.messages();
    EXPECT_EQ(messages.contains("EMS: Warm boot. Not initialising channels"), run.warm);
    EXPECT_EQ(messages.contains("EMS: Cold boot. Initialising all channels"), !run.warm);
    EXPECT_TRUE(messages.filter(QRegularExpression("^Usage|^Unknown option", QRegularExpression::CaseInsensitiveOption))
                    .isEmpty());

    program.send(run.stopSignal);
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Arguments, ProgramOptionsTest,
                         ::testing::Values(StartOptions{"WarmBoot", {"--warm-boot"}, true, SIGINT},
                                           StartOptions{"SingleDash", {"-warm-boot"}, false, SIGTERM},
                                           StartOptions{"UnknownWords", {"--developer", "--bogus", "word"}, false,
                                                        SIGINT}),
                         [](const ::testing::TestParamInfo<StartOptions>& info) { return info.param.name; });

TEST_F(ProgramTest, AKilledProgramLeavesItsCrashMarkAndTheNextStartLoadsTheSameFile)
{
    QStringList snapshots;
    {
        ProgramRun program(home.path(), {});
        ASSERT_TRUE(program.waitForLine(kReadyLine)) << program.lines().join('\n').toStdString();
        ASSERT_EQ(rowsOnceEqual(workingFile(), "SELECT crashRecovery FROM Session", {"1"}), QStringList{"1"});
        snapshots = SessionFile(workingFile()).rows(kSnapshotRows);
        program.send(SIGKILL);
        ASSERT_TRUE(program.waitForExit());
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
    }
    EXPECT_EQ(SessionFile(workingFile()).rows("SELECT crashRecovery FROM Session"), QStringList{"1"});
    ASSERT_EQ(snapshots.size(), 3);

    ProgramRun program(home.path(), {});
    ASSERT_TRUE(program.waitForLine(kReadyLine)) << program.lines().join('\n').toStdString();
    EXPECT_TRUE(program.messages().filter(QRegularExpression("^Creating new snapshot")).isEmpty())
        << "the stored snapshot is loaded, not made again";
    EXPECT_TRUE(program.messages().contains("Session has number of snapshots: 1"));
    EXPECT_EQ(SessionFile(workingFile()).rows(kSnapshotRows), snapshots);
    EXPECT_EQ(SessionFile(workingFile()).rows("SELECT id, name FROM Session"), QStringList{"1|Session"});
    program.send(SIGTERM);
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(SessionFile(workingFile()).rows("SELECT crashRecovery FROM Session"), QStringList{"0"});
}

} // namespace

namespace {

TEST_F(ProgramTest, AnUnreadableWorkingFileIsKeptAsideAndTheProgramStartsClean)
{
    {
        QFile file(workingFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a session file, but somebody's work");
    }

    ProgramRun program(home.path(), {});
    ASSERT_TRUE(program.waitForLine(kReadyLine)) << program.lines().join('\n').toStdString();
    EXPECT_FALSE(program.messages().filter(QRegularExpression("^WARNING: Unable to open autosave session\\.")).isEmpty());
    EXPECT_TRUE(program.messages().contains("Session has number of snapshots: 1"));

    const QStringList aside = QDir(home.path()).entryList({".autosave.session.unreadable-*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QDir(home.path()).filePath(aside.front()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("not a session file, but somebody's work"));
    EXPECT_EQ(rowsOnceEqual(workingFile(), "SELECT id, name FROM Session", {"1|Session"}), QStringList{"1|Session"});

    program.send(SIGTERM);
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace

namespace {

// The seconds of the day of a log line's time prefix.
int secondOfDay(const QString& line)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^\\[(\\d\\d):(\\d\\d):(\\d\\d)\\] ")).match(line);
    return match.hasMatch() ? match.captured(1).toInt() * 3600 + match.captured(2).toInt() * 60 + match.captured(3).toInt()
                            : -1;
}

int indexOfMessage(const QStringList& lines, const QString& pattern)
{
    return lines.indexOf(QRegularExpression(kTimePrefix.pattern() + pattern + "$"));
}

// The core plug-ins start once, two seconds after the loop has begun, that is after the
// working session has loaded. A plug-in whose start throws shows when that happened.
TEST_F(ProgramTest, CorePluginsStartTwoSecondsAfterTheSessionHasLoaded)
{
    const QString folder = QDir(home.path()).filePath(QStringLiteral(".plugins/thrower"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString plugin = QDir(folder).filePath(QStringLiteral("libcore_start_throws.dylib"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MIXDESK_TEST_PLUGIN_DIR "/libcore_start_throws.dylib"), plugin));

    ProgramRun program(home.path(), {});
    const QString started = QStringLiteral("WARNING: Core plugin %1 threw from start: start failed").arg(plugin);
    ASSERT_TRUE(program.waitForLine(started)) << program.lines().join('\n').toStdString();
    const QStringList lines = program.lines();
    const int ready = indexOfMessage(lines, QRegularExpression::escape(kReadyLine));
    const int start = indexOfMessage(lines, QRegularExpression::escape(started));
    ASSERT_GE(ready, 0);
    ASSERT_GT(start, ready);
    int gap = secondOfDay(lines[start]) - secondOfDay(lines[ready]);
    if (gap < 0)
        gap += 24 * 3600;
    EXPECT_GE(gap, 2) << lines[ready].toStdString() << " / " << lines[start].toStdString();

    program.send(SIGTERM);
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.messages().filter(started).size(), 1) << "started once";
}

// A program that cannot load its root window says why, shuts down as on a quit and fails.
TEST_F(ProgramTest, ARootWindowThatDoesNotLoadEndsTheProgramWithStatusOne)
{
    QTemporaryDir elsewhere;
    const QString copy = QDir(elsewhere.path()).filePath(QStringLiteral("mixdesk"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MIXDESK_PROGRAM), copy));
    ASSERT_TRUE(QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeOwner));

    ProgramRun program(home.path(), {}, copy);
    ASSERT_TRUE(program.waitForExit()) << program.lines().join('\n').toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const QStringList failed =
        program.messages().filter(QRegularExpression("^CRITICAL: Failed to load qrc:/DesktopMain\\.qml"));
    ASSERT_EQ(failed.size(), 1) << program.lines().join('\n').toStdString();
    const QString all = program.lines().join('\n');
    EXPECT_TRUE(all.contains("Quorvel.")) << "the QML errors name what was missing";
    EXPECT_FALSE(all.contains("Starting loading of")) << "no session is loaded without a window";
    EXPECT_FALSE(all.contains("QThread: Destroyed while thread is still running"));
}

} // namespace

namespace {

// Without a working file the program cannot go on. Without a display it says in its log which
// folder cannot be written and why, shuts down as on a quit and fails, and makes or changes no
// file. A home below a plain file cannot be written by anybody; a read-only one only by root.
TEST_F(ProgramTest, AnUnwritableHomeEndsTheProgramWithStatusOneAndChangesNothing)
{
    const QByteArray work("not a session file, but somebody's work");
    QFile plain(QDir(home.path()).filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write(work);
    plain.close();
    const QString readOnly = QDir(home.path()).filePath(QStringLiteral("readonly"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    QFile working(QDir(readOnly).filePath(QStringLiteral(".autosave.session")));
    ASSERT_TRUE(working.open(QIODevice::WriteOnly));
    working.write(work);
    working.close();
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    QStringList homes{plain.fileName() + QStringLiteral("/home")};
    if (::geteuid() != 0)
        homes << readOnly;
    for (const QString& unwritable : homes) {
        SCOPED_TRACE(unwritable.toStdString());
        ProgramRun program(unwritable, {}, QStringLiteral(MIXDESK_PROGRAM), false);
        ASSERT_TRUE(program.waitForExit()) << program.lines().join('\n').toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1) << program.lines().join('\n').toStdString();
        const QString named = QStringLiteral("^CRITICAL: The session folder %1 cannot be written: .+$")
                                  .arg(QRegularExpression::escape(unwritable));
        EXPECT_EQ(program.messages().filter(QRegularExpression(named)).size(), 1) << program.lines().join('\n').toStdString();
        EXPECT_FALSE(program.messages().filter(QRegularExpression("^WARNING: Unable to load clean session\\.")).isEmpty());
        EXPECT_FALSE(program.lines().join('\n').contains("QThread: Destroyed while thread is still running"));
    }

    // With a display the message waits for the user; the program ends with the failed status
    // however it is stopped.
    {
        const QString unwritable = plain.fileName() + QStringLiteral("/home");
        ProgramRun program(unwritable, {});
        const QRegularExpression named(QStringLiteral("^CRITICAL: The session folder %1 cannot be written: .+$")
                                           .arg(QRegularExpression::escape(unwritable)));
        QDeadlineTimer deadline(kStartTimeoutMs);
        while (program.messages().filter(named).isEmpty() && !deadline.hasExpired() && !program.waitForExit(100)) {
        }
        ASSERT_EQ(program.messages().filter(named).size(), 1) << program.lines().join('\n').toStdString();
        EXPECT_FALSE(program.waitForExit(1000)) << "still showing the message";
        program.send(SIGTERM);
        ASSERT_TRUE(program.waitForExit());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
    }

    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"plain", "readonly"}));
    EXPECT_EQ(QDir(readOnly).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{".autosave.session"});
    for (const QString& path : {plain.fileName(), working.fileName()}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), work) << path.toStdString();
    }
}

constexpr int kStopWithinMs = 2000;

// How the program is told to stop: the termination signal, or the user closing its window.
enum class StopBy
{
    Sigterm,
    ClosedWindow
};

// A moment of the start-up, named by the log line after which the program is told to stop.
struct StopMoment
{
    const char* name;
    // A pattern of the whole line.
    QString line;
    // The home holds the working file of an earlier run, so the start-up loads a stored
    // session rather than making a new one.
    bool storedSession;
    StopBy stop = StopBy::Sigterm;
};

void PrintTo(const StopMoment& moment, std::ostream* out)
{
    *out << moment.name;
}

class ProgramStopTest : public ::testing::TestWithParam<StopMoment>
{
protected:
    QString workingFile() const { return QDir(home.path()).filePath(QStringLiteral(".autosave.session")); }

    QTemporaryDir home;
};

// SIGTERM at any moment of the start-up, the session load included, ends the program in
// order within two seconds, and so does closing the window once it shows; the working file is
// whole and holds the stored session as it was (or, started without one, a whole new session
// or none).
TEST_P(ProgramStopTest, AStopEndsTheStartUpWithinTwoSecondsAndKeepsTheWorkingFileWhole)
{
    const StopMoment& moment = GetParam();
    DisplayClient display;
    if (moment.stop == StopBy::ClosedWindow && !display.connected())
        GTEST_SKIP() << "no display to close a window on";
    QStringList storedSession;
    QStringList storedSnapshots;
    if (moment.storedSession) {
        ProgramRun first(home.path(), {});
        ASSERT_TRUE(first.waitForLine(kReadyLine)) << first.lines().join('\n').toStdString();
        first.send(SIGTERM);
        ASSERT_TRUE(first.waitForExit());
        ASSERT_EQ(first.exitCode(), 0);
        storedSession = SessionFile(workingFile()).rows(kSessionRow);
        storedSnapshots = SessionFile(workingFile()).rows(kSnapshotRows);
        ASSERT_EQ(storedSession.size(), 1);
        ASSERT_EQ(storedSnapshots.size(), 3);
    }

    ProgramRun program(home.path(), {});
    ASSERT_TRUE(program.waitForMatch(QRegularExpression(QStringLiteral("^%1$").arg(moment.line))))
        << program.lines().join('\n').toStdString();
    QElapsedTimer stopping;
    stopping.start();
    if (moment.stop == StopBy::ClosedWindow)
        ASSERT_TRUE(program.closeWindow(display)) << program.lines().join('\n').toStdString();
    else
        program.send(SIGTERM);
    ASSERT_TRUE(program.waitForExit()) << program.lines().join('\n').toStdString();
    const qint64 tookMs = stopping.elapsed();
    const std::string log = program.lines().join('\n').toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << log;
    EXPECT_EQ(program.exitCode(), 0) << log;
    EXPECT_LE(tookMs, kStopWithinMs) << log;
    EXPECT_FALSE(program.lines().join('\n').contains("QThread: Destroyed while thread is still running"));

    if (!QFile::exists(workingFile())) {
        EXPECT_FALSE(moment.storedSession) << "the stored session is gone";
        return;
    }
    EXPECT_EQ(SessionFile(workingFile()).rows("PRAGMA integrity_check"), QStringList{"ok"});
    const QStringList session = SessionFile(workingFile()).rows(kSessionRow);
    if (moment.storedSession) {
        EXPECT_EQ(session, storedSession) << "closed cleanly, as before";
        EXPECT_EQ(SessionFile(workingFile()).rows(kSnapshotRows), storedSnapshots);
    } else if (!session.isEmpty()) {
        // A new session stored so far: its record, closed cleanly.
        EXPECT_EQ(session, QStringList{"1|Session|3|25|1|0"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ProgramStopTest,
    ::testing::Values(StopMoment{"EngineStarting", QStringLiteral("Engine start\\.\\.\\."), false},
                      StopMoment{"ServicesStarted", QStringLiteral("Build details"), false},
                      StopMoment{"NewSessionLoadStarting", QStringLiteral("Starting loading of new/unsaved session"), false},
                      StopMoment{"StoredSessionLoadStarting", QStringLiteral("Starting loading of new/unsaved session"), true},
                      StopMoment{"StoredConsoleDataLoaded", QStringLiteral("Loading console data took \\d+ milliseconds"), true},
                      StopMoment{"NewConsoleDataLoaded", QStringLiteral("Loading console data took \\d+ milliseconds"), false},
                      StopMoment{"NewChannelsAssigned", QStringLiteral("Channel assignment took \\d+ milliseconds"), false},
                      // The window shows from here on.
                      StopMoment{"WindowClosedNewSessionLoadStarting",
                                 QStringLiteral("Starting loading of new/unsaved session"), false, StopBy::ClosedWindow},
                      StopMoment{"WindowClosedStoredSessionLoadStarting",
                                 QStringLiteral("Starting loading of new/unsaved session"), true, StopBy::ClosedWindow},
                      StopMoment{"WindowClosedStoredConsoleDataLoaded",
                                 QStringLiteral("Loading console data took \\d+ milliseconds"), true, StopBy::ClosedWindow},
                      StopMoment{"WindowClosedNewConsoleDataLoaded",
                                 QStringLiteral("Loading console data took \\d+ milliseconds"), false, StopBy::ClosedWindow},
                      StopMoment{"WindowClosedNewChannelsAssigned",
                                 QStringLiteral("Channel assignment took \\d+ milliseconds"), false, StopBy::ClosedWindow}),
    [](const ::testing::TestParamInfo<StopMoment>& info) { return info.param.name; });

// Plug-in libraries that are a FIFO and a device (links to them, as a folder of plug-ins
// may hold): the program reads neither, reports each by name with the reason, and a stop
// then ends it in order within two seconds.
TEST_F(ProgramTest, PluginFilesThatAreNoRegularFilesAreNotReadAndAStopEndsTheProgramAtOnce)
{
    const QString fifo = QDir(home.path()).filePath(QStringLiteral("fifo"));
    ASSERT_TRUE(ChosenFileFixtures::makeFifo(fifo));
    QStringList refusals;
    for (const char* name : {"core_fifo", "ui_fifo", "core_zero"}) {
        const QString folder = QDir(home.path()).filePath(QStringLiteral(".plugins/%1").arg(name));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString library = QDir(folder).filePath(QStringLiteral("lib%1.dylib").arg(name));
        ASSERT_TRUE(ChosenFileFixtures::makeLink(library, QString(name).endsWith("zero") ? "/dev/zero" : fifo));
        refusals << QStringLiteral("Failed to load %1 plugin: %2Error: The file is not read: it is not a regular file")
                        .arg(QString(name).startsWith("core") ? "Core" : "UI", library);
    }

    ProgramRun program(home.path(), {});
    // Each entry of a report follows its separator line of '=' on the same line.
    for (const QString& refusal : refusals)
        ASSERT_TRUE(program.waitForMatch(QRegularExpression("^=*" + QRegularExpression::escape(refusal) + "$"), 30000))
            << program.lines().join('\n').toStdString();
    QElapsedTimer stopping;
    stopping.start();
    program.send(SIGTERM);
    const bool ended = program.waitForExit(kStopWithinMs + 1000);
    const qint64 tookMs = stopping.elapsed();
    ChosenFileFixtures::releaseFifo(fifo);
    ASSERT_TRUE(ended) << program.lines().join('\n').toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_LE(tookMs, kStopWithinMs);
}

} // namespace

