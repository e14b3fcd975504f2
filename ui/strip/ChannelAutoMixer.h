/*
 * Presents one input channel's automixer state as Qt properties, together with a meter handed in
 * from outside. Mode and weight can be written, active is read-only, and the meter pointer stays
 * as given at construction. The setters leave the change signals to be emitted from elsewhere.
 */
#pragma once

#include "ui/strip/IMeter.h"

#include <QObject>

namespace KestruneCore {
class IInputChannel;
}

namespace Kestrune::UI {

// An input channel's place in the automixer: its mixer, its weight and its share meter.
class ChannelAutoMixer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(AutomixerMode automixerMode READ automixerMode WRITE setAutomixerMode NOTIFY automixerModeChanged)
    Q_PROPERTY(float automixerWeight READ automixerWeight WRITE setAutomixerWeight NOTIFY automixerWeightChanged)
    Q_PROPERTY(UserInterface::IMeter* shareMeter READ shareMeter CONSTANT)

public:
    // Crosses to the core's mode by number, so MixerB arrives there as 2; renumbering here alone
    // would break the match.
    enum AutomixerMode
    {
        MixerOff = 0,
        MixerA = 1,
        MixerB = 2
    };
    Q_ENUM(AutomixerMode)

    ChannelAutoMixer(KestruneCore::IInputChannel* channel, UserInterface::IMeter* shareMeter,
                     QObject* parent = nullptr);

    bool active() const;
    AutomixerMode automixerMode() const;
    void setAutomixerMode(AutomixerMode mode);
    float automixerWeight() const;
    void setAutomixerWeight(float weight);
    UserInterface::IMeter* shareMeter() const;

    Q_INVOKABLE void resetWeight();
    Q_INVOKABLE void onFaderTouched(bool touched);

signals:
    void activeChanged();
    void automixerModeChanged();
    void automixerWeightChanged();

private:
    // A plain pointer that this class does not delete.
    KestruneCore::IInputChannel* m_channel;
    UserInterface::IMeter* m_shareMeter;
};

} // namespace Kestrune::UI
