#pragma once

#include <QObject>

namespace Quorvel {

// The unit a unit label shows its value in; the label picks the scale (Hz, kHz, MHz; ms, s).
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

} // namespace Quorvel
