/*
 * Holds the stored values of one keyed dynamics unit in memory, with setters that pass each change
 * to write() under a fixed log name.
 */
#pragma once

#include "core/loading/IKeyedDynamicsData.h"
#include "tests/support/FakeRecord.h"

// An in-memory IKeyedDynamicsData for FakeRepository; writes are logged as sideChainEnabled, mode, enabled.
class FakeKeyedDynamicsRecord final : public KestruneCore::IKeyedDynamicsData, public FakeRecord
{
public:
    // Tracking covers the three fields declared below; one left out here would still read and
    // write through its accessors but would not be registered by this constructor.
    FakeKeyedDynamicsRecord()
    {
        track(m_sideChainEnabled);
        track(m_mode);
        track(m_enabled);
    }

    bool sideChainEnabled() const override { return m_sideChainEnabled.current; }
    // Despite the verb, false switches the side chain off. The log name follows the getter, so a
    // test looks for "sideChainEnabled" and not for the method's name.
    void enableSideChain(bool value) override { write("sideChainEnabled", m_sideChainEnabled, value); }
    KestruneCore::KeyedDynamicsMode mode() const override { return m_mode.current; }
    void setMode(KestruneCore::KeyedDynamicsMode value) override { write("mode", m_mode, value); }
    bool enabled() const override { return m_enabled.current; }
    void setEnabled(bool value) override { write("enabled", m_enabled, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<bool>& sideChainEnabledValue() { return m_sideChainEnabled; }
    // Gives access to the value itself, so changes made through it do not go through write().
    FakeRecordValue<KestruneCore::KeyedDynamicsMode>& modeValue() { return m_mode; }
    FakeRecordValue<bool>& enabledValue() { return m_enabled; }

private:
    FakeRecordValue<bool> m_sideChainEnabled{false};
    // Starts at the enum's zero value; the mode is independent of the enabled flag.
    FakeRecordValue<KestruneCore::KeyedDynamicsMode> m_mode{KestruneCore::KeyedDynamicsMode()};
    FakeRecordValue<bool> m_enabled{false};
};
