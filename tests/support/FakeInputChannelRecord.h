/*
 * Holds the stored values of one input channel in memory. The values common to channels come from
 * the FakeChannelRecord template, which is given the input channel interface as its parameter;
 * this class adds those that only input channels have. Each added value follows one path: it is
 * tracked in the constructor, read through its current member, and changed by a setter that goes
 * through write() under a fixed name.
 */
#pragma once

#include "core/loading/IInputChannelData.h"
#include "tests/support/FakeChannelRecord.h"

#include <chrono>

// An in-memory IInputChannelData for FakeRepository; writes are logged as the channel values and controlGroupIds, soloTargetBus, gangId, eqDynamicsOrder, faderCrossfadeTime, automixerMode, automixerWeight.
class FakeInputChannelRecord final : public FakeChannelRecord<KestruneCore::IInputChannelData>
{
public:
    // Only the values declared in this class are tracked here. The base constructor has already
    // run, and the default initialisers below have set the start values before this body begins.
    FakeInputChannelRecord()
    {
        track(m_controlGroupIds);
        track(m_soloTargetBus);
        track(m_gangId);
        track(m_eqDynamicsOrder);
        track(m_faderCrossfadeTime);
        track(m_automixerMode);
        track(m_automixerWeight);
    }

    QString controlGroupIds() const override { return m_controlGroupIds.current; }
    // The ids travel as one string and are passed on unparsed, so the record does not check their
    // format.
    void setControlGroupIds(const QString& value) override { write("controlGroupIds", m_controlGroupIds, value); }
    KestruneCore::SoloBusType soloTargetBus() const override { return m_soloTargetBus.current; }
    void setSoloTargetBus(KestruneCore::SoloBusType value) override { write("soloTargetBus", m_soloTargetBus, value); }
    unsigned long long gangId() const override { return m_gangId.current; }
    // The name given to write() is the text a test finds in the log, so renaming it breaks tests
    // that compare log entries.
    void setGangId(unsigned long long value) override { write("gangId", m_gangId, value); }
    Kestrune::Core::EqDynamicsOrder eqDynamicsOrder() const override { return m_eqDynamicsOrder.current; }
    void setEqDynamicsOrder(Kestrune::Core::EqDynamicsOrder value) override { write("eqDynamicsOrder", m_eqDynamicsOrder, value); }
    std::chrono::milliseconds faderCrossfadeTime() const override { return m_faderCrossfadeTime.current; }
    // The time stays a chrono duration throughout, so 250 ms is handed on as milliseconds(250)
    // with no conversion to a bare number.
    void setFaderCrossfadeTime(std::chrono::milliseconds value) override { write("faderCrossfadeTime", m_faderCrossfadeTime, value); }
    Kestrune::Core::AutomixerMode automixerMode() const override { return m_automixerMode.current; }
    void setAutomixerMode(Kestrune::Core::AutomixerMode value) override { write("automixerMode", m_automixerMode, value); }
    float automixerWeight() const override { return m_automixerWeight.current; }
    // The weight is passed on as given; no range is applied here.
    void setAutomixerWeight(float value) override { write("automixerWeight", m_automixerWeight, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<QString>& controlGroupIdsValue() { return m_controlGroupIds; }
    // These return references into the record, so they must not be used after the record is gone.
    // An assignment through them does not pass through write().
    FakeRecordValue<KestruneCore::SoloBusType>& soloTargetBusValue() { return m_soloTargetBus; }
    FakeRecordValue<unsigned long long>& gangIdValue() { return m_gangId; }
    FakeRecordValue<Kestrune::Core::EqDynamicsOrder>& eqDynamicsOrderValue() { return m_eqDynamicsOrder; }
    FakeRecordValue<std::chrono::milliseconds>& faderCrossfadeTimeValue() { return m_faderCrossfadeTime; }
    FakeRecordValue<Kestrune::Core::AutomixerMode>& automixerModeValue() { return m_automixerMode; }
    FakeRecordValue<float>& automixerWeightValue() { return m_automixerWeight; }

private:
    // Starts as a null QString, which also counts as empty.
    FakeRecordValue<QString> m_controlGroupIds{QString()};
    // The enum values here are value-initialised, which gives the enumerator with value zero, if
    // there is one, rather than a default picked by name.
    FakeRecordValue<KestruneCore::SoloBusType> m_soloTargetBus{KestruneCore::SoloBusType()};
    FakeRecordValue<unsigned long long> m_gangId{0};
    FakeRecordValue<Kestrune::Core::EqDynamicsOrder> m_eqDynamicsOrder{Kestrune::Core::EqDynamicsOrder()};
    // Starts at zero milliseconds.
    FakeRecordValue<std::chrono::milliseconds> m_faderCrossfadeTime{std::chrono::milliseconds(0)};
    FakeRecordValue<Kestrune::Core::AutomixerMode> m_automixerMode{Kestrune::Core::AutomixerMode()};
    FakeRecordValue<float> m_automixerWeight{0.0f};
};
