#pragma once

#include <QObject>
#include <QtQml>

class QQuickRotaryEvent;

// The "Rotaries" attached type: filters the rotary events that reach its item and emits
// one signal per encoder and action (turn, press, touch), then the general
// rotaryChanged unless a handler accepted the event. An accepted event stops there.
class KQuickRotariesAttached : public QObject
{
    Q_OBJECT

public:
    // Filters the events of its parent when the parent is an item.
    explicit KQuickRotariesAttached(QObject* parent = nullptr);

    static KQuickRotariesAttached* qmlAttachedProperties(QObject* object);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void rotaryChanged(QQuickRotaryEvent* event);
    void rotary1Changed(QQuickRotaryEvent* event);
    void rotary2Changed(QQuickRotaryEvent* event);
    void rotary3Changed(QQuickRotaryEvent* event);
    void rotary4Changed(QQuickRotaryEvent* event);
    void rotary5Changed(QQuickRotaryEvent* event);
    void rotary6Changed(QQuickRotaryEvent* event);
    void rotary1Pressed(QQuickRotaryEvent* event);
    void rotary2Pressed(QQuickRotaryEvent* event);
    void rotary3Pressed(QQuickRotaryEvent* event);
    void rotary4Pressed(QQuickRotaryEvent* event);
    void rotary5Pressed(QQuickRotaryEvent* event);
    void rotary6Pressed(QQuickRotaryEvent* event);
    void rotary1Touched(QQuickRotaryEvent* event);
    void rotary2Touched(QQuickRotaryEvent* event);
    void rotary3Touched(QQuickRotaryEvent* event);
    void rotary4Touched(QQuickRotaryEvent* event);
    void rotary5Touched(QQuickRotaryEvent* event);
    void rotary6Touched(QQuickRotaryEvent* event);

private:
    using Signal = void (KQuickRotariesAttached::*)(QQuickRotaryEvent*);

    static bool isTurnEvent(const QQuickRotaryEvent& event);
    static bool isPressEvent(const QQuickRotaryEvent& event);
    static bool isTouchEvent(const QQuickRotaryEvent& event);
    void emitTurnEvent(QQuickRotaryEvent* event);
    void emitPressEvent(QQuickRotaryEvent* event);
    void emitTouchEvent(QQuickRotaryEvent* event);
    // Emits the signal of the event's encoder from a list of six; other numbers emit nothing.
    void emitForEncoder(QQuickRotaryEvent* event, const Signal (&encoderSignals)[6]);
};

QML_DECLARE_TYPEINFO(KQuickRotariesAttached, QML_HAS_ATTACHED_PROPERTIES)
