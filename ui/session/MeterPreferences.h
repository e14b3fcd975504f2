#pragma once

#include <QObject>

namespace Kestrune::Core {
class IMeterPreferences;
}

namespace Kestrune::UI {

// The scene's view of the meter ballistics, in seconds. Holds nothing of its own: the core
// clamps, stores and signals; its creator relays the core's change signals.
class MeterPreferences : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float updateInterval READ updateInterval WRITE setUpdateInterval NOTIFY updateIntervalChanged)
    Q_PROPERTY(float attack READ attack WRITE setAttack NOTIFY attackChanged)
    Q_PROPERTY(float release READ release WRITE setRelease NOTIFY releaseChanged)
    Q_PROPERTY(float peakHold READ peakHold WRITE setPeakHold NOTIFY peakHoldChanged)
    Q_PROPERTY(float oversTimeout READ oversTimeout WRITE setOversTimeout NOTIFY oversTimeoutChanged)

public:
    MeterPreferences(Kestrune::Core::IMeterPreferences* core, QObject* parent);

    float updateInterval() const;
    void setUpdateInterval(float interval);
    float attack() const;
    void setAttack(float attack);
    float release() const;
    void setRelease(float release);
    float peakHold() const;
    void setPeakHold(float peakHold);
    float oversTimeout() const;
    void setOversTimeout(float timeout);

    Q_INVOKABLE void setDefaults();

signals:
    void updateIntervalChanged();
    void attackChanged();
    void releaseChanged();
    void peakHoldChanged();
    void oversTimeoutChanged();

private:
    Kestrune::Core::IMeterPreferences* m_core;
};

} // namespace Kestrune::UI
