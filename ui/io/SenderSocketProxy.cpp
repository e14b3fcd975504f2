/*
 * Swaps the core sender behind a lasting facade. setTarget() cuts the old core's signals, stores
 * the new target, points the meter at it, links the new core's signals to the facade's own and
 * finally announces the properties. Bindings thus hold on to one object while its values come from
 * different cores.
 */
#include "ui/io/SenderSocketProxy.h"

#include "core/console/IMeter.h"
#include "core/io/ISenderSocket.h"
#include "ui/strip/Meter.h"

namespace UserInterface {

// The meter is created first so that one object reaches both the base class, as its IMeter, and
// the proxy, which needs the concrete Meter to retarget it.
SenderSocketProxy::SenderSocketProxy(ISocketStore* store, QObject* parent)
    : SenderSocketProxy(new Meter(std::weak_ptr<KestruneCore::IMeter>(), parent), store, parent)
{
}

SenderSocketProxy::SenderSocketProxy(Meter* meter, ISocketStore* store, QObject* parent)
    : SenderSocket(std::weak_ptr<KestruneCore::ISenderSocket>(), meter, store, parent)
    , m_meter(meter)
{
}

void SenderSocketProxy::setTarget(const std::weak_ptr<KestruneCore::ISenderSocket>& target)
{
    const auto current = coreSocket().lock();
    const auto next = target.lock();
    // Locked pointers are compared, so an expired target counts as null; null to null, or the same
    // core again, returns without a signal.
    if (current == next)
        return;

    // Otherwise the former core, which may live on, would still make this facade announce changes.
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();

    // Must precede the signals below, whose handlers read through the new target.
    changeTarget(target);

    if (next) {
        // meter() is a CONSTANT property, so the Meter object stays and only its source is
        // changed.
        m_meter->setTarget(next->meter());
        using Core = KestruneCore::ISenderSocket;
        m_connections << connect(next.get(), &Core::nameChanged, this, &AbstractSocket::nameChanged)
                      << connect(next.get(), &Core::enabledChanged, this, &AbstractSenderSocket::enabledChanged)
                      << connect(next.get(), &Core::modeChanged, this, &AbstractSocket::modeChanged)
                      << connect(next.get(), &Core::socketControlModeChanged, this,
                                 &AbstractSenderSocket::socketControlModeChanged)
                      << connect(next.get(), &Core::gainChanged, this, &AbstractSenderSocket::gainChanged)
                      << connect(next.get(), &Core::phantomPowerChanged, this,
                                 &AbstractSenderSocket::phantomPowerChanged)
                      << connect(next.get(), &Core::trimChanged, this, &AbstractSenderSocket::trimChanged)
                      << connect(next.get(), &Core::padEnabledChanged, this, &AbstractSenderSocket::padEnabledChanged)
                      << connect(next.get(), &Core::socketSwitchedToMicChanged, this,
                                 &AbstractSenderSocket::socketSwitchedToMicChanged)
                      << connect(next.get(), &Core::frequencyChanged, this, &AbstractSenderSocket::frequencyChanged)
                      << connect(next.get(), &KestruneCore::CoreObject::safeEnabledChanged, this,
                                 &AbstractSenderSocket::safeEnabledChanged)
                      << connect(next.get(), &Core::hasPropertyChanged, this,
                                 &AbstractSenderSocket::hasPropertyChanged)
                      << connect(next.get(), &Core::routesChanged, this, &AbstractSenderSocket::socketRoutesChanged);
    }

    // Announced for a null target as well, since the values then fall back to defaults. Type,
    // device type, port type and port number have no core signal linked above, so this is their
    // only announcement here.
    emit nameChanged();
    emit enabledChanged();
    emit modeChanged();
    emit socketControlModeChanged();
    emit gainChanged();
    emit phantomPowerChanged();
    emit trimChanged();
    emit padEnabledChanged();
    emit socketSwitchedToMicChanged();
    emit frequencyChanged();
    emit typeChanged();
    emit hasPropertyChanged();
    emit safeEnabledChanged();
    emit deviceTypeChanged();
    emit portTypeChanged();
    emit portNumberChanged();
    emit socketRoutesChanged();
}

} // namespace UserInterface
