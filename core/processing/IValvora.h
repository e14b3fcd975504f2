#pragma once

#include "core/console/CoreObject.h"

namespace KestruneCore {

// The tube block of a channel strip. Switching it on takes one of the console's tube
// resources, which the console limits may refuse.
class IValvora : public CoreObject
{
    Q_OBJECT

public:
    using CoreObject::CoreObject;

    virtual void setEnabled(bool enabled) = 0;
};

} // namespace KestruneCore
