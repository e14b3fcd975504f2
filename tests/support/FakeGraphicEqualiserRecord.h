/*
 * Holds the stored values of one graphic equaliser in memory: getters read the current value, and
 * setters pass the field with its log name to write().
 */
#pragma once

#include "core/loading/IGraphicEqualiserData.h"
#include "tests/support/FakeRecord.h"

// An in-memory IGraphicEqualiserData for FakeRepository; writes are logged as outputTrim, enabled, gangId.
class FakeGraphicEqualiserRecord final : public KestruneCore::IGraphicEqualiserData, public FakeRecord
{
public:
    // Each stored value is passed to track() once; a field added later needs its own line here to
    // be handled like the others.
    FakeGraphicEqualiserRecord()
    {
        track(m_outputTrim);
        track(m_enabled);
        track(m_gangId);
    }

    unsigned short equaliserNumber() const override { return number; }
    // Identity rather than a stored value: it is neither tracked nor logged, and the interface
    // getter only reads it, so a test assigns it directly.
    unsigned short number = 0;

    float outputTrim() const override { return m_outputTrim.current; }
    void setOutputTrim(float value) override { write("outputTrim", m_outputTrim, value); }
    bool enabled() const override { return m_enabled.current; }
    void setEnabled(bool value) override { write("enabled", m_enabled, value); }
    unsigned long long gangId() const override { return m_gangId.current; }
    void setGangId(unsigned long long value) override { write("gangId", m_gangId, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<float>& outputTrimValue() { return m_outputTrim; }
    // Changing a value through these references goes around write(), so a test can prepare state
    // without calling the setter.
    FakeRecordValue<bool>& enabledValue() { return m_enabled; }
    FakeRecordValue<unsigned long long>& gangIdValue() { return m_gangId; }

private:
    FakeRecordValue<float> m_outputTrim{0.0f};
    FakeRecordValue<bool> m_enabled{false};
    // A new record starts with gang id 0.
    FakeRecordValue<unsigned long long> m_gangId{0};
};
