/*
 * Runs the built program in a temporary home on its own X server, sends it pointer and key input,
 * and reads its window back as images. A launch finds the console window by process and title and
 * records it in m_console; grabs, clicks at scene positions and the close request all work from
 * that record, so a launch must have succeeded first. The polling loops pause through runsFor(),
 * which keeps reading the program's log and cuts the wait short once the program has ended.
 */
#include "tests/e2e/DesktopConsole.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A screen larger than the window, which is two console screens wide.
const QSize kScreen(2600, 1000);
// Compared whole by waitForWindow(), so any change to the window's title makes every launch fail.
const QString kWindowTitle = QStringLiteral("M40 Desktop Software");
// The last line of the working session's load, whatever number of snapshots it holds.
const QRegularExpression kReadyLine(QStringLiteral("^Session has number of snapshots: \\d+$"));
// Two equal grabs this far apart count as settled, so a drawing that pauses for longer is taken as
// finished.
constexpr int kSettleMs = 150;
constexpr int kTopBarHeight = 96;
// A row of the top bar above the entries' texts and icons, below their separators' ends.
constexpr int kTopBarProbeY = 3;
// The face of a top-bar entry that is neither pressed nor lit.
const QRgb kEntryFace = qRgb(0x50, 0x50, 0x50);

} // namespace

// The display is declared first in the class, so its name is there for the client and the input.
// Destruction runs the other way: the program goes before its home, and the display goes last.
DesktopConsole::DesktopConsole(const QString& program, const QString& importPath)
    : m_display(kScreen)
    , m_client(m_display.name())
    , m_input(m_display.name())
    , m_programPath(program)
    , m_importPath(importPath)
{
    QDir(m_home.path()).mkpath(QStringLiteral("Documents"));
}

QString DesktopConsole::documents() const
{
    return QDir(m_home.path()).filePath(QStringLiteral("Documents"));
}

QString DesktopConsole::workingFile() const
{
    return QDir(m_home.path()).filePath(QStringLiteral(".autosave.session"));
}

bool DesktopConsole::start(const QStringList& arguments)
{
    // launch() has already added its reason to the test, so none is added here.
    if (!launch(arguments))
        return false;
    if (!m_program->waitForMatch(kReadyLine)) {
        ADD_FAILURE() << "the working session did not load:\n" << m_program->log();
        return false;
    }
    // Shown once the start-up's load indicator has gone and the strips are drawn.
    if (!waitUntilUncovered() || settledGrab().isNull()) {
        ADD_FAILURE() << "the console window does not show the strips:\n" << m_program->log();
        return false;
    }
    return true;
}

bool DesktopConsole::launch(const QStringList& arguments, const QString& heldKeys)
{
    if (!m_display.started() || !m_client.connected()) {
        ADD_FAILURE() << "no X server of the test's own (Xvfb)";
        return false;
    }
    if (!m_input.available()) {
        ADD_FAILURE() << "xdotool cannot drive the display";
        return false;
    }
    if (!heldKeys.isEmpty() && !m_input.keyDown(heldKeys)) {
        ADD_FAILURE() << "xdotool cannot hold " << heldKeys.toStdString();
        return false;
    }
    ProgramRun::Options options;
    options.arguments = arguments;
    options.importPath = m_importPath;
    options.display = m_display.name();
    options.launcher = m_launcher;
    // The new run is constructed before the assignment destroys the previous one, so an earlier
    // program should have ended by now.
    m_program = std::make_unique<ProgramRun>(m_programPath, m_home.path(), options);
    const std::optional<DisplayClient::Window> console = waitForWindow(kWindowTitle);
    // Released before the result is looked at, so that a failed launch leaves no key held down on
    // the display.
    if (!heldKeys.isEmpty())
        m_input.keyUp(heldKeys);
    if (!console) {
        ADD_FAILURE() << "no console window:\n" << m_program->log();
        return false;
    }
    m_console = *console;
    return true;
}

// The caller owns the run returned; m_program and m_console still mean the first program.
std::unique_ptr<ProgramRun> DesktopConsole::startAnother(bool withDisplay, const QString& home) const
{
    ProgramRun::Options options;
    options.importPath = m_importPath;
    options.display = m_display.name();
    options.withDisplay = withDisplay;
    options.launcher = m_launcher;
    return std::make_unique<ProgramRun>(m_programPath, home.isEmpty() ? m_home.path() : home, options);
}

std::optional<DisplayClient::Window> DesktopConsole::waitForWindow(const QString& title, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        for (const DisplayClient::Window& window : m_client.windowsOf(m_program->processId())) {
            if (window.title == title)
                return window;
        }
        // Checked after the look at the windows, so a timeout of 0 still looks once.
        if (deadline.hasExpired() || !runsFor(20))
            return std::nullopt;
    }
}

bool DesktopConsole::waitForWindowGone(quint32 id, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        bool shown = false;
        for (const DisplayClient::Window& window : m_client.windowsOf(m_program->processId()))
            shown = shown || window.id == id;
        if (!shown)
            return true;
        if (deadline.hasExpired() || !runsFor(20))
            return false;
    }
}

bool DesktopConsole::consoleWindowShown()
{
    for (const DisplayClient::Window& window : m_client.windowsOf(m_program->processId())) {
        if (window.id == m_console.id)
            return true;
    }
    return false;
}

bool DesktopConsole::closeConsoleWindow()
{
    // Only a request: the program may answer with a question, so the caller waits for the exit
    // itself.
    return m_client.requestClose(m_console.id);
}

QImage DesktopConsole::grab()
{
    // The scene fills the window below its menu bar.
    return m_client.grab(m_console.id, SceneHeight);
}

bool DesktopConsole::waitUntilUncovered(int timeoutMs)
{
    return waitForScene([](const QImage& scene) { return !covered(scene); }, nullptr, timeoutMs);
}

bool DesktopConsole::covered(const QImage& scene)
{
    // The probe is at x 1290, inside the menu button's face. A scene too narrow to have that
    // column counts as covered.
    return scene.width() <= ScreenWidth + 10 || scene.pixel(ScreenWidth + 10, kTopBarProbeY) != kEntryFace;
}

QImage DesktopConsole::settledGrab()
{
    QImage before = grab();
    QDeadlineTimer deadline(WaitMs);
    while (!deadline.hasExpired() && runsFor(kSettleMs)) {
        QImage now = grab();
        // Two failed grabs would compare equal, so a null image is never taken as settled.
        if (!now.isNull() && now == before)
            return now;
        before = now;
    }
    // Out of time, or the program has ended: the last grab is returned unsettled and may be null.
    return before;
}

QPoint DesktopConsole::onScreen(const QPoint& scene) const
{
    // The scene is the window's lowest 800 rows. With a window 824 high at the screen's origin,
    // scene (64, 48) becomes screen (64, 72). The geometry is the one found at launch and is not
    // read again.
    return m_console.geometry.topLeft() + QPoint(0, m_console.geometry.height() - SceneHeight) + scene;
}

bool DesktopConsole::click(const QPoint& scene)
{
    return m_input.click(onScreen(scene));
}

bool DesktopConsole::hold(const QPoint& scene, int milliseconds)
{
    return m_input.hold(onScreen(scene), milliseconds);
}

bool DesktopConsole::drag(const QPoint& from, const QPoint& to, int holdMs)
{
    return m_input.drag(onScreen(from), onScreen(to), holdMs);
}

bool DesktopConsole::wheel(const QPoint& scene, int steps, const QString& modifiers)
{
    return m_input.wheel(onScreen(scene), steps, modifiers);
}

bool DesktopConsole::key(const QString& keys)
{
    // Has no position, so unlike a click it depends on which window has the focus.
    return m_input.key(keys);
}

bool DesktopConsole::type(const QString& text)
{
    return m_input.type(text);
}

QVector<QRect> DesktopConsole::topBarEntries(const QImage& scene)
{
    QVector<QRect> entries;
    // A null or narrow image gives no entries, so a caller waiting for a count simply grabs again.
    if (scene.width() < 2 * ScreenWidth)
        return entries;
    // Whatever is not the bar's background along the probe row is an entry's face; the entries
    // are parted by separators in the background colour.
    const QRgb background = scene.pixel(scene.width() - 1, kTopBarProbeY);
    int start = -1;
    for (int x = ScreenWidth; x <= scene.width(); ++x) {
        const bool face = x < scene.width() && scene.pixel(x, kTopBarProbeY) != background;
        if (face && start < 0) {
            start = x;
        } else if (!face && start >= 0) {
            // x is the first column past the face: one over columns 1280 to 1407 closes at x 1408
            // and is 128 wide. The height is the bar's, not measured.
            entries << QRect(start, 0, x - start, kTopBarHeight);
            start = -1;
        }
    }
    return entries;
}
