/*
 * Adds three solo-channel values to the channel values of FakeChannelRecord. Each is a
 * FakeRecordValue that the constructor hands to track, the getters read through current, and the
 * setters pass to write together with the name it is logged under. A further value needs the same
 * steps.
 */
#pragma once

#include "core/loading/ISoloChannelData.h"
#include "tests/support/FakeChannelRecord.h"

// An in-memory ISoloChannelData for FakeRepository; writes are logged as the channel values and eqDynamicsOrder, soloMode, preFaderListenEnabled.
class FakeSoloChannelRecord final : public FakeChannelRecord<KestruneCore::ISoloChannelData>
{
public:
    FakeSoloChannelRecord()
    {
        // The members are already initialised when the constructor body runs, so track receives
        // finished values.
        track(m_eqDynamicsOrder);
        track(m_soloMode);
        track(m_preFaderListenEnabled);
    }

    Kestrune::Core::EqDynamicsOrder eqDynamicsOrder() const override { return m_eqDynamicsOrder.current; }
    void setEqDynamicsOrder(Kestrune::Core::EqDynamicsOrder value) override { write("eqDynamicsOrder", m_eqDynamicsOrder, value); }
    KestruneCore::SoloMode soloMode() const override { return m_soloMode.current; }
    void setSoloMode(KestruneCore::SoloMode value) override { write("soloMode", m_soloMode, value); }
    bool preFaderListenEnabled() const override { return m_preFaderListenEnabled.current; }
    // Logged under the property's name, not the setter's, so a test has to look for
    // preFaderListenEnabled.
    void enablePreFaderListen(bool value) override { write("preFaderListenEnabled", m_preFaderListenEnabled, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<Kestrune::Core::EqDynamicsOrder>& eqDynamicsOrderValue() { return m_eqDynamicsOrder; }
    // The reference points into this record and must not outlive it. Changes made through it do
    // not pass through the setter above.
    FakeRecordValue<KestruneCore::SoloMode>& soloModeValue() { return m_soloMode; }
    FakeRecordValue<bool>& preFaderListenEnabledValue() { return m_preFaderListenEnabled; }

private:
    // Value-initialised, so the start value is defined without naming an enumerator.
    FakeRecordValue<Kestrune::Core::EqDynamicsOrder> m_eqDynamicsOrder{Kestrune::Core::EqDynamicsOrder()};
    FakeRecordValue<KestruneCore::SoloMode> m_soloMode{KestruneCore::SoloMode()};
    FakeRecordValue<bool> m_preFaderListenEnabled{false};
};
