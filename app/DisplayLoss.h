#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// The X display going away under the running program (a remote session dropped, the X server
// ended). Qt's X11 platform says so in a warning ("The X11 connection broke ...") and then ends
// the process with exit(1), from whichever thread met the broken connection first: the main
// thread, or the scene's render thread on its next frame. exit() there tears down the static
// objects while the scene, its QML engine and the render thread still run, and crashes.
//
// The warning is the last moment the program is given: the message hook installed here takes
// it, ends the program in order through the stop set (the session is marked as cleanly closed,
// the database thread writes what is queued, or keeps what it cannot write as at any quit) and
// leaves the process with Status, without the tear-down of what the scene still uses. Another
// thread (the render thread) never returns to its exit(): it asks the main thread to stop and
// waits for the process to end. The main thread may itself wait for the render thread (to
// take the scene's next frame) and never come: after a while the render thread runs the stop
// itself, told that it is not the main thread, while the main thread stands still.
class DisplayLoss
{
public:
    // The exit status of a program whose display went away.
    static constexpr int Status = 3;

    // Installs the hook in front of the message handler in place; it goes with the object.
    DisplayLoss();
    ~DisplayLoss();

    DisplayLoss(const DisplayLoss&) = delete;
    DisplayLoss& operator=(const DisplayLoss&) = delete;

    // How long another thread waits for the main thread to take the stop over.
    static constexpr int MainThreadWaitMs = 1500;

    // What ends the program in order from here on, told whether it runs in the main thread;
    // none: nothing to store.
    void setStop(std::function<void(bool inMainThread)> stop);

    // Whether a message is the platform's word that the display has gone.
    static bool saysDisplayLost(const QString& message);

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
    // Runs the stop once and ends the process; returns only when another thread has begun it.
    static void stopAndLeave(bool inMainThread);
    // Never returns: the thread stopping the program ends the process.
    [[noreturn]] static void standStill();
};
