#pragma once

#include "ui/scene/QRotaryEvent.h"

#include <QObject>

// A rotary event as QML handlers see it. It lives only while the event is delivered, so
// handlers must not keep it; setting "accepted" stops the event.
class QQuickRotaryEvent : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool accepted READ isAccepted WRITE setAccepted)
    Q_PROPERTY(int rotaryNumber READ rotaryNumber CONSTANT)
    Q_PROPERTY(int valueChange READ valueChange CONSTANT)
    Q_PROPERTY(bool pressed READ pressed CONSTANT)
    Q_PROPERTY(bool touched READ touched CONSTANT)

public:
    // Copies the event with its accept flag cleared.
    explicit QQuickRotaryEvent(const QRotaryEvent& event);

    bool isAccepted() const;
    void setAccepted(bool accepted);
    int rotaryNumber() const;
    int valueChange() const;
    bool pressed() const;
    bool touched() const;

private:
    QRotaryEvent m_event;
};
