#pragma once

#include "ui/strip/StereoMeter.h"

#include <QObject>

namespace KestruneCore {
class IValvora;
}

namespace UserInterface {

// The tube block. The core keeps the bias in whole steps; the facade keeps the fraction
// the scene's slider wrote, so a drag stays smooth, until a change from elsewhere
// replaces it.
class Valvora : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(float bias READ bias WRITE setBias NOTIFY biasChanged)
    Q_PROPERTY(float drive READ drive WRITE setDrive NOTIFY driveChanged)
    Q_PROPERTY(UserInterface::StereoMeter* meter READ meter CONSTANT)
    Q_PROPERTY(bool safeEnabled READ safeEnabled WRITE enableSafe NOTIFY safeEnabledChanged)

public:
    static constexpr float MinimumBias = 0.0f;
    static constexpr float MaximumBias = 6.0f;

    Valvora(KestruneCore::IValvora* valvora, StereoMeter* meter, QObject* parent = nullptr);

    bool enabled() const;
    void setEnabled(bool enabled);
    float bias() const;
    void setBias(float bias);
    float drive() const;
    void setDrive(float drive);
    StereoMeter* meter() const;
    bool safeEnabled() const;
    void enableSafe(bool enabled);

signals:
    void enabledChanged();
    void biasChanged();
    void driveChanged();
    void safeEnabledChanged();

private:
    void followCoreBias(int coreBias);

    KestruneCore::IValvora* m_valvora;
    StereoMeter* m_meter;
    float m_shownBias;
};

} // namespace UserInterface
