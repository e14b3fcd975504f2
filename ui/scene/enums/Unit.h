#pragma once

#include <QObject>

// The units QML assigns to a unit formatter; the values are those of the formatter's own
// unit type.
class Unit : public QObject
{
    Q_OBJECT

public:
    enum UnitType
    {
        None = 0,
        Decibel = 1,
        Frequency = 2,
        Time = 3,
        Metres = 4,
        Percent = 5
    };
    Q_ENUM(UnitType)
};
