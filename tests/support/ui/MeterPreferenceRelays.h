#pragma once

#include "core/console/IMeterPreferences.h"
#include "ui/session/MeterPreferences.h"

#include <QObject>

// Relays the core meter ballistics' change signals to their interface facade, the way the
// interface session factory does.
inline void relayMeterPreferences(Kestrune::Core::IMeterPreferences& core, Kestrune::UI::MeterPreferences& facade)
{
    using Core = Kestrune::Core::IMeterPreferences;
    using Facade = Kestrune::UI::MeterPreferences;
    QObject::connect(&core, &Core::updateIntervalChanged, &facade, &Facade::updateIntervalChanged);
    QObject::connect(&core, &Core::attackChanged, &facade, &Facade::attackChanged);
    QObject::connect(&core, &Core::releaseChanged, &facade, &Facade::releaseChanged);
    QObject::connect(&core, &Core::peakHoldChanged, &facade, &Facade::peakHoldChanged);
    QObject::connect(&core, &Core::oversTimeoutChanged, &facade, &Facade::oversTimeoutChanged);
}
