#pragma once

#include "tests/support/ProgramRun.h"
#include "tests/support/display/DisplayClient.h"
#include "tests/support/display/DisplayInput.h"
#include "tests/support/display/VirtualDisplay.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QPoint>
#include <QTemporaryDir>
#include <QVector>

#include <memory>
#include <optional>

// The built program on an X server of its own, driven as a user drives it: the pointer and the
// keyboard through the server, the console window and the dialogs found among the program's
// windows and read back as images. Positions are in the scene, the console window's content
// below its menu bar; the scene's two screens are 1280 pixels wide each.
class DesktopConsole
{
public:
    static constexpr int ScreenWidth = 1280;
    static constexpr int SceneHeight = 800;
    static constexpr int WaitMs = 30000;

    DesktopConsole(const QString& program, const QString& importPath);

    // The home has a Documents folder, where the file dialogs of an untitled session open.
    QString home() const { return m_home.path(); }
    QString programPath() const { return m_programPath; }
    QString documents() const;
    QString workingFile() const;

    // Starts the program and waits until the working session has loaded and the window shows
    // it; false, with the reason added to the test, otherwise.
    bool start(const QStringList& arguments = {});
    // Starts the program and waits for its console window only, whatever the start-up then
    // shows. The keys given (as xdotool names them, "shift") are held from before the start
    // until the window shows.
    bool launch(const QStringList& arguments = {}, const QString& heldKeys = QString());
    // The command the program is started through from here on (one that runs it as another
    // user), or none.
    void setLauncher(const QStringList& launcher) { m_launcher = launcher; }
    ProgramRun& program() { return *m_program; }
    // One more program on the same home (or the one given) and display (unless none is asked
    // for), besides the one started.
    std::unique_ptr<ProgramRun> startAnother(bool withDisplay = true, const QString& home = QString()) const;
    // Keys held (as xdotool names them) until released.
    bool keyDown(const QString& keys) { return m_input.keyDown(keys); }
    bool keyUp(const QString& keys) { return m_input.keyUp(keys); }
    DisplayClient& display() { return m_client; }
    // Ends the X server under the running program (see VirtualDisplay::end).
    bool endDisplay(int signalNumber) { return m_display.end(signalNumber); }
    quint32 consoleWindow() const { return m_console.id; }

    // The window the program shows with this title, once it is there.
    std::optional<DisplayClient::Window> waitForWindow(const QString& title, int timeoutMs = WaitMs);
    bool waitForWindowGone(quint32 window, int timeoutMs = WaitMs);
    bool consoleWindowShown();
    // Asks the console window to close, as its close button would.
    bool closeConsoleWindow();

    // The scene as drawn now, and as drawn once two grabs a moment apart agree.
    QImage grab();
    QImage settledGrab();
    // Waits until nothing covers the scene: no session load's indicator, no message; the menu
    // button is drawn in its own colour.
    bool waitUntilUncovered(int timeoutMs = WaitMs);
    // Whether something covers the scene drawn: a session load's indicator or a message (the
    // menu button is not drawn in its own colour).
    static bool covered(const QImage& scene);
    // Grabs until the condition holds for the scene drawn, within the time.
    template <typename Condition>
    bool waitForScene(Condition condition, QImage* scene = nullptr, int timeoutMs = WaitMs);

    bool click(const QPoint& scene);
    bool hold(const QPoint& scene, int milliseconds);
    bool drag(const QPoint& from, const QPoint& to, int holdMs = 0);
    bool wheel(const QPoint& scene, int steps, const QString& modifiers = QString());
    bool key(const QString& keys);
    bool keyRepeated(const QString& keys, int times, int delayMs) { return m_input.keyRepeated(keys, times, delayMs); }
    // Keys go to the console window from here on, whichever window had the focus.
    bool focusConsoleWindow() { return m_input.focus(m_console.id); }
    bool type(const QString& text);

    // The entries of the top bar over the last screen, left to right, as drawn: the menu
    // button first, then "Close All" while a view is open, then the view's actions.
    static QVector<QRect> topBarEntries(const QImage& scene);
    static QPoint centreOf(const QRect& rect) { return rect.center(); }

    // Reads the log for the time given; false if the program has ended meanwhile.
    bool runsFor(int milliseconds) { return m_program->readFor(milliseconds); }

private:
    QPoint onScreen(const QPoint& scene) const;

    VirtualDisplay m_display;
    DisplayClient m_client;
    DisplayInput m_input;
    QTemporaryDir m_home;
    QString m_programPath;
    QString m_importPath;
    QStringList m_launcher;
    std::unique_ptr<ProgramRun> m_program;
    DisplayClient::Window m_console;
};

template <typename Condition>
bool DesktopConsole::waitForScene(Condition condition, QImage* scene, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const QImage drawn = grab();
        if (!drawn.isNull() && condition(drawn)) {
            if (scene)
                *scene = drawn;
            return true;
        }
        if (deadline.hasExpired() || !runsFor(50))
            return false;
    }
}
