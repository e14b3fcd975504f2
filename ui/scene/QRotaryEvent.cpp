/*
 * Carries one encoder change as a Qt event whose values are fixed at construction and only read
 * afterwards.
 */
#include "ui/scene/QRotaryEvent.h"

// Set during static initialisation, so an event must not be built by another file's static
// initialiser, which may run before this one.
const int QRotaryEvent::RotaryEventType = QEvent::registerEventType();

QRotaryEvent::QRotaryEvent(int rotaryNumber, int valueChange, bool pressed, bool touched)
    : QEvent(static_cast<QEvent::Type>(RotaryEventType))
    , m_rotaryNumber(rotaryNumber)
    , m_valueChange(valueChange)
    , m_pressed(pressed)
    , m_touched(touched)
{
}

int QRotaryEvent::rotaryNumber() const
{
    return m_rotaryNumber;
}

int QRotaryEvent::valueChange() const
{
    return m_valueChange;
}

bool QRotaryEvent::pressed() const
{
    return m_pressed;
}

bool QRotaryEvent::touched() const
{
    return m_touched;
}
