/*
 * Implements a sender socket's per-snapshot values on top of FakeRecord. Getters read the current
 * half of each value, while setters go through write(), which skips equal values and logs the
 * rest. The constructor registers the values with the base, which lets the base revert, save or
 * vary them together without knowing their names.
 */
#pragma once

#include "core/loading/ISenderSocketData.h"
#include "tests/support/FakeRecord.h"

// An in-memory ISenderSocketData for FakeRepository; writes are logged as socketSwitchedToMic, padEnabled, frequency, sampleRateConvert, gain, trim, phantomPower.
class FakeSenderSocketRecord final : public KestruneCore::ISenderSocketData, public FakeRecord
{
public:
    // The base stores the address of each value, so a value that is not tracked here would be
    // missed by revertUnsaved(), markSaved() and varyAll().
    FakeSenderSocketRecord()
    {
        track(m_socketSwitchedToMic);
        track(m_padEnabled);
        track(m_frequency);
        track(m_sampleRateConvert);
        track(m_gain);
        track(m_trim);
        track(m_phantomPower);
    }

    unsigned long long socketId() const override { return id; }
    // A plain field outside the tracking: reverting and varying leave it alone, and changing it
    // logs nothing.
    unsigned long long id = 0;

    bool socketSwitchedToMic() const override { return m_socketSwitchedToMic.current; }
    // Setting false on a new record equals the current value, so nothing is logged; setting true
    // logs one write.
    void switchSocketToMic(bool value) override { write("socketSwitchedToMic", m_socketSwitchedToMic, value); }
    bool padEnabled() const override { return m_padEnabled.current; }
    void setPadEnabled(bool value) override { write("padEnabled", m_padEnabled, value); }
    int frequency() const override { return m_frequency.current; }
    void setFrequency(int value) override { write("frequency", m_frequency, value); }
    bool sampleRateConvert() const override { return m_sampleRateConvert.current; }
    void setSampleRateConvert(bool value) override { write("sampleRateConvert", m_sampleRateConvert, value); }
    float gain() const override { return m_gain.current; }
    // With saveAtOnce off, setting 3 on a new record makes current 3 and leaves saved at 0, so
    // revertUnsaved() brings 0 back. A NaN is written and logged on every call.
    void setGain(float value) override { write("gain", m_gain, value); }
    float trim() const override { return m_trim.current; }
    void setTrim(float value) override { write("trim", m_trim, value); }
    bool phantomPower() const override { return m_phantomPower.current; }
    void setPhantomPower(bool value) override { write("phantomPower", m_phantomPower, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<bool>& socketSwitchedToMicValue() { return m_socketSwitchedToMic; }
    // Going through this reference bypasses write(), so neither the log nor the journal sees the
    // change.
    FakeRecordValue<bool>& padEnabledValue() { return m_padEnabled; }
    FakeRecordValue<int>& frequencyValue() { return m_frequency; }
    FakeRecordValue<bool>& sampleRateConvertValue() { return m_sampleRateConvert; }
    FakeRecordValue<float>& gainValue() { return m_gain; }
    FakeRecordValue<float>& trimValue() { return m_trim; }
    FakeRecordValue<bool>& phantomPowerValue() { return m_phantomPower; }

private:
    FakeRecordValue<bool> m_socketSwitchedToMic{false};
    FakeRecordValue<bool> m_padEnabled{false};
    FakeRecordValue<int> m_frequency{0};
    FakeRecordValue<bool> m_sampleRateConvert{false};
    FakeRecordValue<float> m_gain{0.0f};
    FakeRecordValue<float> m_trim{0.0f};
    FakeRecordValue<bool> m_phantomPower{false};
};
