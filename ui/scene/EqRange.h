/*
 * Gives QML one read-only source for the limits of the equaliser controls and the EQ graph.
 * Whole-number limits come from an enum, while the dynamic-EQ and band gain limits come from
 * constant getters behind float properties, so fractions such as 0.0005 are kept. The object holds
 * no state of its own; the provider creates one for the QML engine, which owns it as its
 * singleton.
 */
#pragma once

#include <QObject>

class QJSEngine;
class QQmlEngine;

// Equaliser limits: the editable frequencies, the axes of the EQ graph (8 Hz to 50 kHz,
// -22 to +22 dB), band gains and the dynamic-EQ controls (times in seconds, dB).
class EqRange : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float DynamicEqMinAttackTime READ DynamicEqMinAttackTime CONSTANT)
    Q_PROPERTY(float DynamicEqMaxAttackTime READ DynamicEqMaxAttackTime CONSTANT)
    Q_PROPERTY(float DynamicEqMinReleaseTime READ DynamicEqMinReleaseTime CONSTANT)
    Q_PROPERTY(float DynamicEqMaxReleaseTime READ DynamicEqMaxReleaseTime CONSTANT)
    Q_PROPERTY(float DynamicEqMinRatio READ DynamicEqMinRatio CONSTANT)
    Q_PROPERTY(float DynamicEqMaxRatio READ DynamicEqMaxRatio CONSTANT)
    Q_PROPERTY(float DynamicEqMinThreshold READ DynamicEqMinThreshold CONSTANT)
    Q_PROPERTY(float DynamicEqMaxThreshold READ DynamicEqMaxThreshold CONSTANT)
    Q_PROPERTY(float MinBandGain READ MinBandGain CONSTANT)
    Q_PROPERTY(float MaxBandGain READ MaxBandGain CONSTANT)

public:
    enum EqValues
    {
        // The graph shows more than can be edited: 10 Hz and 30 kHz lie on its axis but outside
        // these two limits.
        MinFrequency = 20,
        MaxFrequency = 20000,
        VisualMinFrequency = 8,
        VisualMaxFrequency = 50000,
        // The axis leaves 4 dB beyond the band gain limits at either end.
        VisualMinGain = -22,
        VisualMaxGain = 22
    };
    Q_ENUM(EqValues)

    static QObject* eq_range_singleton_provider(QQmlEngine*, QJSEngine*) { return new EqRange(); }

    float DynamicEqMinAttackTime() const { return 0.0005f; }
    float DynamicEqMaxAttackTime() const { return 0.1f; }
    float DynamicEqMinReleaseTime() const { return 0.01f; }
    float DynamicEqMaxReleaseTime() const { return 10.0f; }
    float DynamicEqMinRatio() const { return 1.0f; }
    float DynamicEqMaxRatio() const { return 10.0f; }
    float DynamicEqMinThreshold() const { return -60.0f; }
    float DynamicEqMaxThreshold() const { return 0.0f; }
    float MinBandGain() const { return -18.0f; }
    float MaxBandGain() const { return 18.0f; }
};
