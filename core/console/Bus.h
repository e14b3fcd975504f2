#pragma once

#include "core/console/IBus.h"
#include "core/console/IBusMembers.h"

#include <QList>

namespace KestruneCore {

// One bus of the console. It answers with its bus master's number, name, width and mode,
// and zero values while no master has registered.
class Bus : public IBus, public IBusMembers
{
    Q_OBJECT

public:
    Bus(quint16 busId, BusType busType, QObject* parent = nullptr);

    quint16 busId() const override;
    quint16 busNumber() const override;
    QString name() const override;
    BusType busType() const override;
    BusMode mode() const override;
    void setMode(BusMode mode) override;
    Kestrune::Core::ChannelMode stereoMode() const override;
    IBusMembers* members() override;
    void resetMembers() override;
    void setAllMembersPositions(ChannelBusSendPosition position) override;
    void soloBusMaster(bool soloed) override;
    void setBusMaster(IBusChannel* busMaster) override;
    IBusChannel* busMaster() const override;

    int count() const override;
    IBusMember* at(int index) override;
    void append(IBusMember* member) override;

private:
    const quint16 m_busId;
    const BusType m_busType;
    IBusChannel* m_busMaster = nullptr;
    QList<IBusMember*> m_members;
};

} // namespace KestruneCore
