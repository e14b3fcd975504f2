/*
 * Hands out fixed lower and upper limits for the gate times as constant properties. Nothing here
 * clamps a time to them; that is up to the reader of the limits.
 */
#pragma once

#include <QObject>

class QJSEngine;
class QQmlEngine;

// Gate times in seconds.
class GateRange : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float MinAttackTime READ MinAttackTime CONSTANT)
    Q_PROPERTY(float MaxAttackTime READ MaxAttackTime CONSTANT)
    Q_PROPERTY(float MinHoldTime READ MinHoldTime CONSTANT)
    Q_PROPERTY(float MaxHoldTime READ MaxHoldTime CONSTANT)
    Q_PROPERTY(float MinReleaseTime READ MinReleaseTime CONSTANT)
    Q_PROPERTY(float MaxReleaseTime READ MaxReleaseTime CONSTANT)

public:
    // Each call makes a new parentless object, so whoever calls takes ownership.
    static QObject* gate_range_singleton_provider(QQmlEngine*, QJSEngine*) { return new GateRange(); }

    // In milliseconds, attack runs from 0.5 to 100.
    float MinAttackTime() const { return 0.0005f; }
    float MaxAttackTime() const { return 0.1f; }
    float MinHoldTime() const { return 0.002f; }
    float MaxHoldTime() const { return 2.0f; }
    float MinReleaseTime() const { return 0.005f; }
    float MaxReleaseTime() const { return 5.0f; }
};
