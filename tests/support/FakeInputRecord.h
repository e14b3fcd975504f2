/*
 * Holds the stored values of one channel input in memory. The constructor tracks the fields,
 * getters return the current value, and setters go through write() with the name the log will
 * show. The fields are independent of one another: changing one never adjusts another.
 */
#pragma once

#include "core/loading/IInputData.h"
#include "tests/support/FakeRecord.h"

// An in-memory IInputData for FakeRepository; writes are logged as gainTrackingEnabled, trim, delay, delayEnabled, balance, width, polarity.
class FakeInputRecord final : public KestruneCore::IInputData, public FakeRecord
{
public:
    // The fields already hold their start values when this body runs, because default member
    // initialisers are applied first. A new field needs a line here as well as its getter and
    // setter.
    FakeInputRecord()
    {
        track(m_gainTrackingEnabled);
        track(m_trim);
        track(m_delay);
        track(m_delayEnabled);
        track(m_balance);
        track(m_width);
        track(m_polarity);
    }

    bool gainTrackingEnabled() const override { return m_gainTrackingEnabled.current; }
    void setGainTrackingEnabled(bool value) override { write("gainTrackingEnabled", m_gainTrackingEnabled, value); }
    float trim() const override { return m_trim.current; }
    // No limits are applied to trim, delay, balance or width in this class, so a test sees the
    // number the caller passed and not a corrected one.
    void setTrim(float value) override { write("trim", m_trim, value); }
    float delay() const override { return m_delay.current; }
    // Setting a delay does not switch it on; the flag is a separate value with its own log name,
    // so a caller that does both makes two writes.
    void setDelay(float value) override { write("delay", m_delay, value); }
    bool delayEnabled() const override { return m_delayEnabled.current; }
    void setDelayEnabled(bool value) override { write("delayEnabled", m_delayEnabled, value); }
    float balance() const override { return m_balance.current; }
    void setBalance(float value) override { write("balance", m_balance, value); }
    float width() const override { return m_width.current; }
    void setWidth(float value) override { write("width", m_width, value); }
    KestruneCore::InputPolarity polarity() const override { return m_polarity.current; }
    void setPolarity(KestruneCore::InputPolarity value) override { write("polarity", m_polarity, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<bool>& gainTrackingEnabledValue() { return m_gainTrackingEnabled; }
    // Reading or changing a value through these references bypasses the getter and setter, so
    // preparing a record this way makes no write() call.
    FakeRecordValue<float>& trimValue() { return m_trim; }
    FakeRecordValue<float>& delayValue() { return m_delay; }
    FakeRecordValue<bool>& delayEnabledValue() { return m_delayEnabled; }
    FakeRecordValue<float>& balanceValue() { return m_balance; }
    FakeRecordValue<float>& widthValue() { return m_width; }
    FakeRecordValue<KestruneCore::InputPolarity>& polarityValue() { return m_polarity; }

private:
    // A fresh record has its flags off and its numbers at zero, width included, so a test that
    // needs another starting point must set it.
    FakeRecordValue<bool> m_gainTrackingEnabled{false};
    FakeRecordValue<float> m_trim{0.0f};
    FakeRecordValue<float> m_delay{0.0f};
    FakeRecordValue<bool> m_delayEnabled{false};
    FakeRecordValue<float> m_balance{0.0f};
    FakeRecordValue<float> m_width{0.0f};
    // Value-initialised, so polarity starts at the enum's zero value.
    FakeRecordValue<KestruneCore::InputPolarity> m_polarity{KestruneCore::InputPolarity()};
};
