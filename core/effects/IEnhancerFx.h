#pragma once

#include <QObject>

namespace KestruneCore {

// The parameters of the enhancer. The listen switches are the view's listen buttons.
// Change signals with arguments carry the old value, then the new one.
class IEnhancerFx : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IEnhancerFx() override = default;

    virtual float lowFrequency() const = 0;
    virtual void setLowFrequency(float frequency) = 0;
    virtual float lowDrive() const = 0;
    virtual void setLowDrive(float drive) = 0;
    virtual bool lowListenEnabled() const = 0;
    virtual void enableLowListen(bool enabled) = 0;
    virtual float midFrequency() const = 0;
    virtual void setMidFrequency(float frequency) = 0;
    virtual float midDrive() const = 0;
    virtual void setMidDrive(float drive) = 0;
    virtual bool midListenEnabled() const = 0;
    virtual void enableMidListen(bool enabled) = 0;
    virtual float highBoost() const = 0;
    virtual void setHighBoost(float boost) = 0;
    virtual float highDrive() const = 0;
    virtual void setHighDrive(float drive) = 0;
    virtual bool highListenEnabled() const = 0;
    virtual void enableHighListen(bool enabled) = 0;
    virtual float crossFrequency() const = 0;
    virtual void setCrossFrequency(float frequency) = 0;
    // Always the enhancer's own defaults, whatever the slot runs.
    virtual void reset() = 0;
    virtual void copyFrom(IEnhancerFx* source) = 0;

signals:
    void lowFrequencyChanged(float oldValue, float newValue);
    void lowDriveChanged(float oldValue, float newValue);
    void lowListenEnabledChanged();
    void midFrequencyChanged(float oldValue, float newValue);
    void midDriveChanged(float oldValue, float newValue);
    void midListenEnabledChanged();
    void highBoostChanged(float oldValue, float newValue);
    void highDriveChanged(float oldValue, float newValue);
    void highListenEnabledChanged();
    void crossFrequencyChanged(float oldValue, float newValue);
};

} // namespace KestruneCore
