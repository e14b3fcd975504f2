#pragma once

#include "core/processing/MultiBandDynamicsMode.h"

namespace KestruneCore {

// The stored mode and switch of a channel's multiband dynamics block.
class IMultiBandDynamicsData
{
public:
    virtual ~IMultiBandDynamicsData() = default;

    virtual KestruneCore::MultiBandDynamicsMode mode() const = 0;
    virtual void setMode(KestruneCore::MultiBandDynamicsMode mode) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

} // namespace KestruneCore
