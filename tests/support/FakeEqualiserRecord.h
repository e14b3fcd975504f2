#pragma once

#include "core/loading/IEqualiserData.h"
#include "tests/support/FakeRecord.h"

// An in-memory IEqualiserData for FakeRepository; writes are logged as enabled.
class FakeEqualiserRecord final : public KestruneCore::IEqualiserData, public FakeRecord
{
public:
    FakeEqualiserRecord()
    {
        track(m_enabled);
    }

    unsigned long long id() const override { return 0; }
    bool enabled() const override { return m_enabled.current; }
    void setEnabled(bool value) override { write("enabled", m_enabled, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<bool>& enabledValue() { return m_enabled; }

private:
    FakeRecordValue<bool> m_enabled{false};
};
