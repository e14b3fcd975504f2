#include "tests/support/QStringPrinter.h"

#include "app/SystemInfo.h"
#include "tests/support/ChosenFileFixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/StopClock.h"
#include "tests/support/SessionFileRows.h"
#include "tests/support/UnprivilegedUser.h"
#include "tests/support/display/DisplayClient.h"

#include "database/sqlite/ReadOnlySessionFile.h"
#include "database/sqlite/SchemaMigrator.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "tests/database/sqlite/SessionFileFixtures.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <functional>
#include <iterator>
#include <optional>

namespace {

constexpr int kStartTimeoutMs = 60000;

const QString kRootLoadedLine = QStringLiteral("Loaded qrc:/DesktopMain.qml");
// The last line of the working session's load, which follows the root window's.
const QString kReadyLine = QStringLiteral("Session has number of snapshots: 1");
const QRegularExpression& kTimePrefix = ProgramRun::timePrefix();

// The built program as the run script starts it, pointed at the built QML modules; a copy of
// the program elsewhere, told nothing, finds none.
class TestedProgram : public ProgramRun
{
public:
    TestedProgram(const QString& home, const QStringList& arguments,
                  const QString& program = QStringLiteral(MIXDESK_PROGRAM), bool display = true,
                  const QStringList& launcher = {})
        : ProgramRun(program, home, options(arguments, program, display, launcher))
    {
    }

    // Closes the program's shown window as its close button would, once there is one; false if
    // none showed within the time.
    bool closeWindow(DisplayClient& display, int timeoutMs = kStartTimeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            const std::vector<quint32> windows = display.closableWindowsOf(processId());
            if (windows.size() == 1)
                return display.requestClose(windows.front());
            if (deadline.hasExpired() || !readFor(10))
                return false;
        }
    }

private:
    static Options options(const QStringList& arguments, const QString& program, bool display,
                           const QStringList& launcher)
    {
        Options options;
        options.arguments = arguments;
        if (program == QStringLiteral(MIXDESK_PROGRAM))
            options.importPath = QStringLiteral(MIXDESK_QML_MODULES);
        options.withDisplay = display;
        options.launcher = launcher;
        return options;
    }
};

// The bytes of a file, to show that it is kept as it was.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList rowsOnceEqual(const QString& path, const char* sql, const QStringList& expected)
{
    return SessionFileRows::rowsOnceEqual(path, sql, expected);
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

    // A first run in the home: it makes the working file and ends in order.
    void runOnce()
    {
        TestedProgram first(home.path(), {});
        ASSERT_TRUE(first.waitForLine(kReadyLine)) << first.log();
        first.send(SIGTERM);
        ASSERT_TRUE(first.waitForExit());
        ASSERT_EQ(first.exitCode(), 0);
    }

    QTemporaryDir home;
};

TEST_F(ProgramTest, StartsLoadsTheWorkingSessionAndStopsInOrderOnSigterm)
{
    TestedProgram program(home.path(), {});
    ASSERT_TRUE(program.waitForLine(kReadyLine)) << program.lines().join('\n').toStdString();

    // The engine's start (the messenger closes the link before it opens it), then what the
    // program runs on.
    QStringList start{"(WARNING: )?EMS: Desktop engine connection closed", "(WARNING: )?EMS: Open called when not in console\\.",
                      "(WARNING: )?EMS: Cold boot\\. Initialising all channels", "Engine start\\.\\.\\.",
                      "API details"};
    // The values are the program's own; the keys are the same in every build.
    for (const auto& line : apiDetails())
        start << QRegularExpression::escape(line.first) + ": .*";
    start << "Build details";
    for (const auto& line : buildDetails())
        start << QRegularExpression::escape(line.first) + ": .*";
    EXPECT_EQ(missingInOrder(program.messages(), start).value_or("all there").toStdString(), "all there");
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
    EXPECT_EQ(SessionFileRows(workingFile()).rows("PRAGMA user_version"), QStringList{"99"});
    EXPECT_EQ(rowsOnceEqual(workingFile(), kSessionRow, {"1|Session|3|25|1|1"}), QStringList{"1|Session|3|25|1|1"});
    const QStringList snapshots = SessionFileRows(workingFile()).rows(kSnapshotRows);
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

    // Every line the program wrote, from its first to its last, carries the time it was
    // written.
    for (const QString& line : program.lines())
        EXPECT_TRUE(kTimePrefix.match(line).hasMatch()) << "no time: " << line.toStdString();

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

    EXPECT_EQ(SessionFileRows(workingFile()).rows("SELECT crashRecovery FROM Session"), QStringList{"0"});
    EXPECT_EQ(SessionFileRows(workingFile()).rows("PRAGMA integrity_check"), QStringList{"ok"});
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
    TestedProgram program(runHome.path(), run.arguments);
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
        TestedProgram program(home.path(), {});
        ASSERT_TRUE(program.waitForLine(kReadyLine)) << program.lines().join('\n').toStdString();
        ASSERT_EQ(rowsOnceEqual(workingFile(), "SELECT crashRecovery FROM Session", {"1"}), QStringList{"1"});
        snapshots = SessionFileRows(workingFile()).rows(kSnapshotRows);
        program.send(SIGKILL);
        ASSERT_TRUE(program.waitForExit());
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
    }
    EXPECT_EQ(SessionFileRows(workingFile()).rows("SELECT crashRecovery FROM Session"), QStringList{"1"});
    ASSERT_EQ(snapshots.size(), 3);

    TestedProgram program(home.path(), {});
    ASSERT_TRUE(program.waitForLine(kReadyLine)) << program.lines().join('\n').toStdString();
    EXPECT_TRUE(program.messages().filter(QRegularExpression("^Creating new snapshot")).isEmpty())
        << "the stored snapshot is loaded, not made again";
    EXPECT_TRUE(program.messages().contains("Session has number of snapshots: 1"));
    EXPECT_EQ(SessionFileRows(workingFile()).rows(kSnapshotRows), snapshots);
    EXPECT_EQ(SessionFileRows(workingFile()).rows("SELECT id, name FROM Session"), QStringList{"1|Session"});
    program.send(SIGTERM);
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(SessionFileRows(workingFile()).rows("SELECT crashRecovery FROM Session"), QStringList{"0"});
}

} // namespace

namespace {

// A working file that cannot be opened as it is: not a session at all, a link that leads
// round in a loop, a session lacking a table the program reads, one holding text where its
// sample rate belongs (which would read as 0 and be written back so), or one with rows that
// refer to rows it lacks. Each is kept aside
// as it is, with its name in the log, and the program starts with a clean session. Each case
// starts the program on its own, so each is a test of its own.
struct UnreadableCase
{
    const char* name;
    std::function<void(const QString&)> write;
};

const auto newestWith = [](const char* sql) {
    return [sql](const QString& path) {
        Kestrune::Database::SqLiteDatabase file(path, Kestrune::Database::SqLiteDatabase::OpenMode::ReadWriteCreate);
        Kestrune::Database::SchemaMigrator().createNewest(file);
        file.execute(sql);
    };
};
const UnreadableCase unreadableCases[] = {
    {"not a session",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("not a session file, but somebody's work");
     }},
    {"a link in a loop",
     [](const QString& path) { ASSERT_EQ(::symlink(".autosave.session", QFile::encodeName(path).constData()), 0); }},
    {"a table missing", newestWith("DROP TABLE Gang;")},
    {"text for the sample rate",
     newestWith("INSERT INTO Session (id, name, sampleRate) VALUES (1, 'Gig', 'fast');")},
    // What the program does not make: a key that takes text, foreign keys to a table the
    // file lacks (as the sqlite3 shell leaves a table rebuilt under its name), a virtual
    // table of a module that no SQLite has.
    {"text in a snapshot's key",
     newestWith("DROP TABLE Snapshot; CREATE TABLE Snapshot (id INT NOT NULL PRIMARY KEY ASC, number INTEGER, "
                "name TEXT, note TEXT, hasUnsavedChanges BOOLEAN, gpoSnapshotBehaviour INTEGER); "
                "INSERT INTO Snapshot (id, number, name) VALUES ('verse', 1, 'Verse');")},
    {"foreign keys to a missing table",
     newestWith("ALTER TABLE Snapshot RENAME TO SnapshotOld; CREATE TABLE Snapshot (id INTEGER NOT NULL PRIMARY "
                "KEY ASC, number INTEGER, name TEXT, note TEXT, hasUnsavedChanges BOOLEAN, gpoSnapshotBehaviour "
                "INTEGER); DROP TABLE SnapshotOld;")},
    {"a virtual table of an unknown module",
     newestWith("PRAGMA writable_schema = ON; INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) "
                "VALUES ('table', 'notes', 'notes', 0, 'CREATE VIRTUAL TABLE notes USING nosuchmodule(a, b)');")},
    // Rows of snapshots the file no longer has (its snapshot table rebuilt by hand): opened,
    // it would show an empty show, and later snapshots could take up the rows left behind.
    {"rows of snapshots that are gone", [](const QString& path) { SessionFileFixtures::writeRowsOfMissingSnapshots(path); }},
};

class UnreadableWorkingFileTest : public ::testing::TestWithParam<int>
{
};

TEST_P(UnreadableWorkingFileTest, IsKeptAsideAndTheProgramStartsClean)
{
    const UnreadableCase& c = unreadableCases[GetParam()];
    SCOPED_TRACE(c.name);
    QTemporaryDir caseHome;
    const QString working = QDir(caseHome.path()).filePath(QStringLiteral(".autosave.session"));
    c.write(working);
    const QFileInfo before(working);
    const QString target = before.symLinkTarget();
    const QByteArray content = before.isSymLink() ? QByteArray() : fileBytes(working);

    TestedProgram program(caseHome.path(), {});
    ASSERT_TRUE(program.waitForLine(kReadyLine)) << program.lines().join('\n').toStdString();
    EXPECT_FALSE(
        program.messages().filter(QRegularExpression("^WARNING: Unable to open autosave session\\.")).isEmpty());
    const QStringList moved =
        program.messages().filter(QRegularExpression("^WARNING: The unreadable session file was moved to "));
    ASSERT_EQ(moved.size(), 1) << program.lines().join('\n').toStdString();

    const QStringList aside = QDir(caseHome.path())
                                  .entryList({"autosave.unreadable-*.session"}, QDir::Files | QDir::System);
    ASSERT_EQ(aside.size(), 1);
    const QString kept = QDir(caseHome.path()).filePath(aside.front());
    EXPECT_TRUE(moved.front().endsWith(kept)) << moved.front().toStdString();
    if (content.isEmpty())
        EXPECT_EQ(QFileInfo(kept).symLinkTarget(), target);
    else
        EXPECT_EQ(fileBytes(kept), content);
    EXPECT_EQ(rowsOnceEqual(working, "SELECT id, name FROM Session", {"1|Session"}), QStringList{"1|Session"});

    program.send(SIGTERM);
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(ProgramTest, UnreadableWorkingFileTest,
                         ::testing::Range(0, int(std::size(unreadableCases))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name;
                             for (const char* c = unreadableCases[info.param].name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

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

    TestedProgram program(home.path(), {});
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

    TestedProgram program(home.path(), {}, copy);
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
        TestedProgram program(unwritable, {}, QStringLiteral(MIXDESK_PROGRAM), false);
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
        TestedProgram program(unwritable, {});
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

// A working file the user may only read (mode 0444, in a home they can write) would take every
// change and drop it. Run as an ordinary user without a display, the program says which file
// cannot be written and why, shuts down as on a quit at once with status 1, and leaves the
// home as it was, byte for byte. Root may write the file, so run as root the program works on
// it as on any other.
TEST_F(ProgramTest, AWorkingFileTheUserCanOnlyReadEndsTheProgramWithStatusOneAndChangesNothing)
{
    const UnprivilegedUser user;
    if (!user.unavailable().isEmpty())
        GTEST_SKIP() << user.unavailable().toStdString();
    {
        // The session of an earlier run.
        TestedProgram program(home.path(), {}, QStringLiteral(MIXDESK_PROGRAM), false);
        ASSERT_TRUE(program.waitForLine(kReadyLine)) << program.log();
        program.send(SIGTERM);
        ASSERT_TRUE(program.waitForExit()) << program.log();
        ASSERT_EQ(program.exitCode(), 0) << program.log();
    }
    ASSERT_TRUE(QFile::setPermissions(workingFile(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(user.own(home.path()));
    const QStringList entries = QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_TRUE(entries.contains(".autosave.session-journal")) << entries.join(' ').toStdString();
    const QByteArray working = fileBytes(workingFile());
    const QByteArray journal = fileBytes(workingFile() + "-journal");

    {
        TestedProgram program(home.path(), {}, QStringLiteral(MIXDESK_PROGRAM), false, user.launcher());
        ASSERT_TRUE(program.waitForExit()) << program.log();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1) << program.log();
        const QRegularExpression named(QStringLiteral("^CRITICAL: The session file %1 cannot be written: Permission denied$")
                                           .arg(QRegularExpression::escape(workingFile())));
        EXPECT_EQ(program.messages().filter(named).size(), 1) << program.log();
        EXPECT_TRUE(program.messages().filter(QRegularExpression("unreadable|clean session")).isEmpty())
            << "nothing kept aside, no clean session in its place:\n" << program.log();
        EXPECT_FALSE(program.lines().join('\n').contains("QThread: Destroyed while thread is still running"));
    }
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
    EXPECT_EQ(fileBytes(workingFile()), working);
    EXPECT_EQ(fileBytes(workingFile() + "-journal"), journal);

    if (::geteuid() == 0) {
        TestedProgram program(home.path(), {}, QStringLiteral(MIXDESK_PROGRAM), false);
        ASSERT_TRUE(program.waitForLine(kReadyLine)) << program.log();
        program.send(SIGTERM);
        ASSERT_TRUE(program.waitForExit()) << program.log();
        EXPECT_EQ(program.exitCode(), 0) << program.log();
        EXPECT_EQ(SessionFileRows(workingFile()).rows("SELECT crashRecovery FROM Session"), QStringList{"0"});
    }
}

// A platform without a display gives no OpenGL context: the program draws its scene with the
// software scene graph, says so once, and runs and stops as anywhere else.
TEST_F(ProgramTest, WithoutADisplayTheSceneIsDrawnBySoftwareAndTheProgramRuns)
{
    TestedProgram program(home.path(), {}, QStringLiteral(MIXDESK_PROGRAM), false);
    ASSERT_TRUE(program.waitForLine(kReadyLine)) << program.log();
    const QRegularExpression fallback(
        QStringLiteral("^WARNING: RootScene: no OpenGL context can be made on the platform offscreen; the scene is "
                       "drawn by the software scene graph$"));
    EXPECT_EQ(program.messages().filter(fallback).size(), 1) << program.log();
    EXPECT_TRUE(program.messages().contains(kRootLoadedLine));

    program.send(SIGTERM);
    ASSERT_TRUE(program.waitForExit()) << program.log();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.log();
    EXPECT_EQ(SessionFileRows(workingFile()).rows("SELECT crashRecovery FROM Session"), QStringList{"0"});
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
        TestedProgram first(home.path(), {});
        ASSERT_TRUE(first.waitForLine(kReadyLine)) << first.lines().join('\n').toStdString();
        first.send(SIGTERM);
        ASSERT_TRUE(first.waitForExit());
        ASSERT_EQ(first.exitCode(), 0);
        storedSession = SessionFileRows(workingFile()).rows(kSessionRow);
        storedSnapshots = SessionFileRows(workingFile()).rows(kSnapshotRows);
        ASSERT_EQ(storedSession.size(), 1);
        ASSERT_EQ(storedSnapshots.size(), 3);
    }

    TestedProgram program(home.path(), {});
    ASSERT_TRUE(program.waitForMatch(QRegularExpression(QStringLiteral("^%1$").arg(moment.line))))
        << program.lines().join('\n').toStdString();
    StopClock stopping(program);
    if (moment.stop == StopBy::ClosedWindow)
        ASSERT_TRUE(program.closeWindow(display)) << program.lines().join('\n').toStdString();
    else
        program.send(SIGTERM);
    ASSERT_TRUE(stopping.waitForExit(program, ProgramRun::StopTimeoutMs)) << program.lines().join('\n').toStdString();
    const std::string log = program.lines().join('\n').toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << log;
    EXPECT_EQ(program.exitCode(), 0) << log;
    std::cout << moment.name << ": " << stopping.describe() << std::endl;
    EXPECT_LE(stopping.ownMs(), kStopWithinMs) << stopping.describe() << "\n" << log;
    EXPECT_FALSE(program.lines().join('\n').contains("QThread: Destroyed while thread is still running"));

    if (!QFile::exists(workingFile())) {
        EXPECT_FALSE(moment.storedSession) << "the stored session is gone";
        return;
    }
    EXPECT_EQ(SessionFileRows(workingFile()).rows("PRAGMA integrity_check"), QStringList{"ok"});
    const QStringList session = SessionFileRows(workingFile()).rows(kSessionRow);
    if (moment.storedSession) {
        EXPECT_EQ(session, storedSession) << "closed cleanly, as before";
        EXPECT_EQ(SessionFileRows(workingFile()).rows(kSnapshotRows), storedSnapshots);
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

// SIGTERM while the start-up loads a working file whose current snapshot holds three million
// pan rows ends the program in order within two seconds; the working file is whole and holds
// every row it held.
TEST_F(ProgramTest, AStopDuringTheLoadOfAWorkingFileWithMillionsOfRowsEndsTheProgramWithinTwoSeconds)
{
    ASSERT_NO_FATAL_FAILURE(runOnce());
    {
        // The default snapshot's first pan row again and again, under parents no panner has.
        Kestrune::Database::SqLiteDatabase file(workingFile(), Kestrune::Database::SqLiteDatabase::OpenMode::ReadWriteCreate);
        file.execute("BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000000) "
                     "INSERT INTO Pan (snapshotId, parentId, channelNumber, channelType, panType, balance) "
                     "SELECT p.snapshotId, 1000000 + n.i, p.channelNumber, p.channelType, p.panType, p.balance FROM n, "
                     "(SELECT Pan.* FROM Pan, Snapshot, Session WHERE Pan.snapshotId = Snapshot.id "
                     "AND Snapshot.number = Session.defaultSnapshotNumber ORDER BY Pan.id LIMIT 1) AS p; COMMIT;");
    }
    const char* const panRows = "SELECT count(*), count(DISTINCT parentId), total(balance) FROM Pan";
    const QStringList before = SessionFileRows(workingFile()).rows(panRows);
    ASSERT_EQ(before.size(), 1);
    ASSERT_GT(before[0].section('|', 0, 0).toLongLong(), 3000000) << before[0].toStdString();

    TestedProgram program(home.path(), {});
    // Before the working file is opened: its checks, which read every row, and the load of its
    // rows are still to come.
    ASSERT_TRUE(program.waitForLine(QStringLiteral("Starting loading of new/unsaved session"))) << program.log();
    StopClock stopping(program);
    program.send(SIGTERM);
    ASSERT_TRUE(stopping.waitForExit(program, ProgramRun::StopTimeoutMs)) << program.log();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.log();
    EXPECT_EQ(program.exitCode(), 0) << program.log();
    EXPECT_LE(stopping.ownMs(), kStopWithinMs) << stopping.describe() << "\n" << program.log();
    // Stopped while it loaded.
    EXPECT_TRUE(program.messages().contains(QStringLiteral("Session load stopped: the program is shutting down")))
        << program.log();
    // Not taken for unreadable and put aside for a clean one.
    EXPECT_TRUE(program.messages().filter(QStringLiteral("Unable to open autosave session")).isEmpty()) << program.log();
    EXPECT_EQ(SessionFileRows(workingFile()).rows("PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(SessionFileRows(workingFile()).rows(panRows), before);
}

// A show of the most snapshots the program holds (snapshot numbers are 16 bits): the program
// starts on it and a stop once it has loaded ends the program within two seconds; each
// snapshot's entry in the scene's list goes with the list, not one by one.
TEST_F(ProgramTest, AStopAfterTheLoadOfAShowOfSixtyFiveThousandSnapshotsEndsTheProgramWithinTwoSeconds)
{
    constexpr int kSnapshots = 65000;
    ASSERT_NO_FATAL_FAILURE(runOnce());
    {
        Kestrune::Database::SqLiteDatabase file(workingFile(), Kestrune::Database::SqLiteDatabase::OpenMode::ReadWriteCreate);
        file.execute("BEGIN; WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < "
                     + std::to_string(kSnapshots)
                     + ") INSERT INTO Snapshot (id, number, name, note, hasUnsavedChanges, gpoSnapshotBehaviour) "
                       "SELECT 100000 + i, i, 'Cue ' || i, '', 0, 0 FROM n; COMMIT;");
    }

    TestedProgram program(home.path(), {});
    ASSERT_TRUE(program.waitForLine(QStringLiteral("Session has number of snapshots: %1").arg(kSnapshots)))
        << program.log();
    StopClock stopping(program);
    program.send(SIGTERM);
    ASSERT_TRUE(stopping.waitForExit(program, ProgramRun::StopTimeoutMs)) << program.log();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.log();
    EXPECT_EQ(program.exitCode(), 0) << program.log();
    std::cout << stopping.describe() << std::endl;
    EXPECT_LE(stopping.ownMs(), kStopWithinMs) << stopping.describe() << "\n" << program.log();
    EXPECT_EQ(SessionFileRows(workingFile()).rows("SELECT count(*) FROM Snapshot WHERE number BETWEEN 1 AND 65533"),
              QStringList{QString::number(kSnapshots)});
}

// Plug-in libraries that are a FIFO and a device (links to them, as a folder of plug-ins
// may hold): the program reads neither, reports each by name with the reason, and a stop
// once it has started ends it in order within two seconds.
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

    TestedProgram program(home.path(), {});
    // Each entry of a report follows its separator line of '=' on the same line.
    for (const QString& refusal : refusals)
        ASSERT_TRUE(program.waitForMatch(QRegularExpression("^=*" + QRegularExpression::escape(refusal) + "$"), 30000))
            << program.lines().join('\n').toStdString();
    // The last refusal may come while the new session's first snapshot is written, which a
    // stop lets finish; the stop is timed once the session has loaded, with the plug-ins'
    // thread as the refusals left it.
    ASSERT_TRUE(program.waitForLine(kReadyLine)) << program.lines().join('\n').toStdString();
    StopClock stopping(program);
    program.send(SIGTERM);
    // A program that does not end holds the FIFO's reader: it is let go after a while.
    const bool ended = stopping.waitForExit(program, kStopWithinMs + 5000);
    ChosenFileFixtures::releaseFifo(fifo);
    ASSERT_TRUE(ended) << program.lines().join('\n').toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_LE(stopping.ownMs(), kStopWithinMs) << stopping.describe();
}

// Copies a built test plug-in, or a library that one brings with it, into a folder of the
// home's plug-in folder; answers the copy's path.
QString installPlugin(const QString& home, const QString& folder, const QString& builtFile, const QString& name)
{
    const QString directory = QDir(home).filePath(QStringLiteral(".plugins/") + folder);
    EXPECT_TRUE(QDir().mkpath(directory));
    const QString target = QDir(directory).filePath(name);
    EXPECT_TRUE(QFile::copy(QStringLiteral(MIXDESK_TEST_PLUGIN_DIR "/") + builtFile, target)) << target.toStdString();
    return target;
}

// The block of the load report that tells of a loaded plug-in, line by line as logged.
QStringList loadedBlock(const QString& kind, const QString& name, const QString& description, const QString& path)
{
    return {kind + QStringLiteral(" PLUGIN"), QStringLiteral("Plugin name: \t") + name,
            QStringLiteral("Description: \t") + description, QStringLiteral("Plugin path: \t") + path};
}

// Waits until the program has logged the block, its lines one after the other.
bool waitForBlock(TestedProgram& program, const QStringList& block)
{
    if (!program.waitForMatch(QRegularExpression("^" + QRegularExpression::escape(block.back()) + "$"), 30000))
        return false;
    const QStringList messages = program.messages();
    const int last = messages.indexOf(block.back());
    return last >= block.size() - 1 && messages.mid(last - block.size() + 1, block.size()) == block;
}

// The core plug-in "Beside" brings the library it needs in its own folder and finds it through
// the run path $ORIGIN, as a plug-in of several libraries is packaged: the program loads it
// where it lies.
TEST_F(ProgramTest, ACorePluginLoadsWithTheLibraryItBringsBesideIt)
{
    const QString plugin = installPlugin(home.path(), "beside", "libcore_beside.dylib", "libcore_beside.dylib");
    installPlugin(home.path(), "beside", "libmixdesk_test_plugin_helper.so", "libmixdesk_test_plugin_helper.so");

    TestedProgram program(home.path(), {});
    EXPECT_TRUE(waitForBlock(program, loadedBlock("CORE", "Beside", "Found beside", plugin))) << program.log();
    program.send(SIGTERM);
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitCode(), 0);
}

// A tmpfs where nothing may be run, over a folder for the life of the object; mounting needs
// the right to (root).
class NoExecTemporaryFolder
{
public:
    NoExecTemporaryFolder()
    {
        const QByteArray path = QFile::encodeName(m_folder.path());
        if (::mount("tmpfs", path.constData(), "tmpfs", MS_NOEXEC | MS_NOSUID | MS_NODEV, "mode=0700") == 0)
            m_mounted = true;
        else
            m_error = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~NoExecTemporaryFolder()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
    }
    NoExecTemporaryFolder(const NoExecTemporaryFolder&) = delete;
    NoExecTemporaryFolder& operator=(const NoExecTemporaryFolder&) = delete;

    bool mounted() const { return m_mounted; }
    QString error() const { return m_error; }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
    QString m_error;
};

// With the temporary folder on a mount where nothing may be run, a common hardening, every
// plug-in still loads, from its own folder: nothing of one is put in the temporary folder.
TEST_F(ProgramTest, EveryPluginLoadsWhereTheTemporaryFolderMayRunNothing)
{
    NoExecTemporaryFolder temporary;
    if (!temporary.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted without the right to run files here ("
                     << temporary.error().toStdString() << "); mounting needs root";
    const QString echo = installPlugin(home.path(), "echo", "libcore_echo.dylib", "libcore_echo.dylib");
    const QString uiEcho = installPlugin(home.path(), "echo", "libui_echo.dylib", "libui_echo.dylib");
    const QString beside = installPlugin(home.path(), "beside", "libcore_beside.dylib", "libcore_beside.dylib");
    installPlugin(home.path(), "beside", "libmixdesk_test_plugin_helper.so", "libmixdesk_test_plugin_helper.so");

    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    TestedProgram program(home.path(), {});
    qputenv("TMPDIR", saved);
    EXPECT_TRUE(waitForBlock(program, loadedBlock("CORE", "P", "D", echo))) << program.log();
    EXPECT_TRUE(waitForBlock(program, loadedBlock("CORE", "Beside", "Found beside", beside))) << program.log();
    EXPECT_TRUE(waitForBlock(program, loadedBlock("UI", "UiP", "UiP description", uiEcho))) << program.log();
    EXPECT_TRUE(program.messages().filter(QStringLiteral("Failed to load")).isEmpty()) << program.log();
    // The program may keep entries of its own there, but no plug-in library.
    QDirIterator entries(temporary.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        EXPECT_FALSE(entry.endsWith(".dylib") || entry.endsWith(".so") || entry.contains("mixdesk-plugin-"))
            << entry.toStdString();
    }
    program.send(SIGTERM);
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitCode(), 0);
}

// A private copy of a chosen session file that a killed run left in the temporary folder is
// removed at the next start. Nothing else there is touched: not the copy of a process that
// still runs, not a link that only bears the name, not other entries.
TEST_F(ProgramTest, APrivateCopyThatAKilledRunLeftIsRemovedAtTheNextStart)
{
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    // The id of a process that has ended.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const auto makeCopy = [&folder](const QString& name) {
        EXPECT_TRUE(folder.mkpath(name));
        for (const char* file : {"session", "session-wal"}) {
            QFile copy(folder.filePath(name + '/' + file));
            EXPECT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(QByteArray(4096, 'x')) == 4096);
        }
    };
    const QString leftover = Kestrune::Database::ReadOnlySessionFile::copyFolderPrefix(ended) + "a1B2c3";
    const QString running = Kestrune::Database::ReadOnlySessionFile::copyFolderPrefix(::getpid()) + "Zz9Yy8";
    const QString linked = Kestrune::Database::ReadOnlySessionFile::copyFolderPrefix(ended) + "L1nk00";
    makeCopy(leftover);
    makeCopy(running);
    makeCopy(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("elsewhere")), folder.filePath(linked)));
    QFile other(folder.filePath(QStringLiteral("other.session")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    TestedProgram program(home.path(), {});
    qputenv("TMPDIR", saved);
    ASSERT_TRUE(program.waitForLine(kReadyLine)) << program.log();
    EXPECT_TRUE(program.messages().contains(
        QStringLiteral("ReadOnlySessionFile: Removed %1, the private copy of a session file that an earlier run left behind")
            .arg(folder.filePath(leftover))))
        << program.log();
    // The program may make entries of its own there too.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(leftover)));
    for (const QString& kept : {QStringLiteral("elsewhere"), linked, running, QStringLiteral("other.session")})
        EXPECT_TRUE(QFileInfo(folder.filePath(kept)).exists() || QFileInfo(folder.filePath(kept)).isSymLink())
            << kept.toStdString();
    for (const QString& copy : {running, QStringLiteral("elsewhere")})
        EXPECT_EQ(QDir(folder.filePath(copy)).entryList(QDir::Files, QDir::Name), (QStringList{"session", "session-wal"}));
    program.send(SIGTERM);
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace

