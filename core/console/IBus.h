#pragma once

#include "core/console/BusMode.h"
#include "core/console/BusType.h"
#include "core/console/ChannelBusSendPosition.h"
#include "core/console/ChannelMode.h"

#include <QObject>
#include <QString>

namespace KestruneCore {

class IBusChannel;
class IBusMembers;

// A mixing destination that channel sends, group members and matrix inputs feed. The strip
// that controls it registers as its bus master; the bus answers with that strip's number,
// name, width and mode, and relays the strip's changes through its own signals, so that the
// sends and members can hold the bus before any strip exists.
class IBus : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IBus() override = default;

    // 0-based within the bus's list (aux/group buses and master, or matrix buses).
    virtual quint16 busId() const = 0;
    // The bus master's channel number.
    virtual quint16 busNumber() const = 0;
    virtual QString name() const = 0;
    virtual BusType busType() const = 0;
    virtual BusMode mode() const = 0;
    virtual void setMode(BusMode mode) = 0;
    virtual Kestrune::Core::ChannelMode stereoMode() const = 0;
    virtual IBusMembers* members() = 0;
    // Restores every member's send to its defaults.
    virtual void resetMembers() = 0;
    virtual void setAllMembersPositions(ChannelBusSendPosition position) = 0;
    // Solos or un-solos the bus master.
    virtual void soloBusMaster(bool soloed) = 0;
    virtual void setBusMaster(IBusChannel* busMaster) = 0;
    // Null until a strip registers.
    virtual IBusChannel* busMaster() const = 0;

signals:
    void nameChanged();
    void modeChanged(KestruneCore::BusMode newMode);
    void stereoModeChanged();
};

} // namespace KestruneCore
