/*
 * Stands in for a stored bus channel by keeping its values in memory. The general channel values
 * come from the FakeChannelRecord template, instantiated for the bus channel interface, and this
 * class adds the ones only declared here. Getters read the current value, while setters hand name,
 * value object and new value to write(). The constructor registers the added values with track(),
 * next to whatever the base does for its own.
 */
#pragma once

#include "core/loading/IBusChannelData.h"
#include "tests/support/FakeChannelRecord.h"

#include <chrono>

// An in-memory IBusChannelData for FakeRepository; writes are logged as the channel values and controlGroupIds, busMode, soloTargetBus, gangId, eqDynamicsOrder, faderCrossfadeTime.
class FakeBusChannelRecord final : public FakeChannelRecord<KestruneCore::IBusChannelData>
{
public:
    FakeBusChannelRecord()
    {
        // track() can be called without this-> because the base is a concrete instantiation and
        // this class is not itself a template.
        track(m_controlGroupIds);
        track(m_busMode);
        track(m_soloTargetBus);
        track(m_gangId);
        track(m_eqDynamicsOrder);
        track(m_faderCrossfadeTime);
    }

    QString controlGroupIds() const override { return m_controlGroupIds.current; }
    void setControlGroupIds(const QString& value) override { write("controlGroupIds", m_controlGroupIds, value); }
    KestruneCore::BusMode busMode() const override { return m_busMode.current; }
    void setBusMode(KestruneCore::BusMode value) override { write("busMode", m_busMode, value); }
    KestruneCore::SoloBusType soloTargetBus() const override { return m_soloTargetBus.current; }
    void setSoloTargetBus(KestruneCore::SoloBusType value) override { write("soloTargetBus", m_soloTargetBus, value); }
    unsigned long long gangId() const override { return m_gangId.current; }
    void setGangId(unsigned long long value) override { write("gangId", m_gangId, value); }
    Kestrune::Core::EqDynamicsOrder eqDynamicsOrder() const override { return m_eqDynamicsOrder.current; }
    void setEqDynamicsOrder(Kestrune::Core::EqDynamicsOrder value) override { write("eqDynamicsOrder", m_eqDynamicsOrder, value); }
    std::chrono::milliseconds faderCrossfadeTime() const override { return m_faderCrossfadeTime.current; }
    // Takes whole milliseconds. A coarser duration converts by itself, so 2 seconds arrive as
    // 2000, while a finer one needs an explicit duration_cast.
    void setFaderCrossfadeTime(std::chrono::milliseconds value) override { write("faderCrossfadeTime", m_faderCrossfadeTime, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<QString>& controlGroupIdsValue() { return m_controlGroupIds; }
    // Hands out the value object itself; assigning through it skips the named write() that
    // setBusMode() makes.
    FakeRecordValue<KestruneCore::BusMode>& busModeValue() { return m_busMode; }
    FakeRecordValue<KestruneCore::SoloBusType>& soloTargetBusValue() { return m_soloTargetBus; }
    FakeRecordValue<unsigned long long>& gangIdValue() { return m_gangId; }
    FakeRecordValue<Kestrune::Core::EqDynamicsOrder>& eqDynamicsOrderValue() { return m_eqDynamicsOrder; }
    FakeRecordValue<std::chrono::milliseconds>& faderCrossfadeTimeValue() { return m_faderCrossfadeTime; }

private:
    FakeRecordValue<QString> m_controlGroupIds{QString()};
    // The enum values start value-initialised, which means the underlying value 0, whichever
    // enumerator that is. A test that depends on a particular mode, solo bus or processing order
    // should set it explicitly.
    FakeRecordValue<KestruneCore::BusMode> m_busMode{KestruneCore::BusMode()};
    FakeRecordValue<KestruneCore::SoloBusType> m_soloTargetBus{KestruneCore::SoloBusType()};
    FakeRecordValue<unsigned long long> m_gangId{0};
    FakeRecordValue<Kestrune::Core::EqDynamicsOrder> m_eqDynamicsOrder{Kestrune::Core::EqDynamicsOrder()};
    FakeRecordValue<std::chrono::milliseconds> m_faderCrossfadeTime{std::chrono::milliseconds(0)};
};
