#pragma once

#include "ui/strip/AutomixerType.h"

#include <QObject>

#include <memory>

namespace Kestrune::Core {
class IAutomixer;
}

namespace Kestrune::UI {

// The session's automixer: the slot of its card, the switches and floors of its two
// mixers, and the card that waits to be conformed.
class AutomixerModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AutomixerType::AutomixerDevice automixerDevice READ automixerDevice NOTIFY automixerDeviceChanged)
    Q_PROPERTY(bool mixerAEnabled READ mixerAEnabled WRITE setMixerAEnabled NOTIFY mixerAEnabledChanged)
    Q_PROPERTY(bool mixerBEnabled READ mixerBEnabled WRITE setMixerBEnabled NOTIFY mixerBEnabledChanged)
    Q_PROPERTY(float mixerAFloor READ mixerAFloor WRITE setMixerAFloor NOTIFY mixerAFloorChanged)
    Q_PROPERTY(float mixerBFloor READ mixerBFloor WRITE setMixerBFloor NOTIFY mixerBFloorChanged)
    Q_PROPERTY(int exoSlotToConform READ exoSlotToConform NOTIFY exoSlotNumberToConformChanged)

public:
    explicit AutomixerModel(std::shared_ptr<Kestrune::Core::IAutomixer> automixer, QObject* parent = nullptr);

    AutomixerType::AutomixerDevice automixerDevice() const;
    bool mixerAEnabled() const;
    void setMixerAEnabled(bool enabled);
    bool mixerBEnabled() const;
    void setMixerBEnabled(bool enabled);
    float mixerAFloor() const;
    void setMixerAFloor(float floor);
    float mixerBFloor() const;
    void setMixerBFloor(float floor);
    // 1 or 2 for the slot whose card waits for its conform, 0 when none waits.
    int exoSlotToConform() const;

    Q_INVOKABLE void resetMixerAWeights();
    Q_INVOKABLE void resetMixerBWeights();
    Q_INVOKABLE void resetAllMixerWeights();
    Q_INVOKABLE void conformAutomixerCard();

signals:
    void automixerDeviceChanged();
    void mixerAEnabledChanged();
    void mixerBEnabledChanged();
    void mixerAFloorChanged();
    void mixerBFloorChanged();
    void exoSlotNumberToConformChanged();

private:
    std::shared_ptr<Kestrune::Core::IAutomixer> m_automixer;
};

} // namespace Kestrune::UI
