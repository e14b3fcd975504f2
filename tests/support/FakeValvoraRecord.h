#pragma once

#include "core/loading/IValvoraData.h"
#include "tests/support/FakeRecord.h"

// An in-memory IValvoraData for FakeRepository; writes are logged as drive, bias, enabled.
class FakeValvoraRecord final : public KestruneCore::IValvoraData, public FakeRecord
{
public:
    FakeValvoraRecord()
    {
        track(m_drive);
        track(m_bias);
        track(m_enabled);
    }

    float drive() const override { return m_drive.current; }
    void setDrive(float value) override { write("drive", m_drive, value); }
    int bias() const override { return m_bias.current; }
    void setBias(int value) override { write("bias", m_bias, value); }
    bool enabled() const override { return m_enabled.current; }
    void setEnabled(bool value) override { write("enabled", m_enabled, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<float>& driveValue() { return m_drive; }
    FakeRecordValue<int>& biasValue() { return m_bias; }
    FakeRecordValue<bool>& enabledValue() { return m_enabled; }

private:
    FakeRecordValue<float> m_drive{0.0f};
    FakeRecordValue<int> m_bias{0};
    FakeRecordValue<bool> m_enabled{false};
};
