#pragma once

#include <QObject>

// Channel and input gains in dB.
class GainRange : public QObject
{
    Q_OBJECT

public:
    enum GainValues
    {
        MinValue = -150,
        MaxValue = 10,
        Range = 160
    };
    Q_ENUM(GainValues)
};
