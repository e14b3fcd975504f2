#pragma once

#include <QObject>

namespace Kestrune::UI {

// The scene's names for what a general-purpose input pulse triggers and for what recalling a
// snapshot does to the general-purpose output. The numbers are those stored in the session:
// they never change.
class GpioSnapshotBehaviourTypeClass : public QObject
{
    Q_OBJECT

public:
    // Any other trigger value is the number of the snapshot to fire.
    enum GpiSnapshotTrigger
    {
        GpiNone = 0,
        GpiFirePrevious = 65534,
        GpiFireNext = 65535,
    };
    Q_ENUM(GpiSnapshotTrigger)

    enum GpoSnapshotTrigger
    {
        GpoNone = 0,
        GpoOn = 1,
        GpoOff = 2,
    };
    Q_ENUM(GpoSnapshotTrigger)

    using QObject::QObject;
};

} // namespace Kestrune::UI
