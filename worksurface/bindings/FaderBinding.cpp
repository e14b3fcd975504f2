/*
 * Keeps a fader handle in step with the binding's properties. Setters store the new value, signal
 * the change and pass it on if a handle is held; updateBinding() takes or gives back the handle
 * and replays the stored state through sendState(), so values set without a handle aren't lost. In
 * the other direction, the handle's moves are converted to dB and its touches are forwarded to the
 * touch target. Detent and backstop are stored as positions, value and lock value in dB.
 */
#include "worksurface/bindings/FaderBinding.h"

#include "worksurface/components/FaderHandle.h"
#include "worksurface/surface/ISurface.h"

#include <QDebug>

#include <cmath>
#include <cstdlib>

namespace Kestrune::Worksurface {

namespace {
using ModelType = ::Kestrune::Worksurface::FaderType;
using ModelMode = ::Kestrune::Worksurface::FaderMode;
ModelType model(FaderBinding::FaderType type)
{
    return static_cast<ModelType>(type);
}
ModelMode model(FaderBinding::FaderMode mode)
{
    return static_cast<ModelMode>(mode);
}
} // namespace

// The model() overloads cast by number, so a reordered enumerator on either side has to stop the
// build here.
static_assert(int(FaderBinding::None) == int(ModelType::None));
static_assert(int(FaderBinding::Fader) == int(ModelType::Fader));
static_assert(int(FaderBinding::MasterFader) == int(ModelType::MasterFader));
static_assert(int(FaderBinding::Free) == int(ModelMode::Free));
static_assert(int(FaderBinding::Protected) == int(ModelMode::Protected));

FaderBinding::FaderBinding(QObject* parent)
    : BindingBase(parent)
    , m_lock(new FaderLockInfo(this))
{
    // Listening to the binding's own signal means the target hears both the touches forwarded from
    // the handle and those updateBinding() emits itself.
    connect(this, &FaderBinding::faderTouched, this, &FaderBinding::informTouchTarget);
    connect(m_lock, &FaderLockInfo::enabledChanged, this, &FaderBinding::sendLockEnabled);
    connect(m_lock, &FaderLockInfo::valueChanged, this, &FaderBinding::sendLockValue);
}

FaderBinding::~FaderBinding()
{
    // Done in this destructor because a virtual call from the base destructor would no longer
    // reach this class's updateBinding().
    deactivate();
    m_handle.reset();
}

void FaderBinding::setType(FaderType type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged();
}

void FaderBinding::setMode(FaderMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit modeChanged();
    if (const auto handle = m_handle.lock())
        handle->sendMode(model(mode));
}

void FaderBinding::setConversionMode(ResponseCurve::ConversionMode mode)
{
    if (mode == m_conversionMode)
        return;
    // Both marks are read in dB while the old curve is still set; after the switch the same
    // positions would read as other levels. The setters then convert the dB values back with the
    // new curve.
    const float detentDb = detent();
    const float backstopDb = backstop();
    m_conversionMode = mode;
    emit conversionModeChanged();
    setDetent(detentDb);
    setBackstop(backstopDb);
}

void FaderBinding::setValue(float value)
{
    // The comparison is with the last accepted value, so small steps add up: from -10.0, -10.05 is
    // ignored, but a later -10.2 is taken.
    if (std::fabs(value - m_value) <= DeadBand)
        return;
    m_value = value;
    emit valueChanged();
    if (const auto handle = m_handle.lock())
        handle->sendFaderPosition(ResponseCurve::convertdBtoLinear(m_conversionMode, value));
}

float FaderBinding::detent() const
{
    return ResponseCurve::convertLinearTodB(m_detentPosition, m_conversionMode);
}

void FaderBinding::setDetent(float dB)
{
    const quint16 position = ResponseCurve::convertdBtoLinear(m_conversionMode, dB);
    // Compared as positions, so two dB values that convert to the same position count as no
    // change.
    if (position == m_detentPosition)
        return;
    m_detentPosition = position;
    emit detentChanged();
    if (const auto handle = m_handle.lock())
        handle->sendFaderDetent(position);
}

float FaderBinding::backstop() const
{
    return ResponseCurve::convertLinearTodB(m_backstopPosition, m_conversionMode);
}

void FaderBinding::setBackstop(float dB)
{
    const quint16 position = ResponseCurve::convertdBtoLinear(m_conversionMode, dB);
    if (position == m_backstopPosition)
        return;
    m_backstopPosition = position;
    emit backstopChanged();
    if (const auto handle = m_handle.lock())
        handle->sendFaderBackstop(position);
}

bool FaderBinding::touched() const
{
    const auto handle = m_handle.lock();
    return handle && handle->touched();
}

void FaderBinding::setTouchTarget(QObject* obj)
{
    QObject* target = obj;
    if (target && target->metaObject()->indexOfMethod("onFaderTouched(bool)") < 0) {
        qWarning("FaderBinding: Touch target set but the object does not have function: void onFaderTouched(bool)");
        target = nullptr;
    }
    if (target == m_touchTarget)
        return;
    // During a touch the old target is told of the release before the new one hears of the touch,
    // so neither is left with a stale state.
    if (touched()) {
        callTouchTarget(m_touchTarget, false);
        m_touchTarget = target;
        emit touchTargetChanged();
        callTouchTarget(m_touchTarget, active());
        return;
    }
    m_touchTarget = target;
    emit touchTargetChanged();
}

void FaderBinding::rebind()
{
    m_handle.reset();
    if (active())
        updateBinding();
}

void FaderBinding::updateBinding()
{
    // A handle that still fits is kept and only refreshed, which avoids a false release in the
    // middle of a touch.
    if (const auto handle = m_handle.lock()) {
        if (active() && handle->isFor(model(m_type), section(), elementIndex())) {
            sendState(*handle);
            return;
        }
        handle->release();
    }
    m_handle.reset();
    // Ends a touch that the old fader may have reported, since its own release can't be relied on
    // after the handle is dropped.
    emit faderTouched(false);

    ISurface* current = surface();
    if (!current || !active())
        return;
    m_handle = current->bind(model(m_type), section(), elementIndex());
    const auto handle = m_handle.lock();
    if (!handle)
        return;
    connect(handle.get(), &FaderHandle::faderMoved, this, &FaderBinding::convertFaderValueToValueAndInformFaderMove);
    connect(handle.get(), &FaderHandle::faderTouched, this, &FaderBinding::faderTouched);
    sendState(*handle);
    // A hand already on the fader made its touch signal before the connection above existed, so
    // the touch is reported here.
    if (handle->touched())
        emit faderTouched(true);
}

void FaderBinding::sendState(FaderHandle& handle)
{
    handle.sendFaderLockEnabled(m_lock->enabled());
    const quint16 lockPosition = ResponseCurve::convertdBtoLinear(m_conversionMode, m_lock->value());
    if (m_lock->enabled()) {
        handle.sendFaderLockPosition(lockPosition);
        handle.sendFaderLockPosition(lockPosition);
    }
    handle.sendMode(model(m_mode));
    handle.sendFaderPosition(ResponseCurve::convertdBtoLinear(m_conversionMode, m_value));
    handle.sendFaderDetent(m_detentPosition);
    handle.sendFaderBackstop(m_backstopPosition);
}

void FaderBinding::convertFaderValueToValueAndInformFaderMove(unsigned short position)
{
    float dB = ResponseCurve::convertLinearTodB(position, m_conversionMode);
    // Both tests must hold, and position 0 means no detent. With the detent at 700, position 703
    // reading 0.05 dB becomes 0 dB; position 705 is five steps away and keeps its reading.
    if (m_detentPosition != 0 && std::abs(int(position) - int(m_detentPosition)) <= DetentSnapSteps
        && std::fabs(dB) < DeadBand)
        dB = 0.0f;
    // m_value stays as it was: the move is only reported, and the scene decides whether to write
    // it back through setValue().
    emit faderMoved(dB);
}

void FaderBinding::informTouchTarget(bool touched)
{
    // An inactive binding passes on a touch as false.
    callTouchTarget(m_touchTarget, touched && active());
}

void FaderBinding::callTouchTarget(QObject* target, bool touched)
{
    // The direct call finishes before returning, which keeps the release and touch in
    // setTouchTarget() in order.
    if (target)
        QMetaObject::invokeMethod(target, "onFaderTouched", Qt::DirectConnection, Q_ARG(bool, touched));
}

void FaderBinding::sendLockEnabled()
{
    const auto handle = m_handle.lock();
    if (!handle)
        return;
    handle->sendFaderLockEnabled(m_lock->enabled());
    // Lock value changes made while the lock was off weren't sent, so the position follows the
    // enabling.
    if (m_lock->enabled())
        sendLockValue();
}

void FaderBinding::sendLockValue()
{
    const auto handle = m_handle.lock();
    if (handle && m_lock->enabled())
        handle->sendFaderLockPosition(ResponseCurve::convertdBtoLinear(m_conversionMode, m_lock->value()));
}

} // namespace Kestrune::Worksurface
