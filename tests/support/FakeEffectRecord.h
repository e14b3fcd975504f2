/*
 * Keeps all effect settings in one flat record, whatever the effect type, so reverb, delay and
 * modulation values sit side by side. Setters hand their field and log name to write, getters read
 * the current half of the pair, and nothing checks whether a setting suits the stored type. The
 * effect number stands apart as a plain public field. Tests usually set that number, prepare
 * values through the Value accessors, and then let the code under test use the interface.
 */
#pragma once

#include "core/loading/IEffectData.h"
#include "tests/support/FakeRecord.h"

// An in-memory IEffectData for FakeRepository; writes are logged as spread, ramp, echoes, offset, width, modulationShape, leftModulationDepth, leftModulationRate, rightDelay, leftDelay, crossFrequency, highDrive, highBoost, midDrive, midFrequency, lowDrive, lowFrequency, globalTapTempoEnabled, unit, feedback, delay, damping, preDelay, decay, dryWetMix, earlyReflections, modulationDepth, modulationRate, lowPassFrequency, highPassFrequency, type.
class FakeEffectRecord final : public KestruneCore::IEffectData, public FakeRecord
{
public:
    // The order follows the declarations below, which makes a forgotten field easy to spot. Adding
    // a setting takes a member, a line here, a getter, a setter with its log name and a Value
    // accessor.
    FakeEffectRecord()
    {
        track(m_spread);
        track(m_ramp);
        track(m_echoes);
        track(m_offset);
        track(m_width);
        track(m_modulationShape);
        track(m_leftModulationDepth);
        track(m_leftModulationRate);
        track(m_rightDelay);
        track(m_leftDelay);
        track(m_crossFrequency);
        track(m_highDrive);
        track(m_highBoost);
        track(m_midDrive);
        track(m_midFrequency);
        track(m_lowDrive);
        track(m_lowFrequency);
        track(m_globalTapTempoEnabled);
        track(m_unit);
        track(m_feedback);
        track(m_delay);
        track(m_damping);
        track(m_preDelay);
        track(m_decay);
        track(m_dryWetMix);
        track(m_earlyReflections);
        track(m_modulationDepth);
        track(m_modulationRate);
        track(m_lowPassFrequency);
        track(m_highPassFrequency);
        track(m_type);
    }

    unsigned short effectNumber() const override { return number; }
    // Identifies the record rather than being one of its settings: the interface overridden here
    // gets no setter, and the field is neither tracked nor logged. A test assigns it directly, and
    // two new records both answer 0 until it does.
    unsigned short number = 0;

    float spread() const override { return m_spread.current; }
    void setSpread(float value) override { write("spread", m_spread, value); }
    float ramp() const override { return m_ramp.current; }
    void setRamp(float value) override { write("ramp", m_ramp, value); }
    int echoes() const override { return m_echoes.current; }
    // Echoes is a whole number, so a fractional argument loses its fraction before it is logged:
    // 3.9 arrives as 3.
    void setEchoes(int value) override { write("echoes", m_echoes, value); }
    float offset() const override { return m_offset.current; }
    void setOffset(float value) override { write("offset", m_offset, value); }
    float width() const override { return m_width.current; }
    void setWidth(float value) override { write("width", m_width, value); }
    float modulationShape() const override { return m_modulationShape.current; }
    void setModulationShape(float value) override { write("modulationShape", m_modulationShape, value); }
    float leftModulationDepth() const override { return m_leftModulationDepth.current; }
    // The left values are separate from modulationDepth and modulationRate further down. Setting
    // one does not touch the other, so a test must check the name that the code under test really
    // writes.
    void setLeftModulationDepth(float value) override { write("leftModulationDepth", m_leftModulationDepth, value); }
    float leftModulationRate() const override { return m_leftModulationRate.current; }
    void setLeftModulationRate(float value) override { write("leftModulationRate", m_leftModulationRate, value); }
    float rightDelay() const override { return m_rightDelay.current; }
    void setRightDelay(float value) override { write("rightDelay", m_rightDelay, value); }
    float leftDelay() const override { return m_leftDelay.current; }
    // The left, right and plain delay are three independent fields. Writing a left delay of 20
    // leaves delay and rightDelay as they were, and the log shows only leftDelay for that call.
    void setLeftDelay(float value) override { write("leftDelay", m_leftDelay, value); }
    float crossFrequency() const override { return m_crossFrequency.current; }
    void setCrossFrequency(float value) override { write("crossFrequency", m_crossFrequency, value); }
    float highDrive() const override { return m_highDrive.current; }
    void setHighDrive(float value) override { write("highDrive", m_highDrive, value); }
    float highBoost() const override { return m_highBoost.current; }
    void setHighBoost(float value) override { write("highBoost", m_highBoost, value); }
    float midDrive() const override { return m_midDrive.current; }
    void setMidDrive(float value) override { write("midDrive", m_midDrive, value); }
    float midFrequency() const override { return m_midFrequency.current; }
    void setMidFrequency(float value) override { write("midFrequency", m_midFrequency, value); }
    float lowDrive() const override { return m_lowDrive.current; }
    void setLowDrive(float value) override { write("lowDrive", m_lowDrive, value); }
    float lowFrequency() const override { return m_lowFrequency.current; }
    void setLowFrequency(float value) override { write("lowFrequency", m_lowFrequency, value); }
    bool globalTapTempoEnabled() const override { return m_globalTapTempoEnabled.current; }
    // The setter's name breaks the set pattern, but the log uses the name of the getter,
    // globalTapTempoEnabled. The argument may be false, which switches the setting off.
    void enableGlobalTapTempo(bool value) override { write("globalTapTempoEnabled", m_globalTapTempoEnabled, value); }
    KestruneCore::DelayUnit unit() const override { return m_unit.current; }
    // Changes only how the delay is labelled. The stored delay numbers are not converted to the
    // new unit.
    void setUnit(KestruneCore::DelayUnit value) override { write("unit", m_unit, value); }
    float feedback() const override { return m_feedback.current; }
    void setFeedback(float value) override { write("feedback", m_feedback, value); }
    float delay() const override { return m_delay.current; }
    void setDelay(float value) override { write("delay", m_delay, value); }
    float damping() const override { return m_damping.current; }
    void setDamping(float value) override { write("damping", m_damping, value); }
    float preDelay() const override { return m_preDelay.current; }
    // Logged as preDelay, so it cannot be confused with a write to delay in the log.
    void setPreDelay(float value) override { write("preDelay", m_preDelay, value); }
    float decay() const override { return m_decay.current; }
    void setDecay(float value) override { write("decay", m_decay, value); }
    float dryWetMix() const override { return m_dryWetMix.current; }
    void setDryWetMix(float value) override { write("dryWetMix", m_dryWetMix, value); }
    float earlyReflections() const override { return m_earlyReflections.current; }
    void setEarlyReflections(float value) override { write("earlyReflections", m_earlyReflections, value); }
    float modulationDepth() const override { return m_modulationDepth.current; }
    void setModulationDepth(float value) override { write("modulationDepth", m_modulationDepth, value); }
    float modulationRate() const override { return m_modulationRate.current; }
    void setModulationRate(float value) override { write("modulationRate", m_modulationRate, value); }
    int lowPassFrequency() const override { return m_lowPassFrequency.current; }
    // Both filter frequencies are whole numbers, unlike the float crossover and drive frequencies
    // above. A call with 1999.9 stores 1999.
    void setLowPassFrequency(int value) override { write("lowPassFrequency", m_lowPassFrequency, value); }
    int highPassFrequency() const override { return m_highPassFrequency.current; }
    // The two filter limits are not compared, so a high-pass value above the low-pass value is
    // accepted here.
    void setHighPassFrequency(int value) override { write("highPassFrequency", m_highPassFrequency, value); }
    KestruneCore::EffectType type() const override { return m_type.current; }
    // Writes the type and nothing else. Settings from the previous type stay in the record, so
    // code that expects defaults after a type change has to write them itself, and each of those
    // writes goes through its own setter.
    void setType(KestruneCore::EffectType value) override { write("type", m_type, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<float>& spreadValue() { return m_spread; }
    // These accessors return references to the members, valid as long as the record lives.
    // Assigning through one does not call write, which keeps the preparation of a test out of the
    // log it later checks.
    FakeRecordValue<float>& rampValue() { return m_ramp; }
    FakeRecordValue<int>& echoesValue() { return m_echoes; }
    FakeRecordValue<float>& offsetValue() { return m_offset; }
    FakeRecordValue<float>& widthValue() { return m_width; }
    FakeRecordValue<float>& modulationShapeValue() { return m_modulationShape; }
    FakeRecordValue<float>& leftModulationDepthValue() { return m_leftModulationDepth; }
    FakeRecordValue<float>& leftModulationRateValue() { return m_leftModulationRate; }
    FakeRecordValue<float>& rightDelayValue() { return m_rightDelay; }
    FakeRecordValue<float>& leftDelayValue() { return m_leftDelay; }
    FakeRecordValue<float>& crossFrequencyValue() { return m_crossFrequency; }
    FakeRecordValue<float>& highDriveValue() { return m_highDrive; }
    FakeRecordValue<float>& highBoostValue() { return m_highBoost; }
    FakeRecordValue<float>& midDriveValue() { return m_midDrive; }
    FakeRecordValue<float>& midFrequencyValue() { return m_midFrequency; }
    FakeRecordValue<float>& lowDriveValue() { return m_lowDrive; }
    FakeRecordValue<float>& lowFrequencyValue() { return m_lowFrequency; }
    // Lets a test compare the current and saved flag after the code under test has called
    // enableGlobalTapTempo.
    FakeRecordValue<bool>& globalTapTempoEnabledValue() { return m_globalTapTempoEnabled; }
    FakeRecordValue<KestruneCore::DelayUnit>& unitValue() { return m_unit; }
    FakeRecordValue<float>& feedbackValue() { return m_feedback; }
    FakeRecordValue<float>& delayValue() { return m_delay; }
    FakeRecordValue<float>& dampingValue() { return m_damping; }
    FakeRecordValue<float>& preDelayValue() { return m_preDelay; }
    FakeRecordValue<float>& decayValue() { return m_decay; }
    FakeRecordValue<float>& dryWetMixValue() { return m_dryWetMix; }
    FakeRecordValue<float>& earlyReflectionsValue() { return m_earlyReflections; }
    FakeRecordValue<float>& modulationDepthValue() { return m_modulationDepth; }
    FakeRecordValue<float>& modulationRateValue() { return m_modulationRate; }
    FakeRecordValue<int>& lowPassFrequencyValue() { return m_lowPassFrequency; }
    FakeRecordValue<int>& highPassFrequencyValue() { return m_highPassFrequency; }
    // Useful for giving the record a type before loading, without a type entry appearing in the
    // log.
    FakeRecordValue<KestruneCore::EffectType>& typeValue() { return m_type; }

private:
    // The numeric settings start at 0, a neutral filler rather than a sensible effect default. A
    // test that depends on a realistic value has to store it first.
    FakeRecordValue<float> m_spread{0.0f};
    FakeRecordValue<float> m_ramp{0.0f};
    FakeRecordValue<int> m_echoes{0};
    FakeRecordValue<float> m_offset{0.0f};
    FakeRecordValue<float> m_width{0.0f};
    FakeRecordValue<float> m_modulationShape{0.0f};
    FakeRecordValue<float> m_leftModulationDepth{0.0f};
    FakeRecordValue<float> m_leftModulationRate{0.0f};
    FakeRecordValue<float> m_rightDelay{0.0f};
    FakeRecordValue<float> m_leftDelay{0.0f};
    FakeRecordValue<float> m_crossFrequency{0.0f};
    FakeRecordValue<float> m_highDrive{0.0f};
    FakeRecordValue<float> m_highBoost{0.0f};
    FakeRecordValue<float> m_midDrive{0.0f};
    FakeRecordValue<float> m_midFrequency{0.0f};
    FakeRecordValue<float> m_lowDrive{0.0f};
    FakeRecordValue<float> m_lowFrequency{0.0f};
    // Off at the start, so a test sees a change only when the code under test switches it on.
    FakeRecordValue<bool> m_globalTapTempoEnabled{false};
    // Value-initialised instead of naming a unit. A test that relies on a particular unit should
    // set it rather than count on this default.
    FakeRecordValue<KestruneCore::DelayUnit> m_unit{KestruneCore::DelayUnit()};
    FakeRecordValue<float> m_feedback{0.0f};
    FakeRecordValue<float> m_delay{0.0f};
    FakeRecordValue<float> m_damping{0.0f};
    FakeRecordValue<float> m_preDelay{0.0f};
    FakeRecordValue<float> m_decay{0.0f};
    FakeRecordValue<float> m_dryWetMix{0.0f};
    FakeRecordValue<float> m_earlyReflections{0.0f};
    FakeRecordValue<float> m_modulationDepth{0.0f};
    FakeRecordValue<float> m_modulationRate{0.0f};
    // An int pair, matching its getter and setter. Zero is only the starting value here and has no
    // special handling as an off state.
    FakeRecordValue<int> m_lowPassFrequency{0};
    FakeRecordValue<int> m_highPassFrequency{0};
    // Value-initialised, with no effect type named. FakeEffect, by contrast, starts with
    // EffectType::None by name, so a test that compares the two should set the type explicitly.
    FakeRecordValue<KestruneCore::EffectType> m_type{KestruneCore::EffectType()};
};
