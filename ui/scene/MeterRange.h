#pragma once

#include <QObject>

// Engine meter bytes (half a decibel a step, 255 = 0 dB) and the decibels they span;
// the gain-reduction and dynamic-EQ meters use the bytes from 219 up.
class MeterRange : public QObject
{
    Q_OBJECT

public:
    enum MeterValues
    {
        MinValue = 135,
        MaxValue = 255,
        Range = 120,
        MinDbValue = -60,
        MaxDbValue = 0,
        MinGrDbValue = 219,
        MaxDynEqValue = 255,
        MinDynEqValue = 219
    };
    Q_ENUM(MeterValues)
};
