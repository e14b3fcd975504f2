/*
 * Adapts the general channel strip to a bus core, whose mode decides what kind of strip is shown.
 * Reading and changing the kind go through a strict lookup that accepts only cores of channel type
 * Bus, while the bus number and the send positions need only the bus interface. Without a fitting
 * core the calls fall back to the base class, return zero or do nothing.
 */
#include "ui/strip/BusChannel.h"

#include "core/console/IBusChannel.h"

namespace UserInterface {

// The two null arguments are the recording insert and the automixer, which a bus strip does not
// have.
BusChannel::BusChannel(KestruneCore::IBusChannel* core, AudioReceiver* inputSockets, Input* input, Valvora* valvora,
                       Output* output, Insert* preInsert, Insert* postInsert, Equaliser* equaliser,
                       MultiDynamics* multiDynamics, KeyedDynamics* keyedDynamics, ChannelBusSends* sends,
                       GroupMembersModel* members, ChannelScope* safes, ISocketProperitesScope* socketPropertiesScope,
                       QObject* parent)
    : Channel(core, inputSockets, input, valvora, output, preInsert, postInsert, nullptr, equaliser, multiDynamics,
              keyedDynamics, sends, members, safes, socketPropertiesScope, nullptr, parent)
{
}

// Null without a core, for a channel type other than Bus, or when the cast fails; the type is
// tested first.
KestruneCore::IBusChannel* BusChannel::busCore() const
{
    KestruneCore::IChannel* core = target();
    return core && core->channelType() == KestruneCore::ChannelType::Bus
               ? dynamic_cast<KestruneCore::IBusChannel*>(core)
               : nullptr;
}

KestruneTypes::StripType BusChannel::type() const
{
    const KestruneCore::IBusChannel* bus = busCore();
    // A master or matrix core ends here, and the base class names its kind from the channel type.
    if (!bus)
        return Channel::type();
    switch (bus->busModeProperty.value()) {
    case KestruneCore::BusMode::Group:
        return KestruneTypes::StripTypeGroup;
    case KestruneCore::BusMode::Master:
        return KestruneTypes::StripTypeMaster;
    // A core of type Bus in matrix mode is thus shown as an aux; only the channel type Matrix
    // gives a matrix strip.
    case KestruneCore::BusMode::Aux:
    case KestruneCore::BusMode::Matrix:
        break;
    }
    return KestruneTypes::StripTypeAux;
}

void BusChannel::setType(KestruneTypes::StripType type)
{
    KestruneCore::IBusChannel* bus = busCore();
    if (!bus)
        return;
    if (type == KestruneTypes::StripTypeGroup)
        bus->setBusMode(KestruneCore::BusMode::Group);
    else if (type == KestruneTypes::StripTypeAux)
        bus->setBusMode(KestruneCore::BusMode::Aux);
    // Comes after the mode change, so the reset meets the bus in its new mode.
    bus->resetBusMembers();
}

quint16 BusChannel::busId() const
{
    const auto* bus = dynamic_cast<KestruneCore::IBusChannel*>(target());
    return bus ? bus->busId() : 0;
}

void BusChannel::setAllSendPositions(KestruneTypes::SendPosition position)
{
    // The cast needs equal numbering of the two position enumerations.
    if (auto* bus = dynamic_cast<KestruneCore::IBusChannel*>(target()))
        bus->setAllBusMembersPositions(static_cast<KestruneCore::ChannelBusSendPosition>(position));
}

} // namespace UserInterface
