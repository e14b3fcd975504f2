/*
 * Holds the stored high-pass and low-pass settings of one channel filter in memory. Each filter
 * has a flag and a cutoff that are stored, tracked and logged separately, with changes going
 * through write().
 */
#pragma once

#include "core/loading/IPassbandData.h"
#include "tests/support/FakeRecord.h"

// An in-memory IPassbandData for FakeRepository; writes are logged as highPassEnabled, highPassCutoffFrequency, lowPassEnabled, lowPassCutoffFrequency.
class FakePassbandRecord final : public KestruneCore::IPassbandData, public FakeRecord
{
public:
    // Passes the four fields to track() after their default initialisers have set the start
    // values.
    FakePassbandRecord()
    {
        track(m_highPassEnabled);
        track(m_highPassCutoffFrequency);
        track(m_lowPassEnabled);
        track(m_lowPassCutoffFrequency);
    }

    bool highPassEnabled() const override { return m_highPassEnabled.current; }
    void setHighPassEnabled(bool value) override { write("highPassEnabled", m_highPassEnabled, value); }
    float highPassCutoffFrequency() const override { return m_highPassCutoffFrequency.current; }
    // The cutoff is passed on unchanged and is not compared with the low-pass one, so a test can
    // store any pair. Setting it leaves the flag alone.
    void setHighPassCutoffFrequency(float value) override { write("highPassCutoffFrequency", m_highPassCutoffFrequency, value); }
    bool lowPassEnabled() const override { return m_lowPassEnabled.current; }
    void setLowPassEnabled(bool value) override { write("lowPassEnabled", m_lowPassEnabled, value); }
    float lowPassCutoffFrequency() const override { return m_lowPassCutoffFrequency.current; }
    void setLowPassCutoffFrequency(float value) override { write("lowPassCutoffFrequency", m_lowPassCutoffFrequency, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<bool>& highPassEnabledValue() { return m_highPassEnabled; }
    // Assigning through these references changes the value without a write() call, which suits
    // preparing a record before the code under test runs.
    FakeRecordValue<float>& highPassCutoffFrequencyValue() { return m_highPassCutoffFrequency; }
    FakeRecordValue<bool>& lowPassEnabledValue() { return m_lowPassEnabled; }
    FakeRecordValue<float>& lowPassCutoffFrequencyValue() { return m_lowPassCutoffFrequency; }

private:
    FakeRecordValue<bool> m_highPassEnabled{false};
    // The cutoffs start at 20 and 20000 instead of zero, while both flags start off; a test that
    // expects zeroed values must set them.
    FakeRecordValue<float> m_highPassCutoffFrequency{20.0f};
    FakeRecordValue<bool> m_lowPassEnabled{false};
    FakeRecordValue<float> m_lowPassCutoffFrequency{20000.0f};
};
