#pragma once

#include <QObject>

namespace Quorvel {

// How a meter stands; the inverted ones are the upright and lying ones turned by 180 degrees.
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

} // namespace Quorvel
