/*
 * Declares the object through which a scene reads and writes an enhancer's parameters as Qt
 * properties. Each property pairs a getter and a setter with a change signal, and a binding is
 * refreshed by that signal, not by the setter call. The values live in the core effect behind
 * m_fx; only the drive scales belong to this class.
 */
#pragma once

#include "ui/strip/AbstractFx.h"

namespace KestruneCore {
class IEnhancerFx;
}

namespace UserInterface {

// The parameters of the enhancer. The scene shows every drive on 0..1 while the core keeps
// its own ranges, and reads the listen switches as 0 or 1.
class EnhancerFx : public AbstractFx
{
    Q_OBJECT
    Q_PROPERTY(float lowFrequency READ lowFrequency WRITE setLowFrequency NOTIFY lowFrequencyChanged)
    Q_PROPERTY(float lowDrive READ lowDrive WRITE setLowDrive NOTIFY lowDriveChanged)
    Q_PROPERTY(float lowListenEnabled READ lowListenEnabled WRITE enableLowListen NOTIFY lowListenEnabledChanged)
    Q_PROPERTY(float midFrequency READ midFrequency WRITE setMidFrequency NOTIFY midFrequencyChanged)
    Q_PROPERTY(float midDrive READ midDrive WRITE setMidDrive NOTIFY midDriveChanged)
    Q_PROPERTY(float midListenEnabled READ midListenEnabled WRITE enableMidListen NOTIFY midListenEnabledChanged)
    Q_PROPERTY(float highBoost READ highBoost WRITE setHighBoost NOTIFY highBoostChanged)
    Q_PROPERTY(float highDrive READ highDrive WRITE setHighDrive NOTIFY highDriveChanged)
    Q_PROPERTY(float highListenEnabled READ highListenEnabled WRITE enableHighListen NOTIFY highListenEnabledChanged)
    Q_PROPERTY(float crossFrequency READ crossFrequency WRITE setCrossFrequency NOTIFY crossFrequencyChanged)

public:
    // Core drive = scene drive x scale.
    static constexpr float LowDriveScale = 10.0f;
    // Scene 0..1 becomes core 0..40, so 0.25 is written as 10.
    static constexpr float MidDriveScale = 40.0f;
    // Scene 0..1 becomes core 0..2. The getters divide by these scales, so none of them may be
    // zero.
    static constexpr float HighDriveScale = 2.0f;

    EnhancerFx(KestruneCore::IEnhancerFx* fx, QObject* parent = nullptr);

    float lowFrequency() const;
    void setLowFrequency(float frequency);
    float lowDrive() const;
    void setLowDrive(float drive);
    bool lowListenEnabled() const;
    void enableLowListen(bool enabled);
    float midFrequency() const;
    void setMidFrequency(float frequency);
    float midDrive() const;
    void setMidDrive(float drive);
    bool midListenEnabled() const;
    void enableMidListen(bool enabled);
    float highBoost() const;
    void setHighBoost(float boost);
    float highDrive() const;
    void setHighDrive(float drive);
    bool highListenEnabled() const;
    void enableHighListen(bool enabled);
    float crossFrequency() const;
    void setCrossFrequency(float frequency);

    void reset() override;

signals:
    // No method of this class emits these signals. They are relayed from the core, so a value set
    // here is announced only when the core announces it.
    void lowFrequencyChanged();
    void lowDriveChanged();
    void lowListenEnabledChanged();
    void midFrequencyChanged();
    void midDriveChanged();
    void midListenEnabledChanged();
    void highBoostChanged();
    void highDriveChanged();
    void highListenEnabledChanged();
    void crossFrequencyChanged();

private:
    // The pointer itself is const, so one facade stays with one effect for life, while the effect
    // remains writable. This class does not delete it.
    KestruneCore::IEnhancerFx* const m_fx;
};

} // namespace UserInterface
