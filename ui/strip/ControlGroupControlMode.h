#pragma once

#include <QObject>

namespace UserInterface {

// What a control group drives, numbered as the core's control modes.
class ControlGroupControlMode : public QObject
{
    Q_OBJECT

public:
    enum ControlMode
    {
        ControlGroup = 0,
        MuteGroup = 1
    };
    Q_ENUM(ControlMode)

    using QObject::QObject;
};

} // namespace UserInterface
