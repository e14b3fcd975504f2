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
// waits for the process to end.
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

    // What ends the program in order from here on (in the main thread); none: nothing to store.
    void setStop(std::function<void()> stop);

    // Whether a message is the platform's word that the display has gone.
    static bool saysDisplayLost(const QString& message);

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
    static void stopAndLeave();
};
