#pragma once

#include "core/loading/IMultiBandDynamicsData.h"
#include "tests/support/FakeRecord.h"

// An in-memory IMultiBandDynamicsData for FakeRepository; writes are logged as mode, enabled.
class FakeMultiBandDynamicsRecord final : public KestruneCore::IMultiBandDynamicsData, public FakeRecord
{
public:
    FakeMultiBandDynamicsRecord()
    {
        track(m_mode);
        track(m_enabled);
    }

    KestruneCore::MultiBandDynamicsMode mode() const override { return m_mode.current; }
    void setMode(KestruneCore::MultiBandDynamicsMode value) override { write("mode", m_mode, value); }
    bool enabled() const override { return m_enabled.current; }
    void setEnabled(bool value) override { write("enabled", m_enabled, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<KestruneCore::MultiBandDynamicsMode>& modeValue() { return m_mode; }
    FakeRecordValue<bool>& enabledValue() { return m_enabled; }

private:
    FakeRecordValue<KestruneCore::MultiBandDynamicsMode> m_mode{KestruneCore::MultiBandDynamicsMode()};
    FakeRecordValue<bool> m_enabled{false};
};
