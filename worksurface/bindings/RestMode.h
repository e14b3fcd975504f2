#pragma once

#include <QObject>

namespace Kestrune::Worksurface {

// What unbound faders do, for the scene.
class RestMode
{
    Q_GADGET

public:
    enum class Type
    {
        ForceMinimum = 0,
        KeepCurrent = 1,
    };
    Q_ENUM(Type)
};

} // namespace Kestrune::Worksurface
