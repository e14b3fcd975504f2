#pragma once

#include <QObject>

// Fader positions of the scene's sliders.
class FaderRange : public QObject
{
    Q_OBJECT

public:
    enum FaderValues
    {
        MinValue = 0,
        MaxValue = 511,
        Range = 511
    };
    Q_ENUM(FaderValues)
};
