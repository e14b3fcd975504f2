#pragma once

#include "core/loading/IInsertData.h"
#include "tests/support/FakeRecord.h"

// An in-memory IInsertData for FakeRepository; writes are logged as returnTrim, sendTrim, enabled.
class FakeInsertRecord final : public KestruneCore::IInsertData, public FakeRecord
{
public:
    FakeInsertRecord()
    {
        track(m_returnTrim);
        track(m_sendTrim);
        track(m_enabled);
    }

    float returnTrim() const override { return m_returnTrim.current; }
    void setReturnTrim(float value) override { write("returnTrim", m_returnTrim, value); }
    float sendTrim() const override { return m_sendTrim.current; }
    void setSendTrim(float value) override { write("sendTrim", m_sendTrim, value); }
    bool enabled() const override { return m_enabled.current; }
    void setEnabled(bool value) override { write("enabled", m_enabled, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<float>& returnTrimValue() { return m_returnTrim; }
    FakeRecordValue<float>& sendTrimValue() { return m_sendTrim; }
    FakeRecordValue<bool>& enabledValue() { return m_enabled; }

private:
    FakeRecordValue<float> m_returnTrim{0.0f};
    FakeRecordValue<float> m_sendTrim{0.0f};
    FakeRecordValue<bool> m_enabled{false};
};
