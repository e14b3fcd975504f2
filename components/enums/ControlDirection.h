#pragma once

#include <QObject>

// The direction a control points (the arrow of a colour button), as in
// ControlDirection.ControlDown.
class ControlDirection
{
    Q_GADGET

public:
    enum _ControlDirection
    {
        ControlUp = 0,
        ControlDown = 1,
        ControlLeft = 2,
        ControlRight = 3
    };
    Q_ENUM(_ControlDirection)
};
