#pragma once

#include "core/processing/KeyedDynamicsMode.h"

namespace Kestrune::Core {

class ICopyableDynamicsProcessor;
class ICopyablePassband;
class ICopyableReceiverSocket;

// The keyed dynamics as a copy reads them; a part the source lacks is null.
class ICopyableKeyedDynamics
{
public:
    virtual ~ICopyableKeyedDynamics() = default;

    virtual bool enabled() const = 0;
    virtual KestruneCore::KeyedDynamicsMode mode() const = 0;
    virtual bool sideChainEnabled() const = 0;
    virtual const ICopyablePassband* copyablePassband() const = 0;
    virtual const ICopyableDynamicsProcessor* copyableProcessor() const = 0;
    virtual const ICopyableReceiverSocket* copyableSideChain() const = 0;
};

} // namespace Kestrune::Core
