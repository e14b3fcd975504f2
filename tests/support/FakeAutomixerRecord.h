/*
 * Keeps four automixer settings in memory, where getters read the current value, setters go
 * through write() under a fixed name, and the constructor registers each value with the FakeRecord
 * base through track().
 */
#pragma once

#include "core/loading/IAutomixerData.h"
#include "tests/support/FakeRecord.h"

// An in-memory IAutomixerData for FakeRepository; writes are logged as mixerBFloor, mixerAFloor, mixerBEnabled, mixerAEnabled.
class FakeAutomixerRecord final : public Kestrune::Core::IAutomixerData, public FakeRecord
{
public:
    // Runs after the base and all values are constructed, so track() receives finished objects. A
    // new field needs a line here as well as its getter, setter and value accessor.
    FakeAutomixerRecord()
    {
        track(m_mixerBFloor);
        track(m_mixerAFloor);
        track(m_mixerBEnabled);
        track(m_mixerAEnabled);
    }

    float mixerBFloor() const override { return m_mixerBFloor.current; }
    void setMixerBFloor(float value) override { write("mixerBFloor", m_mixerBFloor, value); }
    float mixerAFloor() const override { return m_mixerAFloor.current; }
    void setMixerAFloor(float value) override { write("mixerAFloor", m_mixerAFloor, value); }
    bool mixerBEnabled() const override { return m_mixerBEnabled.current; }
    void setMixerBEnabled(bool value) override { write("mixerBEnabled", m_mixerBEnabled, value); }
    bool mixerAEnabled() const override { return m_mixerAEnabled.current; }
    void setMixerAEnabled(bool value) override { write("mixerAEnabled", m_mixerAEnabled, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<float>& mixerBFloorValue() { return m_mixerBFloor; }
    // Returns a reference to the stored object, so a change made through it bypasses write().
    FakeRecordValue<float>& mixerAFloorValue() { return m_mixerAFloor; }
    FakeRecordValue<bool>& mixerBEnabledValue() { return m_mixerBEnabled; }
    FakeRecordValue<bool>& mixerAEnabledValue() { return m_mixerAEnabled; }

private:
    // A new record starts with both floors at 0 and both mixers disabled.
    FakeRecordValue<float> m_mixerBFloor{0.0f};
    FakeRecordValue<float> m_mixerAFloor{0.0f};
    FakeRecordValue<bool> m_mixerBEnabled{false};
    FakeRecordValue<bool> m_mixerAEnabled{false};
};
