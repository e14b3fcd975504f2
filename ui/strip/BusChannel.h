#pragma once

#include "ui/scene/enums/KestruneTypes.h"
#include "ui/strip/Channel.h"

namespace KestruneCore {
class IBusChannel;
}

namespace UserInterface {

// The strip of a bus (aux or group bus, master or matrix output): its kind follows the core
// bus mode, and an aux or group strip switches between the two.
class BusChannel : public Channel
{
    Q_OBJECT
    Q_PROPERTY(quint16 busId READ busId CONSTANT)

public:
    BusChannel(KestruneCore::IBusChannel* core, AudioReceiver* inputSockets, Input* input, Valvora* valvora,
               Output* output, Insert* preInsert, Insert* postInsert, Equaliser* equaliser,
               MultiDynamics* multiDynamics, KeyedDynamics* keyedDynamics, ChannelBusSends* sends,
               GroupMembersModel* members, ChannelScope* safes, ISocketProperitesScope* socketPropertiesScope,
               QObject* parent = nullptr);

    // A bus in group mode is a group strip, in master mode the master strip, otherwise an aux.
    KestruneTypes::StripType type() const override;
    // Group or aux switches the mode, any other kind keeps it; the bus's members are reset
    // either way.
    void setType(KestruneTypes::StripType type) override;

    quint16 busId() const;
    // The tap point of every member's send to this bus.
    Q_INVOKABLE void setAllSendPositions(KestruneTypes::SendPosition position);

private:
    KestruneCore::IBusChannel* busCore() const;
};

} // namespace UserInterface
