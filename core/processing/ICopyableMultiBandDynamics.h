#pragma once

#include "core/processing/MultiBandDynamicsMode.h"

#include <QtGlobal>

namespace Kestrune::Core {

class ICopyableDynamicsProcessor;
class ICopyablePassband;

// The multiband dynamics as a copy reads them.
class ICopyableMultiBandDynamics
{
public:
    virtual ~ICopyableMultiBandDynamics() = default;

    virtual bool enabled() const = 0;
    virtual KestruneCore::MultiBandDynamicsMode mode() const = 0;
    virtual const ICopyablePassband* copyablePassband() const = 0;
    // 0, 1 and 2 for the first, second and third processor; null beyond.
    virtual const ICopyableDynamicsProcessor* processor(quint8 index) const = 0;
};

} // namespace Kestrune::Core
