#pragma once

#include "core/console/CoreObject.h"
#include "core/console/SoloBusType.h"

namespace KestruneCore {

class ISoloBus;

// Anything that can be soloed: every channel of the console.
class ISoloable : public CoreObject
{
    Q_OBJECT

public:
    using CoreObject::CoreObject;
    ~ISoloable() override = default;

    // The own solo, or a solo held by a control group the channel belongs to.
    virtual bool soloed() const = 0;
    virtual void setSoloed(bool soloed) = 0;
    // The own solo alone.
    virtual bool directlySoloed() const = 0;
    virtual SoloBusType soloTargetBus() const = 0;
    virtual void setSoloTargetBus(SoloBusType bus) = 0;
    // Each listener is kept once; it is not owned.
    virtual void registerSoloBus(ISoloBus* soloBus) = 0;

signals:
    void soloedChanged(bool soloed);
    void soloTargetBusChanged(KestruneCore::SoloBusType newValue);
};

} // namespace KestruneCore
