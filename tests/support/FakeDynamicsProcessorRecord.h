/*
 * Keeps the settings of one dynamics processor in memory behind the data interface. Each setter
 * passes its field and log name to write, and each getter reads the current half of the pair.
 * Nothing here limits a value or relates one setting to another, so a test can store combinations
 * a real processor might not accept.
 */
#pragma once

#include "core/loading/IDynamicsProcessorData.h"
#include "tests/support/FakeRecord.h"

// An in-memory IDynamicsProcessorData for FakeRepository; writes are logged as hold, release, attack, ratio, knee, threshold, range, gain.
class FakeDynamicsProcessorRecord final : public KestruneCore::IDynamicsProcessorData, public FakeRecord
{
public:
    // Every field declared below is passed to track once. A field added later needs a line here
    // too, or its value would be readable and writable but not tracked.
    FakeDynamicsProcessorRecord()
    {
        track(m_hold);
        track(m_release);
        track(m_attack);
        track(m_ratio);
        track(m_knee);
        track(m_threshold);
        track(m_range);
        track(m_gain);
    }

    float hold() const override { return m_hold.current; }
    void setHold(float value) override { write("hold", m_hold, value); }
    float release() const override { return m_release.current; }
    void setRelease(float value) override { write("release", m_release, value); }
    float attack() const override { return m_attack.current; }
    void setAttack(float value) override { write("attack", m_attack, value); }
    float ratio() const override { return m_ratio.current; }
    void setRatio(float value) override { write("ratio", m_ratio, value); }
    int knee() const override { return m_knee.current; }
    // Knee is a whole number, unlike the other settings. A float argument is converted before
    // write sees it, so 2.7 arrives as 2.
    void setKnee(int value) override { write("knee", m_knee, value); }
    float threshold() const override { return m_threshold.current; }
    void setThreshold(float value) override { write("threshold", m_threshold, value); }
    float range() const override { return m_range.current; }
    void setRange(float value) override { write("range", m_range, value); }
    float gain() const override { return m_gain.current; }
    // Belongs to the processor record and is separate from the gain a channel record keeps,
    // although both are logged as gain.
    void setGain(float value) override { write("gain", m_gain, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<float>& holdValue() { return m_hold; }
    FakeRecordValue<float>& releaseValue() { return m_release; }
    FakeRecordValue<float>& attackValue() { return m_attack; }
    FakeRecordValue<float>& ratioValue() { return m_ratio; }
    FakeRecordValue<int>& kneeValue() { return m_knee; }
    FakeRecordValue<float>& thresholdValue() { return m_threshold; }
    FakeRecordValue<float>& rangeValue() { return m_range; }
    FakeRecordValue<float>& gainValue() { return m_gain; }

private:
    FakeRecordValue<float> m_hold{0.0f};
    FakeRecordValue<float> m_release{0.0f};
    FakeRecordValue<float> m_attack{0.0f};
    // Starts at 1 while the other settings start at 0: a ratio of 1:1 normally means the level
    // passes unchanged.
    FakeRecordValue<float> m_ratio{1.0f};
    FakeRecordValue<int> m_knee{0};
    FakeRecordValue<float> m_threshold{0.0f};
    FakeRecordValue<float> m_range{0.0f};
    FakeRecordValue<float> m_gain{0.0f};
};
