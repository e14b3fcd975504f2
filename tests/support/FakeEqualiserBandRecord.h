/*
 * Holds one equaliser band's settings in memory, each as a FakeRecordValue with a current and a
 * saved value. Getters read the current value, while setters pass through the inherited write()
 * together with the setting's name. The constructor registers each value with the inherited
 * track(), and the accessors at the end hand out the values themselves so a test can reach them
 * without a setter.
 */
#pragma once

#include "core/loading/IEqualiserBandData.h"
#include "tests/support/FakeRecord.h"

// An in-memory IEqualiserBandData for FakeRepository; writes are logged as name, gain, frequency, QValue, bandType, dynamicsEnabled, dynamicsMode, dynamicsThreshold, dynamicsRatio, dynamicsAttack, dynamicsRelease.
class FakeEqualiserBandRecord final : public Kestrune::Core::IEqualiserBandData, public FakeRecord
{
public:
    FakeEqualiserBandRecord()
    {
        // Registration happens in this constructor because the FakeRecord base is built before
        // these members exist. A setting added to the class needs its own track() line here as
        // well as its getter, setter and accessor.
        track(m_name);
        track(m_gain);
        track(m_frequency);
        track(m_QValue);
        track(m_bandType);
        track(m_dynamicsEnabled);
        track(m_dynamicsMode);
        track(m_dynamicsThreshold);
        track(m_dynamicsRatio);
        track(m_dynamicsAttack);
        track(m_dynamicsRelease);
    }

    // Fixed at 0, like the band number below, so several of these records cannot be told apart by
    // either one.
    unsigned long long id() const override { return 0; }
    quint8 bandNumber() const override { return 0; }
    QString name() const override { return m_name.current; }
    // The text given to write() is the name a test sees for this setting, so renaming it changes
    // what tests must compare against. The same holds for the setters below.
    void setName(const QString& value) override { write("name", m_name, value); }
    float gain() const override { return m_gain.current; }
    void setGain(float value) override { write("gain", m_gain, value); }
    int frequency() const override { return m_frequency.current; }
    // Frequency is a whole number here, unlike the float settings, so a caller's fractional part
    // is lost before the value is stored.
    void setFrequency(int value) override { write("frequency", m_frequency, value); }
    float QValue() const override { return m_QValue.current; }
    // The name keeps its capital Q to match the getter, while the other names start in lower case.
    void setQValue(float value) override { write("QValue", m_QValue, value); }
    KestruneCore::EqualiserBandType bandType() const override { return m_bandType.current; }
    void setBandType(KestruneCore::EqualiserBandType value) override { write("bandType", m_bandType, value); }
    bool dynamicsEnabled() const override { return m_dynamicsEnabled.current; }
    void setDynamicsEnabled(bool value) override { write("dynamicsEnabled", m_dynamicsEnabled, value); }
    Kestrune::Core::EqualiserBandDynamicsMode dynamicsMode() const override { return m_dynamicsMode.current; }
    void setDynamicsMode(Kestrune::Core::EqualiserBandDynamicsMode value) override { write("dynamicsMode", m_dynamicsMode, value); }
    float dynamicsThreshold() const override { return m_dynamicsThreshold.current; }
    void setDynamicsThreshold(float value) override { write("dynamicsThreshold", m_dynamicsThreshold, value); }
    float dynamicsRatio() const override { return m_dynamicsRatio.current; }
    void setDynamicsRatio(float value) override { write("dynamicsRatio", m_dynamicsRatio, value); }
    float dynamicsAttack() const override { return m_dynamicsAttack.current; }
    void setDynamicsAttack(float value) override { write("dynamicsAttack", m_dynamicsAttack, value); }
    float dynamicsRelease() const override { return m_dynamicsRelease.current; }
    void setDynamicsRelease(float value) override { write("dynamicsRelease", m_dynamicsRelease, value); }

    // Current and saved value, for a test that stores or reads them directly.
    FakeRecordValue<QString>& nameValue() { return m_name; }
    // Returns a reference, not a copy, so an assignment through it changes the record itself and
    // bypasses write(). The accessors below work the same way, and their references are valid only
    // as long as the record lives.
    FakeRecordValue<float>& gainValue() { return m_gain; }
    FakeRecordValue<int>& frequencyValue() { return m_frequency; }
    FakeRecordValue<float>& QValueValue() { return m_QValue; }
    FakeRecordValue<KestruneCore::EqualiserBandType>& bandTypeValue() { return m_bandType; }
    FakeRecordValue<bool>& dynamicsEnabledValue() { return m_dynamicsEnabled; }
    FakeRecordValue<Kestrune::Core::EqualiserBandDynamicsMode>& dynamicsModeValue() { return m_dynamicsMode; }
    FakeRecordValue<float>& dynamicsThresholdValue() { return m_dynamicsThreshold; }
    FakeRecordValue<float>& dynamicsRatioValue() { return m_dynamicsRatio; }
    FakeRecordValue<float>& dynamicsAttackValue() { return m_dynamicsAttack; }
    FakeRecordValue<float>& dynamicsReleaseValue() { return m_dynamicsRelease; }

private:
    // These starting values are what a test reads before it sets anything: an empty name, gain 0,
    // frequency 1000 and Q 1.
    FakeRecordValue<QString> m_name{QString()};
    FakeRecordValue<float> m_gain{0.0f};
    FakeRecordValue<int> m_frequency{1000};
    FakeRecordValue<float> m_QValue{1.0f};
    // Starts from the type's value-initialised value instead of a named one, as the dynamics mode
    // does. A test that depends on a particular band type should set it explicitly.
    FakeRecordValue<KestruneCore::EqualiserBandType> m_bandType{KestruneCore::EqualiserBandType()};
    FakeRecordValue<bool> m_dynamicsEnabled{false};
    FakeRecordValue<Kestrune::Core::EqualiserBandDynamicsMode> m_dynamicsMode{Kestrune::Core::EqualiserBandDynamicsMode()};
    FakeRecordValue<float> m_dynamicsThreshold{0.0f};
    // Dynamics start disabled with a ratio of 1, a threshold of 0, an attack of 0.01 and a release
    // of 0.1, so enabling them alone leaves these values in effect.
    FakeRecordValue<float> m_dynamicsRatio{1.0f};
    FakeRecordValue<float> m_dynamicsAttack{0.01f};
    FakeRecordValue<float> m_dynamicsRelease{0.1f};
};
