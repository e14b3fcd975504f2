/*
 * Sorts a rotary event on its way to the watched item into turn, press or touch and forwards it as
 * the signal of its encoder. The constructor installs the filter, and eventFilter then drives the
 * rest: wrap the event, classify it, emit the encoder's signal, then the general one if the event
 * is still unaccepted. The handlers' verdict travels back to the sender in the accepted flag.
 */
#include "ui/scene/KQuickRotariesAttached.h"

#include "ui/scene/QQuickRotaryEvent.h"
#include "ui/scene/QRotaryEvent.h"

#include <QQuickItem>

namespace {
constexpr int kFirstEncoder = 1;
constexpr int kEncoderCount = 6;
} // namespace

KQuickRotariesAttached::KQuickRotariesAttached(QObject* parent)
    : QObject(parent)
{
    // A null parent, or one that is no QQuickItem, gets no filter, and the object then stays
    // silent.
    if (auto* item = qobject_cast<QQuickItem*>(parent))
        item->installEventFilter(this);
}

KQuickRotariesAttached* KQuickRotariesAttached::qmlAttachedProperties(QObject* object)
{
    return new KQuickRotariesAttached(object);
}

bool KQuickRotariesAttached::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QRotaryEvent::RotaryEventType)
        return QObject::eventFilter(watched, event);

    auto* rotaryEvent = static_cast<QRotaryEvent*>(event);
    // The wrapper lives on the stack, so a handler may use the pointer only while the signal is
    // being emitted.
    QQuickRotaryEvent wrapper(*rotaryEvent);
    // Turning wins over pressing, and pressing over touching: a change of 2 with the button down
    // is reported as a turn alone.
    if (isTurnEvent(wrapper))
        emitTurnEvent(&wrapper);
    else if (isPressEvent(wrapper))
        emitPressEvent(&wrapper);
    else if (isTouchEvent(wrapper))
        emitTouchEvent(&wrapper);

    if (!wrapper.isAccepted())
        emit rotaryChanged(&wrapper);

    rotaryEvent->setAccepted(wrapper.isAccepted());
    // True stops the event before the item itself sees it.
    return wrapper.isAccepted();
}

bool KQuickRotariesAttached::isTurnEvent(const QQuickRotaryEvent& event)
{
    return event.valueChange() != 0;
}

bool KQuickRotariesAttached::isPressEvent(const QQuickRotaryEvent& event)
{
    return event.valueChange() == 0 && event.pressed();
}

bool KQuickRotariesAttached::isTouchEvent(const QQuickRotaryEvent& event)
{
    return event.valueChange() == 0 && event.touched();
}

void KQuickRotariesAttached::emitTurnEvent(QQuickRotaryEvent* event)
{
    // Entry order is encoder order; a swapped pair would still compile.
    static const Signal turns[kEncoderCount] = {
        &KQuickRotariesAttached::rotary1Changed, &KQuickRotariesAttached::rotary2Changed,
        &KQuickRotariesAttached::rotary3Changed, &KQuickRotariesAttached::rotary4Changed,
        &KQuickRotariesAttached::rotary5Changed, &KQuickRotariesAttached::rotary6Changed};
    emitForEncoder(event, turns);
}

void KQuickRotariesAttached::emitPressEvent(QQuickRotaryEvent* event)
{
    static const Signal presses[kEncoderCount] = {
        &KQuickRotariesAttached::rotary1Pressed, &KQuickRotariesAttached::rotary2Pressed,
        &KQuickRotariesAttached::rotary3Pressed, &KQuickRotariesAttached::rotary4Pressed,
        &KQuickRotariesAttached::rotary5Pressed, &KQuickRotariesAttached::rotary6Pressed};
    emitForEncoder(event, presses);
}

void KQuickRotariesAttached::emitTouchEvent(QQuickRotaryEvent* event)
{
    static const Signal touches[kEncoderCount] = {
        &KQuickRotariesAttached::rotary1Touched, &KQuickRotariesAttached::rotary2Touched,
        &KQuickRotariesAttached::rotary3Touched, &KQuickRotariesAttached::rotary4Touched,
        &KQuickRotariesAttached::rotary5Touched, &KQuickRotariesAttached::rotary6Touched};
    emitForEncoder(event, touches);
}

void KQuickRotariesAttached::emitForEncoder(QQuickRotaryEvent* event, const Signal (&encoderSignals)[6])
{
    // Encoder 6 gives index 5, the last entry; 0 gives -1 and 7 gives 6, and both return without a
    // signal.
    const int index = event->rotaryNumber() - kFirstEncoder;
    if (index < 0 || index >= kEncoderCount)
        return;
    emit(this->*encoderSignals[index])(event);
}
