#pragma once

#include "ui/scene/enums/KestruneTypes.h"

#include <QString>

namespace UserInterface {

// One channel that sends to a bus, as the bus strip lists it.
class IGroupMember
{
public:
    virtual ~IGroupMember() = default;

    virtual QString name() const = 0;
    virtual bool enabled() const = 0;
    virtual float gain() const = 0;
    virtual KestruneTypes::SendPosition position() const = 0;
};

} // namespace UserInterface
