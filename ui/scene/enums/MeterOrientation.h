#pragma once

#include <QObject>

// Orientation of the meter items; the inverted ones are drawn turned by 180 degrees.
class MeterOrientation : public QObject
{
    Q_OBJECT

public:
    enum Orientation
    {
        Vertical = 0,
        Horizontal = 1,
        InvertedVertical = 2,
        InvertedHorizontal = 3
    };
    Q_ENUM(Orientation)
};
