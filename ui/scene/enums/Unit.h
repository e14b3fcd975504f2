#pragma once

#include "ui/scene/Unit.h"

#include <QObject>

// The name QML uses for the units of a unit formatter: the same values as the
// formatter's own unit type, to which QML assigns them.
class Unit : public QObject
{
    Q_OBJECT

public:
    enum UnitType
    {
        None = Kestrune::UI::Unit::None,
        Decibel = Kestrune::UI::Unit::Decibel,
        Frequency = Kestrune::UI::Unit::Frequency,
        Time = Kestrune::UI::Unit::Time,
        Metres = Kestrune::UI::Unit::Metres,
        Percent = Kestrune::UI::Unit::Percent
    };
    Q_ENUM(UnitType)
};
