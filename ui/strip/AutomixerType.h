#pragma once

#include <QObject>

// Holds the enumeration of the card slot that carries the automixer, numbered like the
// core's automixer device.
class AutomixerType : public QObject
{
    Q_OBJECT

public:
    enum AutomixerDevice
    {
        None = 0,
        Exo1 = 1,
        Exo2 = 2
    };
    Q_ENUM(AutomixerDevice)
};
