#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The pointer and keyboard of an X display, driven as a user would through xdotool: every
// event goes through the X server to whichever window is under the pointer or has the focus.
class DisplayInput
{
public:
    explicit DisplayInput(const QString& display);

    // False when xdotool is missing or the display cannot be reached.
    bool available();

    // Positions are on the screen.
    bool click(const QPoint& at);
    // Pressed at one point (and held there for the time given), moved in steps to the other,
    // released there.
    bool drag(const QPoint& from, const QPoint& to, int holdMs = 0);
    // Pressed, held for the time given, released.
    bool hold(const QPoint& at, int milliseconds);
    // Turns the wheel there by the steps given (up when positive) while the modifier keys
    // ("ctrl", "alt", joined by "+") are held.
    bool wheel(const QPoint& at, int steps, const QString& modifiers = QString());
    // Keys as xdotool names them ("Escape", "Return", "ctrl+a").
    bool key(const QString& keys);
    // The keys pressed and released the times given, the delay between two presses, as
    // fast as a held key repeats or a pulse from the stage comes.
    bool keyRepeated(const QString& keys, int times, int delayMs);
    // Presses the keys and leaves them held until keyUp, whichever window comes to have the
    // focus meanwhile.
    bool keyDown(const QString& keys);
    bool keyUp(const QString& keys);
    bool type(const QString& text);
    // Gives the window the keyboard's focus, as a window manager does when the user picks it.
    bool focus(quint32 window);

private:
    bool run(const QStringList& arguments);

    QString m_display;
};
