#pragma once

#include "ui/scene/IResponseCurve.h"

class QJSEngine;
class QQmlEngine;

namespace Common {

// The law of every fader and send level of the scene: positions 0 to 511 against
// decibels. The type chooses the channel-fader law, the graphic-equaliser law or the
// automixer weight law. The laws are evaluated in single precision, operation by
// operation, so that positions stored by other parts of the console round-trip exactly.
class FaderResponseCurve : public IResponseCurve
{
    Q_OBJECT
    Q_PROPERTY(int maximum READ maximum CONSTANT)
    Q_PROPERTY(int minimum READ minimum CONSTANT)

public:
    enum ResponseCurveType : int
    {
        DefaultCurve = 0,
        GraphicEqualiserCurve = 1,
        AmmWeightCurve = 2
    };
    Q_ENUM(ResponseCurveType)

    static constexpr int MaximumPosition = 511;
    static constexpr int MinimumPosition = 0;

    explicit FaderResponseCurve(QObject* parent = nullptr);

    // The curve the scene items share; the QML singleton is a separate object.
    static FaderResponseCurve& instance();
    static QObject* fader_responsecurve_singleton_provider(QQmlEngine* engine,
                                                            QJSEngine* scriptEngine);

    int maximum() const;
    int minimum() const;

    // Moves a level in dB by a number of fader steps from its nearest whole step.
    Q_INVOKABLE float calculateOffset(float value, float offset) const;
    Q_INVOKABLE float conversion(float value) const override;
    Q_INVOKABLE float reverseConversion(float value) const override;

    float conversion(float value, ResponseCurveType type) const;
    float reverseConversion(float value, ResponseCurveType type) const;

private:
    static float defaultConversion(float position);
    static float graphicEqConversion(float position);
    static float ammWeightConversion(float position);
    static float defaultReverseConversion(float value);
    static float graphicEqReverseConversion(float value);
    static float ammWeightReverseConversion(float value);
};

} // namespace Common
