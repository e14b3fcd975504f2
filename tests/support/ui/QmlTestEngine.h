#pragma once

#include "tests/support/ui/WarningFreeQmlEngine.h"

// The QML engine of the scene tests: the same type registrations as the program (the scene's
// modules, the settings, copy and preset types of "kestrune" and the channel-strip and socket facades), the real palette and metrics as the root
// context properties "colors" and "metrics", a log-frequency projection as
// "cartesianLogarithmicProjection", and every QML warning (binding errors, console warnings)
// turned into a test failure.
class QmlTestEngine : public WarningFreeQmlEngine
{
    Q_OBJECT

public:
    QmlTestEngine();

    // Registers the scene's QML types once for the process, in the program's order.
    static void registerSceneTypes();
};
