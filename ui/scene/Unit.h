#pragma once

#include <QObject>

namespace Kestrune::UI {

// The units a value of the scene is shown in; QML names them through the enumeration
// holder "Unit", which has the same values.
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

} // namespace Kestrune::UI
