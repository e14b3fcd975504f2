/*
 * Declares the row type for one effect: an identity fixed at construction, constants for the
 * defaults that are not zero, and one property per stored setting. Callers reach the settings
 * through the IEffectData overrides, while createMappings offers the same properties to the
 * database layer as columns. A setting therefore shows up in several places that have to agree:
 * its accessor pair, its property with the start value, and its column in the mapping.
 */
#pragma once

#include "core/loading/IEffectData.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QtGlobal>

namespace KestruneCore {
// A forward declaration is enough, as IEffect is just a template argument here. The source file
// includes the full type because it takes a pointer to one of its member functions.
class IEffect;
}

namespace KestruneDatabase {

// One row of table "Effect": an effect slot's type and every effect parameter in one snapshot.
class SqlEffectData : public Kestrune::Database::SqlDataItem<KestruneCore::IEffectData>
{
public:
    // A new slot's values where they are not zero.
    static constexpr int DefaultHighPassFrequency = 20;
    // Together with the high-pass default, a new row's filters span 20 to 20000.
    static constexpr int DefaultLowPassFrequency = 20000;
    static constexpr float DefaultEarlyReflections = -150.0f;
    static constexpr float DefaultDamping = 100.0f;
    static constexpr float DefaultLowFrequency = 30.0f;
    static constexpr float DefaultMidFrequency = 200.0f;
    static constexpr float DefaultCrossFrequency = 2000.0f;
    // Shared by the left and right delay, so both channels of a new row start equal at 0.004,
    // whereas the plain delay starts at 0.
    static constexpr float DefaultChannelDelay = 0.004f;
    static constexpr float DefaultLeftModulationRate = 0.05f;
    // Below zero, as is the early reflections default, so code that reads these settings must
    // expect negative numbers.
    static constexpr float DefaultWidth = -1.0f;

    // id and snapshotId go to the SqlDataItem base, while effectNumber stays in this class.
    // Settings cannot be passed in, so whoever creates a row has to fill them in afterwards.
    SqlEffectData(unsigned long long id, unsigned long long snapshotId, unsigned short effectNumber);

    unsigned short effectNumber() const override;
    KestruneCore::EffectType type() const override;
    void setType(KestruneCore::EffectType type) override;
    float dryWetMix() const override;
    void setDryWetMix(float mix) override;
    float decay() const override;
    void setDecay(float decay) override;
    float preDelay() const override;
    void setPreDelay(float preDelay) override;
    int highPassFrequency() const override;
    void setHighPassFrequency(int frequency) override;
    int lowPassFrequency() const override;
    void setLowPassFrequency(int frequency) override;
    float modulationRate() const override;
    void setModulationRate(float rate) override;
    float modulationDepth() const override;
    void setModulationDepth(float depth) override;
    float earlyReflections() const override;
    void setEarlyReflections(float level) override;
    float damping() const override;
    void setDamping(float damping) override;
    float delay() const override;
    void setDelay(float delay) override;
    float feedback() const override;
    void setFeedback(float feedback) override;
    KestruneCore::DelayUnit unit() const override;
    void setUnit(KestruneCore::DelayUnit unit) override;
    bool globalTapTempoEnabled() const override;
    // The setter that goes with globalTapTempoEnabled(), and the one setter here whose name does
    // not begin with "set".
    void enableGlobalTapTempo(bool enabled) override;
    float lowFrequency() const override;
    void setLowFrequency(float frequency) override;
    float lowDrive() const override;
    void setLowDrive(float drive) override;
    float midFrequency() const override;
    void setMidFrequency(float frequency) override;
    float midDrive() const override;
    void setMidDrive(float drive) override;
    float highBoost() const override;
    void setHighBoost(float boost) override;
    float highDrive() const override;
    void setHighDrive(float drive) override;
    float crossFrequency() const override;
    void setCrossFrequency(float frequency) override;
    float leftDelay() const override;
    void setLeftDelay(float delay) override;
    float rightDelay() const override;
    void setRightDelay(float delay) override;
    float leftModulationRate() const override;
    void setLeftModulationRate(float rate) override;
    float leftModulationDepth() const override;
    void setLeftModulationDepth(float depth) override;
    float modulationShape() const override;
    void setModulationShape(float shape) override;
    float width() const override;
    void setWidth(float width) override;
    float offset() const override;
    void setOffset(float offset) override;
    int echoes() const override;
    void setEchoes(int echoes) override;
    float ramp() const override;
    void setRamp(float ramp) override;
    float spread() const override;
    void setSpread(float spread) override;

    // Builds a new mapping on each call. The constructor of SqlEffectRepository calls it just for
    // the table name.
    static Kestrune::Database::SqlTableMapping<SqlEffectData, KestruneCore::IEffect> createMappings();

private:
    // const, since the number is part of the row's key. This also rules out the implicit
    // assignment operators, so one row cannot be assigned over another.
    const unsigned short m_effectNumber;
    // Each property receives this while the row is still under construction. The SqlDataItem base
    // is complete by then, but the properties declared further down are not, so a property's
    // constructor must not reach for them. A row whose type has not been set yet reads as None.
    Kestrune::Database::MappedSqlProperty<KestruneCore::EffectType> m_effectType{this, KestruneCore::EffectType::None};
    Kestrune::Database::MappedSqlProperty<float> m_dryWetMix{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_decay{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_preDelay{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<int> m_highPassFrequency{this, DefaultHighPassFrequency};
    Kestrune::Database::MappedSqlProperty<int> m_lowPassFrequency{this, DefaultLowPassFrequency};
    Kestrune::Database::MappedSqlProperty<float> m_modulationRate{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_modulationDepth{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_earlyReflections{this, DefaultEarlyReflections};
    Kestrune::Database::MappedSqlProperty<float> m_damping{this, DefaultDamping};
    Kestrune::Database::MappedSqlProperty<float> m_delay{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_feedback{this, 0.0f};
    // A new row pairs this unit with a delay of 0.
    Kestrune::Database::MappedSqlProperty<KestruneCore::DelayUnit> m_unit{this, KestruneCore::DelayUnit::Unit_Ms};
    Kestrune::Database::MappedSqlProperty<bool> m_globalTapTempoEnabled{this, false};
    Kestrune::Database::MappedSqlProperty<float> m_lowFrequency{this, DefaultLowFrequency};
    Kestrune::Database::MappedSqlProperty<float> m_lowDrive{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_midFrequency{this, DefaultMidFrequency};
    Kestrune::Database::MappedSqlProperty<float> m_midDrive{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_highBoost{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_highDrive{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_crossFrequency{this, DefaultCrossFrequency};
    Kestrune::Database::MappedSqlProperty<float> m_leftDelay{this, DefaultChannelDelay};
    Kestrune::Database::MappedSqlProperty<float> m_rightDelay{this, DefaultChannelDelay};
    Kestrune::Database::MappedSqlProperty<float> m_leftModulationRate{this, DefaultLeftModulationRate};
    Kestrune::Database::MappedSqlProperty<float> m_leftModulationDepth{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_modulationShape{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_width{this, DefaultWidth};
    Kestrune::Database::MappedSqlProperty<int> m_echoes{this, 0};
    Kestrune::Database::MappedSqlProperty<float> m_ramp{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_spread{this, 0.0f};
    // Members are initialised in the order of declaration, which here matches the order of the
    // property columns in createMappings.
    Kestrune::Database::MappedSqlProperty<float> m_offset{this, 0.0f};
};

} // namespace KestruneDatabase
