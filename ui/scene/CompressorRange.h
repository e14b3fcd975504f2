/*
 * Publishes fixed limits to QML as constant properties, which need no change signal because their
 * getters return literals. The static provider has the form Qt expects for a QML singleton.
 */
#pragma once

#include <QObject>

class QJSEngine;
class QQmlEngine;

// Compressor limits: thresholds and make-up gain in dB, times in seconds.
class CompressorRange : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float MinThreshold READ MinThreshold CONSTANT)
    Q_PROPERTY(float MaxThreshold READ MaxThreshold CONSTANT)
    Q_PROPERTY(float MaxAttackTime READ MaxAttackTime CONSTANT)
    Q_PROPERTY(float MinAttackTime READ MinAttackTime CONSTANT)
    Q_PROPERTY(float MaxReleaseTime READ MaxReleaseTime CONSTANT)
    Q_PROPERTY(float MinReleaseTime READ MinReleaseTime CONSTANT)
    Q_PROPERTY(float MinMakeUpGain READ MinMakeUpGain CONSTANT)
    Q_PROPERTY(float MaxMakeUpGain READ MaxMakeUpGain CONSTANT)

public:
    // The object gets no parent: the QML engine takes ownership of what a singleton provider
    // returns.
    static QObject* dynamics_range_singleton_provider(QQmlEngine*, QJSEngine*) { return new CompressorRange(); }

    float MinThreshold() const { return -60.0f; }
    float MaxThreshold() const { return 0.0f; }
    float MaxAttackTime() const { return 0.1f; }
    // Half a millisecond; attack times thus span 0.5 to 100 ms.
    float MinAttackTime() const { return 0.0005f; }
    float MaxReleaseTime() const { return 5.0f; }
    float MinReleaseTime() const { return 0.005f; }
    float MinMakeUpGain() const { return 0.0f; }
    float MaxMakeUpGain() const { return 40.0f; }
};
