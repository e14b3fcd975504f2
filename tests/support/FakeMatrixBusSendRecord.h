#pragma once

#include "core/loading/IMatrixBusSendData.h"
#include "tests/support/FakeRecord.h"

// An in-memory IMatrixBusSendData for FakeRepository; writes are logged as enabled, gain.
class FakeMatrixBusSendRecord final : public KestruneCore::IMatrixBusSendData, public FakeRecord
{
public:
    FakeMatrixBusSendRecord()
    {
        track(m_enabled);
        track(m_gain);
    }

    bool enabled() const override { return m_enabled.current; }
    void setEnabled(bool value) override { write("enabled", m_enabled, value); }
    float gain() const override { return m_gain.current; }
    void setGain(float value) override { write("gain", m_gain, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<bool>& enabledValue() { return m_enabled; }
    FakeRecordValue<float>& gainValue() { return m_gain; }

private:
    FakeRecordValue<bool> m_enabled{false};
    FakeRecordValue<float> m_gain{0.0f};
};
