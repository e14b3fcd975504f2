#pragma once

#include <QObject>

// The processing blocks of a strip, in strip order.
class StripBlockType : public QObject
{
    Q_OBJECT

public:
    enum Type
    {
        NoBlock = 0,
        InputBlock = 1,
        EQBlock = 2,
        Dynamics1Block = 3,
        Dynamics2Block = 4,
        AuxBlock = 5,
        AmmBlock = 6,
        OutputBlock = 7
    };
    Q_ENUM(Type)
};
