#pragma once

#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

class DesktopConsole;
class ProgramRun;
class StopClock;

// What the quit sweeps share: the program they run, the two ways of quitting it, and the check
// that a quit ended cleanly. The program is the one this build made, or the one of the build
// folder named by MIXDESK_QUIT_SWEEP_BUILD (a build with the sanitizers); MIXDESK_QUIT_SWEEP_RUNS
// sets how often each state is quit each way (once by default).
namespace QuitSweep {

enum class Way
{
    Signal,
    WindowClose,
};

const char* name(Way way);

QString program();
QString importPath();
int runsPerWay();

// Applies the statements to the session file in one transaction; the error, or nothing.
QString apply(const QString& sessionFile, const std::vector<std::string>& statements);
// Lays a built test plug-in in the home's plug-in folder, in a folder of its own.
bool installPlugin(const QString& home, const char* builtFile);
// Waits until the plug-ins laid in the home have been started, as the program logs it.
bool waitForPluginsStarted(ProgramRun& program, int count);

// The longest a quit of the program may take of its own time, by its build type.
qint64 quitBoundMs(const ProgramRun& program);
// Quits the program the way given and expects it to end by itself with status 0 within the
// bound, its log free of any sanitizer's report and of Qt's warnings of a lifetime misused.
void quitAndExpectCleanEnd(DesktopConsole& console, Way way);
// The same for a quit already asked for, timed by the clock started before it was.
void expectCleanEndOfQuit(DesktopConsole& console, Way way, StopClock& quitting);
// The home of a first start quit by a termination signal, shared by the tests that begin so (see
// SharedHome).
void startedAndQuit(DesktopConsole& console);
// The lines of the log that tell of a crash, of memory misuse or of an object, thread, timer or
// lock used past its lifetime or from another thread.
std::vector<std::string> misuseLines(const ProgramRun& program);

} // namespace QuitSweep
