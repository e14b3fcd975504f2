#pragma once

#include <QObject>

class QJSEngine;
class QQmlEngine;

namespace Kestrune::Worksurface {

// The value laws between a level in dB and a motor-fader position 0..511: the fader gain
// law, the graphic-equaliser band gain (±12 dB) and the automixer weight (-100..+20 dB).
// All arithmetic is single precision.
class ResponseCurve : public QObject
{
    Q_OBJECT

public:
    enum ConversionMode
    {
        Default = 0,
        GraphicsEq = 1,
        AmmWeight = 2,
    };
    Q_ENUM(ConversionMode)

    using QObject::QObject;

    Q_INVOKABLE unsigned short dBtoLinearConversion(float value, ConversionMode conversion_mode) const;
    // The position is taken within 0..511 first.
    Q_INVOKABLE float linearTodBConversion(int value, ConversionMode conversion_mode) const;

    // Truncated toward zero.
    static unsigned short convertdBtoLinear(ConversionMode mode, float dB);
    // Positions above 511 are not clamped.
    static float convertLinearTodB(unsigned short position, ConversionMode mode);

    // One per QML engine, owned by it.
    static QObject* provider(QQmlEngine* engine, QJSEngine* scriptEngine);
};

} // namespace Kestrune::Worksurface
