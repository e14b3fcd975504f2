#pragma once

#include "core/processing/KeyedDynamicsMode.h"

namespace KestruneCore {

// The stored side-chain switch, mode and switch of a channel's keyed dynamics block.
class IKeyedDynamicsData
{
public:
    virtual ~IKeyedDynamicsData() = default;

    virtual bool sideChainEnabled() const = 0;
    virtual void enableSideChain(bool enabled) = 0;
    virtual KestruneCore::KeyedDynamicsMode mode() const = 0;
    virtual void setMode(KestruneCore::KeyedDynamicsMode mode) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

} // namespace KestruneCore
