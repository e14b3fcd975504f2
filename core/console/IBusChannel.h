#pragma once

#include "common/Property.h"
#include "core/console/BusMode.h"
#include "core/console/ChannelBusSendPosition.h"
#include "core/console/ICopyableBusChannel.h"
#include "core/console/IGangableChannel.h"

namespace KestruneCore {

class IBusMembers;

// The strip of a bus (aux/group bus, master or matrix output): the bus master of its bus.
class IBusChannel : public IGangableChannel, public Kestrune::Core::ICopyableBusChannel
{
    Q_OBJECT

public:
    IBusChannel(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent = nullptr);
    ~IBusChannel() override = default;

    virtual quint16 busId() const = 0;
    virtual IBusMembers* busMembers() = 0;
    virtual void resetBusMembers() = 0;
    virtual void setAllBusMembersPositions(ChannelBusSendPosition position) = 0;
    virtual void setBusMode(BusMode mode) = 0;

    Kestrune::Common::Property<BusMode, Kestrune::Common::NoLimits, false> busModeProperty;

signals:
    void busModeChanged(KestruneCore::BusMode newMode);
};

} // namespace KestruneCore
