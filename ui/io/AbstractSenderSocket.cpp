/*
 * Answers the questions about a sender's abilities and place in the hardware by asking the core
 * sender at the moment of the call. Each method locks the weak pointer for its own duration, so
 * the core object can't vanish halfway through, and falls back to a neutral answer when there is
 * none.
 */
#include "ui/io/AbstractSenderSocket.h"

#include "core/io/ISenderSocket.h"

namespace UserInterface {

AbstractSenderSocket::AbstractSenderSocket(QObject* parent)
    : AbstractSocket(parent)
{
}

bool AbstractSenderSocket::hasGainProperty() const
{
    const auto core = coreSocket().lock();
    return core && core->hasGainProperty();
}

bool AbstractSenderSocket::hasTrimProperty() const
{
    const auto core = coreSocket().lock();
    return core && core->hasTrimProperty();
}

bool AbstractSenderSocket::hasPhantomPowerProperty() const
{
    const auto core = coreSocket().lock();
    return core && core->hasPhantomPowerProperty();
}

bool AbstractSenderSocket::hasPadProperty() const
{
    const auto core = coreSocket().lock();
    return core && core->hasPadProperty();
}

bool AbstractSenderSocket::hasMicLineInSwitchProperty() const
{
    const auto core = coreSocket().lock();
    return core && core->hasMicLineInSwitchProperty();
}

bool AbstractSenderSocket::hasFrequencyProperty() const
{
    const auto core = coreSocket().lock();
    return core && core->hasFrequencyProperty();
}

Kestrune::Core::DeviceType AbstractSenderSocket::socketCoreDeviceType() const
{
    const auto core = coreSocket().lock();
    // None makes AbstractSocket choose its general line names.
    return core ? core->socketDeviceType() : Kestrune::Core::DeviceType::None;
}

Kestrune::Core::CardType AbstractSenderSocket::socketCoreCardType() const
{
    const auto core = coreSocket().lock();
    return core ? core->socketCardType() : Kestrune::Core::CardType::None;
}

Port::PortType AbstractSenderSocket::socketPortType() const
{
    const auto core = coreSocket().lock();
    // The cast carries the bare number over, so the core's port types and Port::PortType must keep
    // equal values. Without a core sender the socket counts as internal.
    return core ? static_cast<Port::PortType>(core->socketPortType()) : Port::PortInternal;
}

quint16 AbstractSenderSocket::socketPortNumber() const
{
    const auto core = coreSocket().lock();
    // 0 is the answer without a core sender.
    return core ? core->portNumber() : 0;
}

} // namespace UserInterface

#include "moc_AbstractSenderSocket.cpp"
