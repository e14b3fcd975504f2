/*
 * Gives access to the meter timing values of the console, which can be set one by one, put back to
 * defaults together or tied to session data. Each value has its own change signal, so a listener
 * can follow one without the others.
 */
#pragma once

#include <QObject>

#include <memory>

namespace Kestrune::Core {

class ISessionData;

// The metering ballistics of the console, in seconds.
class IMeterPreferences : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IMeterPreferences() override = default;

    virtual float updateInterval() const = 0;
    virtual void setUpdateInterval(float interval) = 0;
    virtual float attack() const = 0;
    virtual void setAttack(float attack) = 0;
    virtual float release() const = 0;
    virtual void setRelease(float release) = 0;
    virtual float peakHold() const = 0;
    virtual void setPeakHold(float peakHold) = 0;
    virtual float oversTimeout() const = 0;
    virtual void setOversTimeout(float timeout) = 0;
    virtual void setDefaults() = 0;
    // The weak pointer does not keep the session data alive, so an implementation has to lock it
    // before use and cope with its having expired.
    virtual void setData(const std::weak_ptr<ISessionData>& data) = 0;

signals:
    void updateIntervalChanged(float interval);
    void attackChanged(float attack);
    void releaseChanged(float release);
    void peakHoldChanged(float peak_hold);
    void oversTimeoutChanged(float timeout);
};

} // namespace Kestrune::Core
