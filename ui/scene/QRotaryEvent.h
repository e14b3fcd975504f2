#pragma once

#include <QEvent>

// An event of one of the rotary encoders beside the screens: a turn by a number of
// detents, or a change of its push switch or touch sensor. Whatever drives the encoders
// sends it to an item; the item's "Rotaries" attached object hands it to QML.
class QRotaryEvent : public QEvent
{
public:
    // The event type, registered with Qt when the program starts.
    static const int RotaryEventType;

    QRotaryEvent(int rotaryNumber, int valueChange, bool pressed, bool touched);

    int rotaryNumber() const;
    int valueChange() const;
    bool pressed() const;
    bool touched() const;

private:
    int m_rotaryNumber;
    int m_valueChange;
    bool m_pressed;
    bool m_touched;
};
