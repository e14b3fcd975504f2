/*
 * Passes a binding's wishes on to a lent fader without tying their lifetimes. Position, detent,
 * backstop and lock calls emit an internal signal whose queued connection reaches the fader on a
 * later turn of the event loop, in the context object's thread; touched and sendMode ask the fader
 * at once. After release m_fader is null and each call, including those still queued, comes to
 * nothing.
 */
#include "worksurface/components/FaderHandle.h"

#include "worksurface/components/DeviceIdMap.h"
#include "worksurface/components/IFader.h"

#include <QPointer>

#include <utility>

namespace Kestrune::Worksurface {

namespace {

// Calls the fader one event-loop turn later, unless the handle is gone or released by then.
template <typename Signal, typename Call>
void forward(FaderHandle* handle, Signal signal, QObject* context, Call call)
{
    // A queued call can outlive the handle; the guard turns null when the handle is destroyed.
    QPointer<FaderHandle> guard(handle);
    QObject::connect(
        handle, signal, context,
        [guard, call](auto value) {
            if (guard)
                call(*guard, value);
        },
        Qt::QueuedConnection);
}

} // namespace

FaderHandle::FaderHandle(IFader* fader, QObject* context)
    : m_fader(fader)
{
    // The context decides the thread the call runs in, and its destruction cuts the connection;
    // Fader passes itself.
    if (!context)
        context = this;
    // m_fader is read when the call arrives, so a release in between wins.
    forward(this, &FaderHandle::internalSendFaderPosition, context, [](FaderHandle& h, quint16 p) {
        if (h.m_fader)
            h.m_fader->sendPosition(p);
    });
    forward(this, &FaderHandle::internalSendFaderDetent, context, [](FaderHandle& h, quint16 p) {
        if (h.m_fader)
            h.m_fader->sendDetent(p);
    });
    forward(this, &FaderHandle::internalSendFaderBackstop, context, [](FaderHandle& h, quint16 p) {
        if (h.m_fader)
            h.m_fader->sendBackstop(p);
    });
    forward(this, &FaderHandle::internalSendFaderLockEnabled, context, [](FaderHandle& h, bool enabled) {
        if (h.m_fader)
            h.m_fader->setLockEnabled(enabled);
    });
    forward(this, &FaderHandle::internalSendFaderLockPosition, context, [](FaderHandle& h, quint16 p) {
        if (h.m_fader)
            h.m_fader->setLockPosition(p);
    });
}

void FaderHandle::release()
{
    // Cleared first, so a repeated or re-entrant release does nothing.
    if (IFader* fader = std::exchange(m_fader, nullptr))
        fader->releaseHandle(this);
}

bool FaderHandle::isFor(FaderType type, quint8 sectionIndex, quint8 index) const
{
    // The last test keeps a type or index without element from matching.
    return m_fader && m_fader->sectionIndex() == sectionIndex && m_fader->id() == DeviceIdMap::deviceId(type, index)
        && m_fader->id() != DeviceIdMap::NoComponent;
}

bool FaderHandle::touched() const
{
    return m_fader && m_fader->touched();
}

void FaderHandle::sendMode(FaderMode mode)
{
    // Direct, so it overtakes queued calls: sendFaderPosition(300) followed by a mode change
    // reaches the fader mode first.
    if (m_fader)
        m_fader->sendMode(mode);
}

void FaderHandle::sendFaderPosition(quint16 position)
{
    emit internalSendFaderPosition(position);
}

void FaderHandle::sendFaderDetent(quint16 position)
{
    emit internalSendFaderDetent(position);
}

void FaderHandle::sendFaderBackstop(quint16 position)
{
    emit internalSendFaderBackstop(position);
}

void FaderHandle::sendFaderLockEnabled(bool enabled)
{
    emit internalSendFaderLockEnabled(enabled);
}

void FaderHandle::sendFaderLockPosition(quint16 position)
{
    emit internalSendFaderLockPosition(position);
}

} // namespace Kestrune::Worksurface
