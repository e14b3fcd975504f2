#pragma once

#include <QObject>

// Graphic-equaliser band gains in dB.
class GraphicEQRange : public QObject
{
    Q_OBJECT

public:
    enum _GraphicEqRange
    {
        MinGain = -12,
        MaxGain = 12
    };
    Q_ENUM(_GraphicEqRange)
};
