/*
 * Declares the enhancer kind behind the IEnhancerFx interface, with one member per parameter. The
 * members start from the Limits defaults, while reset takes its values from the effect type table,
 * so the two sources are maintained separately. Setters, reset and copyFrom all work on these
 * members, and m_forced is read by each setter.
 */
#pragma once

#include "core/effects/IEnhancerFx.h"

#include "common/Limits.h"

namespace KestruneCore {

// A low, mid and high band each have a drive and a listen switch; the low and mid bands add a
// frequency, the high band a boost.
class EnhancerFx : public IEnhancerFx
{
    Q_OBJECT

public:
    // The parent is only passed on to the base; unlike the flanger's, this reset does not depend
    // on it.
    explicit EnhancerFx(QObject* parent = nullptr);

    float lowFrequency() const override;
    void setLowFrequency(float frequency) override;
    float lowDrive() const override;
    void setLowDrive(float drive) override;
    bool lowListenEnabled() const override;
    void enableLowListen(bool enabled) override;
    float midFrequency() const override;
    void setMidFrequency(float frequency) override;
    float midDrive() const override;
    void setMidDrive(float drive) override;
    bool midListenEnabled() const override;
    void enableMidListen(bool enabled) override;
    float highBoost() const override;
    void setHighBoost(float boost) override;
    float highDrive() const override;
    void setHighDrive(float drive) override;
    bool highListenEnabled() const override;
    void enableHighListen(bool enabled) override;
    float crossFrequency() const override;
    void setCrossFrequency(float frequency) override;
    void reset() override;
    // Listening belongs to the view that is open here: the listen switches are turned
    // off rather than copied.
    void copyFrom(IEnhancerFx* source) override;

private:
    // Starting values are set without a change signal, so a view has to read them once through the
    // getters.
    float m_lowFrequency = Kestrune::Core::Limits::Effect::Enhancer::LowFrequency::Default;
    float m_lowDrive = Kestrune::Core::Limits::Effect::Enhancer::LowDrive::Default;
    bool m_lowListenEnabled = false;
    float m_midFrequency = Kestrune::Core::Limits::Effect::Enhancer::MidFrequency::Default;
    float m_midDrive = Kestrune::Core::Limits::Effect::Enhancer::MidDrive::Default;
    bool m_midListenEnabled = false;
    float m_highBoost = Kestrune::Core::Limits::Effect::Enhancer::HighBoost::Default;
    float m_highDrive = Kestrune::Core::Limits::Effect::Enhancer::HighDrive::Default;
    bool m_highListenEnabled = false;
    float m_crossFrequency = Kestrune::Core::Limits::Effect::Enhancer::CrossFrequency::Default;
    // On only while a reset applies its values, so that each one is announced.
    bool m_forced = false;
};

} // namespace KestruneCore
