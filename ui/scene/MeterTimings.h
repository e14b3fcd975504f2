/*
 * Supplies the lower and upper limits of four meter times as constant properties, for whoever
 * offers or checks the preferences. The values are only stated here, not enforced.
 */
#pragma once

#include <QObject>

class QJSEngine;
class QQmlEngine;

// Limits of the meter preferences, in seconds.
class MeterTimings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float MinIntervalTime READ MinIntervalTime CONSTANT)
    Q_PROPERTY(float MaxIntervalTime READ MaxIntervalTime CONSTANT)
    Q_PROPERTY(float MinAttackTime READ MinAttackTime CONSTANT)
    Q_PROPERTY(float MaxAttackTime READ MaxAttackTime CONSTANT)
    Q_PROPERTY(float MinReleaseTime READ MinReleaseTime CONSTANT)
    Q_PROPERTY(float MaxReleaseTime READ MaxReleaseTime CONSTANT)
    Q_PROPERTY(float MinPeakHoldTime READ MinPeakHoldTime CONSTANT)
    Q_PROPERTY(float MaxPeakHoldTime READ MaxPeakHoldTime CONSTANT)

public:
    // Returns a fresh object without a parent on each call; the caller becomes its owner.
    static QObject* meter_timings_singleton_provider(QQmlEngine*, QJSEngine*) { return new MeterTimings(); }

    float MinIntervalTime() const { return 0.001f; }
    float MaxIntervalTime() const { return 0.1f; }
    float MinAttackTime() const { return 0.002f; }
    // The longest attack equals the shortest release, 0.1 s, so within the limits a release is
    // never shorter than an attack.
    float MaxAttackTime() const { return 0.1f; }
    float MinReleaseTime() const { return 0.1f; }
    float MaxReleaseTime() const { return 3.0f; }
    float MinPeakHoldTime() const { return 0.001f; }
    float MaxPeakHoldTime() const { return 10.0f; }
};
