/*
 * Wraps a private copy of a rotary event for QML, so an accept set by a handler stays in this
 * object and has to be read back through isAccepted() after delivery.
 */
#include "ui/scene/QQuickRotaryEvent.h"

QQuickRotaryEvent::QQuickRotaryEvent(const QRotaryEvent& event)
    : m_event(event)
{
    // Qt events start out accepted; clearing the flag makes a later true mean that a handler set
    // it.
    m_event.setAccepted(false);
}

bool QQuickRotaryEvent::isAccepted() const
{
    return m_event.isAccepted();
}

void QQuickRotaryEvent::setAccepted(bool accepted)
{
    m_event.setAccepted(accepted);
}

int QQuickRotaryEvent::rotaryNumber() const
{
    return m_event.rotaryNumber();
}

int QQuickRotaryEvent::valueChange() const
{
    return m_event.valueChange();
}

bool QQuickRotaryEvent::pressed() const
{
    return m_event.pressed();
}

bool QQuickRotaryEvent::touched() const
{
    return m_event.touched();
}
