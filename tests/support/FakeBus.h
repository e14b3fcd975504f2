#pragma once

#include "core/console/IBus.h"

// A bus without master or members whose id, number and name the test sets directly; the
// calls that would reach a master or the members do nothing.
class FakeBus : public KestruneCore::IBus
{
    Q_OBJECT

public:
    explicit FakeBus(quint16 id, QObject* parent = nullptr, KestruneCore::BusType type = KestruneCore::BusType::ChannelOutput)
        : IBus(parent)
        , id(id)
        , type(type)
    {
    }

    quint16 busId() const override { return id; }
    quint16 busNumber() const override { return number; }
    QString name() const override { return busName; }
    KestruneCore::BusType busType() const override { return type; }
    KestruneCore::BusMode mode() const override { return busMode; }
    void setMode(KestruneCore::BusMode) override {}
    Kestrune::Core::ChannelMode stereoMode() const override { return Kestrune::Core::ChannelMode::Mono; }
    KestruneCore::IBusMembers* members() override { return nullptr; }
    void resetMembers() override {}
    void setAllMembersPositions(KestruneCore::ChannelBusSendPosition) override {}
    void soloBusMaster(bool) override {}
    void setBusMaster(KestruneCore::IBusChannel*) override {}
    KestruneCore::IBusChannel* busMaster() const override { return nullptr; }

    quint16 id;
    KestruneCore::BusType type;
    quint16 number = 0;
    QString busName;
    KestruneCore::BusMode busMode = KestruneCore::BusMode::Aux;
};
