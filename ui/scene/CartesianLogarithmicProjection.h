#pragma once

#include <QObject>

// A horizontal axis with a logarithmic scale, such as the frequency axis of the EQ graphs:
// minValue lies at x = 0 and maxValue at x = viewWidth.
class CartesianLogarithmicProjection : public QObject
{
    Q_OBJECT

public:
    explicit CartesianLogarithmicProjection(QObject* parent = nullptr);

    // The value at pixel x; minValue for every x when a bound is 0.
    Q_INVOKABLE static float logValueForX(float x, float viewWidth, float maxValue, float minValue);
    // The pixel of a value; 0 when a bound is 0.
    Q_INVOKABLE static float xForLogValue(float value, float viewWidth, float maxValue, float minValue);

    // Natural logarithm of the value ratio per pixel; 0 when a bound is 0.
    static float logarithmicInterval(float viewWidth, float maxValue, float minValue);
};
